// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by the data file tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace audrel::files::test {

inline QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(AUDREL_TEST_DATA "/files/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The lines of a CR LF text, without their line ends.
inline QList<QByteArray> crlfLines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

// Builds CR LF text from lines.
inline QByteArray crlf(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

} // namespace audrel::files::test

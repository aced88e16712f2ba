// SPDX-License-Identifier: GPL-3.0-or-later
// A strict CSV reader of the tests' own, written from RFC 4180 and not from
// the program's writer, to read the exported files back: records end in
// CR LF (the last one may lack it), a field is either bare (no quote, no
// separator, no CR or LF in it) or quoted, with a quote inside written
// twice; after a closing quote comes a separator or the end of the record.
// Anything else is malformed. A UTF-8 byte order mark at the very start is
// taken off, as spreadsheets do.
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace audrel::testsupport {

using CsvRows = std::vector<QStringList>;

[[nodiscard]] inline std::optional<CsvRows> readCsv(QByteArray bytes, char separator)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    CsvRows rows;
    QStringList record;
    QByteArray field;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    auto endField = [&] {
        record << QString::fromUtf8(field);
        field.clear();
    };
    while (i < n) {
        // At the start of a field.
        if (bytes[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt; // a quote never closed
                if (bytes[i] == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += bytes[i++];
            }
        } else {
            while (i < n && bytes[i] != separator && bytes[i] != '\r' && bytes[i] != '\n') {
                if (bytes[i] == '"')
                    return std::nullopt; // a quote inside a bare field
                field += bytes[i++];
            }
        }
        // After a field: a separator, the end of the record, or the end.
        if (i >= n) {
            endField();
            break;
        }
        if (bytes[i] == separator) {
            endField();
            ++i;
            if (i >= n)
                endField(); // "a," ends with an empty field
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') {
            endField();
            rows.push_back(record);
            record.clear();
            i += 2;
            continue;
        }
        return std::nullopt; // a bare LF or CR, or text after a closing quote
    }
    if (!record.isEmpty())
        rows.push_back(record);
    return rows;
}

// The rows a CSV export of a data file's samples must hold, read from the
// file's own sample lines ("12" TAB "2024/03/05 10:00:12" TAB "85.3"):
// number, date as 2024-03-05, time, level ("----" under range is empty),
// with a decimal comma for spreadsheets. The heading comes first.
[[nodiscard]] inline CsvRows csvRowsOfDataFile(const QByteArray& dataFile, bool decimalComma)
{
    CsvRows rows {{QString::fromUtf8("Nº"), QStringLiteral("Data"), QStringLiteral("Hora"),
        QString::fromUtf8("Nível (dB)")}};
    static const QRegularExpression sample(
        QStringLiteral("^(\\d+)\t(\\d{4})/(\\d\\d)/(\\d\\d) (\\d\\d:\\d\\d:\\d\\d)\t([^\t\r]*)"));
    for (const QByteArray& line : dataFile.split('\n')) {
        const QRegularExpressionMatch m = sample.match(QString::fromLatin1(line));
        if (!m.hasMatch())
            continue;
        QString level = m.captured(6).trimmed();
        if (level == QLatin1String("----"))
            level.clear();
        if (decimalComma)
            level.replace(QLatin1Char('.'), QLatin1Char(','));
        rows.push_back({m.captured(1),
            m.captured(2) + QLatin1Char('-') + m.captured(3) + QLatin1Char('-') + m.captured(4),
            m.captured(5), level});
    }
    return rows;
}

} // namespace audrel::testsupport

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileRead.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace audrel::files {

namespace {

// The file is read until its end or one byte past the cap, so a file that
// grew after its size was looked at is still caught; it grows the buffer by
// pieces of this size.
constexpr qint64 kChunkBytes = 256 * 1024;

FileBytes refused(FileReadProblem problem, qint64 cap, const QString& systemReason = {})
{
    FileBytes result;
    result.problem = problem;
    result.systemReason = systemReason;
    result.cap = cap;
    return result;
}

// "512 MB" for whole megabytes, else the number of bytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    if (bytes > 0 && bytes % kMegabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

QString FileReadStatus::reasonInEnglish() const
{
    switch (problem) {
    case FileReadProblem::None:
        return {};
    case FileReadProblem::Folder:
        return QStringLiteral("is a folder, not a file");
    case FileReadProblem::NotRegularFile:
        return QStringLiteral("not a regular file (a device, FIFO or socket)");
    case FileReadProblem::TooLarge:
        return QStringLiteral("larger than %1").arg(sizeText(cap));
    case FileReadProblem::CannotOpen:
    case FileReadProblem::CannotRead:
        return systemReason;
    }
    return {};
}

QString FileReadStatus::reasonInPortuguese() const
{
    switch (problem) {
    case FileReadProblem::None:
        return {};
    case FileReadProblem::Folder:
        return QString::fromUtf8("é uma pasta, não um arquivo");
    case FileReadProblem::NotRegularFile:
        return QString::fromUtf8("não é um arquivo comum");
    case FileReadProblem::TooLarge:
        return QString::fromUtf8("arquivo grande demais, mais de %1").arg(sizeText(cap));
    case FileReadProblem::CannotOpen:
    case FileReadProblem::CannotRead:
        return systemErrorText(systemReason);
    }
    return {};
}

FileBytes readFileCapped(const QString& path, qint64 cap)
{
    // Looked at before opening: a FIFO would hold the open until a writer
    // comes. A name that does not exist is left to the open, whose error
    // says why.
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return refused(FileReadProblem::Folder, cap);
        if (!info.isFile())
            return refused(FileReadProblem::NotRegularFile, cap);
        if (info.size() > cap)
            return refused(FileReadProblem::TooLarge, cap);
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(FileReadProblem::CannotOpen, cap, file.errorString());
    // The name may have come to stand for a device since it was looked at.
    if (file.isSequential())
        return refused(FileReadProblem::NotRegularFile, cap);

    FileBytes result;
    result.cap = cap;
    // The bytes go straight into the result, which starts one byte larger
    // than the file was (that byte finds its end, or that it grew) and grows
    // by a piece when the file grew since: the bytes are copied once, from
    // the system, not again from a piece buffer (on a 96-hour file that
    // second copy was a third of audrel-cli stats).
    qsizetype used = 0;
    result.bytes.resize(qsizetype(std::clamp<qint64>(info.size(), 0, cap) + 1));
    for (;;) {
        const qint64 room = cap + 1 - used;
        if (room <= 0)
            break;
        if (used == result.bytes.size())
            result.bytes.resize(used + qsizetype(std::min(kChunkBytes, room)));
        const qint64 got = file.read(result.bytes.data() + used, result.bytes.size() - used);
        if (got < 0)
            return refused(FileReadProblem::CannotRead, cap, file.errorString());
        if (got == 0)
            break;
        used += qsizetype(got);
    }
    result.bytes.truncate(used);
    if (result.bytes.size() > cap)
        return refused(FileReadProblem::TooLarge, cap);
    return result;
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a whole file the user named (a data file, a logger image) into
// memory, and refuses two kinds of name before a byte is read:
//
// - what is not a regular file is never opened: opening a FIFO waits until
//   some other program writes to it, and a device such as /dev/zero never
//   ends (its size reads 0, so no size test stops it);
// - a file larger than the caller's cap is not read, and at most cap bytes
//   are read in any case, since a file can grow while it is read.
//
//     const files::FileBytes file = files::readFileCapped(path, files::kMaxDataFileBytes);
//     if (!file.ok())
//         complain(file.reasonInEnglish());
#pragma once

#include <QByteArray>
#include <QString>

namespace audrel::files {

// A 96-hour recording is about 11 MB; a data file many times larger is not
// one the program wrote, and is not read into memory.
inline constexpr qint64 kMaxDataFileBytes = qint64(512) * 1024 * 1024;

enum class FileReadProblem {
    None,
    Folder,
    NotRegularFile, // a device, FIFO or socket
    TooLarge, // larger than the cap
    CannotOpen, // missing, not permitted, ...: the system says why
    CannotRead, // the read failed part way: the system says why
};

// Whether a file could be read, and if not, why.
struct FileReadStatus
{
    FileReadProblem problem = FileReadProblem::None;
    QString systemReason; // the system's words for CannotOpen and CannotRead
    qint64 cap = 0; // the cap the file was read with

    [[nodiscard]] bool ok() const { return problem == FileReadProblem::None; }
    // Why the file was not read, one line for audrel-cli ("larger than 512 MB").
    [[nodiscard]] QString reasonInEnglish() const;
    // The same for the program's messages ("arquivo grande demais, mais de 512 MB").
    [[nodiscard]] QString reasonInPortuguese() const;
};

struct FileBytes : FileReadStatus
{
    QByteArray bytes; // the whole file; empty unless ok()
};

// Reads the regular file at `path` if it holds at most `cap` bytes.
[[nodiscard]] FileBytes readFileCapped(const QString& path, qint64 cap);

} // namespace audrel::files

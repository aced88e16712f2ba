// SPDX-License-Identifier: GPL-3.0-or-later
// A file the user named, read piece by piece instead of whole, so that a file
// of any length costs the same memory. It is refused as readFileCapped()
// refuses one, before a byte is read (a folder, no regular file, more than
// the cap), and a file that grows past the cap while it is read is refused
// then.
//
//     files::FileStream file(path, files::kMaxDataFileBytes);
//     files::ItemStream items(file);
//     while (items.next(item)) ...
//     if (!file.ok()) complain(file.status().reasonInEnglish());
#pragma once

#include "FileRead.h"

#include <QString>

namespace audrel::files {

class FileStream
{
public:
    FileStream(const QString& path, qint64 cap);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    [[nodiscard]] bool ok() const { return m_status.ok(); }
    [[nodiscard]] const FileReadStatus& status() const { return m_status; }

    // Up to `size` bytes into `data`: how many were read, 0 at the end of the
    // file, -1 once the file has failed (status() says why).
    [[nodiscard]] qint64 read(char* data, qint64 size);
    // Back to the first byte for another pass over the file; false when the
    // file has failed.
    bool rewind();
    // The bytes read since the file was opened or rewound.
    [[nodiscard]] qint64 position() const { return m_position; }

private:
    void fail(FileReadProblem problem, int errorNumber = 0);

    int m_fd = -1;
    qint64 m_position = 0;
    FileReadStatus m_status;
};

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// A data file's items (DataFileItems.h) read from a FileStream through one
// buffer that is used again and again: the same items ItemScanner finds in
// the whole file's bytes, in the memory of one buffer whatever the file's
// length. An item is handed out only once its end is in the buffer; one cut
// by the buffer's end is moved to its front and read on.
#pragma once

#include "DataFileItems.h"
#include "FileStream.h"

#include <QByteArray>
#include <QByteArrayView>

namespace audrel::files {

class ItemStream
{
public:
    // Large enough that a system call and the scanner's fresh start cost
    // little per byte, small enough to stay in the processor's cache.
    static constexpr qsizetype kBufferBytes = qsizetype(256) * 1024;

    explicit ItemStream(FileStream& file, qsizetype bufferBytes = kBufferBytes);

    // The next item, valid until the next call; false at the end of the
    // file, and when it could not be read (the FileStream says why).
    bool next(QByteArrayView& item)
    {
        for (;;) {
            const qsizetype start = m_scanner.position();
            if (m_scanner.next(item) && isWhole(item))
                return true;
            if (m_atEnd || !refill(start))
                return false;
        }
    }

private:
    // Whether `item`'s end, and all of its line end, are in the buffer: at
    // the end of the file every item is; before it, an item needs the byte
    // that ends it, and a CR at the buffer's very end may be followed by
    // the LF of the same line end.
    [[nodiscard]] bool isWhole(QByteArrayView item) const
    {
        if (m_atEnd)
            return true;
        const qsizetype end = qsizetype(item.data() + item.size() - m_buffer.constData());
        const qsizetype after = m_scanner.position();
        return end < after && (after < m_filled || m_buffer.at(after - 1) != '\r');
    }

    // Keeps the bytes from `keepFrom` on, at the buffer's front, and reads
    // more after them; false when the file failed.
    bool refill(qsizetype keepFrom);

    FileStream& m_file;
    QByteArray m_buffer;
    qsizetype m_filled = 0;
    bool m_atEnd = false;
    ItemScanner m_scanner {QByteArrayView()};
};

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemStream.h"

#include <cstring>

namespace audrel::files {

// Wraps one reusable buffer of at least one byte, so refill's doubling always grows it; refill
// moves the unfinished item's bytes to the front, reads more after them and restarts the scanner
// over the filled part.
ItemStream::ItemStream(FileStream& file, qsizetype bufferBytes)
    : m_file(file)
    , m_buffer(qMax<qsizetype>(bufferBytes, 1), Qt::Uninitialized)
{ }

bool ItemStream::refill(qsizetype keepFrom)
{
    const qsizetype kept = m_filled - keepFrom;
    if (kept > 0 && keepFrom > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + keepFrom, std::size_t(kept));
    m_filled = kept;
    // An item longer than the buffer: the buffer grows to hold it.
    if (m_filled == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 got = m_file.read(m_buffer.data() + m_filled, m_buffer.size() - m_filled);
    if (got < 0)
        return false;
    m_filled += qsizetype(got);
    // A read of 0 bytes marks the end; next() then accepts every item as whole.
    m_atEnd = got == 0;
    m_scanner = ItemScanner(QByteArrayView(m_buffer.constData(), m_filled));
    return true;
}

} // namespace audrel::files

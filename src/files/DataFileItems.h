// SPDX-License-Identifier: GPL-3.0-or-later
// Items of a data file as the program reads them back: an item ends at a line
// end (CR LF, or a lone CR or LF) or at a comma, and the blanks at its start
// are skipped. Files written by the program hold no commas, so every item is
// one line; a comma written by another program splits its line in two.
#pragma once

#include <QByteArrayView>

#include <cstring>

namespace audrel::files {

class ItemScanner
{
public:
    explicit ItemScanner(QByteArrayView bytes)
        : m_bytes(bytes)
    { }

    // The next item, or false at the end of the data. A line end or comma
    // followed by nothing starts no further item.
    bool next(QByteArrayView& item)
    {
        const qsizetype size = m_bytes.size();
        if (m_pos >= size)
            return false;
        const char* data = m_bytes.data();
        qsizetype pos = m_pos;
        while (pos < size && data[pos] == ' ')
            ++pos;
        const qsizetype start = pos;
        // The next LF, CR and comma are each looked up with memchr only when
        // the scan has passed the one found before, so every byte is searched
        // at most once per character: linear however the lines end.
        const qsizetype end = qMin(nextOf(m_nextLf, '\n', pos),
            qMin(nextOf(m_nextCr, '\r', pos), nextOf(m_nextComma, ',', pos)));
        pos = end;
        item = QByteArrayView(data + start, pos - start);
        if (pos < size) {
            const char c = data[pos];
            ++pos;
            if (c == '\r' && pos < size && data[pos] == '\n')
                ++pos;
        }
        m_last = QByteArrayView(data + m_pos, pos - m_pos);
        m_pos = pos;
        return true;
    }

    // The bytes the last item took, from its leading blanks to its line end
    // or comma included.
    [[nodiscard]] QByteArrayView lastRaw() const { return m_last; }

    // Bytes not read yet.
    [[nodiscard]] qsizetype position() const { return m_pos; }

private:
    // Position of the next `c` at or after `from` (the data's size when there
    // is none), remembered in `cached`.
    qsizetype nextOf(qsizetype& cached, char c, qsizetype from) const
    {
        if (cached >= from)
            return cached;
        const qsizetype size = m_bytes.size();
        const void* found = std::memchr(m_bytes.data() + from, c, std::size_t(size - from));
        cached = found ? qsizetype(static_cast<const char*>(found) - m_bytes.data()) : size;
        return cached;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    QByteArrayView m_last;
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
    qsizetype m_nextComma = -1;
};

} // namespace audrel::files

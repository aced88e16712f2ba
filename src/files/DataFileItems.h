// SPDX-License-Identifier: GPL-3.0-or-later
// Items of a data file as the program reads them back: an item ends at a line
// end (CR LF, or a lone CR or LF) or at a comma, and the blanks at its start
// are skipped. Files written by the program hold no commas, so every item is
// one line; a comma written by another program splits its line in two.
#pragma once

#include <QByteArrayView>

#include <array>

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
        while (pos < size && !isItemEnd(data[pos]))
            ++pos;
        item = QByteArrayView(data + start, pos - start);
        if (pos < size) {
            const char c = data[pos];
            ++pos;
            if (c == '\r' && pos < size && data[pos] == '\n')
                ++pos;
        }
        m_pos = pos;
        return true;
    }

    // Bytes not read yet.
    [[nodiscard]] qsizetype position() const { return m_pos; }

private:
    static bool isItemEnd(char c)
    {
        static constexpr std::array<bool, 256> kEnds = [] {
            std::array<bool, 256> ends {};
            ends['\r'] = ends['\n'] = ends[','] = true;
            return ends;
        }();
        return kEnds[static_cast<unsigned char>(c)];
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

} // namespace audrel::files

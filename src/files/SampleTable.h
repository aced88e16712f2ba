// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a data file or a list: row number, date-time text and level
// text. A 96-hour recording has 345,600 rows, so the texts are kept as cp1252
// bytes in one block and decoded only when a row is shown. A table read from
// a file shares the file's bytes instead of copying its texts: a row is 16
// bytes pointing into them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace audrel::files {

class SampleTable
{
public:
    void clear();
    void reserve(qsizetype rows, qsizetype textBytes);

    void append(qint64 number, QByteArrayView dateTime, QByteArrayView level);
    void append(qint64 number, QStringView dateTime, QStringView level);

    // Rows whose texts lie in `text` (a file's bytes, shared, not copied):
    // after shareText(), appendShared() takes views into those bytes.
    void shareText(const QByteArray& text);
    void appendShared(qint64 number, QByteArrayView dateTime, QByteArrayView level);
    // Drops the last row (a line the file's end cut through); its texts stay
    // in the block until the table goes.
    void removeLast();

    [[nodiscard]] qsizetype size() const { return qsizetype(m_rows.size()); }
    [[nodiscard]] bool isEmpty() const { return m_rows.empty(); }

    // Row `index` (0-based): the number shown in the list, its texts as the
    // file holds them and as the views show them.
    [[nodiscard]] qint64 number(qsizetype index) const;
    [[nodiscard]] QByteArrayView dateTimeBytes(qsizetype index) const;
    [[nodiscard]] QByteArrayView levelBytes(qsizetype index) const;
    [[nodiscard]] QString dateTime(qsizetype index) const;
    [[nodiscard]] QString level(qsizetype index) const;

    bool operator==(const SampleTable& other) const;

private:
    // A date-time text runs up to 65535 bytes and a level text up to 255
    // (anything longer is no date or level and is cut); the level starts
    // `levelGap` bytes after the date-time (the TAB between them in a file).
    // A row that shares a file's bytes must hold its date-time whole, or the
    // level would be looked for inside the cut date-time: a longer one is
    // copied and cut instead.
    static constexpr qsizetype kMaxDateTimeLength = 0xFFFF;
    static constexpr qsizetype kMaxLevelLength = 0xFF;
    static constexpr qsizetype kMaxLevelGap = 0xFF;
    struct Row
    {
        std::int64_t number;
        std::uint32_t offset;
        std::uint16_t dateTimeLength;
        std::uint8_t levelGap;
        std::uint8_t levelLength;
    };
    // 345,600 rows of a 96-hour file take 5.5 MB; every byte more per row
    // costs a third of a megabyte.
    static_assert(sizeof(Row) == 16);
    void addRow(qint64 number, qsizetype offset, qsizetype dateTimeLength, qsizetype levelGap,
        qsizetype levelLength);

    std::vector<Row> m_rows;
    QByteArray m_text;
};

} // namespace audrel::files

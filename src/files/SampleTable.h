// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a data file or a list: row number, date-time text and level
// text. A 96-hour recording has 345,600 rows, so the texts are kept as cp1252
// bytes in one block and decoded only when a row is shown.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace audrel::files {

class SampleTable
{
public:
    void clear();
    void reserve(qsizetype rows, qsizetype textBytes);

    void append(qint64 number, QByteArrayView dateTime, QByteArrayView level);
    void append(qint64 number, QStringView dateTime, QStringView level);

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
    struct Row
    {
        std::int64_t number;
        std::uint64_t offset; // date-time text, then the level text
        std::uint32_t dateTimeLength;
        std::uint32_t levelLength;
    };
    std::vector<Row> m_rows;
    std::string m_text; // cheaper to append to than a QByteArray
};

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleTable.h"

#include "Cp1252.h"

namespace audrel::files {

void SampleTable::clear()
{
    m_rows.clear();
    m_text.clear();
}

void SampleTable::reserve(qsizetype rows, qsizetype textBytes)
{
    m_rows.reserve(std::size_t(rows));
    m_text.reserve(std::size_t(textBytes));
}

void SampleTable::append(qint64 number, QByteArrayView dateTime, QByteArrayView level)
{
    // A text longer than 4 GB is no level or date: it is cut to that length.
    constexpr qsizetype kLongest = 0xFFFFFFFF;
    dateTime = dateTime.first(qMin(dateTime.size(), kLongest));
    level = level.first(qMin(level.size(), kLongest));
    m_rows.push_back(Row {number, std::uint64_t(m_text.size()), std::uint32_t(dateTime.size()),
        std::uint32_t(level.size())});
    m_text.append(dateTime.data(), std::size_t(dateTime.size()));
    m_text.append(level.data(), std::size_t(level.size()));
}

void SampleTable::append(qint64 number, QStringView dateTime, QStringView level)
{
    append(number, QByteArrayView(toCp1252(dateTime)), QByteArrayView(toCp1252(level)));
}

qint64 SampleTable::number(qsizetype index) const
{
    return m_rows.at(std::size_t(index)).number;
}

QByteArrayView SampleTable::dateTimeBytes(qsizetype index) const
{
    const Row& row = m_rows.at(std::size_t(index));
    return QByteArrayView(m_text.data() + row.offset, row.dateTimeLength);
}

QByteArrayView SampleTable::levelBytes(qsizetype index) const
{
    const Row& row = m_rows.at(std::size_t(index));
    return QByteArrayView(m_text.data() + row.offset + row.dateTimeLength, row.levelLength);
}

QString SampleTable::dateTime(qsizetype index) const
{
    return fromCp1252(dateTimeBytes(index));
}

QString SampleTable::level(qsizetype index) const
{
    return fromCp1252(levelBytes(index));
}

bool SampleTable::operator==(const SampleTable& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (number(i) != other.number(i) || dateTimeBytes(i) != other.dateTimeBytes(i)
            || levelBytes(i) != other.levelBytes(i))
            return false;
    }
    return true;
}

} // namespace audrel::files

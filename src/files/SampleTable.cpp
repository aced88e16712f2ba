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
    if (textBytes > 0)
        m_text.reserve(textBytes);
}

void SampleTable::addRow(qint64 number, qsizetype offset, qsizetype dateTimeLength,
    qsizetype levelGap, qsizetype levelLength)
{
    // Offsets past 4 GB cannot be held; no data file comes near that.
    if (offset < 0 || offset > qsizetype(0xFFFFFFFF))
        return;
    m_rows.push_back(
        Row {number, std::uint32_t(offset), std::uint16_t(qMin(dateTimeLength, kMaxDateTimeLength)),
            std::uint8_t(qMin(levelGap, kMaxLevelGap)),
            std::uint8_t(qMin(levelLength, kMaxLevelLength))});
}

void SampleTable::append(qint64 number, QByteArrayView dateTime, QByteArrayView level)
{
    // Both texts are cut before they are copied, so the lengths that addRow() stores match the
    // appended bytes and its own clamps change nothing.
    dateTime = dateTime.first(qMin(dateTime.size(), kMaxDateTimeLength));
    level = level.first(qMin(level.size(), kMaxLevelLength));
    // The offset is the block's size before appending, so the row points at its own copy, with the
    // level right after the date-time (gap 0).
    const qsizetype offset = m_text.size();
    m_text.append(dateTime);
    m_text.append(level);
    addRow(number, offset, dateTime.size(), 0, level.size());
}

void SampleTable::shareText(const QByteArray& text)
{
    // Old rows are dropped because their offsets point into the previous block; assigning the
    // QByteArray shares its data through Qt's implicit sharing.
    m_rows.clear();
    m_text = text;
}

void SampleTable::appendShared(qint64 number, QByteArrayView dateTime, QByteArrayView level)
{
    const char* base = m_text.constData();
    // Pointer difference from the block's start. A view taken from other bytes gives a meaningless
    // offset, and the range checks below catch it. Example: a date-time at byte 100, 19 bytes
    // long, with its level at byte 120 gives offset 100 and gap 1 (the TAB).
    const qsizetype offset = dateTime.data() - base;
    // An empty level's data pointer may point anywhere, so its gap is taken as 0.
    const qsizetype gap = level.isEmpty() ? 0 : level.data() - (dateTime.data() + dateTime.size());
    // Not a view into the shared bytes, or a date-time longer than a row
    // can hold: the row gets its own copy, cut. (A long level is only cut:
    // what the row holds of it is still its start.)
    if (offset < 0 || gap < 0 || gap > kMaxLevelGap || dateTime.size() > kMaxDateTimeLength
        || offset + dateTime.size() + gap + level.size() > m_text.size()) {
        append(number, dateTime, level);
        return;
    }
    addRow(number, offset, dateTime.size(), gap, level.size());
}

void SampleTable::append(qint64 number, QStringView dateTime, QStringView level)
{
    // The texts are encoded to cp1252 first and then stored like any copied row.
    append(number, QByteArrayView(toCp1252(dateTime)), QByteArrayView(toCp1252(level)));
}

qint64 SampleTable::number(qsizetype index) const
{
    // vector::at() throws std::out_of_range on a bad index instead of reading outside the rows.
    return m_rows.at(std::size_t(index)).number;
}

QByteArrayView SampleTable::dateTimeBytes(qsizetype index) const
{
    const Row& row = m_rows.at(std::size_t(index));
    // The view points into m_text and is valid only until the block is changed or freed.
    return QByteArrayView(m_text.constData() + row.offset, row.dateTimeLength);
}

QByteArrayView SampleTable::levelBytes(qsizetype index) const
{
    const Row& row = m_rows.at(std::size_t(index));
    return QByteArrayView(
        m_text.constData() + row.offset + row.dateTimeLength + row.levelGap, row.levelLength);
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
    // Rows are compared by number and bytes, not by offsets, so a table sharing a file's bytes
    // equals a copied table with the same texts.
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i) {
        if (number(i) != other.number(i) || dateTimeBytes(i) != other.dateTimeBytes(i)
            || levelBytes(i) != other.levelBytes(i))
            return false;
    }
    return true;
}

void SampleTable::removeLast()
{
    // Does nothing on an empty table.
    if (!m_rows.empty())
        m_rows.pop_back();
}

} // namespace audrel::files

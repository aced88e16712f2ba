// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingProgramme.h"

#include "MeasurementSettings.h"

namespace audrel::config {

namespace {

const QString kDia = QStringLiteral("Dia");

std::uint8_t dayCode(const QString& text)
{
    // "Dia" as a day cell is byte 0. Any other text goes through byteFromText.
    return text == kDia ? 0 : byteFromText(text);
}
std::uint8_t timeCode(const QString& text)
{
    // "Dia" as an hour or minute cell is 255, not 0, because 0 is a valid hour and minute.
    return text == kDia ? 255 : byteFromText(text);
}
QString dayText(std::uint8_t byte)
{
    // Any other byte is shown as its number even when the list lacks it. A day byte of 40 shows
    // "40", which PickList displays as a text that is none of its items.
    return byte == 0 ? kDia : QString::number(byte);
}
QString timeText(std::uint8_t byte)
{
    return byte == 255 ? kDia : QString::number(byte);
}

} // namespace

// The byte order is start day, hour, minute, then stop day, hour, minute. It matches kCellNames
// and the meter's table row.
std::array<std::uint8_t, kScheduleRowSize> scheduleRowBytes(const ScheduleRowTexts& row)
{
    return {dayCode(row.startDay), timeCode(row.startHour), timeCode(row.startMinute),
        dayCode(row.stopDay), timeCode(row.stopHour), timeCode(row.stopMinute)};
}

QByteArray scheduleTable(const ScheduleTexts& rows)
{
    QByteArray table;
    // Sixteen rows of six bytes each come to kScheduleSize, 96 bytes.
    table.reserve(kScheduleSize);
    for (const auto& row : rows) {
        for (const auto b : scheduleRowBytes(row))
            table.append(char(b));
    }
    return table;
}

ScheduleTexts scheduleTexts(QByteArrayView table)
{
    // Bytes past the end read as 0, so an empty or short reply gives rows of "Dia", "0", "0".
    // Those texts equal the ScheduleRowTexts defaults.
    const auto byteAt = [&](int i) { return i < table.size() ? std::uint8_t(table[i]) : 0; };
    ScheduleTexts rows;
    for (int i = 0; i < kScheduleRows; ++i) {
        const int at = i * kScheduleRowSize;
        auto& row = rows[std::size_t(i)];
        row.startDay = dayText(byteAt(at));
        row.startHour = timeText(byteAt(at + 1));
        row.startMinute = timeText(byteAt(at + 2));
        row.stopDay = dayText(byteAt(at + 3));
        row.stopHour = timeText(byteAt(at + 4));
        row.stopMinute = timeText(byteAt(at + 5));
    }
    return rows;
}

std::uint16_t enableMask(const std::array<bool, kScheduleRows>& enabled)
{
    std::uint16_t mask = 0;
    for (int i = 0; i < kScheduleRows; ++i) {
        if (enabled[std::size_t(i)])
            mask = std::uint16_t(mask | (1u << i));
    }
    return mask;
}

std::array<bool, kScheduleRows> enabledRows(std::uint16_t mask)
{
    std::array<bool, kScheduleRows> enabled {};
    for (int i = 0; i < kScheduleRows; ++i)
        enabled[std::size_t(i)] = (mask >> i) & 1u;
    return enabled;
}

QByteArray enableMaskBytes(std::uint16_t mask)
{
    QByteArray bytes;
    // The high byte goes first: 0x0109 is sent as 0x01, 0x09.
    bytes.append(char(mask >> 8));
    bytes.append(char(mask & 0xFF));
    return bytes;
}

std::uint16_t enableMaskFromBytes(QByteArrayView bytes)
{
    const unsigned high = bytes.size() > 0 ? std::uint8_t(bytes[0]) : 0;
    const unsigned low = bytes.size() > 1 ? std::uint8_t(bytes[1]) : 0;
    // A reply of the single byte 0x01 gives 0x0100, because the missing low byte counts as 0.
    return std::uint16_t(high << 8 | low);
}

std::uint8_t repeatByte(const QString& text)
{
    return text == kRepeatConstantText ? kRepeatConstant : byteFromText(text);
}

QString repeatText(std::uint8_t byte)
{
    // Only 255 reads as constant repetition. A byte such as 60 shows "60" even though the list
    // offers only 0 to 49.
    return byte < kRepeatConstant ? QString::number(byte) : kRepeatConstantText;
}

QStringList numberItems(int first, int last)
{
    QStringList items;
    for (int v = first; v <= last; ++v)
        items << QString::number(v);
    return items;
}

QStringList repeatItems()
{
    return QStringList {kRepeatConstantText} + numberItems(0, 49);
}

QStringList dayItems()
{
    return QStringList {kDia} + numberItems(1, 31);
}

} // namespace audrel::config

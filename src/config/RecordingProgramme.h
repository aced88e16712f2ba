// SPDX-License-Identifier: GPL-3.0-or-later
// The data logger's programme as the meter stores it: the logging interval,
// a single recording period, a schedule of 16 start/stop windows with a
// repeat count, and the mask of enabled schedule rows.
//
// Schedule cells: a day cell holds the day of the month 1..31, or 0 for
// "Dia" (every day); hour and minute cells hold their value, or 255 for
// "Dia" (every hour / minute).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace audrel::config {

inline constexpr int kScheduleRows = 16;
inline constexpr int kScheduleRowSize = 6;
inline constexpr int kScheduleSize = kScheduleRows * kScheduleRowSize;
inline constexpr std::uint8_t kRepeatConstant = 255;

// The six list texts of one schedule row.
struct ScheduleRowTexts
{
    QString startDay = QStringLiteral("Dia");
    QString startHour = QStringLiteral("0");
    QString startMinute = QStringLiteral("0");
    QString stopDay = QStringLiteral("Dia");
    QString stopHour = QStringLiteral("0");
    QString stopMinute = QStringLiteral("0");

    bool operator==(const ScheduleRowTexts&) const = default;
};
using ScheduleTexts = std::array<ScheduleRowTexts, kScheduleRows>;

[[nodiscard]] std::array<std::uint8_t, kScheduleRowSize> scheduleRowBytes(
    const ScheduleRowTexts& row);
// The 96-byte table, rows in order, enabled or not.
[[nodiscard]] QByteArray scheduleTable(const ScheduleTexts& rows);
// The texts of a table read from the meter; missing bytes count as 0.
[[nodiscard]] ScheduleTexts scheduleTexts(QByteArrayView table);

// Bit i set: schedule row i is enabled.
[[nodiscard]] std::uint16_t enableMask(const std::array<bool, kScheduleRows>& enabled);
[[nodiscard]] std::array<bool, kScheduleRows> enabledRows(std::uint16_t mask);
// The mask as the meter takes and gives it: high byte first.
[[nodiscard]] QByteArray enableMaskBytes(std::uint16_t mask);
// From the 2-byte reply of "U" (missing bytes count as 0).
[[nodiscard]] std::uint16_t enableMaskFromBytes(QByteArrayView bytes);

// Repeat count: "Constatante" (constant repetition) is 255, else the number.
[[nodiscard]] std::uint8_t repeatByte(const QString& text);
[[nodiscard]] QString repeatText(std::uint8_t byte);
inline const QString kRepeatConstantText = QStringLiteral("Constatante");

// The items of the programme's lists.
[[nodiscard]] QStringList repeatItems(); // "Constatante", "0" .. "49"
[[nodiscard]] QStringList dayItems(); // "Dia", "1" .. "31"
[[nodiscard]] QStringList numberItems(int first, int last);

} // namespace audrel::config

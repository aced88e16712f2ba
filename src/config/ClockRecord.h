// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's real-time clock record, 6 bytes both ways ("D" reads it, "L"
// sets it): seconds, minutes, hours in packed BCD, then day, month and year
// within the century in plain binary.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

namespace audrel::config {

inline constexpr int kClockRecordSize = 6;

// The record that sets the meter to a PC date and time.
[[nodiscard]] QByteArray clockRecord(const QDateTime& dateTime);

// "DD/MM/YY hh:mm:ss" of a record read from the meter: the time bytes shown
// as their two hexadecimal digits (their BCD digits), the date bytes as two
// decimal digits. nullopt unless the reply is exactly 6 bytes.
[[nodiscard]] std::optional<QString> clockRecordText(QByteArrayView record);

// The PC clock in the same form.
[[nodiscard]] QString pcClockText(const QDateTime& dateTime);

} // namespace audrel::config

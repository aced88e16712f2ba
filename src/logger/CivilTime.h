// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic for the time stamps of logged records.
//
// A long data set has hundreds of thousands of records; its stamps are kept as
// seconds and turned into text only when shown, with plain integer date
// arithmetic (proleptic Gregorian calendar) instead of a date-time object per
// row.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace audrel::logger {

// Seconds since 2000-01-01 00:00:00 of a date and time, or std::nullopt when
// the fields do not form a real date and time.
[[nodiscard]] std::optional<std::int64_t> civilSeconds(
    int year, int month, int day, int hour, int minute, int second);

// "yyyy/mm/dd hh:mm:ss" for seconds since 2000-01-01 00:00:00 (not before it).
[[nodiscard]] QString civilText(std::int64_t seconds);
// Writes the same 19 characters (more for years past 9999) into out, which
// must hold 24; returns the count. For bulk output without a QString per row.
int civilTextTo(std::int64_t seconds, char* out);

// "hh:mm:ss" of a time of day in seconds; wraps past midnight.
[[nodiscard]] QString timeOfDayText(std::int64_t seconds);

} // namespace audrel::logger

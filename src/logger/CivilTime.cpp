// SPDX-License-Identifier: GPL-3.0-or-later
#include "CivilTime.h"

#include <cstdio>

namespace audrel::logger {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool isLeap(int year)
{
    // Gregorian leap rule: 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, because it indexes kDays directly; February of a leap year gets 29,
    // e.g. 2024-02 gives 29.
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Counting the year from March puts February 29 at the end of the shifted year, so January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Date
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

Date civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {std::int64_t(yoe) + era * 400 + (m <= 2), m, d};
}

// Day count of 2000-01-01 from 1970-01-01: 30 × 365 plus 7 leap days = 10957. Every stamp here is
// counted from this day.
const std::int64_t kEpochDays = daysFromCivil(2000, 1, 1);

// Writes only the last two decimal digits, so a value of 100 or more loses its hundreds; 2024 /
// 100 gives "20".
char* twoDigitsTo(char* out, unsigned value)
{
    *out++ = char('0' + value / 10 % 10);
    *out++ = char('0' + value % 10);
    return out;
}

} // namespace

std::optional<std::int64_t> civilSeconds(
    int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested first, so daysInMonth never indexes kDays out of range.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // Example: 2000-01-02 00:00:01 gives 1 day, so 86400 + 1 = 86401.
    const std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day)) - kEpochDays;
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

int civilTextTo(std::int64_t seconds, char* out)
{
    // Negative seconds are clamped to 0, so the text never goes before 2000/01/01 00:00:00 and the
    // divisions below stay non-negative.
    if (seconds < 0)
        seconds = 0;
    const Date date = civilFromDays(seconds / kSecondsPerDay + kEpochDays);
    const auto time = unsigned(seconds % kSecondsPerDay);
    char* p = out;
    // Years past 9999 are printed in full, at most 7 digits (kept below 10^7). With the 15
    // characters that follow, that is 22 characters, which fits the 24-byte buffer.
    if (date.year > 9999) {
        p += std::snprintf(p, 8, "%lld", static_cast<long long>(date.year % 10000000));
    } else {
        // Years 2000 to 9999 are written as two digit pairs, e.g. 2024 as "20" then "24".
        const auto year = unsigned(date.year);
        p = twoDigitsTo(p, year / 100);
        p = twoDigitsTo(p, year % 100);
    }
    *p++ = '/';
    p = twoDigitsTo(p, date.month);
    *p++ = '/';
    p = twoDigitsTo(p, date.day);
    *p++ = ' ';
    p = twoDigitsTo(p, time / 3600);
    *p++ = ':';
    p = twoDigitsTo(p, time / 60 % 60);
    *p++ = ':';
    p = twoDigitsTo(p, time % 60);
    return int(p - out);
}

QString civilText(std::int64_t seconds)
{
    char buffer[24];
    const int count = civilTextTo(seconds, buffer);
    return QString::fromLatin1(buffer, count);
}

QString timeOfDayText(std::int64_t seconds)
{
    // The double modulo maps any value into 0 to 86399: -1 gives 86399 ("23:59:59"), and 90000
    // gives 3600 ("01:00:00").
    const std::int64_t time = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    char buffer[8];
    char* p = twoDigitsTo(buffer, unsigned(time / 3600));
    *p++ = ':';
    p = twoDigitsTo(p, unsigned(time / 60 % 60));
    *p++ = ':';
    p = twoDigitsTo(p, unsigned(time % 60));
    // The text is always exactly 8 characters, so no terminator is written or needed.
    return QString::fromLatin1(buffer, 8);
}

} // namespace audrel::logger

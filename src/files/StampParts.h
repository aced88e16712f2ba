// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a sample's stamp "yyyy/mm/dd hh:mm:ss", read without a date
// object: a 96-hour file has 345,600 of them to look at in a re-analysis or an
// export.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

namespace audrel::files {

struct StampParts
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // A number that orders stamps as time does (yyyymmddhhmmss): stamps are
    // compared on the file's clock face, with no time zone.
    [[nodiscard]] std::int64_t key() const
    {
        return ((((std::int64_t(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute)
            * 100
            + second;
    }
    // The same for the time of day only (hhmmss).
    [[nodiscard]] int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
};

namespace stamp {
// The number written by `count` digits at `pos`, or -1.
[[nodiscard]] inline int digitsAt(QByteArrayView text, qsizetype pos, qsizetype count)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const unsigned digit = unsigned(text[i]) - unsigned('0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}
} // namespace stamp

// The fields of "yyyy/mm/dd hh:mm:ss" (blanks around it allowed) when they
// are in range (month 1..12, day 1..31, hour 0..23, minutes and seconds
// 0..59); whether the day exists in its month is not checked here.
[[nodiscard]] inline std::optional<StampParts> stampParts(QByteArrayView text)
{
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':'
        || text[16] != ':')
        return std::nullopt;
    StampParts p;
    p.year = stamp::digitsAt(text, 0, 4);
    p.month = stamp::digitsAt(text, 5, 2);
    p.day = stamp::digitsAt(text, 8, 2);
    p.hour = stamp::digitsAt(text, 11, 2);
    p.minute = stamp::digitsAt(text, 14, 2);
    p.second = stamp::digitsAt(text, 17, 2);
    if (p.year < 0 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour < 0
        || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59)
        return std::nullopt;
    return p;
}

} // namespace audrel::files

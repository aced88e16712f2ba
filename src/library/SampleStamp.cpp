// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleStamp.h"

namespace audrel::library {

namespace {

constexpr qsizetype kDayLength = 10; // "yyyy/mm/dd"
constexpr qsizetype kStampLength = 19; // "yyyy/mm/dd hh:mm:ss"

// The number written by `count` digits at `pos`, or -1.
int digitsAt(QByteArrayView text, qsizetype pos, qsizetype count)
{
    int value = 0;
    for (qsizetype i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<QDate> stampDay(QByteArrayView dateTime)
{
    // Bytes after the tenth are not looked at here.
    if (dateTime.size() < kDayLength || dateTime[4] != '/' || dateTime[7] != '/')
        return std::nullopt;
    const int year = digitsAt(dateTime, 0, 4);
    const int month = digitsAt(dateTime, 5, 2);
    const int day = digitsAt(dateTime, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    // QDate rejects impossible days, such as month 13 or the 31st of a 30-day month.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString stampText(QByteArrayView dateTime)
{
    // The date part is checked by stampDay; 24:00:00 and leap seconds are refused, and a valid
    // stamp is returned as its own bytes.
    if (dateTime.size() != kStampLength || !stampDay(dateTime) || dateTime[10] != ' '
        || dateTime[13] != ':' || dateTime[16] != ':')
        return {};
    const int hour = digitsAt(dateTime, 11, 2);
    const int minute = digitsAt(dateTime, 14, 2);
    const int second = digitsAt(dateTime, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return {};
    return QString::fromLatin1(dateTime);
}

QString dayText(const QDate& day)
{
    // "MM" is the month in Qt's format ("mm" would be minutes), zero-padded as in the files.
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace audrel::library

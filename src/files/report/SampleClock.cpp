// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleClock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audrel::files {

namespace {

// Seconds in a day; times are split into whole days and seconds within the day with floorDiv().
constexpr qint64 kDay = 86400;

// Days from 0000-03-01 of a date of the proleptic Gregorian calendar.
qint64 civilDays(qint64 year, qint64 month, qint64 day)
{
    // January and February are counted as months 11 and 12 of the previous year, so the year
    // starts in March and a leap day falls at its end.
    year -= month <= 2 ? 1 : 0;
    // Eras of 400 years; subtracting 399 first makes the division round down for negative years.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // Day of the year counted from March: March 1 gives (153 × 0 + 2) / 5 + 0 = 0, and January 1
    // (month index 10) gives (1530 + 2) / 5 = 306.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    // 365 days per year, plus one for every fourth year, minus one for every hundredth, within the
    // era.
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Each 400-year era holds 146097 days.
    return era * 146097 + dayOfEra;
}

struct Civil
{
    qint64 year;
    int month;
    int day;
};

// The inverse of civilDays(): a day count back to year, month and day.
Civil civilFromDays(qint64 days)
{
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    // The subtracted and added quotients remove the era's leap days before dividing by 365, so the
    // last day of a leap year still maps to its own year.
    const qint64 yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month index from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February.
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year, undoing the shift in civilDays().
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Rounds toward negative infinity rather than zero. floorDiv(-1, 86400) is -1, so one second
// before day 0 falls on the previous day at 86399 seconds into it.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Steps between ticks, from a second to a week.
constexpr std::array<qint64, 21> kSteps {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600,
    7200, 10800, 21600, 43200, kDay, 2 * kDay, 3 * kDay, 7 * kDay};
constexpr qint64 kMinute = 60;
// More ticks than an axis can show side by side serve no one.
constexpr int kMostTicks = 50;

// The smallest round step that puts fewer than `maxTicks` ticks on `span`
// seconds; beyond the largest, whole weeks doubled as often as needed.
qint64 stepFor(qint64 span, int maxTicks)
{
    // For a span of 3600 s and 10 ticks, 300 still gives 12 steps, so 600 (6 steps) is chosen.
    for (const qint64 candidate : kSteps) {
        if (span / candidate < maxTicks)
            return candidate;
    }
    // Past a week the step doubles: 7, 14, 28 days and so on.
    qint64 step = kSteps.back();
    while (span / step >= maxTicks)
        step *= 2;
    return step;
}

} // namespace

QString stampText(qint64 seconds)
{
    // floorDiv keeps `inDay` within 0..86399 even for negative seconds.
    const qint64 days = floorDiv(seconds, kDay);
    const qint64 inDay = seconds - days * kDay;
    const Civil date = civilFromDays(days);
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
        .arg(inDay / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(inDay % 60, 2, 10, QLatin1Char('0'));
}

QString durationText(qint64 seconds)
{
    // A negative length prints as "00:00:00".
    seconds = std::max<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

RoundTimes roundTimes(qint64 from, qint64 to, int maxTicks)
{
    RoundTimes result;
    // A reversed range or no ticks allowed gives no times and a step of 0.
    if (to < from || maxTicks < 1)
        return result;
    // Since stepFor() keeps (to - from) / step below the tick count, the loop below yields at most
    // that many times.
    result.step = stepFor(to - from, std::min(maxTicks, kMostTicks));
    // The first time is `from` rounded up to a multiple of the step. For from = 125 and step = 60,
    // floorDiv(184, 60) × 60 = 180.
    for (qint64 t = floorDiv(from + result.step - 1, result.step) * result.step; t <= to;
         t += result.step)
        result.seconds.append(t);
    return result;
}

std::optional<qint64> stampSeconds(QByteArrayView dateTime)
{
    // Six runs of digits: the date's three and the time's three. Anything
    // longer than a date and time is no stamp the program writes.
    std::array<qint64, 6> numbers {};
    // The number of digits of each run.
    std::array<int, 6> digits {};
    int count = 0;
    bool inNumber = false;
    for (const char c : dateTime) {
        if (c >= '0' && c <= '9') {
            if (!inNumber) {
                // A seventh run of digits rejects the text.
                if (count == 6)
                    return std::nullopt;
                ++count;
                inNumber = true;
            }
            // A run of more than four digits rejects the text. This also keeps each number at most
            // 9999.
            if (++digits[std::size_t(count - 1)] > 4)
                return std::nullopt;
            numbers[std::size_t(count - 1)] = numbers[std::size_t(count - 1)] * 10 + (c - '0');
        } else {
            inNumber = false;
        }
    }
    // Fewer than six runs is no full date and time.
    if (count != 6)
        return std::nullopt;
    qint64 year = numbers[0];
    qint64 month = numbers[1];
    qint64 day = numbers[2];
    // The run with four digits is the year. When the first run is not four digits, the third must
    // be, and the order is taken as day, month, year; a two-digit year is rejected.
    if (digits[0] != 4) {
        if (digits[2] != 4)
            return std::nullopt;
        std::swap(year, day); // dd/mm/yyyy
    }
    const qint64 hour = numbers[3];
    const qint64 minute = numbers[4];
    const qint64 second = numbers[5];
    // Only ranges are checked: the day may go to 31 in any month, and 60 seconds is rejected.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return civilDays(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
}

SampleClock::SampleClock(const SampleTable& samples)
{
    const qsizetype n = samples.size();
    m_seconds.resize(std::size_t(n));
    qint64 last = 0;
    qsizetype firstValid = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (const std::optional<qint64> s = stampSeconds(samples.dateTimeBytes(i))) {
            if (firstValid < 0)
                firstValid = i;
            // A clock set back during a list would make the axis run
            // backwards: such a sample keeps the time of the one before.
            last = firstValid == i ? *s : std::max(last, *s);
        }
        // Every slot is written. An unreadable stamp repeats the last readable time, and slots
        // before the first readable one are fixed below.
        m_seconds[std::size_t(i)] = last;
    }
    // With no readable stamp the clock stays empty and invalid.
    if (firstValid < 0) {
        m_seconds.clear();
        return;
    }
    // Samples before the first readable one take its time.
    std::fill(
        m_seconds.begin(), m_seconds.begin() + firstValid, m_seconds[std::size_t(firstValid)]);
    m_valid = true;
    // Because times never decrease, comparing the first and last days is enough to tell whether
    // any two samples differ in day.
    m_spansDays = floorDiv(m_seconds.front(), kDay) != floorDiv(m_seconds.back(), kDay);
}

qint64 SampleClock::secondsAt(double position) const
{
    if (m_seconds.empty())
        return 0;
    const double top = double(m_seconds.size());
    // Rounded, then kept within 1..size: with 10 samples, 0.4 gives 1, 7.6 gives 8 and 40 gives
    // 10. NaN and infinities give the first sample.
    const double clamped
        = std::isfinite(position) ? std::clamp(std::round(position), 1.0, top) : 1.0;
    return m_seconds[std::size_t(clamped) - 1];
}

QString SampleClock::label(qint64 seconds, bool withSeconds) const
{
    // floorDiv keeps the time of day non-negative before a negative day.
    const qint64 days = floorDiv(seconds, kDay);
    const qint64 inDay = seconds - days * kDay;
    QString text = QStringLiteral("%1:%2")
                       .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
                       .arg(inDay / 60 % 60, 2, 10, QLatin1Char('0'));
    if (withSeconds)
        text += QStringLiteral(":%1").arg(inDay % 60, 2, 10, QLatin1Char('0'));
    if (m_spansDays) {
        const Civil date = civilFromDays(days);
        text += QStringLiteral("\n%1/%2/%3")
                    .arg(date.year, 4, 10, QLatin1Char('0'))
                    .arg(date.month, 2, 10, QLatin1Char('0'))
                    .arg(date.day, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QList<ClockTick> SampleClock::ticks(double from, double to, int maxTicks) const
{
    QList<ClockTick> result;
    if (m_seconds.empty() || !std::isfinite(from) || !std::isfinite(to) || maxTicks < 1)
        return result;
    maxTicks = std::min(maxTicks, kMostTicks);
    const qsizetype n = qsizetype(m_seconds.size());
    // Only whole positions inside the range count: from = 2.3 starts at position 3 (index 2), and
    // `to` is rounded down.
    const qsizetype first = qsizetype(std::clamp(std::ceil(from), 1.0, double(n))) - 1;
    const qsizetype last = qsizetype(std::clamp(std::floor(to), 1.0, double(n))) - 1;
    if (last < first)
        return result;
    const qint64 start = m_seconds[std::size_t(first)];
    const qint64 end = m_seconds[std::size_t(last)];
    // The step is chosen from the clock span of the visible samples, not from their count.
    const qint64 step = stepFor(end - start, maxTicks);

    const auto begin = m_seconds.begin() + first;
    const auto stop = m_seconds.begin() + last + 1;
    qsizetype previous = -1;
    for (qint64 t = floorDiv(start + step - 1, step) * step; t <= end; t += step) {
        // The first visible sample whose time is at or after the round time `t`.
        const qsizetype index = qsizetype(std::lower_bound(begin, stop, t) - m_seconds.begin());
        // Round times that fall inside a pause all land on the sample after it; only the first of
        // them makes a tick.
        if (index > last || index == previous)
            continue;
        previous = index;
        // After a pause the first sample is later than the round time: it
        // is labelled with its own time.
        result.append({double(index + 1), label(m_seconds[std::size_t(index)], step < kMinute)});
    }
    return result;
}

} // namespace audrel::files

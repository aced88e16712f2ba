// SPDX-License-Identifier: GPL-3.0-or-later
// The clock time of each sample of a list, read from its date-time texts,
// and the round clock times at which a time axis over the sample positions
// puts its ticks. Pauses leave gaps in the clock, so the position of a clock
// time is found among the samples, never computed from the first one.
#pragma once

#include "files/SampleTable.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace audrel::files {

// Seconds since 0000-03-01 on the file's own clock (local, no zone) of
// "yyyy/mm/dd hh:mm:ss" (or "dd/mm/yyyy hh:mm:ss"); nothing for a text that
// is no date and time.
[[nodiscard]] std::optional<qint64> stampSeconds(QByteArrayView dateTime);

// "yyyy/mm/dd hh:mm:ss" of seconds counted as stampSeconds() counts them.
[[nodiscard]] QString stampText(qint64 seconds);

// "hh:mm:ss" of a length of time; the hours go past 24 ("96:00:00").
[[nodiscard]] QString durationText(qint64 seconds);

// The round clock times from `from` to `to` (seconds as stampSeconds()
// counts them) that a time axis ticks at: at most `maxTicks` of them, a
// round step apart (a second, minutes, hours, days or weeks).
struct RoundTimes
{
    QList<qint64> seconds;
    qint64 step = 0;
};
[[nodiscard]] RoundTimes roundTimes(qint64 from, qint64 to, int maxTicks);

// A tick of a time axis: the sample position it stands at (1-based, as the
// graph counts) and its text.
struct ClockTick
{
    double position = 0.0;
    QString label;
};

class SampleClock
{
public:
    SampleClock() = default;
    // Reads every sample's date-time. A sample without a readable one takes
    // the time of the one before it, so the clock never runs backwards.
    explicit SampleClock(const SampleTable& samples);

    // True when at least one sample has a readable date and time.
    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] qsizetype size() const { return qsizetype(m_seconds.size()); }
    // The first and the last sample fall on different days: the labels then
    // carry the date as well.
    [[nodiscard]] bool spansDays() const { return m_spansDays; }

    // The seconds of sample `position` (1-based, rounded and kept within the
    // list).
    [[nodiscard]] qint64 secondsAt(double position) const;

    // Ticks for the positions `from` .. `to`: at most `maxTicks` round clock
    // times (seconds, minutes, hours or days apart), each at the first
    // sample at or after that time, labelled "HH:MM" ("HH:MM:SS" when they
    // are less than a minute apart; "yyyy/mm/dd" on a second line when the
    // list spans days). Two ticks never share a sample.
    [[nodiscard]] QList<ClockTick> ticks(double from, double to, int maxTicks) const;

    // "HH:MM" (or "HH:MM:SS"), with "\nyyyy/mm/dd" when the list spans days.
    [[nodiscard]] QString label(qint64 seconds, bool withSeconds = false) const;

private:
    std::vector<qint64> m_seconds;
    bool m_valid = false;
    bool m_spansDays = false;
};

} // namespace audrel::files

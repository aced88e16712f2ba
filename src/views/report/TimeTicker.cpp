// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeTicker.h"

#include <cmath>

namespace audrel::views {

namespace {

constexpr qint64 kMinute = 60;

} // namespace

TimeTicker::TimeTicker(files::SampleClock clock, qint64 origin)
    : m_clock(std::move(clock))
    , m_origin(origin)
{ }

// Keys are seconds after m_origin. The range is rounded inward to whole seconds and made absolute,
// round times are picked there, and they are turned back into keys. With origin 1000 and a range
// from 0.4 to 119.6, times are sought from 1001 to 1119.
QVector<double> TimeTicker::createTickVector(double, const QCPRange& range)
{
    QVector<double> keys;
    // A range with an infinite or NaN end gets no ticks.
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper))
        return keys;
    const files::RoundTimes times = files::roundTimes(m_origin + qint64(std::ceil(range.lower)),
        m_origin + qint64(std::floor(range.upper)), tickCount() + 3);
    // The step is kept for createLabelVector.
    m_step = times.step;
    keys.reserve(times.seconds.size());
    for (const qint64 t : times.seconds)
        keys.append(double(t - m_origin));
    return keys;
}

int TimeTicker::getSubTickCount(double)
{
    return 0;
}

QVector<QString> TimeTicker::createLabelVector(
    const QVector<double>& ticks, const QLocale&, QChar, int)
{
    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (const double key : ticks)
        labels.append(m_clock.label(m_origin + qint64(std::llround(key)), m_step < kMinute));
    return labels;
}

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockTicker.h"

namespace audrel::views {

ClockTicker::ClockTicker(files::SampleClock clock)
    : m_clock(std::move(clock))
{ }

// Asks the clock for ticks over the visible range, one more than tickCount, and ignores the step.
// It keeps them in m_ticks so createLabelVector can find each position's label.
QVector<double> ClockTicker::createTickVector(double, const QCPRange& range)
{
    m_ticks = m_clock.ticks(range.lower, range.upper, tickCount() + 1);
    QVector<double> positions;
    positions.reserve(m_ticks.size());
    for (const files::ClockTick& tick : m_ticks)
        positions.append(tick.position);
    return positions;
}

int ClockTicker::getSubTickCount(double)
{
    // Ticks stand at samples, not at even steps: sub-ticks would mean nothing.
    return 0;
}

QVector<QString> ClockTicker::createLabelVector(
    const QVector<double>& ticks, const QLocale&, QChar, int)
{
    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (const double position : ticks) {
        QString label;
        // Labels are found by exact match with the positions from the last createTickVector call;
        // any other position gets an empty label.
        for (const files::ClockTick& tick : m_ticks) {
            if (tick.position == position) {
                label = tick.label;
                break;
            }
        }
        labels.append(label);
    }
    return labels;
}

} // namespace audrel::views

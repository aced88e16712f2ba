// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecondTicks.h"

#include <algorithm>

namespace audrel::monitor::core {

SecondTicks::Taken SecondTicks::take(qint64 nowMs, int msIntoSecond)
{
    if (!m_started) {
        m_started = true;
        // The middle of the PC second this first firing falls in: at nowMs 10300, 300 ms into its
        // second, the origin is 10500.
        m_origin = nowMs - msIntoSecond + kSecondMs / 2;
        m_taken = 1;
        return Taken {1, m_origin};
    }
    return takeOverdue(nowMs);
}

SecondTicks::Taken SecondTicks::takeOverdue(qint64 nowMs)
{
    if (!m_started)
        return {};
    // Tick k is due from half a second before its middle, origin + k seconds.
    const qint64 sinceFirstStart = std::max<qint64>(0, nowMs - m_origin + kSecondMs / 2);
    // Ticks due so far, tick 0 included: with origin 10500 and nowMs 11000, 1000 / 1000 + 1 gives
    // 2, so one tick beyond the first is due.
    const qint64 due = sinceFirstStart / kSecondMs + 1;
    const qint64 count = std::max<qint64>(0, due - m_taken);
    m_taken += count;
    return Taken {count, m_origin + (m_taken - 1) * kSecondMs};
}

int msToMiddleOfNextSecond(const QDateTime& now)
{
    constexpr int kMinimum = 200;
    const int intoSecond = now.time().msec();
    // Aims at the next ms 500: at 300 ms into the second the wait is 200; at 400 it is 100, below
    // the minimum, so 1100.
    int wait = 1000 - (intoSecond + 500) % 1000;
    if (wait < kMinimum)
        wait += 1000;
    return wait;
}

} // namespace audrel::monitor::core

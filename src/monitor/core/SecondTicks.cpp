// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecondTicks.h"

#include <algorithm>

namespace audrel::monitor::core {

qint64 SecondTicks::take(qint64 nowMs)
{
    if (!m_started) {
        m_started = true;
        m_origin = nowMs;
        m_taken = 1;
        return 1;
    }
    // Tick k (from 0) is due half a second before origin + k seconds.
    const qint64 elapsed = std::max<qint64>(0, nowMs - m_origin);
    const qint64 due = (elapsed + kSecondMs / 2) / kSecondMs + 1;
    const qint64 count = std::max<qint64>(0, due - m_taken);
    m_taken += count;
    return count;
}

int msToMiddleOfNextSecond(const QDateTime& now)
{
    constexpr int kMinimum = 200;
    const int intoSecond = now.time().msec();
    int wait = 1000 - (intoSecond + 500) % 1000;
    if (wait < kMinimum)
        wait += 1000;
    return wait;
}

} // namespace audrel::monitor::core

// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second ticks of the recording clock, counted on a monotonic clock.
//
// The window's one-second timer can come late: the event loop was busy
// reading a large file or drawing a graph, and a late timer fires once, not
// once for every second it missed. Each firing takes every tick that has
// fallen due since the last one, so a recording and the real-time list get
// one sample for every second whatever else the program was doing. A firing
// up to half a second early or late still takes exactly its own tick.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace audrel::monitor::core {

class SecondTicks
{
public:
    static constexpr qint64 kSecondMs = 1000;

    // The ticks due at `nowMs` (a monotonic clock in milliseconds) that were
    // not taken yet. The first call takes one tick and counts from it.
    [[nodiscard]] qint64 take(qint64 nowMs);

private:
    bool m_started = false;
    qint64 m_origin = 0;
    qint64 m_taken = 0;
};

// Milliseconds from `now` to the middle of a later second of the PC clock, at
// least 0.2 s away. A tick there takes its stamp from the second it falls in,
// however much the timer wanders, so consecutive ticks never share a stamp or
// skip one.
[[nodiscard]] int msToMiddleOfNextSecond(const QDateTime& now);

} // namespace audrel::monitor::core

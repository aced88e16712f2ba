// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second ticks of the recording clock, counted on a monotonic clock.
//
// Tick k belongs to one second of the PC clock: it falls in the middle of
// that second and is due from its start. The window's timer aims at the
// middles, so a firing half a second early or late still takes exactly its
// own tick, and each sample is stamped with the second it belongs to, never
// twice the same second and never skipping one.
//
// The timer can come late: the event loop was busy reading a large file or
// drawing a graph, and a late timer fires once, not once for every second it
// missed. Each firing takes every tick that has fallen due since the last
// one, so a recording and the real-time list get one sample for every second
// whatever else the program was doing.
#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace audrel::monitor::core {

class SecondTicks
{
public:
    static constexpr qint64 kSecondMs = 1000;

    struct Taken
    {
        qint64 count = 0;
        qint64 lastMs = 0; // the middle of the last tick taken, monotonic
    };

    // A firing at `nowMs` (a monotonic clock in milliseconds), `msIntoSecond`
    // into the PC clock's second: the ticks due that were not taken yet. The
    // first firing takes the tick of the second it falls in.
    [[nodiscard]] Taken take(qint64 nowMs, int msIntoSecond);
    // The ticks due at `nowMs` that no firing has taken yet, without being a
    // firing: none before the first one. Taken before a recording stops, so
    // that the seconds a busy event loop kept from the timer are not lost.
    [[nodiscard]] Taken takeOverdue(qint64 nowMs);

private:
    bool m_started = false;
    qint64 m_origin = 0; // the middle of tick 0
    qint64 m_taken = 0;
};

// Milliseconds from `now` to the middle of a later second of the PC clock, at
// least 0.2 s away: where the timer aims.
[[nodiscard]] int msToMiddleOfNextSecond(const QDateTime& now);

} // namespace audrel::monitor::core

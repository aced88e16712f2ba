// SPDX-License-Identifier: GPL-3.0-or-later
// The levels the status poll read from the meter in the last few seconds,
// each with the moment it arrived on the program's monotonic clock.
//
// A second of a recording or of the real-time list is a reading only when the
// meter answered near it: its sample takes the newest reading that arrived at
// most kMaxAgeMs before the middle of that second (and at most kMaxLateMs
// after it, when the tick itself came late). A second without one was not
// measured. A poll cycle takes about 0.4 s, so a working link gives every
// second two or three readings; 1.5 s lets one slow exchange of another window
// pass without a gap, and no reading ever stands for more than two seconds.
#pragma once

#include <QString>
#include <QtGlobal>

#include <deque>
#include <optional>

namespace audrel::monitor::core {

struct LevelReading
{
    qint64 atMs = 0; // monotonic clock, milliseconds
    double levelValue = 0.0; // dB
    QString levelText; // as shown, "----" under range
};

class LevelReadings
{
public:
    static constexpr qint64 kMaxAgeMs = 1500;
    static constexpr qint64 kMaxLateMs = 500;

    // Readings come in the order they arrived.
    void add(LevelReading reading);
    void clear() { m_readings.clear(); }

    // The reading that stands for the second whose middle is `dueMs`; none
    // when the meter gave no reading near it.
    [[nodiscard]] std::optional<LevelReading> forSecond(qint64 dueMs) const;

private:
    std::deque<LevelReading> m_readings;
};

} // namespace audrel::monitor::core

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelReadings.h"

namespace audrel::monitor::core {

namespace {
// Ticks that come late are taken a few at a time; readings older than this
// can stand for no second any more.
constexpr qint64 kKeptMs = 10000;
} // namespace

void LevelReadings::add(LevelReading reading)
{
    m_readings.push_back(std::move(reading));
    const qint64 newest = m_readings.back().atMs;
    while (!m_readings.empty() && m_readings.front().atMs < newest - kKeptMs)
        m_readings.pop_front();
}

std::optional<LevelReading> LevelReadings::forSecond(qint64 dueMs) const
{
    for (auto it = m_readings.rbegin(); it != m_readings.rend(); ++it) {
        if (it->atMs > dueMs + kMaxLateMs)
            continue;
        if (it->atMs < dueMs - kMaxAgeMs)
            return std::nullopt;
        return *it;
    }
    return std::nullopt;
}

} // namespace audrel::monitor::core

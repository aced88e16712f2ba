// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulated meter measures: one new level each second, in tenths of
// a dB. A constant level, a list of levels repeated in turn, or a random walk
// that is the same for the same seed on every machine.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace audrel::sim {

class LevelScenario
{
public:
    enum class Kind { Constant, Cycle, Walk };

    [[nodiscard]] static LevelScenario constant(unsigned tenths);
    // levels must not be empty; an empty list reads as a constant 0.
    [[nodiscard]] static LevelScenario cycle(std::vector<unsigned> tenths);
    [[nodiscard]] static LevelScenario walk(std::uint32_t seed);

    // "constant:85.3", "cycle:70,80,95.5", "walk:SEED"; levels in dB with at
    // most one decimal, 0 to 6553.5. std::nullopt for any other text.
    [[nodiscard]] static std::optional<LevelScenario> parse(const QString& text);

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The level of the current second.
    [[nodiscard]] unsigned level() const { return m_level; }
    // Moves on to the next second.
    void step();

    // The walk starts here and stays inside these bounds (tenths of a dB).
    static constexpr unsigned kWalkStart = 800;
    static constexpr unsigned kWalkLowest = 400;
    static constexpr unsigned kWalkHighest = 1300;
    static constexpr unsigned kWalkLargestStep = 20;

private:
    LevelScenario(Kind kind, std::vector<unsigned> levels, std::uint32_t seed);

    Kind m_kind;
    std::vector<unsigned> m_levels;
    std::size_t m_index = 0;
    std::mt19937 m_random;
    unsigned m_level = 0;
};

} // namespace audrel::sim

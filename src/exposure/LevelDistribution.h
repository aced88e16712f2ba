// SPDX-License-Identifier: GPL-3.0-or-later
// The file view's level distributions, built from the level texts of a list:
// one at 0.1 dB (1401 counters) and one at 1 dB (141 counters).
#pragma once

#include "LevelHistogram.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace audrel::exposure {

class LevelDistribution
{
public:
    using WholeDbCounts = std::array<std::uint32_t, kWholeDbSize>;

    void clear();

    // One level text of the list:
    // - a text containing "-" (under range) counts at 55.0 dB and at 55 dB;
    // - otherwise its leading number counts at the nearest tenth and at its
    //   whole dB (rounded down); a text that is not a number counts at 0.
    // Levels above 140.0 dB have no counter and are counted in the top one
    // (140.0 and 140), so an overload never stops the view.
    void addLevelText(std::string_view text);

    [[nodiscard]] const LevelHistogram& tenths() const { return m_tenths; }
    [[nodiscard]] const WholeDbCounts& wholeDb() const { return m_wholeDb; }
    [[nodiscard]] std::uint64_t count() const { return m_count; }

private:
    LevelHistogram m_tenths;
    WholeDbCounts m_wholeDb {};
    std::uint64_t m_count = 0;
};

} // namespace audrel::exposure

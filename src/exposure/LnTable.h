// SPDX-License-Identifier: GPL-3.0-or-later
// The percentile table: entry k - 1 holds the level reached or exceeded by
// k % of the samples, counted from the loudest (entry 0 the loudest level,
// entry 99 the quietest).
#pragma once

#include "LevelHistogram.h"

#include <array>
#include <span>
#include <string>

namespace audrel::exposure {

// The two ways the program shows a 0.1 dB index in the table.
enum class PercentileStyle {
    // A recording or the real-time list: an index at or below 55.0 dB (where
    // under-range samples are counted) reads "----".
    Recording,
    // The file view: every index as its level, "55.0" included.
    FileView,
};

// Entries 10, 50, 90, 95 and 99 fill the columns "L(10)" .. "L(99)".
inline constexpr std::array<int, 5> kPercentileColumns {10, 50, 90, 95, 99};

struct LnTable
{
    static constexpr int kSize = 100;
    // An entry the walk never reached is empty.
    std::array<std::string, kSize> entries;

    // Entry `index`; an empty text for an index outside 0..99.
    [[nodiscard]] const std::string& at(int index) const;

    bool operator==(const LnTable&) const = default;
};

// The table over a 0.1 dB distribution with T = `total` samples: for each k
// the walk from the top index down stops at the first index whose running
// sum reaches T / 100 x k. With T = 0 every target is 0 and every entry is
// the top index ("140.0" in the file view, as the walk defines it).
[[nodiscard]] LnTable percentileTable(
    std::span<const std::uint32_t> counts, double total, PercentileStyle style);

} // namespace audrel::exposure

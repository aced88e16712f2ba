// SPDX-License-Identifier: GPL-3.0-or-later
// Level distributions: 0.1 dB counters (0.0 .. 140.0 dB) and 1 dB counters
// (0 .. 140 dB), and the limits the histogram windows draw between.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace audrel::exposure {

// 0.1 dB distribution: index = level in tenths of a dB.
inline constexpr int kHistogramSize = 1401;
inline constexpr int kHistogramTopBin = kHistogramSize - 1;
// An under-range sample ("----") has no level of its own to count: it is
// counted at 55.0 dB, below every measuring range of the meter.
inline constexpr int kUnderRangeBin = 550;

// 1 dB distribution: index = whole dB.
inline constexpr int kWholeDbSize = 141;
inline constexpr int kUnderRangeWholeDb = 55;

// Index of a level in the 0.1 dB distribution: 10 x level rounded to the
// nearest whole number (the level's raw tenths). Levels above 140.0 dB have
// no counter of their own and are counted in the top counter (1400), so a
// recording never stops over an overload; levels below 0 count at 0.
[[nodiscard]] int binForLevel(double level);

class LevelHistogram
{
public:
    using Counts = std::array<std::uint32_t, kHistogramSize>;

    void clear() { m_counts.fill(0); }
    // Adds one sample at `index`, clamped into 0..1400.
    void add(int index)
    {
        index = index < 0 ? 0 : index > kHistogramTopBin ? kHistogramTopBin : index;
        ++m_counts[std::size_t(index)];
    }
    [[nodiscard]] std::uint32_t count(int index) const;
    [[nodiscard]] const Counts& counts() const { return m_counts; }
    [[nodiscard]] std::span<const std::uint32_t> view() const { return m_counts; }
    [[nodiscard]] std::uint64_t total() const;

    bool operator==(const LevelHistogram&) const = default;

private:
    Counts m_counts {};
};

// The lowest and highest non-empty indexes of a distribution, searched
// between 1 and the top index - 1 (1..1399 for 0.1 dB, 1..139 for 1 dB).
// An empty distribution has no such index: both limits are 0.
struct HistogramLimits
{
    int HistogramFirstBin = 0;
    int HistogramLastBin = 0;

    bool operator==(const HistogramLimits&) const = default;
};
[[nodiscard]] HistogramLimits histogramLimits(std::span<const std::uint32_t> counts);

} // namespace audrel::exposure

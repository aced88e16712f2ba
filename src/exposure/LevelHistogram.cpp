// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelHistogram.h"

#include <cmath>

namespace audrel::exposure {

int binForLevel(double level)
{
    if (!(level > 0.0)) // zero, negative or NaN
        return 0;
    // std::round rounds halves away from zero; 90.46 gives 904.6, which rounds to 905.
    const double tenths = std::round(level * 10.0);
    // For example, 150.0 dB would give 1500, which is clamped to 1400.
    if (tenths >= double(kHistogramTopBin))
        return kHistogramTopBin;
    return int(tenths);
}

std::uint32_t LevelHistogram::count(int index) const
{
    if (index < 0 || index > kHistogramTopBin)
        return 0;
    return m_counts[std::size_t(index)];
}

std::uint64_t LevelHistogram::total() const
{
    // The total is summed in 64 bits, so 1401 full 32-bit counters cannot overflow it.
    std::uint64_t sum = 0;
    for (const auto c : m_counts)
        sum += c;
    return sum;
}

HistogramLimits histogramLimits(std::span<const std::uint32_t> counts)
{
    HistogramLimits limits;
    const int top = int(counts.size()) - 1;
    // Index 0 and the top index are skipped, so levels clamped into the end counters never set a
    // limit.
    for (int i = 1; i < top; ++i) {
        if (counts[std::size_t(i)] != 0) {
            limits.HistogramFirstBin = i;
            break;
        }
    }
    // Scans downward from the index just below the top.
    for (int i = top - 1; i >= 1; --i) {
        if (counts[std::size_t(i)] != 0) {
            limits.HistogramLastBin = i;
            break;
        }
    }
    return limits;
}

} // namespace audrel::exposure

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LnTable.h"

#include "NumberText.h"

namespace audrel::exposure {

const std::string& LnTable::at(int index) const
{
    // A function-local static keeps the returned reference valid after the call.
    static const std::string kEmpty;
    if (index < 0 || index >= kSize)
        return kEmpty;
    return entries[std::size_t(index)];
}

LnTable percentileTable(std::span<const std::uint32_t> counts, double total, PercentileStyle style)
{
    LnTable table;
    const int top = int(counts.size()) - 1;
    for (int k = 1; k <= LnTable::kSize; ++k) {
        // Worked: with a total of 200, k = 10 gives a target of 20. The walk adds counts from the
        // loudest index down and stops at the first index whose running sum reaches 20.
        const double target = total / 100.0 * k;
        double sum = 0.0;
        for (int j = top; j >= 0; --j) {
            sum += counts[std::size_t(j)];
            if (sum >= target) {
                // The Recording style shows indexes at or below 550 as "----". The FileView style
                // shows every index as its tenths text.
                table.entries[std::size_t(k - 1)]
                    = (style == PercentileStyle::Recording && j <= kUnderRangeBin)
                    ? std::string("----")
                    : tenthsText(j);
                break;
            }
        }
    }
    // When the walk for k = 100 never reached its target, entry 99 repeats entry 98.
    if (table.entries[99].empty())
        table.entries[99] = table.entries[98];
    return table;
}

} // namespace audrel::exposure

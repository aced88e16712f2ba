// SPDX-License-Identifier: GPL-3.0-or-later
// The excluded stretches of a re-analysis as ranges of stamp keys, joined
// where they overlap or touch and in time order, so that each sample falls in
// at most one and is looked up by a binary search.
#pragma once

#include "Reanalysis.h"

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace audrel::files {

class ExcludedStretches
{
public:
    // Stretches whose ends are not valid are skipped (settingsProblem()
    // names them).
    explicit ExcludedStretches(const QList<ExcludedStretch>& stretches);

    [[nodiscard]] bool isEmpty() const { return m_ranges.empty(); }
    // The joined stretch (0-based, in time order) that holds the sample
    // stamped `dateTime`; -1 when none does or the text is no stamp.
    [[nodiscard]] int stretchOf(QByteArrayView dateTime) const;

private:
    struct Range
    {
        std::int64_t from;
        std::int64_t to;
    };
    std::vector<Range> m_ranges;
};

// The key of a date and time as StampParts::key() builds it.
[[nodiscard]] std::int64_t stampKeyOf(const QDateTime& dateTime);

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExcludedStretches.h"

#include "StampParts.h"

#include <algorithm>

namespace audrel::files {

std::int64_t stampKeyOf(const QDateTime& dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return StampParts {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()}.key();
}

ExcludedStretches::ExcludedStretches(const QList<ExcludedStretch>& stretches)
{
    for (const ExcludedStretch& s : stretches) {
        if (!s.from.isValid() || !s.to.isValid())
            continue;
        const std::int64_t from = stampKeyOf(s.from);
        const std::int64_t to = stampKeyOf(s.to);
        if (to >= from)
            m_ranges.push_back({from, to});
    }
    std::sort(m_ranges.begin(), m_ranges.end(),
        [](const Range& a, const Range& b) { return a.from < b.from; });
    // Stretches that overlap are one: a sample left out by both is left out
    // once. Keys of whole seconds that follow each other are not joined
    // (the key is no count of seconds), which changes nothing for a sample.
    std::vector<Range> joined;
    for (const Range& r : m_ranges) {
        if (!joined.empty() && r.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, r.to);
        else
            joined.push_back(r);
    }
    m_ranges = std::move(joined);
}

int ExcludedStretches::stretchOf(QByteArrayView dateTime) const
{
    if (m_ranges.empty())
        return -1;
    const std::optional<StampParts> parts = stampParts(dateTime);
    if (!parts)
        return -1;
    const std::int64_t key = parts->key();
    // The last range starting at or before the stamp.
    const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), key,
        [](std::int64_t k, const Range& r) { return k < r.from; });
    if (after == m_ranges.begin())
        return -1;
    const auto range = after - 1;
    return key <= range->to ? int(range - m_ranges.begin()) : -1;
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "StretchRows.h"

#include "ExcludedStretches.h"
#include "StampParts.h"

#include <algorithm>
#include <limits>

namespace audrel::files {

namespace {

constexpr std::int64_t kNoStamp = std::numeric_limits<std::int64_t>::min();

struct KeyRange
{
    std::int64_t from = 0;
    std::int64_t to = -1; // empty: a stretch the core does not use
};

// A stretch as the core takes it: both ends valid, the end not before the
// start; otherwise a range no key lies in.
KeyRange keyRange(const ExcludedStretch& stretch)
{
    if (!stretch.from.isValid() || !stretch.to.isValid())
        return {};
    const KeyRange range {stampKeyOf(stretch.from), stampKeyOf(stretch.to)};
    return range.to >= range.from ? range : KeyRange {};
}

bool inside(std::int64_t key, const KeyRange& range)
{
    return key != kNoStamp && key >= range.from && key <= range.to;
}

} // namespace

StretchRows::StretchRows(SampleTable samples)
    : m_samples(std::move(samples))
{
    m_keys.reserve(std::size_t(m_samples.size()));
    for (qsizetype i = 0; i < m_samples.size(); ++i) {
        const std::optional<StampParts> parts = stampParts(m_samples.dateTimeBytes(i));
        m_keys.push_back(parts ? parts->key() : kNoStamp);
    }
}

std::optional<QDateTime> StretchRows::stamp(qsizetype row) const
{
    if (row < 0 || row >= size())
        return std::nullopt;
    return sampleStamp(m_samples.dateTimeBytes(row));
}

std::optional<ExcludedStretch> StretchRows::stretchOf(RowRun run) const
{
    // The clock may have been set back inside the run: its ends are the
    // earliest and the latest stamp, wherever they stand.
    qsizetype earliest = -1;
    qsizetype latest = -1;
    const qsizetype last = std::min(size() - 1, run.last);
    for (qsizetype i = std::max<qsizetype>(0, run.first); i <= last; ++i) {
        const std::int64_t key = m_keys[std::size_t(i)];
        if (key == kNoStamp)
            continue;
        if (earliest < 0 || key < m_keys[std::size_t(earliest)])
            earliest = i;
        if (latest < 0 || key > m_keys[std::size_t(latest)])
            latest = i;
    }
    if (earliest < 0)
        return std::nullopt;
    // A stamp of a day its month does not have is no date-time.
    const std::optional<QDateTime> from = stamp(earliest);
    const std::optional<QDateTime> to = stamp(latest);
    if (!from || !to)
        return std::nullopt;
    return ExcludedStretch {*from, *to};
}

QList<RowRun> StretchRows::runsIn(const QList<ExcludedStretch>& stretches, qsizetype maxRuns) const
{
    QList<RowRun> runs;
    QList<KeyRange> ranges;
    for (const ExcludedStretch& stretch : stretches)
        ranges << keyRange(stretch);
    if (ranges.isEmpty() || maxRuns <= 0)
        return runs;
    for (qsizetype i = 0; i < size(); ++i) {
        const std::int64_t key = m_keys[std::size_t(i)];
        if (std::none_of(ranges.begin(), ranges.end(),
                [key](const KeyRange& range) { return inside(key, range); }))
            continue;
        if (!runs.isEmpty() && (runs.last().last == i - 1 || runs.size() == maxRuns))
            runs.last().last = i;
        else
            runs << RowRun {i, i};
    }
    return runs;
}

QList<qsizetype> StretchRows::countsIn(const QList<ExcludedStretch>& stretches) const
{
    QList<qsizetype> counts;
    for (const ExcludedStretch& stretch : stretches) {
        const KeyRange range = keyRange(stretch);
        counts << qsizetype(std::count_if(m_keys.begin(), m_keys.end(),
            [&range](std::int64_t key) { return inside(key, range); }));
    }
    return counts;
}

QList<RowRun> StretchRows::runsOf(const QList<qsizetype>& rows)
{
    QList<RowRun> runs;
    for (qsizetype row : rows) {
        if (!runs.isEmpty() && runs.last().last == row - 1)
            runs.last().last = row;
        else
            runs << RowRun {row, row};
    }
    return runs;
}

} // namespace audrel::files

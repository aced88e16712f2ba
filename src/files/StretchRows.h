// SPDX-License-Identifier: GPL-3.0-or-later
// Between stretches of time and rows of the list: the rows a re-analysis
// leaves out (shaded in the graph, counted beside each stretch), decided as
// reanalyse() decides them, and the stretch that rows picked in the list or
// shown in the graph cover.
#pragma once

#include "Reanalysis.h"
#include "SampleTable.h"

#include <QDateTime>
#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

namespace audrel::files {

// Rows `first` .. `last` of a sample table (0-based, both included).
struct RowRun
{
    qsizetype first = 0;
    qsizetype last = 0;
    bool operator==(const RowRun&) const = default;
};

class StretchRows
{
public:
    // Keeps the table (its rows; the texts stay shared).
    explicit StretchRows(SampleTable samples);

    [[nodiscard]] qsizetype size() const { return m_samples.size(); }
    // The stamp of row `row`; nullopt when its date-time is no stamp or
    // there is no such row.
    [[nodiscard]] std::optional<QDateTime> stamp(qsizetype row) const;

    // From the earliest to the latest stamp among the rows of `run` (rows
    // beyond the table are ignored); nullopt when none has a stamp.
    [[nodiscard]] std::optional<ExcludedStretch> stretchOf(RowRun run) const;
    // The rows that `stretches` leave out, as runs of consecutive rows. At
    // most `maxRuns` runs: the last one then reaches to the last row left
    // out.
    [[nodiscard]] QList<RowRun> runsIn(
        const QList<ExcludedStretch>& stretches, qsizetype maxRuns) const;
    // How many rows each of `stretches` leaves out (a row inside two
    // stretches counts in both).
    [[nodiscard]] QList<qsizetype> countsIn(const QList<ExcludedStretch>& stretches) const;

    // Row numbers, ascending and each once, as runs of consecutive rows.
    [[nodiscard]] static QList<RowRun> runsOf(const QList<qsizetype>& rows);

private:
    SampleTable m_samples;
    // Each row's stamp as the key the core compares (its clock face, no
    // time zone), read once: a 96-hour file has 345,600 of them to look at
    // for every stretch added. kNoStamp where the date-time is no stamp.
    std::vector<std::int64_t> m_keys;
};

} // namespace audrel::files

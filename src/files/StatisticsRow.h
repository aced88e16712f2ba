// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics block of a data file: a heading of 15 column names and one
// row of values, TAB-separated.
#pragma once

#include "exposure/ExposureAccumulator.h"
#include "exposure/LnTable.h"

#include <QString>
#include <QStringList>

namespace audrel::files {

inline constexpr int kStatisticsColumnCount = 15;
// Index of the "Peak" column, which holds a text rather than a number.
inline constexpr int kPeakColumn = 10;

// "Dose", "Leq", "SE", "L(10)", "L(50)", "L(90)", "L(95)", "L(99)", "LEPd",
// "SEL", "Peak", "TWA", "PTWA", "LAvg", "PDose".
[[nodiscard]] const QStringList& statisticsColumnNames();

// The 15 values as a data file writes them: Dose and PDose with two
// decimals, SE with four, the levels with one, always with "." and rounded;
// TWA, PTWA and LAvg "----" when the dose is 0; the percentile columns are
// entries 10, 50, 90, 95 and 99 of `lnTable`; `peakText` is written as it is.
[[nodiscard]] QStringList statisticsCells(const exposure::ExposureFigures& figures,
    const exposure::LnTable& lnTable, const QString& peakText);

} // namespace audrel::files

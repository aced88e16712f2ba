// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the real-time chart, a paper chart recorder on screen:
// where the plot area lies in a window of a given size, how high a level is
// drawn, the level axis labels, and the check of the user's limits.
#pragma once

#include <QString>
#include <QStringList>

namespace audrel::views {

inline constexpr double kChartLevelMaximum = 140.0; // highest level the chart may show
inline constexpr double kChartLevelMinimum = 60.0; // lowest
inline constexpr int kChartLeftMargin = 60;
inline constexpr int kChartFewestRecords = 10;
inline constexpr int kChartMostRecords = 864000;
// The plot area's top edge lies this far below the window's top.
inline constexpr int kChartTopMargin = 85;

struct ChartGeometry
{
    int left = kChartLeftMargin;
    int plotWidth = 0; // a multiple of 30 (the time marks)
    int plotHeight = 0; // inner height - 220
    int baseline = 0; // y of the bottom edge: inner height - 135
};

// The plot area of a window whose inner size is width x height.
[[nodiscard]] ChartGeometry chartGeometry(int width, int height);

// Height above the baseline of a live level text: "OL" (overload) just above
// the top edge, "----" (below the range) just below the bottom edge, a level
// outside min..max likewise; any other text counts as the number 0.
[[nodiscard]] double traceHeight(
    const QString& levelText, double plotHeight, double minimum, double maximum);
inline constexpr double kAboveTop = 5.0;
inline constexpr double kBelowBottom = -3.0;

// A level axis label: "." as decimal separator and at least one decimal
// (70 -> "70.0", 62.5 -> "62.5", 0.5 -> "0.5").
[[nodiscard]] QString levelLabelText(double value);
// The nine labels from the bottom of the axis to its top.
[[nodiscard]] QStringList levelLabels(double minimum, double maximum);

// The settings panel's check. Levels are checked first; valid levels are kept
// even when the record count is refused.
enum class LimitVerdict { Accepted, LevelsRefused, RecordsRefused };
struct LimitCheck
{
    LimitVerdict verdict = LimitVerdict::Accepted;
    double maximum = kChartLevelMaximum;
    double minimum = kChartLevelMinimum;
    int records = 0;
};
[[nodiscard]] LimitCheck checkLimits(
    const QString& maxText, const QString& minText, const QString& recordsText);
inline const QString kLevelsRefusedText = QStringLiteral("60 <= dBA <= 140, tente novamente!");
inline const QString kRecordsRefusedText
    = QStringLiteral("10 <= Registros <= 864000, tente novamente!");

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealTimeChartScale.h"

#include "link/MeterCodes.h"

#include <cmath>

namespace audrel::views {

// Turns the chart window's size and the live level text into drawing figures, and the user's limit
// texts into checked limits, with no shared state between the functions. chartGeometry keeps the
// width right of the margin and rounds it down to a multiple of 30. A 500 x 600 window gives
// usable 440, plotWidth 420, plotHeight 380 and baseline 465.
ChartGeometry chartGeometry(int width, int height)
{
    ChartGeometry g;
    const int usable = std::max(0, width - kChartLeftMargin);
    g.plotWidth = usable - usable % 30;
    g.plotHeight = std::max(0, height - 220);
    g.baseline = height - 135;
    return g;
}

double traceHeight(const QString& levelText, double plotHeight, double minimum, double maximum)
{
    if (levelText.contains(QLatin1String("OL")))
        return plotHeight + kAboveTop;
    if (levelText.contains(QLatin1String("----")))
        return kBelowBottom;
    const double level = link::leadingNumber(levelText);
    // Above the maximum is tested before below the minimum, so with limits 60..140 a level of 150
    // is drawn just above the top edge.
    if (level > maximum)
        return plotHeight + kAboveTop;
    // Equal or reversed limits give the below-bottom height, which also keeps the division below
    // from dividing by zero.
    if (level < minimum || maximum <= minimum)
        return kBelowBottom;
    // Linear between the limits: with plotHeight 380, limits 60..140 and level 100 the height is
    // 380 * 40 / 80 = 190.
    return plotHeight * (level - minimum) / (maximum - minimum);
}

QString levelLabelText(double value)
{
    // Whole values under 1e15 go through qint64, so they print without an exponent and get ".0"
    // added.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value)) + QStringLiteral(".0");
    return QString::number(value, 'g', 12); // C locale: "." and a leading "0."
}

QStringList levelLabels(double minimum, double maximum)
{
    QStringList labels;
    // Nine evenly spaced values from minimum to maximum: 60..140 gives 60.0, 70.0, and so on up to
    // 140.0.
    for (int j = 0; j <= 8; ++j)
        labels << levelLabelText(minimum + j * (maximum - minimum) / 8.0);
    return labels;
}

LimitCheck checkLimits(const QString& maxText, const QString& minText, const QString& recordsText)
{
    LimitCheck check;
    const double maximum = link::leadingNumber(maxText);
    const double minimum = link::leadingNumber(minText);
    if (maximum > kChartLevelMaximum || minimum < kChartLevelMinimum || !(maximum > minimum)) {
        check.verdict = LimitVerdict::LevelsRefused;
        return check;
    }
    check.maximum = maximum;
    check.minimum = minimum;
    const double records = link::leadingNumber(recordsText);
    if (records < kChartFewestRecords || records > kChartMostRecords) {
        check.verdict = LimitVerdict::RecordsRefused;
        return check;
    }
    // int() truncates, so a fractional count such as 100.7 is kept as 100.
    check.records = int(records);
    return check;
}

} // namespace audrel::views

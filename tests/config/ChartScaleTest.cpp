// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time chart's arithmetic: plot area, trace height, axis labels and
// the check of the user's limits.
#include "views/chart/RealTimeChartScale.h"

#include <gtest/gtest.h>

using namespace audrel::views;

TEST(ChartScale, PlotAreaOfAWindow)
{
    // The plot begins 60 pixels in, its width is the rest of the window rounded down to a multiple
    // of 30, and its baseline sits 135 pixels above the bottom: 520 - 135 = 385, less the 85-pixel
    // top margin, leaves a height of 300.
    const ChartGeometry g = chartGeometry(700, 520);
    EXPECT_EQ(g.left, 60);
    EXPECT_EQ(g.plotWidth, 630); // 640 less 640 mod 30
    EXPECT_EQ(g.plotHeight, 300);
    EXPECT_EQ(g.baseline, 385);
    EXPECT_EQ(g.baseline - g.plotHeight, kChartTopMargin);
    // 357 - 60 = 297 rounds down to 270; a window too small for a plot gives sizes of 0, not
    // negative ones.
    EXPECT_EQ(chartGeometry(357, 432).plotWidth, 270);
    EXPECT_EQ(chartGeometry(10, 10).plotWidth, 0);
    EXPECT_EQ(chartGeometry(10, 10).plotHeight, 0);
}

TEST(ChartScale, TraceHeightOfALevelText)
{
    struct Case
    {
        const char* text;
        double height;
    };
    // With a height of 300 and a range of 60 to 140, a level maps linearly, (100 - 60) / 80 * 300
    // = 150; "OL", padded or not, and levels above the maximum draw 5 pixels above the plot, while
    // levels below the minimum and unreadable texts draw 3 below the baseline.
    const Case cases[] = {
        {"60.0", 0.0},
        {"140.0", 300.0},
        {"100.0", 150.0},
        {"80.0", 75.0},
        {"OL", 305.0},
        {" OL ", 305.0},
        {"----", -3.0},
        {"140.1", 305.0},
        {"59.9", -3.0},
        {"abc", -3.0},
        {"", -3.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(traceHeight(QString::fromLatin1(c.text), 300, 60, 140), c.height)
            << c.text;
    EXPECT_DOUBLE_EQ(traceHeight(QStringLiteral("85"), 300, 80, 90), 150.0);
}

TEST(ChartScale, AxisLabels)
{
    // Nine labels cut the range into eight steps: 80 / 8 = 10 and 20 / 8 = 2.5.
    EXPECT_EQ(levelLabels(60, 140),
        QStringList({"60.0", "70.0", "80.0", "90.0", "100.0", "110.0", "120.0", "130.0", "140.0"}));
    EXPECT_EQ(levelLabels(60, 80).at(1), QStringLiteral("62.5"));
    EXPECT_EQ(levelLabelText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(levelLabelText(-5), QStringLiteral("-5.0"));
    EXPECT_EQ(levelLabelText(61.25), QStringLiteral("61.25"));
}

TEST(ChartScale, LimitCheck)
{
    struct Case
    {
        const char* max;
        const char* min;
        const char* records;
        LimitVerdict verdict;
    };
    // Levels pass only with 60 <= minimum < maximum <= 140 and the count only from 10 to 864000,
    // both ends included; empty text fails either check.
    const Case cases[] = {
        {"140", "60", "630", LimitVerdict::Accepted},
        {"141", "60", "630", LimitVerdict::LevelsRefused},
        {"140", "59", "630", LimitVerdict::LevelsRefused},
        {"100", "100", "630", LimitVerdict::LevelsRefused},
        {"90", "100", "630", LimitVerdict::LevelsRefused},
        {"", "", "630", LimitVerdict::LevelsRefused},
        {"140", "60", "9", LimitVerdict::RecordsRefused},
        {"140", "60", "864001", LimitVerdict::RecordsRefused},
        {"140", "60", "", LimitVerdict::RecordsRefused},
        {"140", "60", "10", LimitVerdict::Accepted},
        {"140", "60", "864000", LimitVerdict::Accepted},
        {"120.5", "70", "100", LimitVerdict::Accepted},
    };
    for (const auto& c : cases) {
        const LimitCheck check = checkLimits(
            QString::fromLatin1(c.max), QString::fromLatin1(c.min), QString::fromLatin1(c.records));
        EXPECT_EQ(check.verdict, c.verdict) << c.max << " " << c.min << " " << c.records;
    }
    // A count of 5 fails, yet the check still hands back the parsed levels.
    const LimitCheck kept
        = checkLimits(QStringLiteral("120"), QStringLiteral("70"), QStringLiteral("5"));
    EXPECT_EQ(kept.maximum, 120.0); // valid levels are kept with a refused count
    EXPECT_EQ(kept.minimum, 70.0);
    EXPECT_EQ(
        checkLimits(QStringLiteral("140"), QStringLiteral("60"), QStringLiteral("10")).records, 10);
    EXPECT_EQ(kLevelsRefusedText, QStringLiteral("60 <= dBA <= 140, tente novamente!"));
    EXPECT_EQ(kRecordsRefusedText, QStringLiteral("10 <= Registros <= 864000, tente novamente!"));
}

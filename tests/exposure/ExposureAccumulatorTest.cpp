// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/ExposureAccumulator.h"

#include <cmath>
#include <gtest/gtest.h>

using audrel::exposure::ExposureAccumulator;
using audrel::exposure::ExposureFigures;
using audrel::exposure::kUnderRangeBin;

namespace {

void addSeconds(ExposureAccumulator& acc, int seconds, double level, double criterion,
    double threshold, double exchangeRate, bool underRange = false)
{
    for (int i = 0; i < seconds; ++i)
        acc.addSample(level, underRange, criterion, threshold, exchangeRate);
}

} // namespace

TEST(ExposureAccumulator, OneHourAtTheCriterionWithExchangeRate5)
{
    ExposureAccumulator acc;
    addSeconds(acc, 3600, 90.0, 90, 80, 5);
    const ExposureFigures& f = acc.figures();
    EXPECT_EQ(acc.count(), 3600);
    EXPECT_DOUBLE_EQ(acc.doseSum(), 3600.0);
    EXPECT_NEAR(f.dose, 12.5, 1e-12);
    EXPECT_NEAR(*f.twa, 75.0, 1e-9);
    EXPECT_NEAR(*f.ptwa, 60.0, 1e-9);
    EXPECT_NEAR(*f.lavg, 90.0, 1e-9);
    EXPECT_NEAR(f.pdose, 100.0, 1e-9);
    EXPECT_NEAR(f.leq, 90.0, 1e-9);
    EXPECT_NEAR(f.sel, 125.563, 1e-3);
    EXPECT_NEAR(f.exposure, 0.4, 1e-9);
    EXPECT_NEAR(f.lepd, 80.969, 1e-3); // shown as 81.0
    EXPECT_EQ(acc.histogram().count(900), 3600u);
}

TEST(ExposureAccumulator, OneHourAt88WithExchangeRate3)
{
    ExposureAccumulator acc;
    addSeconds(acc, 3600, 88.0, 85, 80, 3);
    EXPECT_NEAR(acc.figures().dose, 25.0, 1e-6);
    EXPECT_NEAR(*acc.figures().twa, 79.0, 0.01);
}

TEST(ExposureAccumulator, ThresholdIsInclusive)
{
    ExposureAccumulator atThreshold;
    atThreshold.addSample(80.0, false, 85, 80, 5);
    EXPECT_GT(atThreshold.doseSum(), 0.0);
    EXPECT_NEAR(atThreshold.doseSum(), 0.5, 1e-12); // 2^((80 - 85) / 5)

    ExposureAccumulator below;
    below.addSample(79.9, false, 85, 80, 5);
    EXPECT_EQ(below.doseSum(), 0.0);
    // No dose: the averages have no value, the projected dose is 0.
    EXPECT_FALSE(below.figures().twa.has_value());
    EXPECT_FALSE(below.figures().ptwa.has_value());
    EXPECT_FALSE(below.figures().lavg.has_value());
    EXPECT_EQ(below.figures().pdose, 0.0);
    EXPECT_NEAR(below.figures().leq, 79.9, 1e-9);
}

TEST(ExposureAccumulator, UnderRangeKeepsItsEnergyAndDoseButCountsAt55)
{
    ExposureAccumulator acc;
    acc.addSample(82.0, true, 85, 80, 3); // a "----" text over a real level
    EXPECT_EQ(acc.histogram().count(kUnderRangeBin), 1u);
    EXPECT_EQ(acc.histogram().count(820), 0u);
    EXPECT_NEAR(acc.figures().leq, 82.0, 1e-9);
    EXPECT_GT(acc.doseSum(), 0.0);
}

TEST(ExposureAccumulator, LostSampleCountsButAddsNothing)
{
    ExposureAccumulator acc;
    acc.addSample(90.0, false, 90, 80, 5);
    acc.addLostSample(90, 5);
    EXPECT_EQ(acc.count(), 2);
    EXPECT_EQ(acc.histogram().count(kUnderRangeBin), 1u);
    EXPECT_DOUBLE_EQ(acc.doseSum(), 1.0);
    EXPECT_NEAR(acc.figures().leq, 86.9897, 1e-4); // 90 - 10 log10(2)

    ExposureAccumulator onlyLost;
    onlyLost.addLostSample(85, 3);
    EXPECT_FALSE(std::isfinite(onlyLost.figures().leq)); // written as "----"
    EXPECT_FALSE(onlyLost.figures().twa.has_value());
}

TEST(ExposureAccumulator, ResetAndEmptyKeepZeroFigures)
{
    ExposureAccumulator acc;
    EXPECT_EQ(acc.figures(), ExposureFigures {});
    EXPECT_EQ(acc.figures().twa, 0.0); // not "----" before the first sample
    addSeconds(acc, 10, 95.0, 85, 80, 3);
    acc.addSample(150.0, false, 85, 80, 3); // overload: counted in the top counter
    EXPECT_EQ(acc.histogram().count(1400), 1u);
    acc.reset();
    EXPECT_EQ(acc.count(), 0);
    EXPECT_EQ(acc.figures(), ExposureFigures {});
    EXPECT_EQ(acc.histogram().total(), 0u);
}

TEST(ExposureAccumulator, AveragesUseTheCurrentCriterionAndRate)
{
    // The dose weights keep the settings of their own seconds; TWA is
    // recomputed with the settings in force now.
    ExposureAccumulator acc;
    addSeconds(acc, 1800, 90.0, 90, 80, 5);
    const double doseBefore = acc.figures().dose;
    acc.addSample(85.0, false, 85, 80, 3);
    EXPECT_NEAR(acc.figures().dose, doseBefore + 1.0 / 288.0, 1e-12);
    // Worked by hand: D = 1800/288 + 1/288 = 6.253472 %; with C 85 and q 3,
    // TWA = 85 + 9.965784 × log10(0.06253472) = 85 − 11.997596 = 73.002404.
    EXPECT_NEAR(acc.figures().dose, 6.253472, 1e-6);
    EXPECT_NEAR(*acc.figures().twa, 73.002404, 1e-6);
}

TEST(ExposureAccumulator, OshaTableG16aDoseToTwa)
{
    // OSHA 29 CFR 1910.95, Appendix A, Table G-16a: criterion 90 dB,
    // exchange rate 5 dB. Eight hours at a constant level give the dose in
    // the table's left column, and TWA its right one.
    const struct
    {
        double level;
        double dose;
        double twa;
    } table[] = {{85.0, 50.0, 85.0}, {90.0, 100.0, 90.0}, {95.0, 200.0, 95.0},
        {100.0, 400.0, 100.0}, {80.0, 25.0, 80.0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.level);
        ExposureAccumulator acc;
        addSeconds(acc, 28800, row.level, 90, 80, 5);
        EXPECT_NEAR(acc.figures().dose, row.dose, 1e-9);
        EXPECT_NEAR(*acc.figures().twa, row.twa, 1e-9);
        // Eight hours are the whole reference day: nothing to project.
        EXPECT_NEAR(*acc.figures().ptwa, row.twa, 1e-9);
        EXPECT_NEAR(acc.figures().pdose, row.dose, 1e-9);
    }
}

TEST(ExposureAccumulator, Iso9612DailyExposureLevel)
{
    // ISO 9612: LEX,8h = LAeq,Te + 10 log10(Te / 8 h). Four hours at 90 dB:
    // 90 − 3.0103 = 86.99 dB, shown as 87.0; E = 4 h × (20 µPa)² × 10^9 =
    // 1.6 Pa²·h.
    ExposureAccumulator acc;
    addSeconds(acc, 14400, 90.0, 85, 80, 3);
    EXPECT_NEAR(acc.figures().lepd, 86.9897, 1e-4);
    EXPECT_NEAR(acc.figures().exposure, 1.6, 1e-9);
    EXPECT_NEAR(acc.figures().leq, 90.0, 1e-9);
    // Four more hours at 80 dB: 10 log10((10^9 + 10^8) / 2) = 87.4036 over
    // the eight hours, the day's exposure level itself.
    addSeconds(acc, 14400, 80.0, 85, 80, 3);
    EXPECT_NEAR(acc.figures().leq, 87.4036, 1e-4);
    EXPECT_NEAR(acc.figures().lepd, 87.4036, 1e-4);
    EXPECT_NEAR(acc.figures().exposure, 1.76, 1e-9);
}

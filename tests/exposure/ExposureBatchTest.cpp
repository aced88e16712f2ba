// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/ExposureBatch.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace audrel::exposure;

namespace {

// The level a file's text is read as (from_chars, as the file reader does).
double levelOfText(const std::string& text)
{
    // std::from_chars writes the value only when the text starts with a number, so a text with no
    // number reads as 0.0 here.
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Builds the one-decimal text of a count of tenths, e.g. 905 gives "90" + '.' + '5' = "90.5"; it
// is meant for non-negative counts only.
std::string textOfTenths(int tenths)
{
    return std::to_string(tenths / 10) + '.' + char('0' + tenths % 10);
}

} // namespace

// Each tenth from 0 to the top bin is checked in three ways. The text read back must be exactly t
// / 10.0, that level must land in bin t, and the energy table entry must be the same double as
// pow(10, level / 10). This is what lets the batch look energies up by tenths and still match the
// sample-by-sample sums bit for bit.
TEST(ExposureBatch, EveryTenthHasTheDoublesOfItsText)
{
    const auto& energy = ExposureBatch::energyTable();
    for (int t = 0; t <= kHistogramTopBin; ++t) {
        const double level = levelOfText(textOfTenths(t));
        ASSERT_EQ(level, t / 10.0) << t;
        ASSERT_EQ(binForLevel(level), t) << t;
        ASSERT_EQ(energy[std::size_t(t)], std::pow(10.0, level / 10.0)) << t;
    }
}

// The batch against the accumulator fed one sample at a time: every sum and
// figure must be the same double, not merely close.
TEST(ExposureBatch, SameSumsAndFiguresAsSampleBySample)
{
    // The settings include a fractional criterion, threshold and rate, a threshold above the
    // criterion and a zero threshold, so the inclusive threshold test and the dose weights are
    // tried off whole numbers.
    const struct
    {
        double criterion;
        double threshold;
        double rate;
    } standards[]
        = {{85, 80, 3}, {90, 80, 5}, {84, 70, 4}, {80, 90, 6}, {85.5, 79.95, 4.5}, {85, 0, 3}};
    for (const auto& s : standards) {
        SCOPED_TRACE(s.criterion);
        // The seed is reset to 42 for every standard, so both sides get the same 20000-step
        // sequence on every run.
        std::mt19937 random(42);
        ExposureAccumulator one;
        ExposureBatch batch(s.criterion, s.threshold, s.rate);
        for (int i = 0; i < 20000; ++i) {
            // Kind 0 (one in 20) is a lost second and kind 1 is an arbitrary level to a
            // thousandth. The other 18 in 20 are a tenth from 0.0 to 140.0, fed to the accumulator
            // through the text it would be read from.
            const int kind = int(random() % 20);
            if (kind == 0) {
                one.addLostSample(s.criterion, s.rate);
                batch.addLost();
            } else if (kind == 1) {
                const double level = double(random() % 1600000) / 1000.0; // 0 .. 160 dB
                one.addSample(level, false, s.criterion, s.threshold, s.rate);
                batch.addLevel(level);
            } else {
                const int tenths = int(random() % 1401);
                one.addSample(
                    levelOfText(textOfTenths(tenths)), false, s.criterion, s.threshold, s.rate);
                batch.addTenths(tenths);
            }
        }
        // EXPECT_EQ on the doubles demands identical sums, not just close ones.
        const ExposureAccumulator& all = batch.finish();
        EXPECT_EQ(all.count(), one.count());
        EXPECT_EQ(all.energySum(), one.energySum());
        EXPECT_EQ(all.doseSum(), one.doseSum());
        EXPECT_EQ(all.figures(), one.figures());
        EXPECT_EQ(all.histogram(), one.histogram());
    }
}

// A batch that got no sample must report the zero figures of a fresh or reset accumulator.
TEST(ExposureBatch, NoSampleLeavesTheFiguresOfAReset)
{
    ExposureBatch batch(85, 80, 3);
    EXPECT_EQ(batch.finish().figures(), ExposureFigures {});
    EXPECT_EQ(batch.count(), 0);
}

// Lost seconds are counted and binned as under range, but they add no dose, so TWA has no value
// and the projected dose stays 0.
TEST(ExposureBatch, OnlyLostSecondsGiveNoDose)
{
    ExposureBatch batch(85, 80, 3);
    for (int i = 0; i < 10; ++i)
        batch.addLost();
    const ExposureAccumulator& acc = batch.finish();
    EXPECT_EQ(acc.count(), 10);
    EXPECT_EQ(acc.histogram().count(kUnderRangeBin), 10u);
    EXPECT_FALSE(acc.figures().twa.has_value());
    EXPECT_EQ(acc.figures().pdose, 0.0);
}

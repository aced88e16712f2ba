// SPDX-License-Identifier: GPL-3.0-or-later
#include "exposure/LevelDistribution.h"
#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"

#include <gtest/gtest.h>

using namespace audrel::exposure;

namespace {

// Adds each bin index to the histogram as many times as its count.
LevelHistogram histogramOf(std::initializer_list<std::pair<int, std::uint32_t>> bins)
{
    LevelHistogram h;
    for (auto [index, count] : bins)
        for (std::uint32_t i = 0; i < count; ++i)
            h.add(index);
    return h;
}

} // namespace

// Entry k is the loudest level at which the count taken from the top reaches (k + 1) % of the
// total. With 10 samples, entry 10 needs 1.1 samples and reaches 90.0 (1 + 4 = 5 samples). Entry
// 49 needs exactly 5 and still stops at 90.0, while entry 50 needs 5.1 and falls to 70.0. at(100)
// is past the table and reads empty.
TEST(LnTable, EntriesFromTheLoudestDown)
{
    // 10 samples: 1 at 100.0, 4 at 90.0, 5 at 70.0.
    const auto h = histogramOf({{1000, 1}, {900, 4}, {700, 5}});
    const LnTable t = percentileTable(h.view(), 10, PercentileStyle::Recording);
    EXPECT_EQ(t.at(0), "100.0"); // 1 % of 10 = 0.1 reached at the loudest
    EXPECT_EQ(t.at(9), "100.0"); // 10 % = 1 sample
    EXPECT_EQ(t.at(10), "90.0"); // 11 %
    EXPECT_EQ(t.at(49), "90.0"); // 50 % = 5 samples
    EXPECT_EQ(t.at(50), "70.0");
    EXPECT_EQ(t.at(99), "70.0"); // the quietest
    EXPECT_EQ(t.at(100), "");
}

// The same under-range histogram reads "----" in the recording style and "55.0" in the file-view
// style.
TEST(LnTable, UnderRangeStyles)
{
    const auto h = histogramOf({{kUnderRangeBin, 7}});
    const LnTable recording = percentileTable(h.view(), 7, PercentileStyle::Recording);
    const LnTable fileView = percentileTable(h.view(), 7, PercentileStyle::FileView);
    for (int k = 0; k < LnTable::kSize; ++k) {
        EXPECT_EQ(recording.at(k), "----") << k;
        EXPECT_EQ(fileView.at(k), "55.0") << k;
    }
    // Anything at or below 55.0 dB reads "----" in a recording.
    const auto quiet = histogramOf({{300, 1}, {551, 1}});
    // With one sample at 30.0 and one at 55.1, entry 0 stops at 55.1. Entry 99 reaches 30.0, which
    // is below 55.0, so it is shown as "----".
    const LnTable q = percentileTable(quiet.view(), 2, PercentileStyle::Recording);
    EXPECT_EQ(q.at(0), "55.1");
    EXPECT_EQ(q.at(99), "----");
}

TEST(LnTable, UnreachedLastEntryRepeatsTheOneBefore)
{
    // T counts one sample more than the histogram holds: entry 99 is never
    // reached and takes entry 98's text, earlier unreached ones stay empty.
    const auto h = histogramOf({{800, 98}, {600, 1}});
    // Entry 97 needs 98 samples, all at 80.0, and entry 98 needs 99, reached at 60.0. Entry 99
    // needs 100 and is never reached.
    const LnTable t = percentileTable(h.view(), 100, PercentileStyle::FileView);
    EXPECT_EQ(t.at(97), "80.0");
    EXPECT_EQ(t.at(98), "60.0");
    EXPECT_EQ(t.at(99), "60.0");

    // With a total of 3 but one sample, entry 32 needs 0.99 and is reached, while entry 33 needs
    // 1.02 and stays empty. Entry 99 stays empty too, because entry 98 before it is empty.
    const auto small = histogramOf({{800, 1}});
    const LnTable s = percentileTable(small.view(), 3, PercentileStyle::FileView);
    EXPECT_EQ(s.at(32), "80.0");
    EXPECT_EQ(s.at(33), "");
    EXPECT_EQ(s.at(98), "");
    EXPECT_EQ(s.at(99), "");
}

// With a total of 0, every target is already met at the top bin, so every entry reads "140.0".
TEST(LnTable, NoSamplesStopAtTheTop)
{
    const LevelHistogram empty;
    const LnTable t = percentileTable(empty.view(), 0, PercentileStyle::FileView);
    for (int k = 0; k < LnTable::kSize; ++k)
        EXPECT_EQ(t.at(k), "140.0");
}

// binForLevel maps a level to its tenth (66.9 gives 669). It clamps anything above 140.0 to 1400
// and negatives to 0.
TEST(LevelHistogram, BinsAndLimits)
{
    EXPECT_EQ(binForLevel(90.0), 900);
    EXPECT_EQ(binForLevel(66.9), 669);
    EXPECT_EQ(binForLevel(140.0), 1400);
    EXPECT_EQ(binForLevel(163.8), 1400);
    EXPECT_EQ(binForLevel(-1.0), 0);

    // An empty histogram gives default limits. The search covers only indices 1 to 1399, so
    // filling only 0 and 1400 gives {0, 0}.
    EXPECT_EQ(histogramLimits(LevelHistogram {}.view()), HistogramLimits {});
    // Index 0 and the top index are outside the search.
    const auto edges = histogramOf({{0, 3}, {1400, 2}});
    EXPECT_EQ(histogramLimits(edges.view()), (HistogramLimits {0, 0}));
    const auto h = histogramOf({{1, 1}, {700, 2}, {1399, 1}, {1400, 1}});
    EXPECT_EQ(histogramLimits(h.view()), (HistogramLimits {1, 1399}));
}

// "----" and a negative level are counted at 55.0, while text with no number and empty text go to
// 0. 150.2 clamps to 140.0. "66.96" lands in tenth 670 but in whole decibel 66, so the two arrays
// are not derived from each other.
TEST(LevelDistribution, FileViewCounting)
{
    struct Row
    {
        const char* text;
        int tenths;
        int whole;
    };
    const Row rows[] = {
        {"----", 550, 55},
        {"90.0", 900, 90},
        {"66.96", 670, 66},
        {"abc", 0, 0},
        {"", 0, 0},
        {"140.0", 1400, 140},
        {"150.2", 1400, 140},
        {"-3", 550, 55},
    };
    for (const Row& row : rows) {
        LevelDistribution d;
        d.addLevelText(row.text);
        EXPECT_EQ(d.tenths().count(row.tenths), 1u) << row.text;
        EXPECT_EQ(d.wholeDb()[std::size_t(row.whole)], 1u) << row.text;
        EXPECT_EQ(d.count(), 1u);
    }
    LevelDistribution d;
    d.addLevelText("70.0");
    d.addLevelText("80.5");
    // histogramLimits works on both the whole-decibel array and the tenths view, giving 70 to 80
    // and 700 to 805 for the same two texts.
    EXPECT_EQ(histogramLimits(d.wholeDb()), (HistogramLimits {70, 80}));
    EXPECT_EQ(histogramLimits(d.tenths().view()), (HistogramLimits {700, 805}));
    d.clear();
    EXPECT_EQ(d.count(), 0u);
    EXPECT_EQ(d.tenths().total(), 0u);
}

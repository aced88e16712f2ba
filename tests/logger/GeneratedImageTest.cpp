// SPDX-License-Identifier: GPL-3.0-or-later
// Images from the generator decode to what was put in.
#include "HandImages.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "logger/MemoryStatus.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <gtest/gtest.h>

using namespace audrel::logger;
using audrel::logger::test::kCriterionAfterStatusFrame;
namespace gen = audrel::sim::logger;

namespace {

// Levels are tenths of a dB in 600..1299, spread by the seed; for example, seed 1 gives 600 + 31 =
// 631 for record 0. The summary is computed from these levels and the interval's seconds.
gen::DataSet levelSet(std::uint8_t intervalCode, std::size_t records, unsigned seed)
{
    gen::DataSet set;
    set.intervalCode = intervalCode;
    for (std::size_t i = 0; i < records; ++i)
        set.levels.push_back(std::uint16_t(600 + (seed * 31 + i * 17) % 700));
    set.summary = gen::summaryOf(set.levels, gen::intervalSeconds(intervalCode));
    return set;
}

} // namespace

// Both trailer layouts must round-trip four sets with different intervals, days, settings and
// pauses.
TEST(GeneratedImage, SeveralDataSetsInBothLayouts)
{
    for (const auto trailer : {gen::Trailer::Full, gen::Trailer::Compact}) {
        std::vector<gen::DataSet> sets;
        sets.push_back(levelSet(1, 500, 1)); // 1 s
        sets.push_back(levelSet(7, 3, 2)); // 30 s
        sets.push_back(levelSet(8, 40, 3)); // 1 min: statistics records
        sets.push_back(levelSet(15, 2, 4)); // 60 min
        sets[1].day = 15;
        sets[1].settingsByte = 0x25; // Fast, C, 130 dB
        sets[2].pauses = {{10, 605, 1300}}; // between records 10 and 11
        sets[3].pauses = {{0, 0, 100}, {1, 3700, 3800}};
        const QByteArray dump = gen::buildImage(sets, trailer);

        // The status reply built for this dump must predict exactly the dump's length.
        const auto status = decodeMemoryStatus(gen::statusReplyForDump(dump.size(), 4));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->expectedDumpLength(), dump.size());

        const ScanResult scan = scanDump(dump, kCriterionAfterStatusFrame);
        ASSERT_TRUE(scan.ok()) << qPrintable(scan.message());
        EXPECT_EQ(scan.layout.compact, trailer == gen::Trailer::Compact);
        ASSERT_EQ(scan.dataSets.size(), sets.size());
        for (std::size_t n = 0; n < sets.size(); ++n) {
            SCOPED_TRACE(n);
            const DataSetInfo& info = scan.dataSets[n];
            EXPECT_EQ(info.recordCount, int(sets[n].levels.size()));
            EXPECT_EQ(info.intervalSeconds, gen::intervalSeconds(sets[n].intervalCode));
            EXPECT_EQ(info.pauses.size(), sets[n].pauses.size());
            // Raw levels are read before any range check, so decoding at 130 must still return
            // every generated level.
            const auto view = decodeDataSet(scan, int(n + 1), 130);
            ASSERT_TRUE(view);
            for (qsizetype i = 0; i < view->rowCount(); ++i)
                ASSERT_EQ(view->rowLevelRaw(i), sets[n].levels[std::size_t(i)]) << i;
        }
        // Day 15 moves only set 2's date, to 2013/10/15, and settings byte 0x25 gives weighting C.
        EXPECT_EQ(scan.dataSets[1].gridRow(), QStringLiteral("2\t2013/10/15 09:05:00\t30\t3"));
        EXPECT_EQ(scan.dataSets[1].weighting, QStringLiteral("C"));

        // Records 11 on stand behind the pause: nominal 660 s lies in [605, 1300).
        const auto paused = decodeDataSet(scan, 3, 140);
        EXPECT_EQ(paused->rowOffsetSeconds(9), 600);
        EXPECT_EQ(paused->rowOffsetSeconds(10), 1320);
        // The pause row counts from the 09:05:00 start: 605 s gives 09:15:05, 1300 s gives
        // 09:26:40, and the 695 s difference gives 00:11:35.
        EXPECT_EQ(paused->pauseRows()[0], QStringList({"1", "09:15:05", "09:26:40", "00:11:35"}));
        // Neither pause of set 4 covers 3600 s or 7200 s, so the hourly records keep their nominal
        // times.
        const auto hourly = decodeDataSet(scan, 4, 140);
        EXPECT_EQ(hourly->rowStampText(0), QStringLiteral("2013/10/14 10:05:00"));
        EXPECT_EQ(hourly->rowStampText(1), QStringLiteral("2013/10/14 11:05:00"));
    }
}

TEST(GeneratedImage, SummaryFromTheTrailerOrTheLastRecord)
{
    gen::DataSet set = levelSet(9, 3, 5); // 2 min, statistics records
    set.blocks.resize(3);
    set.blocks[2].doseDigits = 500000; // 0.5 % in the last record
    set.blocks[2].leq = 777;
    set.summary.doseDigits = 100000000; // 100 % in the trailer
    set.summary.leq = 888;
    set.summary.seconds = 360;

    const auto full = decodeDataSet(
        scanDump(gen::buildImage({set}, gen::Trailer::Full), kCriterionAfterStatusFrame), 1, 140);
    EXPECT_EQ(full->summaryRow().mid(0, 2), QStringList({"100.0000", "88.8"}));
    EXPECT_EQ(full->measuredTime(), 360u);

    const auto compact = decodeDataSet(
        scanDump(gen::buildImage({set}, gen::Trailer::Compact), kCriterionAfterStatusFrame), 1,
        140);
    EXPECT_EQ(compact->summaryRow().mid(0, 2), QStringList({"0.50", "77.7"}));
    // Even in the compact layout, the calibration panels show the generator's calibration time and
    // 94.0.
    EXPECT_EQ(compact->panels().calibrationTime, QStringLiteral("2013/10/14 08:55:00"));
    EXPECT_EQ(compact->panels().calibrationLevel, QStringLiteral("94.0"));
}

// Unknown codes fall back to the last known value. Set 1's criterion code 7 takes the 84 given to
// the scan, set 2's interval code 0 keeps set 1's 10 s, and set 3's code 9 keeps set 2's 90.
TEST(GeneratedImage, UnknownCodesKeepThePreviousValues)
{
    gen::DataSet first = levelSet(4, 2, 6);
    first.criterionCode = 7; // unknown: the criterion given to the scan
    gen::DataSet second = levelSet(4, 2, 7);
    second.intervalCode = 0; // unknown: the interval of the data set before
    second.criterionCode = 3;
    gen::DataSet third = levelSet(4, 2, 8);
    third.criterionCode = 9;
    const ScanResult scan
        = scanDump(gen::buildImage({first, second, third}, gen::Trailer::Full), 84);
    ASSERT_TRUE(scan.ok());
    EXPECT_EQ(scan.dataSets[0].criterionLevel, 84);
    EXPECT_EQ(scan.dataSets[1].intervalSeconds, 10);
    EXPECT_EQ(scan.dataSets[1].intervalCode, 0);
    EXPECT_EQ(scan.dataSets[2].criterionLevel, 90);
    // The program's criterion from code follows the last header decoded.
    EXPECT_EQ(scan.criterionAfter, 90);
    // criterionAfter stays at the scan's argument when no known code was decoded, and also for an
    // empty dump.
    EXPECT_EQ(scanDump(gen::buildImage({first}, gen::Trailer::Full), 84).criterionAfter, 84);
    EXPECT_EQ(scanDump(QByteArray(), 84).criterionAfter, 84);

    // An unknown code in the first data set leaves no interval at all: the
    // records all carry the start time and a pause cannot move them.
    gen::DataSet lone = levelSet(0, 3, 9);
    // With interval 0, every record carries the start time, so this pause after record 1 moves
    // nothing.
    lone.pauses = {{1, 0, 50}};
    const ScanResult zero
        = scanDump(gen::buildImage({lone}, gen::Trailer::Full), kCriterionAfterStatusFrame);
    ASSERT_TRUE(zero.ok());
    EXPECT_EQ(zero.dataSets[0].intervalSeconds, 0);
    const auto view = decodeDataSet(zero, 1, 140);
    EXPECT_EQ(view->rowStampText(2), QStringLiteral("2013/10/14 09:05:00"));
}

// 345600 records at 1 s cover four days. Row 1000 would fall at 1001 s, inside the pause, so it
// moves to 4600 s and every later row shifts by 3599 s. The last row then sits at 349199 s = 4
// days + 59:59 after 09:05:00, which is 2013/10/18 10:04:59.
TEST(GeneratedImage, LongDataSetDecodesEveryRecord)
{
    gen::DataSet set = levelSet(1, 345600, 10); // four days at 1 s
    set.pauses = {{1000, 1001, 4600}}; // after the sample at 1000 s
    const ScanResult scan
        = scanDump(gen::buildImage({set}, gen::Trailer::Full), kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok());
    const auto view = decodeDataSet(scan, 1, 140);
    ASSERT_EQ(view->rowCount(), 345600);
    EXPECT_EQ(view->rowOffsetSeconds(999), 1000);
    EXPECT_EQ(view->rowOffsetSeconds(1000), 4600);
    EXPECT_EQ(view->rowStampText(345599), QStringLiteral("2013/10/18 10:04:59"));
    EXPECT_EQ(view->rowLevelRaw(345599), set.levels.back());
}

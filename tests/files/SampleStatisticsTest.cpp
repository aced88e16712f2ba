// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SampleStatistics.h"

#include "FileTestSupport.h"
#include "files/DataFileReader.h"

#include <gtest/gtest.h>

using namespace audrel::files;
using audrel::files::test::fixture;

// Only a text of digits, one point and exactly one digit after it, at most 140.0, gives its value
// in tenths: leading zeros are accepted, while a sign, a space, a missing digit on either side of
// the point, a second decimal or a value above 140.0 all give -1.
TEST(SampleStatistics, LevelTextsWithOneDecimalTakeTheTables)
{
    const struct
    {
        const char* text;
        int tenths;
    } cases[] = {
        {"90.5", 905},
        {"0.0", 0},
        {"140.0", 1400},
        {"007.5", 75},
        {"0140.0", 1400},
        {"140.1", -1}, // above the top counter: read the slow way
        {"90", -1},
        {"90.55", -1},
        {".5", -1},
        {"5.", -1},
        {" 85.3", -1},
        {"85.3 ", -1},
        {"----", -1},
        {"-5.0", -1},
        {"+8.0", -1},
        {"9a.5", -1},
        {"10000.0", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tenthsOfLevelText(QByteArrayView(c.text)), c.tenths) << c.text;
}

// The callback must receive the same samples, in the same order, that readDataFile keeps. The
// header fields such as statistics, pause rows and maximum go into head alone.
TEST(SampleStatistics, ScanHandsOverTheSamplesTheReaderKeeps)
{
    const QByteArray bytes = fixture("recording-two-pauses.dosi");
    const DataFileContents read = readDataFile(bytes);
    DataFileContents head;
    SampleTable scanned;
    scanDataFile(bytes, head, [&](qint64 row, QByteArrayView dateTime, QByteArrayView level) {
        scanned.append(row, dateTime, level);
    });
    EXPECT_EQ(scanned, read.samples);
    EXPECT_EQ(scanned.size(), 5);
    EXPECT_EQ(head.statisticsCells, read.statisticsCells);
    EXPECT_EQ(head.pauseRows, read.pauseRows);
    EXPECT_EQ(head.maximumValue, QStringLiteral("97.0"));
    // The scan hands samples only to the callback and never stores them in head.
    EXPECT_TRUE(head.samples.isEmpty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Images that do not hold together end the scan with a message and what was
// found so far; nothing reads past the end or runs without end.
#include "HandImages.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <gtest/gtest.h>
#include <random>

using namespace audrel::logger;
namespace gen = audrel::sim::logger;
using audrel::logger::test::fullBlockSet;
using audrel::logger::test::fullLevelSet;
using audrel::logger::test::kCriterionAfterStatusFrame;

namespace {

// Decodes every data set with both range tops and touches every text.
void decodeAll(const ScanResult& scan)
{
    for (std::size_t n = 0; n < scan.dataSets.size(); ++n) {
        const DataSetInfo& set = scan.dataSets[n];
        ASSERT_GE(set.offset, 0);
        ASSERT_LE(set.offset + set.length, scan.dumpLength);
        for (const int rangeTop : {140, 130}) {
            const auto view = decodeDataSet(scan, int(n + 1), rangeTop);
            ASSERT_TRUE(view);
            ASSERT_EQ(view->rowCount(), set.recordCount);
            ASSERT_EQ(view->summaryRow().size(), 15);
            (void)dataLoggerFileBytes(*view);
        }
    }
}

gen::DataSet minimalSet()
{
    gen::DataSet set;
    set.levels = {700};
    return set;
}

} // namespace

TEST(MalformedImage, EveryTruncationKeepsTheDataSetsBeforeIt)
{
    const QByteArray whole = fullLevelSet() + fullBlockSet();
    const QString firstRow = scanDump(whole, kCriterionAfterStatusFrame).dataSets.at(0).gridRow();
    const qsizetype firstEnd = fullLevelSet().size();
    for (qsizetype n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        const ScanResult scan = scanDump(whole.left(n), kCriterionAfterStatusFrame);
        decodeAll(scan);
        EXPECT_EQ(scan.ok(), scan.message().isEmpty());
        if (scan.ok()) {
            // A cut can leave a shorter data set that is whole by the layout
            // (its trailer ends where the copied first marker now stands);
            // then the data sets still tile the image exactly.
            qsizetype end = 0;
            for (const DataSetInfo& set : scan.dataSets) {
                EXPECT_EQ(set.offset, end);
                end += set.length;
            }
            EXPECT_EQ(end, n);
        }
        if (n >= firstEnd + 4) {
            ASSERT_FALSE(scan.dataSets.empty());
            EXPECT_EQ(scan.dataSets[0].gridRow(), firstRow);
        }
    }
}

TEST(MalformedImage, MissingHeaderMarker)
{
    QByteArray image = fullLevelSet() + fullBlockSet();
    image[1] = 0x56;
    const ScanResult scan = scanDump(image, kCriterionAfterStatusFrame);
    EXPECT_EQ(scan.problem, ScanProblem::MissingHeader);
    EXPECT_EQ(scan.problemOffset, 0);
    EXPECT_TRUE(scan.dataSets.empty());
    EXPECT_TRUE(scan.message().contains(QStringLiteral("dado 1")));

    // A broken marker between data sets cannot be told from data: the data
    // set before it runs on, record by record, until its trailer meets a
    // marker or the end of the image.
    image = fullLevelSet() + fullBlockSet() + fullLevelSet();
    image[fullLevelSet().size() + 1] = 0x56;
    const ScanResult merged = scanDump(image, kCriterionAfterStatusFrame);
    decodeAll(merged);
    EXPECT_FALSE(merged.dataSets.empty());
}

TEST(MalformedImage, HeaderMarkerWithoutATrailer)
{
    const ScanResult scan = scanDump(
        fullLevelSet() + test::hexBytes("00 55 AA 00 00 05 09"), kCriterionAfterStatusFrame);
    EXPECT_EQ(scan.problem, ScanProblem::TrailerPastEnd);
    EXPECT_EQ(scan.dataSets.size(), 1u);
}

TEST(MalformedImage, MoreDataSetsThanTheProgramKeeps)
{
    const std::vector<gen::DataSet> sets(std::size_t(kMaxDataSets) + 1, minimalSet());
    const ScanResult scan
        = scanDump(gen::buildImage(sets, gen::Trailer::Full), kCriterionAfterStatusFrame);
    EXPECT_EQ(scan.problem, ScanProblem::TooManyDataSets);
    EXPECT_EQ(scan.dataSets.size(), std::size_t(kMaxDataSets));
    EXPECT_EQ(scan.dataSets.back().gridRow(), QStringLiteral("16383\t2013/10/14 09:05:00\t10\t1"));
}

TEST(MalformedImage, MorePausesThanTheProgramKeeps)
{
    gen::DataSet crowded = minimalSet();
    for (std::uint32_t p = 0; p <= std::uint32_t(kMaxPauses); ++p)
        crowded.pauses.push_back({0, p, p + 1});
    gen::DataSet most = crowded;
    most.pauses.pop_back();
    const ScanResult fits
        = scanDump(gen::buildImage({most}, gen::Trailer::Full), kCriterionAfterStatusFrame);
    ASSERT_TRUE(fits.ok());
    EXPECT_EQ(fits.dataSets[0].pauses.size(), std::size_t(kMaxPauses));
    decodeAll(fits);

    const ScanResult scan = scanDump(
        gen::buildImage({minimalSet(), crowded}, gen::Trailer::Full), kCriterionAfterStatusFrame);
    EXPECT_EQ(scan.problem, ScanProblem::TooManyPauses);
    EXPECT_EQ(scan.dataSets.size(), 1u);
}

TEST(MalformedImage, AbsurdPauseTimesDoNotStallTheDecode)
{
    gen::DataSet set = minimalSet();
    set.intervalCode = 1;
    set.levels = {700, 710, 720};
    set.pauses = {{1, 2, 0xFFFFFF}, {2, 5, 3}}; // very long, then backwards
    const ScanResult scan
        = scanDump(gen::buildImage({set}, gen::Trailer::Full), kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok());
    const auto view = decodeDataSet(scan, 1, 140);
    EXPECT_EQ(view->rowOffsetSeconds(1), 0xFFFFFF);
    EXPECT_EQ(view->rowOffsetSeconds(2), 0xFFFFFF + 1);
    EXPECT_EQ(view->pauseRows()[1], QStringList({"2", "09:05:05", "09:05:03", "00:00:-02"}));
}

TEST(MalformedImage, RandomBytes)
{
    std::mt19937 random(20131014);
    const QByteArray seed = fullLevelSet() + fullBlockSet();
    for (int round = 0; round < 3000; ++round) {
        QByteArray image;
        if (round % 2 == 0) {
            // A real image with a few bytes changed: the scan gets further.
            image = seed;
            for (int k = 0; k < 1 + round % 5; ++k)
                image[qsizetype(random() % std::uint32_t(image.size()))] = char(random());
        } else {
            image = test::hexBytes("00 55 AA 00");
            const auto length = random() % 400;
            for (std::uint32_t k = 0; k < length; ++k)
                image.append(char(random() % 4 == 0 ? 0xAA : random()));
        }
        const ScanResult scan = scanDump(image, kCriterionAfterStatusFrame);
        decodeAll(scan);
        EXPECT_EQ(scan.ok(), scan.message().isEmpty());
    }
}

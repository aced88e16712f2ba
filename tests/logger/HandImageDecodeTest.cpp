// SPDX-License-Identifier: GPL-3.0-or-later
// Images typed in by hand, scanned and decoded to the texts the windows show.
#include "HandImages.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"

#include <gtest/gtest.h>

using namespace audrel::logger;
using audrel::logger::test::compactPausedSet;
using audrel::logger::test::fullBlockSet;
using audrel::logger::test::fullLevelSet;
using audrel::logger::test::kCriterionAfterStatusFrame;

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}
// Splits a tab-separated literal into the cells that the summary and pause rows are compared with.
QStringList cells(const char* tabSeparated)
{
    return u(tabSeparated).split(QLatin1Char('\t'));
}

// Collects rowText of every row, in row order, so a whole list can be compared at once.
QStringList rows(const DataSetView& view)
{
    QStringList out;
    for (qsizetype i = 0; i < view.rowCount(); ++i)
        out << view.rowText(i);
    return out;
}

} // namespace

// Totals are 120, 166 and 87 bytes. Each is a 16-byte header, then records of 2 or 50 bytes, then
// the remaining blocks of that layout.
TEST(HandImage, SizesFollowTheLayout)
{
    EXPECT_EQ(fullLevelSet().size(), 16 + 3 * 2 + 53 + 45);
    EXPECT_EQ(fullBlockSet().size(), 16 + 2 * 50 + 5 + 45);
    EXPECT_EQ(compactPausedSet().size(), 16 + 4 * 2 + 10 + 53);
}

TEST(HandImage, FullLayoutWithBothRecordFormats)
{
    const ScanResult scan = scanDump(fullLevelSet() + fullBlockSet(), kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok()) << qPrintable(scan.message());
    EXPECT_FALSE(scan.layout.compact);
    ASSERT_EQ(scan.dataSets.size(), 2u);
    EXPECT_EQ(scan.dataSets[0].gridRow(), u("1\t2013/10/14 09:05:00\t10\t3"));
    EXPECT_EQ(scan.dataSets[1].gridRow(), u("2\t2013/10/14 10:00:00\t60\t2"));
    EXPECT_EQ(scan.dataSets[0].length, 120);
    // The second set starts at offset 120, right after the first set's 120 bytes.
    EXPECT_EQ(scan.dataSets[1].offset, 120);
    EXPECT_EQ(scan.dataSets[1].recordSize, 50);
    EXPECT_EQ(exposureStandardName(scan.dataSets[1].standardCode), u("ACGIH"));

    // Set 1: 2-byte records, the summary from the trailer.
    const auto first = decodeDataSet(scan, 1, 140);
    ASSERT_TRUE(first);
    // Record 2 is 66.9 dB, under range 140's floor, so its level prints as "----".
    EXPECT_EQ(rows(*first),
        QStringList({u("1\t2013/10/14 09:05:10\t85.3"), u("2\t2013/10/14 09:05:20\t----"),
            u("3\t2013/10/14 09:05:30\t123.4")}));
    // Exactly 100 %: log10 D = 3.99 - 4 = -0.01 and Fix(-0.996) = 0, so TWA = 85.0.
    EXPECT_EQ(first->summaryRow(),
        cells("100.0000\t85.2\t0.1234\t90.0\t85.0\t70.0\t66.5\t----\t71.2\t100.0\t150.0\t85.0\t"
              "55.3\t114.6\t96000.0"));
    EXPECT_EQ(first->measuredTime(), 30u);
    const SettingsPanels& p = first->panels();
    EXPECT_EQ(p.response, u("Slow"));
    EXPECT_EQ(p.weighting, u("A"));
    EXPECT_EQ(p.threshold, u("80"));
    EXPECT_EQ(p.criterion, u("85"));
    EXPECT_EQ(p.exchangeRate, u("3"));
    EXPECT_EQ(p.range, u("70-140"));
    EXPECT_EQ(p.peak, u("150.0")); // flag bits 15 and 14 cleared
    EXPECT_EQ(p.calibrationTime, u("2013/10/14 08:55:30"));
    EXPECT_EQ(p.calibrationLevel, u("94.0"));
    EXPECT_EQ(p.maximumTitle, u("LSMax dB"));
    EXPECT_EQ(p.maximum, u("123.4"));
    EXPECT_TRUE(first->pauseRows().empty());
    EXPECT_TRUE(first->problem().isEmpty());

    // The list follows the live range: at 130 dB, 66.9 is inside it.
    EXPECT_EQ(decodeDataSet(scan, 1, 130)->rowLevelText(1), u("66.9"));

    // Set 2: 50-byte records, the summary from the trailer's block.
    const auto second = decodeDataSet(scan, 2, 140);
    ASSERT_TRUE(second);
    EXPECT_EQ(rows(*second),
        QStringList({u("1\t2013/10/14 10:01:00\t80.0"), u("2\t2013/10/14 10:02:00\t81.0")}));
    // Summary cells of the block set with no data print "----", and its PDose prints in exponent
    // form.
    EXPECT_EQ(second->summaryRow(),
        cells("12345\t.5\t123456.\t----\t----\t----\t----\t----\t.0\t.0\t< 103\t110.8\t87.0\t"
              "134.6\t2962E3"));
    EXPECT_EQ(second->panels().maximumTitle, u("LIMax dB"));
    EXPECT_EQ(second->panels().criterion, u("90"));
    EXPECT_EQ(second->panels().calibrationTime, u("2013/10/14 10:00:00"));

    // Set numbers start at 1: 0, and 3 in a two-set scan, give no view.
    EXPECT_FALSE(decodeDataSet(scan, 0, 140));
    EXPECT_FALSE(decodeDataSet(scan, 3, 140));
}

TEST(HandImage, CompactLayoutWithPauseAcrossMidnight)
{
    const ScanResult scan = scanDump(compactPausedSet(), kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok()) << qPrintable(scan.message());
    EXPECT_TRUE(scan.layout.compact);
    ASSERT_EQ(scan.dataSets.size(), 1u);
    const DataSetInfo& info = scan.dataSets[0];
    // The set starts at 2013/12/31 23:59:50 with 10 s records, so its first record crosses into
    // the new year.
    EXPECT_EQ(info.gridRow(), u("1\t2013/12/31 23:59:50\t10\t4"));
    ASSERT_EQ(info.pauses.size(), 1u);
    EXPECT_EQ(info.pauses[0], (PauseSpan {25, 65}));
    EXPECT_EQ(info.threshold, 80); // 95 clamped to the criterion
    EXPECT_EQ(info.rangeTop, 130);

    const auto view = decodeDataSet(scan, 1, 140);
    ASSERT_TRUE(view);
    // Samples at 30, 40, 50 and 60 s fall into the pause [25, 65): the records
    // after it are stamped 70 and 80 s and read behind the pause block.
    EXPECT_EQ(rows(*view),
        QStringList({u("1\t2014/01/01 00:00:00\t70.0"), u("2\t2014/01/01 00:00:10\t71.0"),
            u("3\t2014/01/01 00:01:00\t72.0"), u("4\t2014/01/01 00:01:10\t73.0")}));
    ASSERT_EQ(view->pauseRows().size(), 1u);
    // The pause [25, 65) counts from 23:59:50, so it reads 00:00:15 to 00:00:55 and lasts 40 s.
    EXPECT_EQ(view->pauseRows()[0], cells("1\t00:00:15\t00:00:55\t00:00:40"));
    // The compact trailer has no room of its own for T: it is read from the
    // calibration's year and level bytes (13 + 0x0474 x 256).
    EXPECT_EQ(view->measuredTime(), 291853u);
    EXPECT_EQ(view->summaryRow(),
        cells("0.50\t71.5\t0.0000\t73.0\t71.5\t70.0\t70.0\t70.0\t50.0\t100.5\t< 93\t49.4\t62.6\t"
              "36.1\t0.0"));
    const SettingsPanels& p = view->panels();
    EXPECT_EQ(p.response, u("Fast"));
    EXPECT_EQ(p.exchangeRate, u("4"));
    EXPECT_EQ(p.criterion, u("80"));
    EXPECT_EQ(p.range, u("60-130"));
    EXPECT_EQ(p.maximumTitle, u("LFMax dB"));
    EXPECT_EQ(p.maximum, u("73.0"));
    EXPECT_EQ(p.calibrationTime, u("2013/12/31 07:30:00"));
    EXPECT_EQ(p.calibrationLevel, u("114.0"));
}

// Byte 4 is read as BCD (0x59 = 59) and byte 5 as a plain number (0x3B = 59). Adding the 10 s
// interval to 09:59:59 rolls the first record over to 10:00:09.
TEST(HandImage, BcdSecondAndPlainMinuteBothShowFiftyNine)
{
    QByteArray set = fullLevelSet();
    set[4] = char(0x59); // second, BCD
    set[5] = char(59); // minute, plain number (0x3B)
    const ScanResult scan = scanDump(set, kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok());
    EXPECT_EQ(scan.dataSets[0].startText(), u("2013/10/14 09:59:59"));
    EXPECT_EQ(decodeDataSet(scan, 1, 140)->rowStampText(0), u("2013/10/14 10:00:09"));
}

// 0x5A is no BCD digit pair, so the start text shows it raw and the view reports a problem. Rows
// keep their levels with empty stamps, and the pause row keeps only its duration.
TEST(HandImage, StartThatIsNoDateKeepsTheLevels)
{
    QByteArray set = compactPausedSet();
    set[4] = char(0x5A); // not a BCD second
    const ScanResult scan = scanDump(set, kCriterionAfterStatusFrame);
    ASSERT_TRUE(scan.ok());
    EXPECT_EQ(scan.dataSets[0].startText(), u("2013/12/31 23:59:5A"));
    const auto view = decodeDataSet(scan, 1, 140);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->problem().isEmpty());
    EXPECT_EQ(view->rowText(0), u("1\t\t70.0"));
    EXPECT_EQ(view->pauseRows()[0], cells("1\t\t\t00:00:40"));
}

TEST(HandImage, SavedLoggedDataFile)
{
    const ScanResult paused = scanDump(compactPausedSet(), kCriterionAfterStatusFrame);
    // The saved file uses CRLF endings and ends every grid row with a tab. It is Latin-1, so each
    // accented letter is a single byte.
    const QByteArray file = dataLoggerFileBytes(*decodeDataSet(paused, 1, 140));
    const QByteArray expected = QByteArray("Data Logger vOZ\r\n\r\n\r\n\r\n\r\n")
        + QString::fromUtf8(
            "Ponderação de tempo:Fast\r\n"
            "Ponderação de frequência:A\r\n"
            "Nível de Limiar:80\r\n"
            "Nível de critério:80\r\n"
            "Taxa de troca:4\r\n"
            "Valor de pico:< 93\r\n"
            "Escala:60-130\r\n"
            "\r\n"
            " 1 \r\n"
            "No.s\tPausa\tRetorno\tperíodo\t\r\n"
            "1\t00:00:15\t00:00:55\t00:00:40\t\r\n"
            "Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)\tLEPd\tSEL\tPeak\tTWA\t"
            "PTWA\tLAvg\tPDose\t\r\n"
            "0.50\t71.5\t0.0000\t73.0\t71.5\t70.0\t70.0\t70.0\t50.0\t100.5\t< 93\t"
            "49.4\t62.6\t36.1\t0.0\t\r\n"
            "No.s\t     Data  Hora    \tdB\t\r\n"
            "1\t2014/01/01 00:00:00\t70.0\t\r\n"
            "2\t2014/01/01 00:00:10\t71.0\t\r\n"
            "3\t2014/01/01 00:01:00\t72.0\t\r\n"
            "4\t2014/01/01 00:01:10\t73.0\t\r\n"
            "LFMax dB:73.0\r\n")
              .toLatin1();
    EXPECT_EQ(file, expected);

    // Without pauses: "0" and the English heading.
    const QByteArray plain = dataLoggerFileBytes(
        *decodeDataSet(scanDump(fullLevelSet(), kCriterionAfterStatusFrame), 1, 140));
    // A file with no pauses writes a count of 0 and the English pause heading before the summary.
    EXPECT_TRUE(plain.contains("\r\n\r\n0\r\nTimes\tPause\tRelease Period\r\nDose\t"));
}

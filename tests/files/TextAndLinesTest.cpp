// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTestSupport.h"
#include "files/Cp1252.h"
#include "files/DataFileLines.h"
#include "files/StatisticsRow.h"

#include <gtest/gtest.h>

using namespace audrel::files;
using audrel::files::test::crlfLines;
using audrel::files::test::fixture;

// Every byte value, the 0x80 to 0x9F range included, must come back unchanged after decoding and
// encoding again.
TEST(Cp1252, EveryByteTravelsBothWays)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);

    // Each Portuguese accented letter is one byte.
    EXPECT_EQ(toCp1252(u"período ção"), QByteArray("per\xEDodo \xE7\xE3o"));
    // Bytes 0x80 to 0x9F decode to typographic characters, not to control codes.
    EXPECT_EQ(fromCp1252("\x80\x93\x94\x9F"), QString::fromUtf8("€“”Ÿ"));
    // Outside the code page: one "?" per character, also beyond 16 bits.
    EXPECT_EQ(toCp1252(QString::fromUtf8("a→b😀c")), QByteArray("a?b?c"));
}

TEST(DataFileLines, LinesOfARecording)
{
    // The sample line ends with a tab before CRLF, and "----" is written as given.
    EXPECT_EQ(sampleLine(12, u"2024/03/05 10:00:01", u"----"),
        QByteArray("12\t2024/03/05 10:00:01\t----\t\r\n"));
    // The response name picks the letter after L: "Fast" gives F and "Imp" gives I.
    EXPECT_EQ(maximumLine(u"Fast", u"94.2"), QByteArray("LFMax dB:94.2\r\n"));
    EXPECT_EQ(maximumLine(u"Imp", u"----"), QByteArray("LIMax dB:----\r\n"));
    // The pause count is written with one space on each side.
    EXPECT_EQ(pauseCountLine(0), QByteArray(" 0 \r\n"));
    EXPECT_EQ(pauseCountLine(12), QByteArray(" 12 \r\n"));
    // The columns are the pause number, start, end and length, separated by tabs.
    EXPECT_EQ(
        pauseTableLine(2, PauseLine {QStringLiteral("10:00:09"), QStringLiteral("10:00:11"), 2}),
        QByteArray("2\t10:00:09\t10:00:11\t2\r\n"));

    // The header is the first twelve lines of the hand-written file, an
    // empty line and the column heading.
    const SettingsPairs settings = mainWindowSettings(QStringLiteral("Fast"), QStringLiteral("A"),
        QStringLiteral("80"), QStringLiteral("85"), QStringLiteral("3"), QStringLiteral("Llpk"),
        QStringLiteral("70-140"));
    const QList<QByteArray> header = crlfLines(recordingHeader(settings));
    const QList<QByteArray> expected = crlfLines(fixture("recording-two-pauses.dosi"));
    ASSERT_EQ(header.size(), 14);
    ASSERT_GT(expected.size(), 20);
    EXPECT_EQ(header.mid(0, 12), expected.mid(0, 12));
    EXPECT_EQ(header.at(12), QByteArray());
    EXPECT_EQ(header.at(13), expected.at(19));
    EXPECT_TRUE(recordingHeader(settings).endsWith("\tdB\r\n"));
}

TEST(StatisticsRow, FormatsAndTexts)
{
    EXPECT_EQ(statisticsColumnNames().join(QLatin1Char('\t')),
        QStringLiteral("Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)\tLEPd\tSEL\tPeak\t"
                       "TWA\tPTWA\tLAvg\tPDose"));

    audrel::exposure::ExposureFigures f;
    f.dose = 12.5;
    f.leq = 90.0;
    f.exposure = 0.4;
    f.lepd = 80.969;
    f.sel = 125.563;
    f.twa = 75.0;
    f.ptwa = 60.0;
    f.lavg = 90.0;
    f.pdose = 100.0;
    audrel::exposure::LnTable table;
    table.entries[10] = "91.0";
    table.entries[50] = "90.0";
    table.entries[90] = "----";
    table.entries[99] = "55.2";
    // Dose is written with two decimals, Leq with one and SE with four. LEPd 80.969 becomes 81.0
    // and SEL 125.563 becomes 125.6. The missing L(95) entry gives an empty cell, "----" passes
    // through, and the peak name fills the Peak column.
    EXPECT_EQ(statisticsCells(f, table, QStringLiteral("Lcpk")).join(QLatin1Char('\t')),
        QStringLiteral("12.50\t90.0\t0.4000\t91.0\t90.0\t----\t\t55.2\t81.0\t125.6\tLcpk\t"
                       "75.0\t60.0\t90.0\t100.00"));

    // No dose: the averages read "----"; after a reset they read 0.0.
    f.twa.reset();
    f.ptwa.reset();
    f.lavg.reset();
    const QStringList noDose = statisticsCells(f, table, QStringLiteral("Llpk"));
    EXPECT_EQ(noDose.mid(11, 3), QStringList({"----", "----", "----"}));
    // Default-built figures give 0.0 in TWA, PTWA and LAvg and 0.00 in PDose.
    const QStringList reset = statisticsCells({}, table, QStringLiteral("Llpk"));
    EXPECT_EQ(reset.mid(11, 4), QStringList({"0.0", "0.0", "0.0", "0.00"}));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DataFileWriter.h"

#include "FileTestSupport.h"
#include "files/DataFileReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace audrel::files;
using audrel::files::test::crlf;
using audrel::files::test::crlfLines;

namespace {

// Builds a temporary recording file: the header made from the window settings, one sample with a
// level, one whose level is "----", and the maximum line.
QByteArray temporaryFile()
{
    const SettingsPairs settings
        = mainWindowSettings("Slow", "A", "80", "85", "3", "Llpk", "70-140");
    return recordingHeader(settings) + sampleLine(1, u"2024/03/05 10:00:01", u"90.0")
        + sampleLine(2, u"2024/03/05 10:00:02", u"----") + maximumLine(u"Slow", u"90.0");
}

} // namespace

TEST(FinalDataFile, WithoutPausesTheStatisticsTakeLines14To17)
{
    const QStringList cells = QString("a b c d e f g h i j k l m n o").split(' ');
    const QList<QByteArray> lines = crlfLines(finalDataFile(temporaryFile(), {}, cells));
    ASSERT_EQ(lines.size(), 21);
    EXPECT_EQ(lines.at(11), "Escala:70-140");
    EXPECT_EQ(lines.at(12), "");
    // An empty pause list still writes the " 0 " line and the pause column header, with no rows
    // under it.
    EXPECT_EQ(lines.at(13), " 0 ");
    EXPECT_EQ(lines.at(14), "No.s\tPausa\tRetorno\tper\xEDodo");
    EXPECT_TRUE(lines.at(15).startsWith("Dose\t"));
    EXPECT_EQ(lines.at(16), "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to");
    EXPECT_EQ(lines.at(17), "No.s\t      Data  Hora    \tdB");
    EXPECT_EQ(lines.at(18), "1\t2024/03/05 10:00:01\t90.0\t");
    EXPECT_EQ(lines.at(19), "2\t2024/03/05 10:00:02\t----\t");
    EXPECT_EQ(lines.at(20), "LSMax dB:90.0");

    // Reading the result back gives the fifteen cells and both samples, with "----" kept as the
    // level text.
    const DataFileContents back = readDataFile(finalDataFile(temporaryFile(), {}, cells));
    EXPECT_EQ(back.statisticsCells, cells);
    EXPECT_EQ(back.samples.size(), 2);
    EXPECT_EQ(back.samples.level(1), QStringLiteral("----"));
}

TEST(FinalDataFile, ShortTemporaryFileStillGetsItsBlock)
{
    // Three lines are far short of the header. The block still starts at index 13, so the output
    // is padded to 17 lines.
    const QByteArray bytes = finalDataFile(crlf({"Real Time Data", "", ""}), {}, {"x"});
    const QList<QByteArray> lines = crlfLines(bytes);
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.at(13), " 0 ");
    EXPECT_EQ(lines.at(16), "x");
}

TEST(WriteBytes, ReportsARefusingDevice)
{
    QBuffer buffer;
    QString error;
    // A QBuffer that was never opened refuses the write, and the refusal comes with a message.
    EXPECT_FALSE(writeBytes(buffer, "abc", &error)); // not open
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(writeBytes(buffer, "abc", &error));
    EXPECT_EQ(buffer.data(), QByteArray("abc"));
}

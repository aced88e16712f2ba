// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DataFileReader.h"

#include "FileTestSupport.h"
#include "files/DataFileWriter.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <random>

using namespace audrel::files;
using audrel::files::test::crlf;
using audrel::files::test::crlfLines;
using audrel::files::test::fixture;

namespace {

// Seven settings values in the layout a Real Time List writes: time and frequency weighting,
// threshold, criterion, exchange rate, peak type and range.
SettingsPairs listSettings()
{
    return mainWindowSettings(QStringLiteral("Slow"), QStringLiteral("C"), QStringLiteral("80.5"),
        QStringLiteral("90"), QStringLiteral("5"), QStringLiteral("Lcpk"),
        QStringLiteral("60-130"));
}

// Fifteen statistics cells, split at TAB, including "----" cells and the peak type text.
QStringList someStatistics()
{
    return QString(
        "1.25\t88.1\t0.0123\t90.0\t88.0\t----\t----\t----\t70.3\t98.2\tLcpk\t----\t----\t"
        "----\t0.00")
        .split('\t');
}

// Three samples across midnight, one of them "----", so both the date-time and the under-range
// text survive a round trip.
SampleTable someSamples()
{
    SampleTable t;
    t.append(1, u"2024/01/02 23:59:59", u"88.0");
    t.append(2, u"2024/01/03 00:00:00", u"----");
    t.append(3, u"2024/01/03 00:00:01", u"101.7");
    return t;
}

} // namespace

// The fixture holds two pauses and 26 items in all. Settings are split into title and value at
// ":", and the upper range limit is the number after "-" in "70-140". An empty calibration time
// means the file has no calibration line.
TEST(DataFileReader, ReadsTheHandWrittenRecording)
{
    const DataFileContents c = readDataFile(fixture("recording-two-pauses.dosi"));
    EXPECT_EQ(c.firstLine, QStringLiteral("Real Time Data"));
    EXPECT_TRUE(c.isKnownKind());
    EXPECT_EQ(c.settings[0], (SettingsPair {QStringLiteral("Ponderação de tempo"), "Fast"}));
    EXPECT_EQ(c.settings[1].title, QStringLiteral("Ponderação de frequência"));
    EXPECT_EQ(c.settings[3], (SettingsPair {QStringLiteral("Nível de critério"), "85"}));
    EXPECT_EQ(c.settings[5], (SettingsPair {"Peak Type", "Llpk"}));
    EXPECT_EQ(c.settings[6].value, QStringLiteral("70-140"));
    EXPECT_EQ(c.rangeUpperLimit, 140.0);
    EXPECT_EQ(c.calibrationTime, QString());
    EXPECT_EQ(c.pauseCount, 2);
    ASSERT_EQ(c.pauseRows.size(), 2);
    EXPECT_EQ(c.pauseRows[1], QStringList({"2", "10:00:09", "10:00:11", "2"}));
    ASSERT_EQ(c.statisticsCells.size(), 15);
    EXPECT_EQ(c.statisticsCells[10], QStringLiteral("Llpk"));
    ASSERT_EQ(c.samples.size(), 5);
    EXPECT_EQ(c.samples.number(0), 1);
    EXPECT_EQ(c.samples.dateTime(2), QStringLiteral("2024/03/05 10:00:03"));
    EXPECT_EQ(c.samples.level(2), QStringLiteral("----"));
    EXPECT_EQ(c.samples.level(4), QStringLiteral("79.9"));
    EXPECT_EQ(c.maximumTitle, QStringLiteral("LFMax dB"));
    EXPECT_EQ(c.maximumValue, QStringLiteral("97.0"));
    EXPECT_EQ(c.itemCount, 26);
}

TEST(DataFileReader, RealTimeListRoundTrip)
{
    DataFileContents list;
    list.settings = listSettings();
    list.statisticsCells = someStatistics();
    list.samples = someSamples();
    list.maximumTitle = QStringLiteral("LSMax dB");
    list.maximumValue = QStringLiteral("101.7");
    const QByteArray bytes = realTimeListFile(list);

    const QList<QByteArray> lines = crlfLines(bytes);
    EXPECT_EQ(lines.at(0), "Real Time List");
    EXPECT_EQ(lines.at(13), "0");
    EXPECT_EQ(lines.at(14), "");
    EXPECT_EQ(lines.at(17), "No.s\t     Data  Hora    \tdB\t");
    EXPECT_EQ(lines.at(18), "1\t2024/01/02 23:59:59\t88.0\t");
    EXPECT_EQ(lines.last(), "LSMax dB:101.7");

    // The device overload needs an open device and returns an optional, which is empty when
    // reading fails (see the closed buffer below).
    QBuffer buffer;
    buffer.setData(bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    const std::optional<DataFileContents> back = readDataFile(buffer);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->firstLine, QStringLiteral("Real Time List"));
    EXPECT_EQ(back->settings, list.settings);
    EXPECT_EQ(back->rangeUpperLimit, 130.0);
    EXPECT_EQ(back->pauseCount, 0);
    EXPECT_TRUE(back->pauseRows.isEmpty());
    EXPECT_EQ(back->statisticsCells, list.statisticsCells);
    EXPECT_EQ(back->samples, list.samples); // the first row is not taken for a heading
    EXPECT_EQ(back->maximumTitle, list.maximumTitle);
    EXPECT_EQ(back->maximumValue, list.maximumValue);
}

TEST(DataFileReader, DataLoggerRoundTripWithAndWithoutPauses)
{
    DataFileContents set;
    set.settings = dataListSettings("Fast", "A", "80", "85", "3", "132.5", "70-140");
    set.statisticsCells = someStatistics();
    set.samples = someSamples();
    set.maximumTitle = QStringLiteral("LFMax dB");
    set.maximumValue = QStringLiteral("101.7");

    // Without pauses: "0" and the English heading in the pause place.
    const QByteArray plain = dataLoggerFile(set);
    // crlf yields UTF-8, so "ção" is swapped for its one-byte-per-letter form before comparing raw
    // bytes with the written file.
    const QByteArray expectedStart
        = crlf({"Data Logger vOZ", "", "", "", "", "Ponderação de tempo:Fast"})
              .replace("ção", "\xE7\xE3o");
    EXPECT_TRUE(plain.startsWith(expectedStart));
    const QList<QByteArray> lines = crlfLines(plain);
    EXPECT_EQ(lines.at(10), "Valor de pico:132.5");
    EXPECT_EQ(lines.at(12), "");
    EXPECT_EQ(lines.at(13), "0");
    EXPECT_EQ(lines.at(14), "Times\tPause\tRelease Period");
    EXPECT_TRUE(lines.at(15).startsWith("Dose\tLeq\t") && lines.at(15).endsWith("PDose\t"));
    EXPECT_TRUE(lines.at(16).endsWith("0.00\t"));
    EXPECT_EQ(lines.at(17), "No.s\t     Data  Hora    \tdB\t");
    EXPECT_EQ(lines.last(), "LFMax dB:101.7");

    DataFileContents back = readDataFile(plain);
    EXPECT_EQ(back.firstLine, QStringLiteral("Data Logger vOZ"));
    EXPECT_EQ(back.settings, set.settings);
    EXPECT_EQ(back.statisticsCells, set.statisticsCells);
    EXPECT_EQ(back.samples, set.samples);
    EXPECT_EQ(back.maximumValue, set.maximumValue);

    // With pauses, the count is written as " 2 " and followed by a Portuguese heading and one
    // TAB-ended row per pause. The reader skips the blanks and reads back 2 rows equal to these.
    set.pauseRows
        = {{"1", "10:00:10", "10:00:40", "00:00:30"}, {"2", "11:00:00", "11:30:00", "00:30:00"}};
    const QByteArray paused = dataLoggerFile(set);
    const QList<QByteArray> pausedLines = crlfLines(paused);
    EXPECT_EQ(pausedLines.at(13), " 2 ");
    EXPECT_EQ(pausedLines.at(14), "No.s\tPausa\tRetorno\tper\xEDodo\t");
    EXPECT_EQ(pausedLines.at(15), "1\t10:00:10\t10:00:40\t00:00:30\t");
    back = readDataFile(paused);
    EXPECT_EQ(back.pauseCount, 2);
    EXPECT_EQ(back.pauseRows, set.pauseRows);
    EXPECT_EQ(back.statisticsCells, set.statisticsCells);
    EXPECT_EQ(back.samples, set.samples);
}

TEST(DataFileReader, ItemsEndAtCommasAndSkipLeadingBlanks)
{
    // A comma inside the statistics row splits it: the second half becomes
    // the column heading's item and every later number moves on by one.
    QByteArray bytes = fixture("recording-two-pauses.dosi");
    // Sample numbers come from the position of the row, not from the line. The heading row becomes
    // sample 1 with level "dB", and the five real rows become 2 to 6.
    bytes.replace("0.05\t89.8", "0,05\t89.8");
    const DataFileContents c = readDataFile(bytes);
    EXPECT_EQ(c.statisticsCells, QStringList({"0"}));
    ASSERT_EQ(c.samples.size(), 6);
    EXPECT_EQ(c.samples.number(0), 1); // the heading, read as a sample
    EXPECT_EQ(c.samples.level(0), QStringLiteral("dB"));
    EXPECT_EQ(c.samples.level(1), QStringLiteral("90.0"));
    EXPECT_EQ(c.samples.number(5), 6);

    // Leading blanks are skipped (" 2 " reads 2); lone CR and LF end items.
    const DataFileContents blanks
        = readDataFile(QByteArray("Real Time List\n\r\n\r\r\n\r\n   Time:  Slow\rb\rc\rd\re\rf\r"
                                  "Escala:70-140\r\n   Calib:2024/01/02\r\n   7.9xyz\r\n"));
    EXPECT_EQ(blanks.firstLine, QStringLiteral("Real Time List"));
    EXPECT_EQ(blanks.settings[0], (SettingsPair {"Time", "  Slow"}));
    EXPECT_EQ(blanks.settings[1], (SettingsPair {QString(), "b"})); // no ":": all value
    EXPECT_EQ(blanks.rangeUpperLimit, 140.0);
    EXPECT_EQ(blanks.calibrationTime, QStringLiteral("2024/01/02"));
    EXPECT_EQ(blanks.pauseCount, 8); // 7.9 rounds to the nearest whole number
}

TEST(DataFileReader, ShortAndOddFilesFillWhatTheyHold)
{
    const QByteArray whole = fixture("recording-two-pauses.dosi");
    const QList<QByteArray> lines = crlfLines(whole);

    // Cut after the pause table: no statistics, no samples, no maximum.
    QByteArray cut;
    // The first 17 lines end after the two pause rows, so no statistics, samples or maximum line
    // are left.
    for (int i = 0; i < 17; ++i)
        cut.append(lines.at(i)).append("\r\n");
    DataFileContents c = readDataFile(cut);
    EXPECT_EQ(c.pauseRows.size(), 2);
    EXPECT_FALSE(c.hasStatistics());
    EXPECT_TRUE(c.samples.isEmpty());
    EXPECT_FALSE(c.hasMaximum());

    // A last line cut in the middle is still an item.
    c = readDataFile(whole.left(whole.indexOf("5\t2024") + 9));
    EXPECT_EQ(c.samples.size(), 5);
    EXPECT_EQ(c.samples.dateTime(4), QStringLiteral("2024/03"));
    EXPECT_EQ(c.samples.level(4), QString());

    // Sample lines without TABs, or a level without its closing TAB, keep
    // what is there; a missing or negative pause count reads as none.
    c = readDataFile(crlf({"Real Time Data", "", "", "", "", "a", "b", "c", "d", "e", "f", "g", "",
        "-4", "", "", "stats\tx\t", "", "7", "1\tdate\t91.5", "1\t\t\t"}));
    EXPECT_EQ(c.pauseCount, 0);
    EXPECT_EQ(c.statisticsCells, QStringList({"stats", "x"}));
    ASSERT_EQ(c.samples.size(), 3);
    EXPECT_EQ(c.samples.dateTime(0), QString());
    EXPECT_EQ(c.samples.dateTime(1), QStringLiteral("date"));
    EXPECT_EQ(c.samples.level(1), QStringLiteral("91.5"));
    EXPECT_EQ(c.samples.level(2), QString()); // only the closing TAB
    EXPECT_EQ(c.samples.number(2), 3);

    // Empty input yields no items. Bytes that do not start with a known first line are read but
    // not recognised as a known kind.
    EXPECT_EQ(readDataFile(QByteArray()).itemCount, 0);
    EXPECT_FALSE(readDataFile(QByteArray("\x00\x01garbage", 9)).isKnownKind());

    // An unopened buffer cannot be read: no contents are returned and the error text is filled in.
    QBuffer closed;
    QString error;
    EXPECT_FALSE(readDataFile(closed, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// A date-time longer than 0xFFFF bytes or a level longer than 255 bytes is cut to that length. The
// next row and the maximum line must still read correctly, so a cut field must not shift the items
// after it.
TEST(DataFileReader, ALongDateTimeNeverLendsItsBytesToTheLevel)
{
    // A row holds a date-time of up to 65535 bytes and a level of up to 255;
    // a longer field is cut, and the level shown is still the start of the
    // line's own level, never bytes of its date-time or of the TAB between.
    const struct
    {
        qsizetype dateTimeLength;
        qsizetype levelLength;
    } cases[] = {
        {0xFFFF, 4}, // the longest date-time a row holds whole
        {0xFFFF + 1, 4},
        {0xFFFF + 0xFF, 4},
        {200000, 4},
        {200000, 300},
    };
    const QByteArray head = crlf({"Real Time Data", "", "", "", "", "a", "b", "c", "d", "e", "f",
        "g", "", "0", "", "", "stats\tx\t", "No.s\tData Hora\tdB"});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dateTimeLength << " / " << c.levelLength);
        const QByteArray dateTime
            = QByteArray("2024/01/02 10:00:00").leftJustified(c.dateTimeLength, 'x');
        const QByteArray level = QByteArray("85.3").leftJustified(c.levelLength, '7');
        const QByteArray bytes = head + "1\t" + dateTime + "\t" + level + "\t\r\n"
            + "2\t2024/01/02 10:00:01\t86.0\t\r\nLFMax dB:86.0\r\n";

        const DataFileContents contents = readDataFile(bytes);
        const SampleTable& samples = contents.samples;
        ASSERT_EQ(samples.size(), 2);
        // The expected field is the first min(size, limit) bytes of what was written.
        EXPECT_EQ(samples.levelBytes(0), level.first(qMin<qsizetype>(level.size(), 255)));
        EXPECT_EQ(
            samples.dateTimeBytes(0), dateTime.first(qMin<qsizetype>(dateTime.size(), 0xFFFF)));
        EXPECT_EQ(samples.level(1), QStringLiteral("86.0"));
        EXPECT_EQ(samples.dateTime(1), QStringLiteral("2024/01/02 10:00:01"));
        EXPECT_EQ(contents.maximumValue, QStringLiteral("86.0"));
    }
}

// There are 2000 rounds: each takes a random prefix of the fixture and overwrites up to four bytes
// with separators, NUL, a digit, letters or a byte ≥ 0x80. In every round the number of samples
// may not exceed the number of items read.
TEST(DataFileReader, RandomBytesNeverReadPastTheEnd)
{
    // Mutations of a real file: any byte anywhere. Run under the sanitizers
    // this also proves the bounds.
    const QByteArray whole = fixture("recording-two-pauses.dosi");
    std::mt19937 random(1234);
    const char alphabet[] = {'\t', '\r', '\n', ',', ' ', ':', '-', 'd', 'B', '9', '\0', '\xE7'};
    for (int round = 0; round < 2000; ++round) {
        // The remainder runs from 0 to the full size inclusive, so empty input and the whole file
        // both occur.
        QByteArray bytes = whole.left(qsizetype(random() % std::uint32_t(whole.size() + 1)));
        for (int k = 0; k < 4 && !bytes.isEmpty(); ++k)
            bytes[qsizetype(random() % std::uint32_t(bytes.size()))]
                = alphabet[random() % sizeof alphabet];
        const DataFileContents c = readDataFile(bytes);
        EXPECT_LE(c.samples.size(), c.itemCount);
    }
}

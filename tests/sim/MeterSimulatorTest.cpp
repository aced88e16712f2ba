// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated meter, byte by byte: frames decoded by hand here, writes read
// back, blocks in pieces, faults, the dump, the running clock and the keys.
#include "MeterSimulator.h"

#include "SevenSegment.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <initializer_list>

// Readable failure messages for display texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace audrel::sim {
namespace {

using namespace std::chrono_literals;

// Each int is truncated to one byte, so values 0x80 to 0xFF can be written without casts.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// Repeatable filler: byte i is (i * 7 + seed) mod 256. For example, seed 1 gives 01 08 0F 16…, and
// a different seed gives a different block of the same size.
QByteArray pattern(int size, int seed)
{
    QByteArray out;
    for (int i = 0; i < size; ++i)
        out.append(char((i * 7 + seed) & 0xFF));
    return out;
}

// A command that has no reply.
void send(MeterSimulator& meter, const QByteArray& command)
{
    // For commands the meter answers with nothing. The hex of the command names the one that
    // wrongly replied.
    EXPECT_TRUE(meter.receive(command).isEmpty()) << command.toHex().constData();
}

// The level is in tenths of a decibel: 0xD2, 0x04 gives 210 + 4 × 256 = 1234, that is 123.4 dB.
unsigned levelOf(const QByteArray& frame) // bytes 2 and 3, low byte first
{
    return std::uint8_t(frame[1]) + 256u * std::uint8_t(frame[2]);
}

// The status frame's 0x02 start byte comes first, so the twelve LCD cells start at index 3.
LcdCells cellsOf(const QByteArray& frame) // bytes 4 to 15
{
    LcdCells cells {};
    for (int i = 0; i < kLcdCells; ++i)
        cells[std::size_t(i)] = std::uint8_t(frame[3 + i]);
    return cells;
}

class MeterSimulatorTest : public ::testing::Test
{
protected:
    // With the manual clock, time moves only through advanceClock, so levels, the meter clock and
    // the log stamps are exact. The default scenario is a constant 85.3 dB.
    MeterSimulatorTest() { meter.useManualClock(); }

    MeterSimulator meter {LevelScenario::constant(853)};
};

TEST(SevenSegment, DigitsAndPointFollowTheSegmentOrder)
{
    // a=bit0 .. g=bit6, point=bit7: the usual seven-segment digit patterns.
    const std::uint8_t digits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(glyph(char('0' + d)), digits[d]) << d;
    LcdCells cells {};
    // The text is right-aligned so it ends in cell 11. The point takes no cell of its own: it sets
    // bit 7 of the digit before it, so '5' 0x6D becomes 0xED. Cell 8 is left blank, which
    // cellsText reads back as a space.
    putTextRight(cells, 11, "85.3");
    EXPECT_EQ(cells[8], 0x00);
    EXPECT_EQ(cells[9], 0x7F);
    EXPECT_EQ(cells[10], 0xED);
    EXPECT_EQ(cells[11], 0x4F);
    EXPECT_EQ(cellsText(std::span(cells).subspan(8)), QStringLiteral(" 85.3"));
}

// Frame layout: 0x02, level low then high, twelve LCD cells, the settings byte, peak low then
// high, then 0x03, for 19 bytes in all.
TEST_F(MeterSimulatorTest, StatusFrameLayout)
{
    meter.setScenario(LevelScenario::constant(1234));
    meter.setSettings(0xE5); // Fast, C, range 130, exchange rate 6
    meter.setPeak(1500);
    // 1500 is 0x05DC, sent as DC then 05.
    const QByteArray frame = meter.receive("F");
    ASSERT_EQ(frame.size(), 19);
    EXPECT_EQ(frame[0], 2);
    EXPECT_EQ(std::uint8_t(frame[1]), 0xD2); // 1234, low byte first
    EXPECT_EQ(std::uint8_t(frame[2]), 0x04);
    EXPECT_EQ(std::uint8_t(frame[15]), 0xE5);
    EXPECT_EQ(std::uint8_t(frame[16]), 0xDC); // 1500, low byte first
    EXPECT_EQ(std::uint8_t(frame[17]), 0x05);
    EXPECT_EQ(frame[18], 3);
    // "LCF" on the left (L = d e f, C = a d e f, F = a e f g), "123.4" right.
    EXPECT_EQ(std::uint8_t(frame[3]), 0x38);
    EXPECT_EQ(std::uint8_t(frame[4]), 0x39);
    EXPECT_EQ(std::uint8_t(frame[5]), 0x71);
    EXPECT_EQ(std::uint8_t(frame[11]), 0x06);
    EXPECT_EQ(std::uint8_t(frame[12]), 0x5B);
    // The point before the last digit of "123.4" is bit 7 of the '3' cell.
    EXPECT_EQ(std::uint8_t(frame[13]), 0x4F | 0x80);
    EXPECT_EQ(std::uint8_t(frame[14]), 0x66);
}

TEST_F(MeterSimulatorTest, DisplayShowsDashesBelowTheRange)
{
    // 66.9 dB is below the range of the fixture's default settings, so the level digits show
    // dashes.
    meter.setScenario(LevelScenario::constant(669));
    EXPECT_EQ(cellsText(cellsOf(meter.receive("F"))), QStringLiteral("LAF     ----"));
    meter.setSettings(0x21); // range 60-130: 66.9 dB is inside it
    EXPECT_EQ(cellsText(cellsOf(meter.receive("F"))), QStringLiteral("LAF      66.9"));
}

TEST_F(MeterSimulatorTest, CalibrationFrame)
{
    // The default calibration record. setCalibration replaces it, and char(96) is the same '`'
    // command.
    EXPECT_EQ(meter.receive("`"), bytes({0x05, 0x30, 0x09, 14, 10, 13, 0xAC, 0x03}));
    meter.setCalibration({0x59, 0x59, 0x23, 31, 12, 99, 0x00, 0x04});
    EXPECT_EQ(meter.receive(QByteArray(1, char(96))), bytes({0x59, 0x59, 0x23, 31, 12, 99, 0, 4}));
}

// Every write command, then the command that reads the value back.
struct WriteRead
{
    const char* name;
    QByteArray write;
    QByteArray read;
    // The index in the read reply where the written bytes appear, such as the settings byte at 15
    // in the status frame.
    int offset; // where in the reply the value stands
    QByteArray expected;
};

class WriteThenRead : public ::testing::TestWithParam<WriteRead>
{
};

// Each row uses a fresh meter with default values, so a row passes only if the write changed what
// is read back. commands() must end with the read letter.
TEST_P(WriteThenRead, ReadsBackWhatWasWritten)
{
    MeterSimulator meter;
    meter.useManualClock();
    const WriteRead& row = GetParam();
    EXPECT_TRUE(meter.receive(row.write).isEmpty()) << "a write has no reply";
    const QByteArray reply = meter.receive(row.read);
    EXPECT_EQ(reply.mid(row.offset, row.expected.size()), row.expected);
    EXPECT_EQ(meter.commands().back().letter, row.read.front());
}

// Erase ("S") is checked through the memory status reply, whose address returns to 0x000E00 with
// the log empty.
const WriteRead kWriteReads[] = {
    {"settings", "_" + bytes({0x91, 0, 0}), "F", 15, bytes({0x91})},
    {"preset", "Q" + bytes({6}), "R", 0, bytes({6})},
    {"userTable", "K" + pattern(36, 1), "C", 0, pattern(36, 1)},
    {"interval", "V" + bytes({4}), "E", 0, bytes({4})},
    {"limit", "O" + bytes({6}), "G", 0, bytes({6})},
    {"repeat", "P" + bytes({0x31}), "H", 0, bytes({0x31})},
    {"enableMask", "T" + bytes({0x80, 0x01}), "U", 0, bytes({0x80, 0x01})},
    {"schedule", "J" + pattern(96, 3), "B", 0, pattern(96, 3)},
    {"clock", "L" + bytes({0x45, 0x07, 0x13, 5, 12, 26}), "D", 0,
        bytes({0x45, 0x07, 0x13, 5, 12, 26})},
    {"erase", "S", "A", 0, bytes({2, 2, 0, 0x0E, 0x00, 3})},
};

INSTANTIATE_TEST_SUITE_P(AllWrites, WriteThenRead, ::testing::ValuesIn(kWriteReads),
    [](const auto& info) { return std::string(info.param.name); });

// Only these letters answer, each with a fixed length; "C" and "B" return the whole 36- and
// 96-byte blocks. The silent letters cover erase, logging start and the panel keys.
TEST_F(MeterSimulatorTest, RepliesHaveTheirFixedLengths)
{
    const std::pair<const char*, int> lengths[] = {
        {"F", 19},
        {"`", 8},
        {"R", 1},
        {"C", 36},
        {"A", 6},
        {"B", 96},
        {"E", 1},
        {"G", 1},
        {"H", 1},
        {"U", 2},
        {"D", 6},
    };
    for (const auto& [letter, length] : lengths)
        EXPECT_EQ(meter.receive(letter).size(), length) << letter;
    for (const char* silent : {"S", "W", "X", "Y", "Z", "[", "\\", "N", "^", "]"})
        EXPECT_TRUE(meter.receive(silent).isEmpty()) << silent;
}

// After "K", the meter collects exactly 36 parameter bytes across any number of receive calls.
// Bytes inside a block are never read as letters.
TEST_F(MeterSimulatorTest, ParameterBlocksMayArriveInPieces)
{
    const QByteArray table = pattern(36, 9);
    EXPECT_TRUE(meter.receive("K").isEmpty());
    for (qsizetype at = 0; at < table.size(); at += 5)
        EXPECT_TRUE(meter.receive(table.mid(at, 5)).isEmpty());
    EXPECT_EQ(meter.userTable(), table);

    // Letter, block and the next command in one piece.
    EXPECT_EQ(meter.receive("Q" + bytes({7}) + "R"), bytes({7}));

    // One byte at a time; a parameter byte equal to a letter is no command.
    for (const char byte : "L" + bytes({0x46, 0x46, 0x16, 1, 2, 3}))
        EXPECT_TRUE(meter.receive(QByteArray(1, byte)).isEmpty());
    EXPECT_EQ(meter.receive("D"), bytes({0x46, 0x46, 0x16, 1, 2, 3}));
    ASSERT_GE(meter.commands().size(), 2u);
    EXPECT_EQ(meter.commands()[meter.commands().size() - 2].parameters,
        bytes({0x46, 0x46, 0x16, 1, 2, 3}));
}

TEST_F(MeterSimulatorTest, AnUnfinishedBlockIsDroppedAfterTheTimeOut)
{
    // Only 10 of the 36 table bytes arrive before the timeout.
    EXPECT_TRUE(meter.receive("K" + pattern(10, 0)).isEmpty());
    meter.advanceClock(MeterSimulator::kBlockTimeout + 1ms);
    // The meter has given up on the table: "R" is a command again.
    EXPECT_EQ(meter.receive("R"), bytes({0}));
    // The partial table is thrown away; the default table, which begins 0x94, 80, 80, 2, is
    // unchanged.
    EXPECT_EQ(meter.userTable().left(4), bytes({0x94, 80, 80, 2}));
}

TEST_F(MeterSimulatorTest, UnknownBytesAreIgnored)
{
    // Bytes that are no command letter are counted and skipped without a reply, and do not disturb
    // the next command.
    EXPECT_TRUE(meter.receive(bytes({0x00, 'x', 0xFF})).isEmpty());
    EXPECT_EQ(meter.ignoredBytes(), 3);
    EXPECT_EQ(meter.receive("F").size(), 19);
}

// apply switches one fault on in the Faults struct; check compares the faulty status reply with
// the reply taken before.
struct FaultCase
{
    const char* name;
    void (*apply)(Faults&);
    void (*check)(const QByteArray& faulty, const QByteArray& normal);
};

class FaultTest : public ::testing::TestWithParam<FaultCase>
{
};

// Putting back a default-built Faults must give the normal reply again, byte for byte.
TEST_P(FaultTest, ChangesTheStatusReplyUntilSwitchedOff)
{
    MeterSimulator meter;
    meter.useManualClock();
    const QByteArray normal = meter.receive("F");
    GetParam().apply(meter.faults());
    GetParam().check(meter.receive("F"), normal);
    EXPECT_TRUE(meter.receive("S").isEmpty()) << "a command without reply stays silent";
    meter.faults() = Faults {};
    EXPECT_EQ(meter.receive("F"), normal);
}

// shortReply cuts the reply to its first 5 bytes. badStart and badEnd change only the 0x02 or 0x03
// byte. extraBytes appends kExtraByte six times. garbage keeps the length but changes the content.
const FaultCase kFaults[] = {
    {"mute", [](Faults& f) { f.mute = true; },
        [](const QByteArray& r, const QByteArray&) { EXPECT_TRUE(r.isEmpty()); }},
    {"shortReply", [](Faults& f) { f.replyCut = 5; },
        [](const QByteArray& r, const QByteArray& n) { EXPECT_EQ(r, n.left(5)); }},
    {"badStart", [](Faults& f) { f.framing = FramingFault::BadStart; },
        [](const QByteArray& r, const QByteArray& n) {
            ASSERT_EQ(r.size(), 19);
            EXPECT_NE(r[0], 2);
            EXPECT_EQ(r.mid(1), n.mid(1));
        }},
    {"badEnd", [](Faults& f) { f.framing = FramingFault::BadEnd; },
        [](const QByteArray& r, const QByteArray& n) {
            ASSERT_EQ(r.size(), 19);
            EXPECT_NE(r[18], 3);
            EXPECT_EQ(r.left(18), n.left(18));
        }},
    {"extraBytes", [](Faults& f) { f.extraBytes = 6; },
        [](const QByteArray& r, const QByteArray& n) {
            EXPECT_EQ(r, n + QByteArray(6, char(Faults::kExtraByte)));
        }},
    {"garbage", [](Faults& f) { f.garbage = true; },
        [](const QByteArray& r, const QByteArray& n) {
            EXPECT_EQ(r.size(), n.size());
            EXPECT_NE(r, n);
        }},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(kFaults),
    [](const auto& info) { return std::string(info.param.name); });

// "A" is framed by 0x02 and 0x03, so its last byte changes. "R" is a bare byte without a frame and
// comes back as normal.
TEST_F(MeterSimulatorTest, FramingFaultTouchesOnlyFramedReplies)
{
    meter.faults().framing = FramingFault::BadEnd;
    EXPECT_NE(meter.receive("A").back(), 3);
    EXPECT_EQ(meter.receive("R"), bytes({0}));
}

// The memory status gives the next logger address, most significant byte first: 0x000E00 (3584)
// plus the image size. The dump ("I") returns the image itself.
TEST_F(MeterSimulatorTest, MemoryStatusDumpAndEarlyStop)
{
    const QByteArray image = pattern(1000, 5);
    meter.setLoggerImage(image, 2);
    // 3584 + 1000 = 4584 = 0x0011E8, most significant byte first.
    EXPECT_EQ(meter.receive("A"), bytes({2, 2, 0x00, 0x11, 0xE8, 3}));
    EXPECT_EQ(meter.receive("I"), image);

    // dumpStopsAfter cuts only "I" replies, here to the first 300 bytes.
    meter.faults().dumpStopsAfter = 300;
    EXPECT_EQ(meter.receive("I"), image.left(300));
    EXPECT_EQ(meter.receive("A").size(), 6) << "only the dump stops early";

    // Erase takes the address back to 0x000E00 and leaves nothing to dump.
    EXPECT_TRUE(meter.receive("S").isEmpty());
    EXPECT_EQ(meter.receive("A"), bytes({2, 2, 0x00, 0x0E, 0x00, 3}));
    EXPECT_TRUE(meter.receive("I").isEmpty());
}

// The clock record is seconds, minutes and hours in BCD, then day, month and a two-digit year.
// 13:07:45 plus 16 s gives 13:08:01 (0x01, 0x08, 0x13).
TEST_F(MeterSimulatorTest, ClockRuns)
{
    meter.setMeterClock(QDateTime(QDate(2026, 12, 5), QTime(13, 7, 45)));
    EXPECT_EQ(meter.receive("D"), bytes({0x45, 0x07, 0x13, 5, 12, 26}));
    meter.advanceClock(16s);
    EXPECT_EQ(meter.receive("D"), bytes({0x01, 0x08, 0x13, 5, 12, 26}));

    send(meter, "L" + bytes({0x59, 0x59, 0x23, 31, 12, 26}));
    // From 23:59:59 on 31 December '26, one and a half seconds make one whole tick, which rolls
    // every field over to 00:00:00 on 1 January '27.
    meter.advanceClock(1500ms);
    EXPECT_EQ(meter.receive("D"), bytes({0x00, 0x00, 0x00, 1, 1, 27}));
}

// A record that is not a real date and time is ignored, and the clock reads as before.
TEST_F(MeterSimulatorTest, ClockRefusesARecordThatIsNoDate)
{
    const QByteArray before = meter.receive("D");
    for (const QByteArray& record : {bytes({0x00, 0x00, 0x00, 1, 13, 26}), // month 13
             bytes({0x60, 0x00, 0x00, 1, 1, 26}), // second 60
             bytes({0x0A, 0x00, 0x00, 1, 1, 26}), // no BCD
             bytes({0x00, 0x00, 0x00, 30, 2, 26})}) { // 30 February
        send(meter, "L" + record);
        EXPECT_EQ(meter.receive("D"), before);
    }
}

// Reads half a second apart share a level; each whole second steps to the next level of the cycle,
// which wraps around. The peak after these five seconds is checked as the highest level, 955, plus
// 100.
TEST_F(MeterSimulatorTest, CycleGivesOneLevelEachSecond)
{
    meter.setScenario(LevelScenario::cycle({700, 800, 955}));
    std::vector<unsigned> seen;
    for (int second = 0; second < 5; ++second) {
        seen.push_back(levelOf(meter.receive("F")));
        meter.advanceClock(500ms);
        EXPECT_EQ(levelOf(meter.receive("F")), seen.back()) << "still the same second";
        meter.advanceClock(500ms);
    }
    EXPECT_EQ(seen, (std::vector<unsigned> {700, 800, 955, 700, 800}));
    EXPECT_EQ(meter.peak(), 955u + 100u);
}

// The same seed gives the same 2000 levels and another seed gives different ones. From the second
// level on, each stays within kWalkLowest..kWalkHighest and moves by at most 20 tenths.
TEST(LevelScenario, WalkIsRepeatableAndBounded)
{
    auto run = [](std::uint32_t seed) {
        LevelScenario walk = LevelScenario::walk(seed);
        std::vector<unsigned> levels;
        for (int i = 0; i < 2000; ++i) {
            levels.push_back(walk.level());
            walk.step();
        }
        return levels;
    };
    const auto first = run(7);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
    for (std::size_t i = 1; i < first.size(); ++i) {
        EXPECT_GE(first[i], LevelScenario::kWalkLowest);
        EXPECT_LE(first[i], LevelScenario::kWalkHighest);
        EXPECT_LE(std::abs(int(first[i]) - int(first[i - 1])), 20);
    }
}

// Texts are given in dB with at most one decimal and become tenths: 85.3 becomes 853. A second
// decimal, a minus sign, 6553.6 (65536 tenths, past 16 bits), an empty cycle item or an unknown
// kind all fail. Two steps through the cycle 70, 80, 95.5 reach 955.
TEST(LevelScenario, ParsesTheCommandLineTexts)
{
    EXPECT_EQ(LevelScenario::parse(QStringLiteral("constant:85.3"))->level(), 853u);
    auto cycle = LevelScenario::parse(QStringLiteral("cycle:70,80,95.5"));
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->kind(), LevelScenario::Kind::Cycle);
    cycle->step();
    cycle->step();
    EXPECT_EQ(cycle->level(), 955u);
    EXPECT_EQ(LevelScenario::parse(QStringLiteral("walk:42"))->kind(), LevelScenario::Kind::Walk);
    for (const char* bad : {"", "constant", "constant:", "constant:85.35", "constant:-1",
             "constant:6553.6", "cycle:70,,80", "walk:x", "noise:3"})
        EXPECT_FALSE(LevelScenario::parse(QString::fromLatin1(bad))) << bad;
}

// Keys: "^" opens or closes the menu, "Z" and "[" change the value, "\\" and "N" move between
// pages, and "]" stores and leaves. A change is held by the panel until Enter, and closing with
// Menu throws it away.
TEST_F(MeterSimulatorTest, KeysDriveTheMenuAndTheSettings)
{
    meter.setSettings(0x00); // Slow, A, 70-140, 3 dB
    auto shown = [this] { return cellsText(cellsOf(meter.receive("F"))); };
    EXPECT_EQ(shown(), QStringLiteral("LA5      85.3")); // "S" and "5" look alike
    send(meter, "^"); // Menu
    EXPECT_EQ(shown(), QStringLiteral("rE5P     5Lo"));
    send(meter, "Z"); // Up: Fast
    EXPECT_EQ(shown(), QStringLiteral("rE5P    FA5t"));
    EXPECT_EQ(meter.settings(), 0x00) << "not stored before Enter";
    send(meter, "]"); // Enter
    EXPECT_EQ(meter.settings(), 0x01);
    EXPECT_EQ(shown(), QStringLiteral("LAF      85.3"));

    send(meter, "^");
    send(meter, "\\"); // Left wraps to the last page: exchange rate
    EXPECT_EQ(shown(), QStringLiteral("ErAt       3"));
    send(meter, "["); // Down wraps to 6
    send(meter, "]");
    EXPECT_EQ(meter.settings(), 0xC1);

    send(meter, "^");
    send(meter, "N"); // Right: frequency weighting
    send(meter, "Z");
    EXPECT_EQ(shown(), QStringLiteral("FrEq       C"));
    send(meter, "^"); // Menu again leaves without storing
    EXPECT_EQ(meter.settings(), 0xC1);
    EXPECT_FALSE(meter.panel().menuOpen());
}

// Each receive call makes one wire log entry, so there are four here. Each letter makes one
// command, whose parameters may come in a later call; the command is stamped with the time of its
// letter's entry.
TEST_F(MeterSimulatorTest, WireLogKeepsBytesAndTimes)
{
    EXPECT_EQ(meter.receive("F").size(), 19);
    meter.advanceClock(200ms);
    EXPECT_EQ(meter.receive(QByteArray(1, char(96))).size(), 8);
    meter.advanceClock(100ms);
    send(meter, "_");
    meter.advanceClock(200ms);
    send(meter, bytes({0x91, 0, 0}));

    const auto& log = meter.wireLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1].at - log[0].at, 200ms);
    EXPECT_EQ(log[3].at - log[2].at, 200ms);
    EXPECT_EQ(meter.wireBytes(), "F`_" + bytes({0x91, 0, 0}));
    ASSERT_EQ(meter.commands().size(), 3u);
    EXPECT_EQ(meter.commands()[2].letter, '_');
    EXPECT_EQ(meter.commands()[2].parameters, bytes({0x91, 0, 0}));
    EXPECT_EQ(meter.commands()[2].at, log[2].at) << "stamped when its letter came";

    // Clearing empties both the wire log and the command list.
    meter.clearWireLog();
    EXPECT_TRUE(meter.wireLog().empty());
    EXPECT_TRUE(meter.commands().empty());
}

// After kLogLimit + 1 silent commands, both logs hold kLogLimit / 2 + 1 entries. Both stay
// bounded, and the newest entries are kept.
TEST_F(MeterSimulatorTest, WireLogStaysBoundedOnALongRun)
{
    for (std::size_t i = 0; i <= MeterSimulator::kLogLimit; ++i)
        send(meter, "Z");
    EXPECT_EQ(meter.wireLog().size(), MeterSimulator::kLogLimit / 2 + 1);
    EXPECT_EQ(meter.commands().size(), MeterSimulator::kLogLimit / 2 + 1);
}

// The preset byte chooses a row that gives the criterion and threshold levels. Rows of the user
// table are four bytes long, so user row 2 starts at index 4, and preset 9 reads it.
TEST_F(MeterSimulatorTest, PresetChoosesCriterionAndThreshold)
{
    EXPECT_EQ(meter.criterionLevel(), 90); // OSHA-80
    EXPECT_EQ(meter.thresholdLevel(), 80);
    send(meter, "Q" + bytes({6})); // ISO85
    EXPECT_EQ(meter.criterionLevel(), 85);
    EXPECT_EQ(meter.thresholdLevel(), 70);
    QByteArray table = meter.userTable();
    table.replace(4, 4, bytes({0x2C, 72, 72, 3})); // user row 2
    send(meter, "K" + table);
    send(meter, "Q" + bytes({9}));
    EXPECT_EQ(meter.criterionLevel(), 90);
    EXPECT_EQ(meter.thresholdLevel(), 72);
    // An unknown preset is stored as received and read back by "R", but the criterion level stays
    // 90.
    send(meter, "Q" + bytes({255}));
    EXPECT_EQ(meter.receive("R"), bytes({255})) << "the meter keeps the raw byte";
    EXPECT_EQ(meter.criterionLevel(), 90);
}

// "X" arms an immediate start and "W" a programmed one; "Y" starts whichever is armed. Each start
// is counted and disarms.
TEST_F(MeterSimulatorTest, LoggingStartIsRecorded)
{
    EXPECT_EQ(meter.startedLogging(), LoggerStart::None);
    send(meter, "X");
    EXPECT_EQ(meter.armedStart(), LoggerStart::Immediate);
    send(meter, "Y");
    EXPECT_EQ(meter.startedLogging(), LoggerStart::Immediate);
    send(meter, "WY");
    EXPECT_EQ(meter.startedLogging(), LoggerStart::Programmed);
    EXPECT_EQ(meter.loggingStarts(), 2);
    EXPECT_EQ(meter.armedStart(), LoggerStart::None);
}

TEST_F(MeterSimulatorTest, ServiceValuesPerRange)
{
    // "a" and "b" each take one parameter byte, stored separately for the 130 and 140 ranges, so
    // both can arrive in one piece.
    send(meter, "a" + bytes({17}) + "b" + bytes({250}));
    EXPECT_EQ(meter.serviceValue130(), 17);
    EXPECT_EQ(meter.serviceValue140(), 250);
}

} // namespace
} // namespace audrel::sim

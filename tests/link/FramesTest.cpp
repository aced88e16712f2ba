// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Frames.h"

#include "link/CommandTable.h"
#include "link/MeterLink.h"

#include <gtest/gtest.h>

using namespace audrel::link;

namespace {
// Builds bytes from ints so that values above 0x7F can be written as plain numbers, one byte each.
QByteArray frame(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b.append(char(v));
    return b;
}
} // namespace

TEST(Frames, StatusFrameChecks)
{
    // The smallest valid status frame: 19 bytes, 2 first and 3 at index 18; the bytes between are
    // not looked at.
    QByteArray valid(19, '\0');
    valid[0] = 2;
    valid[18] = 3;
    EXPECT_EQ(checkStatusFrame(valid), FrameCheck::Valid);
    // The empty array gives Short rather than BadFraming, so length is judged before the end bytes
    // are read.
    EXPECT_EQ(checkStatusFrame(valid.left(18)), FrameCheck::Short);
    EXPECT_EQ(checkStatusFrame({}), FrameCheck::Short);
    QByteArray longer = valid + QByteArray(6, '\x7f'); // 25 bytes: the tail is ignored
    EXPECT_EQ(checkStatusFrame(longer), FrameCheck::Valid);
    QByteArray badStart = valid;
    badStart[0] = 3;
    // A wrong byte at either end gives BadFraming.
    EXPECT_EQ(checkStatusFrame(badStart), FrameCheck::BadFraming);
    QByteArray badEnd = valid;
    badEnd[18] = 0;
    EXPECT_EQ(checkStatusFrame(badEnd), FrameCheck::BadFraming);
}

TEST(Frames, StatusFrameFields)
{
    // Worked example: indices 1–2 (0xD2, 0x04) give 0x04D2 = 1234, low byte first; indices 3–14
    // are the twelve LCD bytes; index 15 is settings 0xE5; indices 16–17 (0x40, 0x06) give 0x0640
    // = 1600.
    const QByteArray f
        = frame({2, 0xD2, 0x04, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xE5, 0x40, 0x06, 3});
    const auto s = decodeStatusFrame(f);
    EXPECT_EQ(s.levelRaw, 1234u);
    EXPECT_EQ(s.lcd[0], 1);
    EXPECT_EQ(s.lcd[11], 12);
    EXPECT_EQ(s.settings, 0xE5);
    EXPECT_EQ(s.peakRaw, 1600u);
}

TEST(Frames, StatusFrameDecodesAsCriterionCodeZero)
{
    EXPECT_EQ(kStatusFrameCriterionCode, 0);
    EXPECT_EQ(statusFrameCriterion(), 80);
}

TEST(Frames, CalibrationFrame)
{
    // Worked example: 0x05, 0x30, 0x09 appear as the digits 05, 30, 09 and are read back to front
    // as 09:30:05; 14, 10, 13 give 2013/10/14; 0xAC, 0x03 give 0x03AC = 940, printed as 94.0; the
    // ninth byte appears in neither text.
    const auto record
        = decodeCalibrationFrame(frame({0x05, 0x30, 0x09, 14, 10, 13, 0xAC, 0x03, 0x99}));
    ASSERT_TRUE(record);
    EXPECT_EQ(calibrationTimeText(*record), QStringLiteral("2013/10/14 09:30:05"));
    EXPECT_EQ(calibrationLevelText(*record), QStringLiteral("94.0"));
    // Seven bytes are too few; the eight-byte frame below decodes.
    EXPECT_FALSE(decodeCalibrationFrame(frame({1, 2, 3, 4, 5, 6, 7})));
    // A year byte of 123 gives 2023, as 13 gave 2013, and a level of 5 prints as ".5" without a
    // leading zero.
    const auto low = decodeCalibrationFrame(frame({0x59, 0x59, 0x23, 1, 1, 123, 5, 0}));
    EXPECT_EQ(calibrationTimeText(*low), QStringLiteral("2023/01/01 23:59:59"));
    EXPECT_EQ(calibrationLevelText(*low), QStringLiteral(".5"));
}

TEST(CommandTable, RowsCarryTheProtocol)
{
    // Row mirrors each field of a commandSpec entry; the letter is streamed with each failure to
    // name the row.
    struct Row
    {
        Command c;
        char letter;
        int block;
        double d1, d2;
        bool flush;
        ReplyRule rule;
        int len;
    };
    // Status's 19 and Calibration's 8 match the frame sizes accepted above; ScheduleWrite and
    // ScheduleClear share 'J' and differ only in the second delay.
    const Row rows[] = {
        {Command::Status, 'F', 0, 0.2, 0, false, ReplyRule::AtLeast, 19},
        {Command::Calibration, '`', 0, 0.2, 0, false, ReplyRule::AtLeast, 8},
        {Command::PresetRead, 'R', 0, 0.1, 0, true, ReplyRule::Exactly, 1},
        {Command::UserTableRead, 'C', 0, 0.1, 0, false, ReplyRule::Collected, 36},
        {Command::MemoryStatus, 'A', 0, 0.1, 0, true, ReplyRule::Exactly, 6},
        {Command::ScheduleRead, 'B', 0, 0.1, 0, true, ReplyRule::Collected, 96},
        {Command::EnableRead, 'U', 0, 0.1, 0, true, ReplyRule::Exactly, 2},
        {Command::ScheduleWrite, 'J', 96, 0.1, 0, false, ReplyRule::None, 0},
        {Command::ScheduleClear, 'J', 96, 0.1, 0.2, false, ReplyRule::None, 0},
        {Command::PresetWrite, 'Q', 1, 0.2, 0.5, false, ReplyRule::None, 0},
        {Command::UserTableWrite, 'K', 36, 0.2, 1.0, false, ReplyRule::None, 0},
        {Command::SettingsWrite, '_', 3, 0.2, 0.2, false, ReplyRule::None, 0},
        {Command::ClockWrite, 'L', 6, 0.2, 0, false, ReplyRule::None, 0},
        {Command::ClockRead, 'D', 0, 0.2, 0, true, ReplyRule::Exactly, 6},
        {Command::StartLogging, 'Y', 0, 0, 0, false, ReplyRule::None, 0},
        {Command::KeyLeft, '\\', 0, 0.2, 0, false, ReplyRule::None, 0},
        {Command::ServiceLowRange, 'a', 1, 0.2, 0, false, ReplyRule::None, 0},
    };
    for (const auto& r : rows) {
        const auto& row = commandSpec(r.c);
        EXPECT_EQ(row.letter, r.letter);
        EXPECT_EQ(row.blockSize, r.block) << r.letter;
        EXPECT_DOUBLE_EQ(row.firstDelay, r.d1) << r.letter;
        EXPECT_DOUBLE_EQ(row.secondDelay, r.d2) << r.letter;
        EXPECT_EQ(row.flushFirst, r.flush) << r.letter;
        EXPECT_EQ(row.reply, r.rule) << r.letter;
        EXPECT_EQ(row.length, r.len) << r.letter;
    }
    // Every letter the program sends is a printable character.
    for (char c : std::string("F`RC]AISBEGHUVOJPTWXYQK_LDZ[\\N^ab"))
        EXPECT_TRUE(commandSpecForLetter(c)) << c;
}

TEST(CommandTable, ReplyChecks)
{
    const auto& memory = commandSpec(Command::MemoryStatus);
    // Exactly 6 lets through six bytes only: five and seven fail, and so does a six-byte reply
    // that begins with 1 instead of 2.
    EXPECT_TRUE(MeterLink::replyPasses(memory, frame({2, 2, 0, 0x0E, 0, 3})));
    EXPECT_FALSE(MeterLink::replyPasses(memory, frame({2, 2, 0, 0x0E, 3})));
    EXPECT_FALSE(MeterLink::replyPasses(memory, frame({2, 2, 0, 0x0E, 0, 3, 3})));
    EXPECT_FALSE(MeterLink::replyPasses(memory, frame({1, 2, 0, 0x0E, 0, 3})));
    const auto& table = commandSpec(Command::UserTableRead);
    // Collected 36 passes 36 bytes with no end bytes at all and refuses 37.
    EXPECT_TRUE(MeterLink::replyPasses(table, QByteArray(36, 'x')));
    EXPECT_FALSE(MeterLink::replyPasses(table, QByteArray(37, 'x')));
    // AtLeast 8 passes nine bytes without looking at their content.
    EXPECT_TRUE(MeterLink::replyPasses(commandSpec(Command::Calibration), QByteArray(9, 'x')));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Every command the program sends to the meter, as one table.
//
// The meter speaks one printable letter per command, sometimes followed by a
// binary parameter block, sometimes answered with a reply. There is no
// checksum and no acknowledgement: the PC sends, waits a fixed time and takes
// what has arrived. The delays are therefore part of the protocol. Adding a
// command is adding one row.
#pragma once

#include <cstdint>
#include <optional>

namespace audrel::link {

enum class Command {
    Status, // "F"  live status frame
    Calibration, // "`"  last calibration
    PresetRead, // "R"  exposure preset index
    UserTableRead, // "C"  36-byte user preset table
    Enter, // "]"  Enter key; also clears a pending pause
    MemoryStatus, // "A"  logger memory status
    MemoryDump, // "I"  logger memory image
    MemoryErase, // "S"
    ScheduleRead, // "B"  96-byte recording schedule
    IntervalRead, // "E"
    PeriodRead, // "G"
    RepeatRead, // "H"
    EnableRead, // "U"  2 bytes, high first
    IntervalWrite, // "V"
    PeriodWrite, // "O"
    ScheduleWrite, // "J"  from the recording setup (no wait after the block)
    ScheduleClear, // "J"  from the service button (0.2 s after the block)
    RepeatWrite, // "P"
    EnableWrite, // "T"
    ArmProgrammed, // "W"
    ArmImmediate, // "X"
    StartLogging, // "Y"
    PresetWrite, // "Q"
    UserTableWrite, // "K"
    SettingsWrite, // "_"
    ClockWrite, // "L"
    ClockRead, // "D"
    KeyUp, // "Z"
    KeyDown, // "["
    KeyLeft, // "\"
    KeyRight, // "N"
    KeyMenu, // "^"
    ServiceLowRange, // "a"  service value while the range is 60-130
    ServiceHighRange, // "b" service value while the range is 70-140
};

enum class ReplyRule {
    None, // nothing is read
    AtLeast, // read once after the delay; at least `length` bytes
    Exactly, // read once after the delay; exactly `length` bytes
    Collected, // read until exactly `length` bytes, or fail after 2 s
    Announced, // the dump: as many bytes as the memory status announced
};

struct CommandSpec
{
    Command command;
    char letter;
    int blockSize; // parameter bytes after the letter
    double firstDelay; // seconds after the letter
    double secondDelay; // seconds after the block (0: none)
    bool flushFirst; // discard pending input before sending
    ReplyRule reply;
    int length; // bytes the reply rule expects
    bool framed; // byte 1 is STX and byte `length` is ETX
};

inline constexpr std::uint8_t kStx = 0x02;
inline constexpr std::uint8_t kEtx = 0x03;
// Collected replies ("C", "B") fail when they are not complete in this time.
inline constexpr double kCollectSeconds = 2.0;

[[nodiscard]] const CommandSpec& commandSpec(Command command);
// The row of a letter (the first one where two rows share it).
[[nodiscard]] std::optional<CommandSpec> commandSpecForLetter(char letter);

} // namespace audrel::link

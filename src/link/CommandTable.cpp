// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <array>

namespace audrel::link {

namespace {

using enum Command;
using R = ReplyRule;

// clang-format off
    constexpr std::array kCommands {
        //           command           letter block d1   d2   flush  reply         len framed
        CommandSpec{ Status,           'F',   0,   0.2, 0.0, false, R::AtLeast,   19, true },
        CommandSpec{ Calibration,      '`',   0,   0.2, 0.0, false, R::AtLeast,    8, false },
        CommandSpec{ PresetRead,       'R',   0,   0.1, 0.0, true,  R::Exactly,    1, false },
        CommandSpec{ UserTableRead,    'C',   0,   0.1, 0.0, false, R::Collected, 36, false },
        CommandSpec{ Enter,            ']',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ MemoryStatus,     'A',   0,   0.1, 0.0, true,  R::Exactly,    6, true },
        CommandSpec{ MemoryDump,       'I',   0,   0.1, 0.0, false, R::Announced,  0, false },
        CommandSpec{ MemoryErase,      'S',   0,   0.1, 0.0, false, R::None,       0, false },
        CommandSpec{ ScheduleRead,     'B',   0,   0.1, 0.0, true,  R::Collected, 96, false },
        CommandSpec{ IntervalRead,     'E',   0,   0.1, 0.0, true,  R::Exactly,    1, false },
        CommandSpec{ PeriodRead,       'G',   0,   0.1, 0.0, true,  R::Exactly,    1, false },
        CommandSpec{ RepeatRead,       'H',   0,   0.1, 0.0, true,  R::Exactly,    1, false },
        CommandSpec{ EnableRead,       'U',   0,   0.1, 0.0, true,  R::Exactly,    2, false },
        CommandSpec{ IntervalWrite,    'V',   1,   0.1, 0.2, false, R::None,       0, false },
        CommandSpec{ PeriodWrite,      'O',   1,   0.1, 0.2, false, R::None,       0, false },
        CommandSpec{ ScheduleWrite,    'J',  96,   0.1, 0.0, false, R::None,       0, false },
        CommandSpec{ ScheduleClear,    'J',  96,   0.1, 0.2, false, R::None,       0, false },
        CommandSpec{ RepeatWrite,      'P',   1,   0.1, 0.0, false, R::None,       0, false },
        CommandSpec{ EnableWrite,      'T',   2,   0.1, 0.0, false, R::None,       0, false },
        CommandSpec{ ArmProgrammed,    'W',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ ArmImmediate,     'X',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ StartLogging,     'Y',   0,   0.0, 0.0, false, R::None,       0, false },
        CommandSpec{ PresetWrite,      'Q',   1,   0.2, 0.5, false, R::None,       0, false },
        CommandSpec{ UserTableWrite,   'K',  36,   0.2, 1.0, false, R::None,       0, false },
        CommandSpec{ SettingsWrite,    '_',   3,   0.2, 0.2, false, R::None,       0, false },
        CommandSpec{ ClockWrite,       'L',   6,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ ClockRead,        'D',   0,   0.2, 0.0, true,  R::Exactly,    6, false },
        CommandSpec{ KeyUp,            'Z',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ KeyDown,          '[',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ KeyLeft,          '\\',  0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ KeyRight,         'N',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ KeyMenu,          '^',   0,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ ServiceLowRange,  'a',   1,   0.2, 0.0, false, R::None,       0, false },
        CommandSpec{ ServiceHighRange, 'b',   1,   0.2, 0.0, false, R::None,       0, false },
    };
// clang-format on

} // namespace

// A linear scan in row order that returns a reference into the static constexpr table, so the
// reference stays valid for the whole program. ScheduleWrite and ScheduleClear both send 'J', and
// looking up by command is the only way to get the second row's 0.2 s wait after the block.
const CommandSpec& commandSpec(Command command)
{
    for (const auto& row : kCommands) {
        if (row.command == command)
            return row;
    }
    // A command without a row would get the Status row ('F', AtLeast 19 bytes, framed) rather than
    // an error.
    return kCommands.front(); // unreachable: every enumerator has a row
}

// Scans the same rows in order and returns a copy of the first row whose letter matches. For
// example, 'J' gives the ScheduleWrite row (96-byte block, no second delay) and never
// ScheduleClear. A letter that no row uses, such as 'M', gives nullopt. Row order matters only
// where two rows share a letter.
std::optional<CommandSpec> commandSpecForLetter(char letter)
{
    for (const auto& row : kCommands) {
        if (row.letter == letter)
            return row;
    }
    return std::nullopt;
}

} // namespace audrel::link

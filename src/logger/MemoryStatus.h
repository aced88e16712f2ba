// SPDX-License-Identifier: GPL-3.0-or-later
// The logger's memory status: the meter's 6-byte reply to "A".
//
//   STX, capacity units c, write pointer high, middle, low, ETX
//
// The capacity is counted in units of 65535 bytes (not 65536: the meter
// reserves one byte per bank). The write pointer is the address one past the
// last logged byte; logged data starts at kLogStartAddress.
#pragma once

#include "LoggerLayout.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace audrel::logger {

struct MemoryStatus
{
    int capacityUnits = 0; // c, 0..255
    std::uint32_t writePointer = 0; // where the logger writes next, 24 bits

    // The logger's capacity in bytes: c x 65535.
    [[nodiscard]] double capacity() const { return capacityUnits * 65535.0; }
    // The size shown to the user: c x 64 followed by " K" ("128 K" for c = 2).
    [[nodiscard]] QString sizeText() const;
    // Free memory in K with one decimal ("123.5 K"), or "0 K" once 18 bytes or
    // fewer are left (the meter needs that much for a data set's trailer).
    [[nodiscard]] QString remainingText() const;
    // Nothing logged: the pointer still stands at the start of the log.
    [[nodiscard]] bool isEmpty() const { return writePointer == kLogStartAddress; }
    // A pointer below the start of the log or beyond the end of the memory
    // cannot come from a sound meter; the program treats such a reply as
    // unusable instead of asking for a negative number of bytes, or for more
    // than the memory holds (a pointer of 16,000,000 on a 128 K memory would
    // wait over two hours for bytes the meter does not have).
    [[nodiscard]] bool isPointerValid() const
    {
        return writePointer >= kLogStartAddress && double(writePointer) <= capacity();
    }
    // Bytes the dump command will send: pointer - 3584; 0 when empty or below
    // the start of the log.
    [[nodiscard]] qsizetype expectedDumpLength() const;

    bool operator==(const MemoryStatus&) const = default;
};

// Decodes the reply to "A": exactly 6 bytes, STX first and ETX last; anything
// else is std::nullopt (the caller then searches for the meter again).
[[nodiscard]] std::optional<MemoryStatus> decodeMemoryStatus(QByteArrayView reply);

// "Não há dados armazenados na memória!"
[[nodiscard]] QString emptyMemoryMessage();
// Shown when the meter reports a write pointer below the start of the log or
// beyond the capacity of its memory.
[[nodiscard]] QString invalidPointerMessage();

} // namespace audrel::logger

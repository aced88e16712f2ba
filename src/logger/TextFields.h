// SPDX-License-Identifier: GPL-3.0-or-later
// Small number-to-text helpers for the logger's fixed-width fields.
#pragma once

#include <QString>

#include <cstdint>

namespace audrel::logger {

// At least two digits, like the pattern "00": 5 -> "05", 123 -> "123",
// -1 -> "-01".
[[nodiscard]] QString twoDigits(long long value);

// A BCD byte written as its two hex digits: 0x59 -> "59", 0x05 -> "05". A
// corrupt nibble shows as its hex letter ("5A") rather than being hidden.
[[nodiscard]] QString bcdText(std::uint8_t byte);

// The value of a BCD byte, or -1 when a nibble is not a decimal digit.
[[nodiscard]] constexpr int bcdValue(std::uint8_t byte)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9)
        return -1;
    return high * 10 + low;
}

} // namespace audrel::logger

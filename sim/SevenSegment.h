// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's display: twelve seven-segment cells, LCD1..LCD12 from left to
// right, one byte each in the status frame (bytes 4 to 15).
//
// Segment bit order, the one convention of the whole program (the keypad
// window draws the cells with it, the simulator renders them with it):
//
//        a            bit 0 = a  top
//      -----          bit 1 = b  top right
//   f |     | b       bit 2 = c  bottom right
//     |  g  |         bit 3 = d  bottom
//      -----          bit 4 = e  bottom left
//   e |     | c       bit 5 = f  top left
//     |  d  |         bit 6 = g  middle
//      -----  .dp     bit 7 = dp decimal point after the digit
//
// So "85.3" right-aligned in the last four cells is 0x00 0x7F 0xED 0x4F.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace audrel::sim {

inline constexpr int kLcdCells = 12;
using LcdCells = std::array<std::uint8_t, kLcdCells>;

namespace segment {
inline constexpr std::uint8_t kA = 0x01;
inline constexpr std::uint8_t kB = 0x02;
inline constexpr std::uint8_t kC = 0x04;
inline constexpr std::uint8_t kD = 0x08;
inline constexpr std::uint8_t kE = 0x10;
inline constexpr std::uint8_t kF = 0x20;
inline constexpr std::uint8_t kG = 0x40;
inline constexpr std::uint8_t kPoint = 0x80;
} // namespace segment

// The segments of one character: digits, the letters a seven-segment cell can
// show (A b C c d E F G H h I J L n o P q r S t U u y, either case where the
// shape is the same), blank, "-" and "_". Any other character is blank.
[[nodiscard]] std::uint8_t glyph(char c);

// Writes text into cells starting at `first` (0-based); a "." sets the point
// of the cell before it and takes no cell. Text past the last cell is dropped.
void putText(std::span<std::uint8_t> cells, int first, std::string_view text);
// The same, right-aligned so that the last character lands in cell `last`.
void putTextRight(std::span<std::uint8_t> cells, int last, std::string_view text);

// Reads cells back into text (one character per cell, "." after a cell with
// its point set, "?" for a pattern that is no glyph). For tests and logs.
[[nodiscard]] QString cellsText(std::span<const std::uint8_t> cells);

} // namespace audrel::sim

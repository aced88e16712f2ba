// SPDX-License-Identifier: GPL-3.0-or-later
// Byte layout of the meter's logger memory, as the dump command returns it.
//
// The memory is a plain concatenation of data sets: a 16-byte header, level
// records with pause blocks among them, and a trailer holding the meter's own
// summary of the measurement and the last calibration. Positions in the
// comments of this folder count from 1 within a data set, as the meter's
// firmware documentation does; the code uses 0-based indexes.
#pragma once

#include <array>
#include <cstdint>

namespace audrel::logger {

// Logged data starts at this memory address; a write pointer equal to it means
// the logger holds nothing.
inline constexpr std::uint32_t kLogStartAddress = 3584; // 0xE00

// The write pointer has 24 bits, so no dump is longer than the meter's whole
// address space (a 128 K memory sends at most 127,486 bytes); a larger file is
// not a dump and is not read.
inline constexpr std::int64_t kMaxDumpFileBytes = std::int64_t(1) << 24;

inline constexpr std::array<std::uint8_t, 4> kHeaderMarker {0x00, 0x55, 0xAA, 0x00};
inline constexpr std::array<std::uint8_t, 4> kPauseMarker {0xAA, 0xBB, 0xCC, 0xDD};

inline constexpr int kHeaderSize = 16;
inline constexpr int kPauseBlockSize = 10;
inline constexpr int kStatisticsBlockSize = 50;
inline constexpr int kCalibrationSize = 8;

// Intervals below one minute log one 2-byte level per sample; longer ones log
// a 50-byte statistics block per interval.
inline constexpr int kLevelRecordSize = 2;
inline constexpr int kBlockRecordSize = kStatisticsBlockSize;
[[nodiscard]] constexpr int recordSizeForInterval(int seconds)
{
    return seconds < 60 ? kLevelRecordSize : kBlockRecordSize;
}

// The program keeps at most this many data sets and pauses per data set; an
// image that holds more ends the scan with a message.
inline constexpr int kMaxDataSets = 16383;
inline constexpr int kMaxPauses = 255;

// Two firmware generations write different trailers. The newer, compact one
// marks itself with 127 in the byte 13 places before the end of the memory
// (an unused byte of its summary block); in the older layout that byte is the
// high byte of the SEL, which never reaches 127.
inline constexpr std::uint8_t kCompactTestByte = 127;
inline constexpr int kTestByteFromEnd = 13;

struct TrailerLayout
{
    bool compact = false;
    int trailerExtra = 45; // bytes the older trailer carries beyond the compact one
    int blockShift = 5; // where the trailer's summary block sits, relative to the end

    // Trailer length for a record size (2 or 50).
    [[nodiscard]] constexpr int trailerLength(int recordSize) const
    {
        return (recordSize == kLevelRecordSize ? 53 : 5) + trailerExtra;
    }
    bool operator==(const TrailerLayout&) const = default;
};

[[nodiscard]] constexpr TrailerLayout trailerLayoutFromTestByte(std::uint8_t testByte)
{
    if (testByte == kCompactTestByte)
        return TrailerLayout {true, 0, 0};
    return TrailerLayout {false, 45, 5};
}

} // namespace audrel::logger

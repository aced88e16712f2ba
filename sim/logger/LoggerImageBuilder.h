// SPDX-License-Identifier: GPL-3.0-or-later
// Builds logger memory images byte by byte, as the meter writes them: what the
// dump command ("I") returns and what the memory status command ("A") answers.
//
// Used by the meter simulator and by tests and benchmarks. It shares no code
// with the program's decoder, so a decoder fault is not mirrored here.
//
// Quick use:
//
//   audrel::sim::logger::DataSet set;          // 2013/10/14 09:05:00, 10 s
//   set.levels = { 853, 861, 870 };            // tenths of a dB, one per record
//   set.summary.seconds = 30;                  // the meter's own summary
//   const QByteArray dump = audrel::sim::logger::buildImage({ set }, Trailer::Full);
//   const QByteArray reply = audrel::sim::logger::statusReplyForDump(dump.size(), 2);
//
// Layout of one data set (positions from 1, L = its length):
//   1-16   header: 00 55 AA 00, second (BCD), minute, hour, day, month,
//          year - 2000, interval code, standard code, settings byte,
//          threshold dB, 0, criterion code
//   17...  records: a 2-byte level (low byte first) per sample for intervals
//          below 60 s, a 50-byte statistics block per interval otherwise; a
//          10-byte pause block (AA BB CC DD, start and end in seconds after
//          the start, 24-bit, low byte first) may stand before any record
//   trailer: Full layout: 48 zero bytes (2-byte records only) and the 50-byte
//          summary block, whose bytes 3-5 hold T in seconds (24-bit) and
//          43-50 the calibration record. Compact layout: 2-byte records end
//          with the summary block's bytes 3-47 (byte 42 = 127, the layout
//          mark) followed by the 8-byte calibration record; 50-byte records
//          end with the last 5 bytes of the calibration record, whose first 3
//          bytes are the last record's bytes 48-50 (each record's byte 42 is
//          127). The compact layout has no separate place for T: a reader of
//          the last 3 bytes gets the calibration year and level.
//   calibration record (8 bytes): second, minute, hour (BCD), day, month,
//          year - 2000, level (low byte first)
#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audrel::sim::logger {

// The values of one 50-byte statistics block.
struct Statistics
{
    std::uint16_t level = 0; // bytes 1-2, tenths of a dB
    std::uint32_t seconds = 0; // bytes 3-5: T (BCD h/m/s in a record, 24-bit in the trailer)
    std::uint64_t doseDigits = 0; // bytes 6-13: 16 BCD digits, percent x 10^6 (100 % = 100000000)
    std::uint16_t leq = 0; // bytes 14-15
    std::uint64_t exposureDigits = 0; // bytes 19-23: 10 BCD digits, Pa2h x 10^4
    std::array<std::uint16_t, 5> percentiles {}; // bytes 24-33: L10, L50, L90, L95, L99
    std::uint16_t lepd = 0; // bytes 34-35
    std::uint16_t sel = 0; // bytes 36-37 (its high byte must stay below 127 in the Full layout)
    std::uint16_t maximum = 0; // bytes 38-39
    std::uint16_t peak = 0; // bytes 40-41, flag bits 15 and 14 included as given
};

struct Calibration
{
    int year = 13; // years after 2000
    int month = 10;
    int day = 14;
    int hour = 8;
    int minute = 55;
    int second = 0;
    std::uint16_t level = 940; // tenths of a dB
};

// A pause block, written before record `beforeRecord` (0-based; the record
// count puts it after the last record). start and end are seconds after the
// data set's start; the meter logs no sample whose time falls in [start, end),
// so a pause before record i starts after record i - 1's time. In the Compact
// layout a pause block after the last record would stand where the layout mark
// is looked for: the meter never writes one there.
struct Pause
{
    std::size_t beforeRecord = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

struct DataSet
{
    int year = 13; // years after 2000
    int month = 10;
    int day = 14;
    int hour = 9;
    int minute = 5;
    int second = 0; // written as BCD
    std::uint8_t intervalCode
        = 4; // 1..15: 1, 2, 5, 10, 15, 20, 30 s, 1, 2, 5, 10, 15, 20, 30, 60 min
    std::uint8_t standardCode = 0; // exposure standard
    std::uint8_t settingsByte = 0; // response, weighting, range, exchange rate bits
    std::uint8_t threshold = 80; // dB
    std::uint8_t criterionCode = 2; // 0..3: 80, 84, 85, 90 dB

    std::vector<std::uint16_t> levels; // one per record, tenths of a dB
    // Statistics records (intervals of a minute and more): record i is
    // blocks[i] with its level replaced by levels[i]; records beyond blocks
    // carry the level and T = (i + 1) x interval only.
    std::vector<Statistics> blocks;
    std::vector<Pause> pauses; // in order of beforeRecord
    Statistics summary; // the trailer's block (its level is not used)
    Calibration calibration;
};

enum class Trailer {
    Compact, // newer firmware
    Full, // older firmware
};

// Interval in seconds of a code 1..15; 0 for any other code.
[[nodiscard]] int intervalSeconds(int code);
// True when the data set is logged in 50-byte statistics records.
[[nodiscard]] bool usesStatisticsRecords(const DataSet& set);

// The bytes of one data set, header to trailer.
[[nodiscard]] QByteArray buildDataSet(const DataSet& set, Trailer trailer);
// The dump of a memory holding these data sets in order (no sentinel).
[[nodiscard]] QByteArray buildImage(const std::vector<DataSet>& sets, Trailer trailer);

// Logged data starts at this address.
inline constexpr std::uint32_t kLogStartAddress = 3584;
// The 6-byte memory status reply: STX, capacity units, write pointer (24-bit,
// high byte first), ETX.
[[nodiscard]] QByteArray statusReply(int capacityUnits, std::uint32_t writePointer);
// The status reply of a memory holding a dump of this length.
[[nodiscard]] QByteArray statusReplyForDump(qsizetype dumpLength, int capacityUnits);
// Largest dump a memory of c capacity units can hold (c x 65535 - 3584).
[[nodiscard]] qsizetype dumpCapacity(int capacityUnits);

// A plausible meter summary for a run of levels: T = records x interval,
// energy-average Leq, maximum, the L(n) of the levels, a 3 dB / 85 dB dose and
// SEL. Good enough for demonstrations, not a reference computation.
[[nodiscard]] Statistics summaryOf(const std::vector<std::uint16_t>& levels, int intervalSeconds);

} // namespace audrel::sim::logger

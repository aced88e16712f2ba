// SPDX-License-Identifier: GPL-3.0-or-later
// Logger memory images typed in byte by byte from the meter's layout, with
// the rows the program must show for them. They do not come from the image
// generator, so a fault shared by generator and decoder cannot hide here.
#pragma once

#include <QByteArray>

namespace audrel::logger::test {

// The criterion a first data set with an unknown criterion code takes in the
// program once a status frame has been decoded (the frame decodes as
// criterion code 0, see link::statusFrameCriterion()).
inline constexpr int kCriterionAfterStatusFrame = 80;

// Hex text to bytes; blanks and line breaks are ignored.
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Full trailer layout, 10-second interval, three 2-byte records, dose exactly
// 100 %, peak with both flag bits set, Slow / A / 140 dB / 3 dB, criterion 85.
inline QByteArray fullLevelSet()
{
    return hexBytes(
        // header: marker, 09:05:00 on 2013/10/14, code 4 (10 s), OSHA-80,
        // settings 0x00, threshold 80, -, criterion code 2 (85 dB)
        "00 55 AA 00  00 05 09 0E 0A 0D  04 00 00 50 00 02"
        // records: 85.3, 66.9, 123.4 dB
        "55 03  9D 02  D2 04"
        // trailer: 48 bytes the PC does not read ...
        "00000000000000000000000000000000 00000000000000000000000000000000"
        "00000000000000000000000000000000"
        // ... and the summary block: level, T = 30 s, dose 0000000100000000,
        "00 00  1E 00 00  00 00 00 00 01 00 00 00"
        // Leq 85.2, -, SE 0.1234, L10 90.0 L50 85.0 L90 70.0 L95 66.5 L99 66.4,
        "54 03  00 00 00  34 12 00 00 00  84 03 52 03 BC 02 99 02 98 02"
        // LEPd 71.2, SEL 100.0, max 123.4, peak 0xC5DC (flags + 150.0), -,
        "C8 02  E8 03  D2 04  DC C5  00"
        // calibration 08:55:30 on 2013/10/14 at 94.0 dB
        "30 55 08 0E 0A 0D AC 03");
}

// Full trailer layout, 1-minute interval, two 50-byte records, dose 12345.678901 %,
// Imp / 140 dB / 3 dB, criterion code 3 (90 dB).
inline QByteArray fullBlockSet()
{
    return hexBytes(
        // header: 10:00:00 on 2013/10/14, code 8 (1 min), ACGIH, settings 0x02
        "00 55 AA 00  00 00 0A 0E 0A 0D  08 05 02 50 00 03"
        // record 1: 80.0 dB, T 00:01:00 (BCD s, m, h), nothing else
        "20 03  00 01 00"
        "00000000000000000000000000000000 00000000000000000000000000000000 "
        "00000000000000000000000000"
        // record 2: 81.0 dB, T 00:02:00
        "2A 03  00 02 00"
        "00000000000000000000000000000000 00000000000000000000000000000000 "
        "00000000000000000000000000"
        // trailer block: level, T = 120 s, dose 0000012345678901,
        "00 00  78 00 00  01 89 67 45 23 01 00 00"
        // Leq 0.5, -, SE 123456.7890, all L(n) 0,
        "05 00  00 00 00  90 78 56 34 12  00000000000000000000"
        // LEPd 0, SEL 0, max 0, peak 0.5, -, calibration 10:00:00 2013/10/14 94.0
        "00 00  00 00  00 00  05 00  00  00 00 10 0E 0A 0D AC 03");
}

// Compact trailer layout, 10-second interval starting 23:59:50 on 2013/12/31,
// a pause from 25 s to 65 s between the second and third record, Fast / A /
// 130 dB / 4 dB, threshold 95 clamped to the criterion 80 (code 0).
inline QByteArray compactPausedSet()
{
    return hexBytes(
        // header: second 0x50 (BCD), minute 59, hour 23, day 31, month 12,
        // year 13, code 4, OSHA-90, settings 0x61, threshold 95, -, code 0
        "00 55 AA 00  50 3B 17 1F 0C 0D  04 01 61 5F 00 00"
        // records 70.0, 71.0, the pause block, records 72.0, 73.0
        "BC 02  C6 02  AA BB CC DD 19 00 00 41 00 00  D0 02  DA 02"
        // trailer: summary block bytes 3..47: T (unused), dose 0000000000500000,
        "00 00 00  00 00 50 00 00 00 00 00"
        // Leq 71.5, -, SE 0, L10 73.0 L50 71.5 L90..L99 70.0,
        "CB 02  00 00 00  00 00 00 00 00  DA 02 CB 02 BC 02 BC 02 BC 02"
        // LEPd 50.0, SEL 100.5, max 73.0, peak 160.0, layout mark 127, 43..47
        "F4 01  ED 03  DA 02  40 06  7F  00 00 00 00 00"
        // calibration 07:30:00 on 2013/12/31 at 114.0 dB
        "00 30 07 1F 0C 0D 74 04");
}

} // namespace audrel::logger::test

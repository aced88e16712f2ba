// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's summary of a logged measurement and the texts of its 15 columns.
//
// The meter logs its figures in a 50-byte statistics block (one per record in
// the minute-and-longer formats, one in the trailer). Dose, projected dose and
// the time-weighted averages are derived on the PC from the block's BCD dose
// digits with the meter's own integer logarithm, so the PC shows exactly what
// the meter would.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace audrel::logger {

// Sixteen decimal digits d1..d16 of a BCD field, most significant first.
// As a percentage the dose has 10 integer digits and 6 decimals.
using DoseDigits = std::array<std::uint8_t, 16>;

// The fields of a 50-byte statistics block (j = byte number from 1).
struct StatisticsBlock
{
    unsigned level = 0; // j1-2, tenths of a dB
    std::uint8_t timeBytes[3] {}; // j3-5: BCD h/m/s in a record, 24-bit seconds in the trailer
    DoseDigits dose {}; // j6-13
    unsigned leq = 0; // j14-15
    std::array<std::uint8_t, 10> exposureDigits {}; // j19-23: 6 integer digits, 4 decimals
    std::array<unsigned, 5> percentiles {}; // j24-33: L10, L50, L90, L95, L99
    unsigned lepd = 0; // j34-35
    unsigned sel = 0; // j36-37
    unsigned maximum = 0; // j38-39
    unsigned peak = 0; // j40-41 with the two flag bits (15, 14) cleared
};

// Reads a block from 50 bytes; bytes missing at the end read as 0.
[[nodiscard]] StatisticsBlock readStatisticsBlock(QByteArrayView bytes);
// Eight BCD bytes, least significant byte first, as 16 digits.
[[nodiscard]] DoseDigits digitsFromBcd(QByteArrayView bytes);

// The number formed by digits first..last (1-based, inclusive).
[[nodiscard]] std::uint64_t digitsNumber(const DoseDigits& digits, int first, int last);

// "OL" from 1,000,000 % on; the integer percentage from 10,000 %; else two
// decimals when d9..d12 hold a digit, four otherwise (0.5 % -> "0.50",
// 100 % -> "100.0000").
[[nodiscard]] QString doseText(const DoseDigits& digits);
// log10 of the dose as a fraction, through the meter's FixedLog100.
[[nodiscard]] double log10Dose(const DoseDigits& digits);
// Projected 8-hour dose for a dose percentage and a measuring time:
// "1234E2" from 100000 on, else one decimal ("50.0"). A measuring time of 0
// projects nothing and shows "----".
[[nodiscard]] QString projectedDoseText(double dosePercent, std::uint32_t seconds);
// Exchange-rate factor q (9.96 for 3 dB ... 19.93 for 6 dB); 0 for others.
[[nodiscard]] double exchangeFactor(int exchangeRate);
// Sound exposure: integer part, ".", four decimals, cut to 7 characters.
[[nodiscard]] QString soundExposureText(const std::array<std::uint8_t, 10>& digits);
// L(n): as the meter shows levels, but "----" below the data set's range.
[[nodiscard]] QString percentileText(unsigned raw, int rangeTop);

// The 15 column headers, "Dose" .. "PDose".
[[nodiscard]] const QStringList& summaryHeaders();

struct Summary
{
    QStringList cells; // 15 texts in the order of summaryHeaders()
    QString peakText; // the "Peak" cell, also shown in the peak panel
    QString maximumText; // the maximum level
};

// The summary row of a data set: block, measuring time T in seconds, the data
// set's criterion level, exchange rate and range top.
[[nodiscard]] Summary summarise(const StatisticsBlock& block, std::uint32_t measuredTime,
    int criterionLevel, int exchangeRate, int rangeTop);

} // namespace audrel::logger

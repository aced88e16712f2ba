// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoggedSummary.h"

#include "exposure/FixedLog100.h"
#include "files/StatisticsRow.h"
#include "link/MeterCodes.h"

#include <cmath>

namespace audrel::logger {

namespace {

// A digit as text; a corrupt BCD nibble (10..15) shows as its hex letter.
QChar digitChar(std::uint8_t digit)
{
    return QLatin1Char("0123456789ABCDEF"[digit & 0x0F]);
}

bool anyDigit(const DoseDigits& digits, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        if (digits[std::size_t(i - 1)] != 0)
            return true;
    }
    return false;
}

QString digitText(const DoseDigits& digits, int first, int last)
{
    QString text;
    for (int i = first; i <= last; ++i)
        text += digitChar(digits[std::size_t(i - 1)]);
    return text;
}

unsigned level16(QByteArrayView bytes, qsizetype j) // block byte j, from 1, low byte first
{
    const auto at = [&](qsizetype k) {
        return k >= 1 && k <= bytes.size() ? unsigned(std::uint8_t(bytes.at(k - 1))) : 0u;
    };
    return at(j) | (at(j + 1) << 8);
}

// "0.0" then at most one decimal, the way the meter's PC software wrote
// its averages.
QString oneDecimal(double value)
{
    return link::formatDecimals(QString::number(value, 'f', 1), 1);
}

constexpr double kEightHours = 28800.0;
// log10(28800) as the meter rounds it.
constexpr double kLogEightHours = 4.46;

} // namespace

DoseDigits digitsFromBcd(QByteArrayView bytes)
{
    DoseDigits digits {};
    // Least significant byte first: the last byte holds d1 d2.
    const qsizetype count = std::min<qsizetype>(bytes.size(), 8);
    for (qsizetype b = 0; b < count; ++b) {
        const auto byte = std::uint8_t(bytes.at(b));
        const std::size_t high = std::size_t(14 - 2 * b); // index of the byte's high digit
        digits[high] = byte >> 4;
        digits[high + 1] = byte & 0x0F;
    }
    return digits;
}

StatisticsBlock readStatisticsBlock(QByteArrayView bytes)
{
    const auto at = [&](qsizetype j) {
        return j >= 1 && j <= bytes.size() ? std::uint8_t(bytes.at(j - 1)) : std::uint8_t(0);
    };
    StatisticsBlock block;
    block.level = level16(bytes, 1);
    for (int k = 0; k < 3; ++k)
        block.timeBytes[k] = at(3 + k);
    QByteArray dose(8, '\0');
    for (int k = 0; k < 8; ++k)
        dose[k] = char(at(6 + k));
    block.dose = digitsFromBcd(dose);
    block.leq = level16(bytes, 14);
    // Five BCD bytes, j23 most significant.
    for (int k = 0; k < 5; ++k) {
        const std::uint8_t byte = at(23 - k);
        block.exposureDigits[std::size_t(2 * k)] = byte >> 4;
        block.exposureDigits[std::size_t(2 * k + 1)] = byte & 0x0F;
    }
    for (int k = 0; k < 5; ++k)
        block.percentiles[std::size_t(k)] = level16(bytes, 24 + 2 * k);
    block.lepd = level16(bytes, 34);
    block.sel = level16(bytes, 36);
    block.maximum = level16(bytes, 38);
    // Bits 15 and 14 of the peak are the meter's flags, not part of the level.
    block.peak = level16(bytes, 40) & 0x3FFF;
    return block;
}

std::uint64_t digitsNumber(const DoseDigits& digits, int first, int last)
{
    std::uint64_t number = 0;
    for (int i = first; i <= last; ++i)
        number = number * 10 + digits[std::size_t(i - 1)];
    return number;
}

QString doseText(const DoseDigits& digits)
{
    if (anyDigit(digits, 1, 4))
        return QStringLiteral("OL");
    const QString integer = QString::number(digitsNumber(digits, 1, 10));
    if (digitsNumber(digits, 5, 8) >= 100)
        return integer;
    if (anyDigit(digits, 9, 12))
        return integer + QLatin1Char('.') + digitText(digits, 11, 12);
    return integer + QLatin1Char('.') + digitText(digits, 11, 14);
}

double log10Dose(const DoseDigits& digits)
{
    // The meter takes the logarithm of the eight most significant digits that
    // are not all zero, and shifts it by the decades skipped.
    if (anyDigit(digits, 1, 4))
        return exposure::FixedLog100(double(digitsNumber(digits, 1, 8))) / 100.0;
    if (anyDigit(digits, 5, 8))
        return exposure::FixedLog100(double(digitsNumber(digits, 5, 12))) / 100.0 - 4;
    return exposure::FixedLog100(double(digitsNumber(digits, 9, 16))) / 100.0 - 8;
}

QString projectedDoseText(double dosePercent, std::uint32_t seconds)
{
    // No measuring time, nothing to project from (the division has no value).
    if (seconds == 0)
        return QString::fromLatin1(link::kUnderRangeText);
    const double tenths = std::trunc(10 * dosePercent * kEightHours / seconds);
    // Whole tenths keep the text exact: "123456.7", or "50" for a whole number.
    const auto whole = static_cast<long long>(tenths);
    QString text = QString::number(whole / 10);
    if (whole % 10 != 0)
        text += QLatin1Char('.') + QString::number(whole % 10);
    if (tenths / 10 >= 100000) {
        const auto integerDigits = QString::number(whole / 10).size();
        return text.left(4) + QLatin1Char('E') + QString::number(integerDigits - 4);
    }
    return link::formatDecimals(text, 1);
}

double exchangeFactor(int exchangeRate)
{
    switch (exchangeRate) {
    case 3:
        return 9.96;
    case 4:
        return 13.28;
    case 5:
        return 16.6;
    case 6:
        return 19.93;
    default:
        return 0.0;
    }
}

QString soundExposureText(const std::array<std::uint8_t, 10>& digits)
{
    std::uint64_t integer = 0;
    for (int i = 0; i < 6; ++i)
        integer = integer * 10 + digits[std::size_t(i)];
    QString text = QString::number(integer) + QLatin1Char('.');
    for (int i = 6; i < 10; ++i)
        text += digitChar(digits[std::size_t(i)]);
    return text.left(7);
}

QString percentileText(unsigned raw, int rangeTop)
{
    if (raw < (rangeTop - 73.5) * 10)
        return QString::fromLatin1(link::kUnderRangeText);
    return link::pointBeforeLastDigit(raw);
}

const QStringList& summaryHeaders()
{
    return files::statisticsColumnNames();
}

Summary summarise(const StatisticsBlock& block, std::uint32_t measuredTime, int criterionLevel,
    int exchangeRate, int rangeTop)
{
    Summary summary;
    const QString dose = doseText(block.dose);
    const double doseValue = link::leadingNumber(dose); // "OL" reads as 0
    summary.peakText = link::peakText(block.peak, rangeTop);
    summary.maximumText = link::pointBeforeLastDigit(block.maximum);

    // Time-weighted averages; without a dose they have no value. An overloaded
    // dose ("OL") has none either: its digits are past the meter's range.
    QString twa, ptwa, lavg;
    if (doseValue == 0) {
        twa = ptwa = lavg = QString::fromLatin1(link::kUnderRangeText);
    } else {
        const double q = exchangeFactor(exchangeRate);
        const double logDose = log10Dose(block.dose);
        const double logTime = exposure::FixedLog100(double(measuredTime)) / 100.0;
        const double g = logTime - kLogEightHours;
        const double twaValue = criterionLevel + std::trunc(10 * q * logDose) / 10;
        const double ptwaValue = twaValue + std::trunc(10 * q * g) / 10;
        const double lavgValue
            = criterionLevel + std::trunc(10 * q * (logDose + kLogEightHours - logTime)) / 10;
        twa = oneDecimal(twaValue);
        ptwa = oneDecimal(ptwaValue);
        lavg = oneDecimal(lavgValue);
    }

    summary.cells.reserve(15);
    summary.cells << dose << link::pointBeforeLastDigit(block.leq)
                  << soundExposureText(block.exposureDigits);
    for (const unsigned raw : block.percentiles)
        summary.cells << percentileText(raw, rangeTop);
    summary.cells << link::pointBeforeLastDigit(block.lepd) << link::pointBeforeLastDigit(block.sel)
                  << summary.peakText << twa << ptwa << lavg
                  << projectedDoseText(doseValue, measuredTime);
    return summary;
}

} // namespace audrel::logger

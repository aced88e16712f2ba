// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's code tables and the texts the program shows for them.
//
// Every routine is pure. Where the meter sends a code the program does not
// know, the routine answers std::nullopt and the caller keeps the value it
// showed before (the meter's own firmware tolerates stale codes the same way).
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace audrel::link {

// Logging interval of the data logger, codes 1..15 (" 1 Seg" .. "60 Min").
[[nodiscard]] std::optional<int> intervalCodeFromText(const QString& text);
[[nodiscard]] std::optional<QString> intervalTextFromCode(int code);
// Interval length in seconds for a code 1..15.
[[nodiscard]] std::optional<int> intervalSecondsFromCode(int code);
// The fifteen interval texts in code order (code 1 first).
[[nodiscard]] const QStringList& intervalTexts();

// Single recording period ("limit"), codes 0..11 ("Inativo" .. "24 Hora").
[[nodiscard]] std::optional<int> limitCodeFromText(const QString& text);
[[nodiscard]] std::optional<QString> limitTextFromCode(int code);
[[nodiscard]] const QStringList& limitTexts();

// Schedule cells: "Dia" stands for every day (day cells store 0) or every
// hour / minute (hour and minute cells store 255).
[[nodiscard]] int diaZeroFromText(const QString& text);
[[nodiscard]] int dia255FromText(const QString& text);
[[nodiscard]] QString diaZeroToText(const QString& value);
[[nodiscard]] QString dia255ToText(const QString& value);

// The settings byte of the status frame, the logger header and the user
// presets.
struct MeterSettings
{
    QString response; // "Slow", "Fast", "Imp"
    QString weighting; // "A", "C"
    QString levelMode; // "Lavg", "min"
    QString peakWeighting; // "Llpk", "Lcpk"
    int rangeTop = 140; // 140 or 130
    int exchangeRate = 3; // 3..6 dB

    bool operator==(const MeterSettings&) const = default;
};
[[nodiscard]] MeterSettings decodeSettingsByte(std::uint8_t byte);

// Criterion level for the criterion codes 0..3 (80, 84, 85, 90 dB).
[[nodiscard]] std::optional<int> criterionFromCode(int code);
[[nodiscard]] std::optional<int> criterionCodeFromLevel(int level);
// Threshold as the meter applies it: never above the criterion, never below 70.
[[nodiscard]] int clampThreshold(int threshold, int criterion);

// Encodes settings back into a byte (the inverse of decodeSettingsByte for
// the texts the windows offer; unknown texts count as their zero value).
[[nodiscard]] std::uint8_t encodeSettingsByte(const MeterSettings& settings);

// A level in tenths of a dB as the meter sends it (low byte first).
struct LevelReading
{
    double value = 0.0; // dB
    QString text; // one decimal, or "----" below the measuring range
};
[[nodiscard]] LevelReading formatLevel(std::uint8_t low, std::uint8_t high, int rangeTop);
[[nodiscard]] LevelReading formatLevelRaw(unsigned raw, int rangeTop);
// The text of a raw tenths value: 1234 -> "123.4", 5 -> "0.5".
[[nodiscard]] QString tenthsText(unsigned raw);
// The meter's own decimal text: the digits with "." before the last one, so
// 940 -> "94.0" and 5 -> ".5" (calibration levels and logged summaries).
[[nodiscard]] QString pointBeforeLastDigit(unsigned raw);
// The bottom of the measuring range: below it a level shows "----".
[[nodiscard]] double underRangeLimit(int rangeTop);
inline constexpr auto kUnderRangeText = "----";

// Peak text of the status frame and of logged summaries: below 1.0 dB or at
// 160.0 dB and above the meter's peak detector is out of range.
[[nodiscard]] QString peakText(unsigned raw, int rangeTop);

// "12,345" with 2 -> "12.34"; "7" -> "7.0"; "3." -> "3.".
[[nodiscard]] QString formatDecimals(const QString& number, int decimals);

// Leading-number parse as the meter's texts need it: "85" -> 85, "72.5dB" ->
// 72.5, "" or "abc" -> 0, "----" -> 0.
[[nodiscard]] double leadingNumber(const QString& text);

// A number as the panels show it: no trailing zeros (85, 80.5).
[[nodiscard]] QString plainNumber(double value);

// Range caption: "70-140" for a top of 140.
[[nodiscard]] QString rangeText(int rangeTop);

} // namespace audrel::link

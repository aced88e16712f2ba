// SPDX-License-Identifier: GPL-3.0-or-later
// The measurement settings the setup window writes to the meter with "_", and
// the coupling of the criterion and threshold lists that every setup window
// applies when the user picks one of them.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace audrel::config {

// The texts of the measurement setup lists as they stand when OK is pressed.
struct MeasurementChoice
{
    QString response; // "Slow", "Fast", "Imp"
    QString weighting; // "A", "C"
    QString peak; // "Llpk", "Lcpk"
    QString range; // "70-140", "60-130"
    QString exchangeRate; // "3" .. "6"
};

// The settings byte: time weighting in bits 1-0 (an unknown text counts as
// Slow), "C" adds 4, "Lcpk" 16, "60-130" 32, exchange rate 4/5/6 adds
// 64/128/192. Bit 3 (level mode) stays 0: this window always writes "Lavg".
[[nodiscard]] std::uint8_t measurementSettingsByte(const MeasurementChoice& choice);

// The parameter block of "_": the settings byte and two zero bytes.
[[nodiscard]] QByteArray settingsBlock(std::uint8_t settings);

// The meter never applies a threshold above the criterion, so the lists are
// kept consistent as the user picks. Both rules run on user picks only.
//
// After a criterion pick: the threshold text to show instead, when the
// criterion is now below the threshold.
[[nodiscard]] std::optional<QString> thresholdAfterCriterionPick(
    const QString& criterion, const QString& threshold);
// After a threshold pick T: when the criterion is below T, the smallest
// criterion at or above T ("90" above 85, "85" above 84, "84" above 80); at
// 80 or below the criterion is left as it is.
[[nodiscard]] std::optional<QString> criterionAfterThresholdPick(
    const QString& criterion, const QString& threshold);

// A number typed into a list or cell as one byte: the leading number of the
// text, whole part, kept within 0..255 (a text that is no number gives 0).
[[nodiscard]] std::uint8_t byteFromText(const QString& text);

} // namespace audrel::config

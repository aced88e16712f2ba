// SPDX-License-Identifier: GPL-3.0-or-later
// The seven "title:value" lines of a data file (lines 6 to 12): time
// weighting, frequency weighting, threshold, criterion, exchange rate, peak,
// range.
#pragma once

#include <QString>

#include <array>

namespace audrel::files {

struct SettingsPair
{
    QString title;
    QString value;

    bool operator==(const SettingsPair&) const = default;
};

inline constexpr int kSettingsCount = 7;
using SettingsPairs = std::array<SettingsPair, kSettingsCount>;

// Positions of the pairs, in file order.
enum class Setting {
    TimeWeighting = 0,
    FrequencyWeighting = 1,
    Threshold = 2,
    Criterion = 3,
    ExchangeRate = 4,
    Peak = 5,
    Range = 6,
};

[[nodiscard]] inline const SettingsPair& settingAt(const SettingsPairs& pairs, Setting s)
{
    return pairs[std::size_t(s)];
}

// The main window's pairs as a recording or the real-time list writes them:
// the panel captions "Ponderação de tempo" .. "Escala" with "Peak Type" for
// the peak type fixed at the start.
[[nodiscard]] SettingsPairs mainWindowSettings(const QString& responseText,
    const QString& weightingText, const QString& thresholdText, const QString& criterionText,
    const QString& exchangeRateText, const QString& peakTypeText, const QString& rangeText);

// The titles of the data list window, whose peak title reads
// "Valor de pico".
[[nodiscard]] SettingsPairs dataListSettings(const QString& responseText,
    const QString& weightingText, const QString& thresholdText, const QString& criterionText,
    const QString& exchangeRateText, const QString& peakText, const QString& rangeText);

} // namespace audrel::files

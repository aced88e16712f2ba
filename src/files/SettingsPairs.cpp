// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsPairs.h"

namespace audrel::files {

namespace {

// Builds the seven pairs; the callers differ only in the peak's title, passed as peakTitle.
SettingsPairs pairs(const QString& peakTitle, const QString& response, const QString& weighting,
    const QString& threshold, const QString& criterion, const QString& exchangeRate,
    const QString& peak, const QString& range)
{
    // This order must match the Setting positions, because settingAt() reads a pair by index and
    // exposureSettingsOf() finds the threshold, criterion and exchange rate that way.
    return SettingsPairs {
        SettingsPair {QStringLiteral("Ponderação de tempo"), response},
        SettingsPair {QStringLiteral("Ponderação de frequência"), weighting},
        SettingsPair {QStringLiteral("Nível de Limiar"), threshold},
        SettingsPair {QStringLiteral("Nível de critério"), criterion},
        SettingsPair {QStringLiteral("Taxa de troca"), exchangeRate},
        SettingsPair {peakTitle, peak},
        SettingsPair {QStringLiteral("Escala"), range},
    };
}

} // namespace

SettingsPairs mainWindowSettings(const QString& responseText, const QString& weightingText,
    const QString& thresholdText, const QString& criterionText, const QString& exchangeRateText,
    const QString& peakTypeText, const QString& rangeText)
{
    // The peak title here is the fixed caption "Peak Type"; the other six titles are the shared
    // captions in pairs().
    return pairs(QStringLiteral("Peak Type"), responseText, weightingText, thresholdText,
        criterionText, exchangeRateText, peakTypeText, rangeText);
}

SettingsPairs dataListSettings(const QString& responseText, const QString& weightingText,
    const QString& thresholdText, const QString& criterionText, const QString& exchangeRateText,
    const QString& peakText, const QString& rangeText)
{
    return pairs(QStringLiteral("Valor de pico"), responseText, weightingText, thresholdText,
        criterionText, exchangeRateText, peakText, rangeText);
}

} // namespace audrel::files

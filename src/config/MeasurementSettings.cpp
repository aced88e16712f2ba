// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementSettings.h"

#include "link/MeterCodes.h"

#include <algorithm>

namespace audrel::config {

// Response, weighting and peak texts pass straight to the encoder. Only the exact text "60-130"
// gives range top 130; any other gives 140. The exchange rate keeps 4, 5 or 6: "5" gives 5, while
// "7" or a non-number gives 3.
std::uint8_t measurementSettingsByte(const MeasurementChoice& choice)
{
    link::MeterSettings settings;
    settings.response = choice.response;
    settings.weighting = choice.weighting;
    settings.levelMode = QStringLiteral("Lavg");
    settings.peakWeighting = choice.peak;
    settings.rangeTop = choice.range == QLatin1String("60-130") ? 130 : 140;
    const double rate = link::leadingNumber(choice.exchangeRate);
    settings.exchangeRate = (rate == 4.0 || rate == 5.0 || rate == 6.0) ? int(rate) : 3;
    return link::encodeSettingsByte(settings);
}

QByteArray settingsBlock(std::uint8_t settings)
{
    // Three zero bytes, of which the first is then replaced.
    QByteArray block(3, '\0');
    block[0] = char(settings);
    return block;
}

std::optional<QString> thresholdAfterCriterionPick(
    const QString& criterion, const QString& threshold)
{
    // Compares the leading numbers. Criterion 84 against threshold 85 gives "84", the criterion
    // itself; equal values give nullopt.
    if (link::leadingNumber(criterion) < link::leadingNumber(threshold))
        return criterion;
    return std::nullopt;
}

std::optional<QString> criterionAfterThresholdPick(
    const QString& criterion, const QString& threshold)
{
    const double t = link::leadingNumber(threshold);
    if (!(link::leadingNumber(criterion) < t))
        return std::nullopt;
    // With criterion "80": threshold 86 gives "90", 85 gives "90", 82 gives "84". A criterion
    // already at or above the threshold gives nullopt.
    if (t > 85)
        return QStringLiteral("90");
    if (t > 84)
        return QStringLiteral("85");
    if (t > 80)
        return QStringLiteral("84");
    return std::nullopt;
}

std::uint8_t byteFromText(const QString& text)
{
    const double value = link::leadingNumber(text);
    // The inner clamp keeps the double within int range before the conversion. 300.7 becomes 256
    // and then 255; -5 becomes -1 and then 0; 12.9 becomes 12.
    return std::uint8_t(std::clamp(int(std::clamp(value, -1.0, 256.0)), 0, 255));
}

} // namespace audrel::config

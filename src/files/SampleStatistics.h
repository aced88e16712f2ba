// SPDX-License-Identifier: GPL-3.0-or-later
// Exposure statistics computed again from the samples a file keeps.
//
// A file keeps level texts, not levels: a sample stored as "----" (under
// range) has lost its level. It is counted as an under-range second: in N,
// and in the histogram at 55.0 dB, but with no energy, exposure or dose. A
// level text that is not a number is treated the same way. The sample period
// is taken as one second, whatever the file's clock stamps say.
#pragma once

#include "SampleTable.h"
#include "SettingsPairs.h"
#include "exposure/ExposureAccumulator.h"

#include <QStringList>

#include <optional>

namespace audrel::files {

struct ExposureSettings
{
    double criterion = 85.0;
    double threshold = 80.0;
    double exchangeRate = 3.0;
};

// The criterion, threshold and exchange rate of a file's settings lines;
// nullopt when the exchange rate is not a positive number (no dose can be
// computed with it).
[[nodiscard]] std::optional<ExposureSettings> exposureSettingsOf(const SettingsPairs& settings);

[[nodiscard]] bool isLostLevel(QByteArrayView levelText);

[[nodiscard]] exposure::ExposureAccumulator accumulateSamples(
    const SampleTable& samples, const ExposureSettings& settings);

// The 15 statistics cells of the samples, with the percentile levels of a
// recording ("----" at or below 55.0 dB) and `peakText` in the "Peak" column.
[[nodiscard]] QStringList recomputedStatistics(
    const SampleTable& samples, const ExposureSettings& settings, const QString& peakText);

} // namespace audrel::files

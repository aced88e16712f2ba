// SPDX-License-Identifier: GPL-3.0-or-later
// Exposure statistics computed again from the samples a file keeps.
//
// A file keeps level texts, not levels: a sample stored as "----" (under
// range) has lost its level. It is counted as an under-range second: in N,
// and in the histogram at 55.0 dB, but with no energy, exposure or dose. A
// level text that is not a number is treated the same way. Each sample stands
// for `secondsPerSample`: one second in a recording or a list, the logging
// interval in a logged data set (sampleSeconds(), SampleInterval.h).
#pragma once

#include "SampleTable.h"
#include "SettingsPairs.h"
#include "exposure/ExposureAccumulator.h"
#include "exposure/ExposureBatch.h"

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

// The tenths of a level text as a recording writes it: one to four digits, a
// point and one digit, at most 140.0 dB ("90.5" gives 905); -1 for any
// other text, which addLevelText() reads the slow way.
[[nodiscard]] inline int tenthsOfLevelText(QByteArrayView text)
{
    const qsizetype n = text.size();
    if (n < 3 || n > 6 || text[n - 2] != '.')
        return -1;
    int tenths = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == n - 2)
            continue;
        const unsigned digit = unsigned(text[i]) - unsigned('0');
        if (digit > 9)
            return -1;
        tenths = tenths * 10 + int(digit);
    }
    return tenths <= exposure::kHistogramTopBin ? tenths : -1;
}

// A level text that is not written with one decimal: a lost level (see
// above) as a lost second, any other text by its leading number.
void addOtherLevelText(exposure::ExposureBatch& batch, QByteArrayView levelText);

// Adds one sample as the file keeps it: a level text written with one
// decimal through the batch's tables, any other as addOtherLevelText().
inline void addLevelText(exposure::ExposureBatch& batch, QByteArrayView levelText)
{
    if (const int tenths = tenthsOfLevelText(levelText); tenths >= 0)
        batch.addTenths(tenths);
    else
        addOtherLevelText(batch, levelText);
}

[[nodiscard]] exposure::ExposureAccumulator accumulateSamples(
    const SampleTable& samples, const ExposureSettings& settings, int secondsPerSample = 1);

// The 15 statistics cells of the samples, with the percentile levels of a
// recording ("----" at or below 55.0 dB) and `peakText` in the "Peak" column.
[[nodiscard]] QStringList recomputedStatistics(const SampleTable& samples,
    const ExposureSettings& settings, const QString& peakText, int secondsPerSample = 1);

} // namespace audrel::files

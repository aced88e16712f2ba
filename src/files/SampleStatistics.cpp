// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleStatistics.h"

#include "StatisticsRow.h"
#include "exposure/LnTable.h"
#include "exposure/NumberText.h"

#include <string_view>

namespace audrel::files {

namespace {

std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

double numberOf(const QString& text)
{
    // toLatin1() gives one byte per character, which is the form the leading-number parser reads;
    // the QByteArray must outlive the string_view made from it, so it is kept in a named local.
    const QByteArray latin = text.toLatin1();
    return exposure::leadingNumber(asStringView(latin));
}

} // namespace

std::optional<ExposureSettings> exposureSettingsOf(const SettingsPairs& settings)
{
    ExposureSettings s;
    // settingAt() picks a pair by its position in file order; only the value text is parsed and
    // the title is never checked, so a file with its lines in another order gives the wrong
    // numbers.
    s.criterion = numberOf(settingAt(settings, Setting::Criterion).value);
    s.threshold = numberOf(settingAt(settings, Setting::Threshold).value);
    s.exchangeRate = numberOf(settingAt(settings, Setting::ExchangeRate).value);
    // Written as !(x > 0) so that NaN is rejected as well; a plain x <= 0 would let it through.
    if (!(s.exchangeRate > 0.0))
        return std::nullopt;
    return s;
}

bool isLostLevel(QByteArrayView levelText)
{
    // A '-' anywhere marks the level as lost, so "----" and also "-5" count as lost seconds, never
    // as negative levels.
    return levelText.contains('-') || !exposure::startsWithNumber(asStringView(levelText));
}

void addOtherLevelText(exposure::ExposureBatch& batch, QByteArrayView levelText)
{
    if (isLostLevel(levelText))
        batch.addLost();
    else
        batch.addLevel(exposure::leadingNumber(asStringView(levelText)));
}

exposure::ExposureAccumulator accumulateSamples(
    const SampleTable& samples, const ExposureSettings& settings, int secondsPerSample)
{
    exposure::ExposureBatch batch(
        settings.criterion, settings.threshold, settings.exchangeRate, secondsPerSample);
    for (qsizetype i = 0; i < samples.size(); ++i)
        addLevelText(batch, samples.levelBytes(i));
    return batch.finish();
}

QStringList recomputedStatistics(const SampleTable& samples, const ExposureSettings& settings,
    const QString& peakText, int secondsPerSample)
{
    const exposure::ExposureAccumulator acc
        = accumulateSamples(samples, settings, secondsPerSample);
    // The histogram's total is the accumulator's count() as a double; its percentiles fill the
    // L(n) columns.
    const exposure::LnTable table = exposure::percentileTable(
        acc.histogram().view(), double(acc.count()), exposure::PercentileStyle::Recording);
    return statisticsCells(acc.figures(), table, peakText);
}

} // namespace audrel::files

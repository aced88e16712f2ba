// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reanalysis.h"

#include "ReanalysisPass.h"
#include "SampleInterval.h"
#include "SampleStatistics.h"
#include "StampParts.h"
#include "StatisticsRow.h"
#include "exposure/ExposureBatch.h"
#include "exposure/NumberText.h"

#include <cmath>

namespace audrel::files {

namespace {

// The setting's text read by its leading number only; the Latin-1 bytes live in `latin` until the
// return, so the string_view handed to leadingNumber stays valid while it is read.
double settingNumber(const DataFileContents& file, Setting setting)
{
    const QByteArray latin = settingAt(file.settings, setting).value.toLatin1();
    return exposure::leadingNumber(std::string_view(latin.constData(), std::size_t(latin.size())));
}

// The "Peak" cell: the file's own statistics row keeps the peak type (or, in
// a logged data set, the peak level); a file without one has its settings.
QString peakTextOf(const DataFileContents& file)
{
    // A statistics row shorter than kPeakColumn + 1 cells has no "Peak" cell, so the Peak
    // setting's value is used instead.
    return file.statisticsCells.size() > kPeakColumn
        ? file.statisticsCells.at(kPeakColumn)
        : settingAt(file.settings, Setting::Peak).value;
}

} // namespace

// Values are taken as the file holds them: a missing line gives 0, and an exchange rate of 0 is
// later refused by settingsProblem().
ReanalysisSettings recordedSettings(const DataFileContents& file)
{
    ReanalysisSettings s;
    s.criterion = settingNumber(file, Setting::Criterion);
    s.threshold = settingNumber(file, Setting::Threshold);
    s.exchangeRate = settingNumber(file, Setting::ExchangeRate);
    return s;
}

ReanalysisSettings standardSettings(const exposure::ExposureStandard& standard)
{
    ReanalysisSettings s;
    s.criterion = standard.criterion;
    s.threshold = standard.threshold;
    s.exchangeRate = standard.exchangeRate;
    return s;
}

// The checks run in this order and the first failure is returned. Stretches are numbered from 1 in
// the messages, so a bad second stretch (i = 1) reads "2". A stretch whose ends are equal passes,
// because only `to` before `from` is refused.
QString settingsProblem(const ReanalysisSettings& settings)
{
    if (!std::isfinite(settings.criterion))
        return QStringLiteral("O nível de critério não é um número.");
    if (!std::isfinite(settings.threshold))
        return QStringLiteral("O nível de limiar não é um número.");
    if (!std::isfinite(settings.exchangeRate) || !(settings.exchangeRate > 0.0))
        return QStringLiteral("A taxa de troca deve ser um número maior que zero.");
    for (qsizetype i = 0; i < settings.excluded.size(); ++i) {
        const ExcludedStretch& s = settings.excluded.at(i);
        if (!s.from.isValid() || !s.to.isValid())
            return QStringLiteral("O trecho excluído %1 não tem início e fim válidos.").arg(i + 1);
        if (stampKeyOf(s.to) < stampKeyOf(s.from))
            return QStringLiteral("O trecho excluído %1 termina antes de começar.").arg(i + 1);
    }
    return {};
}

// The settings are not checked here; callers pass them through settingsProblem() first, as
// reanalyse() does.
ReanalysisPass::ReanalysisPass(const ReanalysisSettings& settings, int secondsPerSample)
    : m_excluded(settings.excluded)
    , m_batch(settings.criterion, settings.threshold, settings.exchangeRate, secondsPerSample)
{ }

Reanalysis ReanalysisPass::finish(const DataFileContents& file)
{
    Reanalysis result;
    // The percentile table is built from the same histogram, with the kept count as its total.
    const exposure::ExposureAccumulator& acc = m_batch.finish();
    result.keptSamples = acc.count();
    result.excludedSamples = m_excludedSamples;
    result.secondsPerSample = m_batch.secondsPerSample();
    result.keptSeconds = acc.seconds();
    result.figures = acc.figures();
    result.histogram = acc.histogram();
    result.percentiles = exposure::percentileTable(
        acc.histogram().view(), double(acc.count()), exposure::PercentileStyle::Recording);
    // The cells are formatted from the figures just taken, so they always agree with `figures` and
    // `percentiles`.
    result.statisticsCells = statisticsCells(result.figures, result.percentiles, peakTextOf(file));
    return result;
}

Reanalysis reanalyse(const DataFileContents& file, const ReanalysisSettings& settings)
{
    // Unusable settings give a default Reanalysis whose statisticsCells list is empty, which is
    // how callers tell this case apart.
    if (!settingsProblem(settings).isEmpty())
        return {};
    // Each sample weighs sampleSeconds(file). Samples are fed in table order, the same order the
    // stretch lookup in add() sees.
    ReanalysisPass pass(settings, sampleSeconds(file));
    const SampleTable& samples = file.samples;
    for (qsizetype i = 0; i < samples.size(); ++i)
        pass.add(samples.dateTimeBytes(i), samples.levelBytes(i));
    return pass.finish(file);
}

std::optional<QDateTime> sampleStamp(QByteArrayView dateTime)
{
    const std::optional<StampParts> p = stampParts(dateTime);
    if (!p)
        return std::nullopt;
    // stampParts only splits the text into numbers; the QDate check is what refuses a day that
    // does not exist, such as the 31st of April.
    const QDate date(p->year, p->month, p->day);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(p->hour, p->minute, p->second));
}

} // namespace audrel::files

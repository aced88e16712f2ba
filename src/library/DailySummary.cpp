// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailySummary.h"

#include "SampleStamp.h"
#include "exposure/NumberText.h"
#include "files/DataFileReader.h"
#include "files/SampleStatistics.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <string_view>

namespace audrel::library {

namespace {

std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

// "yyyy/mm/dd" of a stamp.
constexpr qsizetype kDayBytes = 10;

// 28800 seconds of the 8-hour criterion dose over 100 %.
constexpr double kSecondsPerDosePercent = 288.0;

// 85 -> "85", 85.5 -> "85.5", with "." whatever the user's locale.
QString decibels(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// An absent bound leaves that side of the range open.
DailySummaryBuilder::DailySummaryBuilder(std::optional<QDate> from, std::optional<QDate> to)
    : m_from(from)
    , m_to(to)
{ }

bool DailySummaryBuilder::covers(const QDate& date) const
{
    // Both bounds are inclusive, so a range from and to the same date covers that one day.
    return (!m_from || date >= *m_from) && (!m_to || date <= *m_to);
}

DailySummaryBuilder::Day& DailySummaryBuilder::dayOf(const QString& worker, const QDate& date,
    qint64 id, const std::optional<files::ExposureSettings>& settings)
{
    // A worker's day is keyed by the worker and the date's Julian day; a missing key creates an
    // empty Day.
    Day& day = m_days[Key {worker, date.toJulianDay()}];
    // Repeated calls for the same measurement in a row count it once on that day.
    if (day.lastMeasurement == id)
        return day;
    day.lastMeasurement = id;
    ++day.measurements;
    if (!settings) {
        // A measurement without usable settings is recorded by id; rows() then reports that the
        // day has no dose.
        day.withoutExchangeRate << id;
    } else {
        const Criterion criterion {settings->criterion, settings->exchangeRate};
        // Distinct criterion and exchange-rate pairs; more than one means the doses cannot be
        // summed.
        if (!day.criteria.contains(criterion))
            day.criteria << criterion;
    }
    return day;
}

void DailySummaryBuilder::add(
    qint64 id, const QString& worker, const files::DataFileContents& contents, int sampleSeconds)
{
    // A sample always stands for at least one second.
    sampleSeconds = std::max(1, sampleSeconds);
    const files::SampleTable& samples = contents.samples;
    std::optional<QDate> date;
    // The first stamp that reads as a day dates the measurement; with none, the measurement is
    // listed as undated and adds nothing.
    for (qsizetype i = 0; i < samples.size() && !date; ++i)
        date = stampDay(samples.dateTimeBytes(i));
    if (!date) {
        m_undated << id;
        return;
    }

    // Without a valid exchange rate no sample has a dose weight: the
    // threshold is put out of reach and the day says why it has no dose.
    const std::optional<files::ExposureSettings> settings
        = files::exposureSettingsOf(contents.settings);
    const double criterion = settings ? settings->criterion : 0.0;
    const double threshold
        = settings ? settings->threshold : std::numeric_limits<double>::infinity();
    const double exchangeRate = settings ? settings->exchangeRate : 1.0;

    // Consecutive samples almost always share their day: the day is looked
    // up again only when the date part of the stamp changes.
    QByteArrayView lastDayBytes;
    bool first = true;
    Day* day = nullptr;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const QByteArrayView stamp = samples.dateTimeBytes(i);
        // The first ten bytes of the stamp, or all of it when shorter, serve as the day's key.
        const QByteArrayView dayBytes = stamp.first(qMin<qsizetype>(stamp.size(), kDayBytes));
        if (first || dayBytes != lastDayBytes) {
            first = false;
            lastDayBytes = dayBytes;
            // An unreadable stamp keeps the previous date. Samples before the first readable stamp
            // therefore go to that stamp's day.
            if (const std::optional<QDate> own = stampDay(stamp))
                date = own;
            // A day outside the range gets no entry, and its samples are skipped. dayOf() is
            // reached only for covered days, so a measurement counts only on days it contributes
            // to.
            day = covers(*date) ? &dayOf(worker, *date, id, settings) : nullptr;
        }
        if (!day)
            continue;
        const QByteArrayView level = samples.levelBytes(i);
        // A lost sample adds its time to the accumulator but nothing to the rule doses.
        if (files::isLostLevel(level)) {
            day->accumulator.addLostSample(criterion, exchangeRate, sampleSeconds);
        } else {
            const double value = exposure::leadingNumber(asStringView(level));
            day->accumulator.addSample(
                value, false, criterion, threshold, exchangeRate, sampleSeconds);
            // Each rule sums its weight times the sample's seconds; rows() turns the sums into
            // percentages.
            for (std::size_t r = 0; r < exposure::kAssessmentRules.size(); ++r)
                day->ruleDoseSums[r]
                    += exposure::ruleDoseWeight(exposure::kAssessmentRules[r], value)
                    * sampleSeconds;
        }
    }
}

QList<DailyRow> DailySummaryBuilder::rows() const
{
    QList<DailyRow> rows;
    rows.reserve(qsizetype(m_days.size()));
    for (const auto& [key, day] : m_days) {
        DailyRow row;
        row.worker = key.first;
        row.day = QDate::fromJulianDay(key.second);
        row.measurements = day.measurements;
        row.seconds = day.accumulator.seconds();
        row.leq = day.accumulator.figures().leq;
        row.lepd = day.accumulator.figures().lepd;
        for (std::size_t r = 0; r < row.ruleDoses.size(); ++r)
            row.ruleDoses[r] = day.ruleDoseSums[r] / kSecondsPerDosePercent;
        // A missing exchange rate is reported before mixed criteria. In either case the dose is
        // left unset while the rule doses are still filled.
        if (!day.withoutExchangeRate.isEmpty()) {
            QStringList ids;
            for (const qint64 id : day.withoutExchangeRate)
                ids << QString::number(id);
            row.doseGap = DoseGap::NoExchangeRate;
            row.doseProblem = QString::fromUtf8("Sem taxa de troca válida na medição %1: a dose "
                                                "não pode ser calculada.")
                                  .arg(ids.join(QStringLiteral(", ")));
        } else if (day.criteria.size() > 1) {
            QStringList pairs;
            for (const Criterion& c : day.criteria)
                pairs << QStringLiteral("%1 dB e %2 dB")
                             .arg(decibels(c.level), decibels(c.exchangeRate));
            row.doseGap = DoseGap::MixedCriteria;
            row.doseProblem
                = QString::fromUtf8("As medições do dia não têm o mesmo nível de critério "
                                    "e a mesma taxa de troca (%1): as doses não se somam.")
                      .arg(pairs.join(QStringLiteral("; ")));
        } else {
            // The dose is given only when every measurement of the day shares one criterion and
            // exchange rate.
            row.dose = day.accumulator.figures().dose;
        }
        rows << row;
    }
    return rows;
}

} // namespace audrel::library

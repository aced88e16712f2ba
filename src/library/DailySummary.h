// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário": a worker's exposure per day over every measurement of
// theirs, computed from the samples the data files keep (no database here).
//
// Each sample counts on the day of its own stamp: a recording that crosses
// midnight gives its samples before midnight to one day and the rest to the
// next. A sample whose stamp is no date counts on the day of the dated sample
// before it (the first dated sample's, when none is before it); a measurement
// with no dated sample at all cannot be placed on a day and is left out
// (undated()).
//
// The samples of a day are added as one accumulator adds them: the energy of
// every sample gives the Leq and the LEPd, every sample counts for the time
// it stands for (one second in a recording, the logging interval in a logged
// data set, as the library keeps it). A level kept as "----" (under range)
// has lost its level: it counts its time but adds no energy, exposure or
// dose, as audrel-cli stats counts it.
// Each sample's dose weight uses the criterion level, threshold and exchange
// rate of its own file; the doses are added only when all the day's files
// share criterion level and exchange rate, since percentages of different
// criteria are not parts of one dose. Beside it, each sample is weighed
// under NR-15 and NHO-01 with the rule's own settings, so that those doses
// always add up (DailyRow::ruleDoses).
#pragma once

#include "Measurement.h"
#include "exposure/Assessment.h"
#include "exposure/ExposureAccumulator.h"
#include "files/SampleStatistics.h"

#include <QList>

#include <array>
#include <map>
#include <optional>
#include <utility>

namespace audrel::files {
struct DataFileContents;
}

namespace audrel::library {

class DailySummaryBuilder
{
public:
    // Only samples of days from `from` to `to` (both included, each when set).
    explicit DailySummaryBuilder(std::optional<QDate> from = {}, std::optional<QDate> to = {});

    // Every sample of measurement `id`, kept under `worker`, each standing
    // for `sampleSeconds`.
    void add(qint64 id, const QString& worker, const files::DataFileContents& contents,
        int sampleSeconds = 1);

    // One row per worker and day, by worker, then day.
    [[nodiscard]] QList<DailyRow> rows() const;
    // Measurements left out for want of a dated sample.
    [[nodiscard]] const QList<qint64>& undated() const { return m_undated; }

private:
    struct Criterion
    {
        double level = 0.0;
        double exchangeRate = 0.0;
        bool operator==(const Criterion&) const = default;
    };
    struct Day
    {
        exposure::ExposureAccumulator accumulator;
        int measurements = 0;
        qint64 lastMeasurement = -1;
        QList<Criterion> criteria; // distinct, in the order met
        QList<qint64> withoutExchangeRate;
        // Sum of w x seconds under each NR-15 and NHO-01 rule.
        std::array<double, exposure::kAssessmentRules.size()> ruleDoseSums {};
    };
    using Key = std::pair<QString, qint64>; // worker, Julian day

    // The day's sums, counting measurement `id` (and its criterion) once.
    Day& dayOf(const QString& worker, const QDate& date, qint64 id,
        const std::optional<files::ExposureSettings>& settings);
    [[nodiscard]] bool covers(const QDate& date) const;

    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::map<Key, Day> m_days;
    QList<qint64> m_undated;
};

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
// What the library keeps of a measurement and what it answers with.
//
// A measurement is one data file as the program wrote it: a recording ("Real
// Time Data"), a saved real-time list ("Real Time List") or a logged data set
// ("Data Logger vOZ"). The library keeps the file's bytes unchanged, and
// beside them what lists and filters need without reading the file again.
#pragma once

#include "exposure/Assessment.h"
#include "exposure/LevelDistribution.h"
#include "files/SettingsPairs.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace audrel::library {

enum class MeasurementKind { Recording, RealTimeList, DataLogger };

// The file's first line: "Real Time Data", "Real Time List", "Data Logger vOZ".
[[nodiscard]] QString kindText(MeasurementKind kind);
[[nodiscard]] std::optional<MeasurementKind> kindFromText(const QString& firstLine);

// The fields the graph view shows as Nome, Empresa, Departamento and
// Observação: typed by the hygienist, never read from the file.
struct DescriptiveFields
{
    QString worker; // Nome
    QString company; // Empresa
    QString department; // Departamento
    QString note; // Observação

    bool operator==(const DescriptiveFields&) const = default;
};

// One row of a list of measurements.
struct MeasurementSummary
{
    qint64 id = 0; // given by the library, never reused after a removal
    MeasurementKind kind = MeasurementKind::Recording;
    // "yyyy/mm/dd hh:mm:ss" of the first sample; empty when that sample
    // carries no real date (a logged data set whose start was damaged).
    QString start;
    // The time measured: the samples times the seconds each stands for (one
    // in a recording or a list, the logging interval in a logged data set,
    // read from its stamps by files::sampleSeconds()).
    qint64 seconds = 0;
    int sampleSeconds = 1;
    DescriptiveFields fields;
    // The file's own statistics row as it stands: "Leq", "Dose" and "TWA"
    // (TWA may be "----").
    QString leq;
    QString dose;
    QString twa;

    bool operator==(const MeasurementSummary&) const = default;
};

// Everything the library keeps of one measurement, except the file's bytes
// (Library::fileBytes()).
struct Measurement
{
    MeasurementSummary summary;
    QString sha256; // of the file's bytes, 64 lower-case hex digits
    qint64 fileSize = 0; // bytes
    QString importedAt; // UTC, ISO 8601
    files::SettingsPairs settings; // lines 6 to 12 of the file
    QStringList statisticsCells; // the 15 cells of the file's statistics row
    // Seconds per whole dB (0 .. 140): the samples the file view's 1 dB
    // histogram counts at each ("----" at 55 dB), times the seconds each
    // stands for.
    exposure::LevelDistribution::WholeDbCounts wholeDb {};

    bool operator==(const Measurement&) const = default;
};

// Which measurements a list shows; what is not set does not filter. Texts
// match exactly (an empty text finds the measurements without one); the
// days are those of the measurements' starts, both included; the Leq is the
// file's stored one, at or above the given level.
struct ListFilter
{
    std::optional<QString> worker;
    std::optional<QString> company;
    std::optional<QString> department;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<double> minimumLeq;
};

struct ImportResult
{
    qint64 id = 0;
    bool isNew = false; // false: the same bytes were already kept, under `id`
};

// Which days the daily summary covers: texts match exactly; the days are
// those of the samples, both included.
struct DailyFilter
{
    std::optional<QString> worker;
    std::optional<QString> company;
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// Why a day has no dose.
enum class DoseGap {
    None, // it has one
    NoExchangeRate, // a measurement of the day has no valid exchange rate
    MixedCriteria, // the day's measurements differ in criterion level or exchange rate
};

// "Resumo diário": one worker on one day, over every sample of every
// measurement of theirs stamped with that day.
struct DailyRow
{
    QString worker;
    QDate day;
    int measurements = 0; // measurements with at least one sample that day
    qint64 seconds = 0; // the time the day's samples stand for
    double leq = 0.0; // dB, the energy of all those samples together
    double lepd = 0.0; // dB, their exposure over the 8-hour reference day
    // Percent, the dose weights of all those samples added up; no value when
    // the measurements do not share criterion level and exchange rate (or
    // one has no valid exchange rate), with the reason in `doseProblem`.
    std::optional<double> dose;
    DoseGap doseGap = DoseGap::None;
    QString doseProblem; // Portuguese, the whole reason; empty with a dose
    // Percent: the day's dose under each of exposure::kAssessmentRules
    // (NR-15, NHO-01), every sample weighed with the rule's own criterion,
    // threshold and exchange rate whatever its file's, so that it always adds
    // up. Over `seconds` it assesses the day (DailyAssessment.h).
    std::array<double, exposure::kAssessmentRules.size()> ruleDoses {};

    bool operator==(const DailyRow&) const = default;
};

} // namespace audrel::library

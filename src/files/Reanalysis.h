// SPDX-License-Identifier: GPL-3.0-or-later
// Re-analysis: the samples a data file keeps (a recording, a real-time list,
// a logged data set saved as a file) counted again with a criterion level,
// threshold level and exchange rate of the user's choice, leaving out
// stretches of time the user excludes (a lunch break, a meter left on a
// table). The original file is never changed; the result is the statistics
// row, the percentile table and the time kept, and if asked for, a new data
// file of the same kind.
//
// The samples are counted as audrel-cli stats counts them (SampleStatistics),
// with the same batch accumulator the recording's figures come from; each
// stands for the time it was taken over (SampleInterval.h: one second in a
// recording or a list, the logging interval in a logged data set). A sample
// stored as "----" has lost its level and counts as under-range time (in N
// and at 55.0 dB, with no energy and no dose).
#pragma once

#include "DataFileReader.h"
#include "exposure/ExposureAccumulator.h"
#include "exposure/ExposureStandards.h"
#include "exposure/LnTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace audrel::files {

// A stretch of the file's own clock (local, no zone) whose samples are left
// out; both ends are included. Only the dates and times of day are compared,
// so no time-zone rule moves a stretch.
struct ExcludedStretch
{
    QDateTime from;
    QDateTime to;

    bool operator==(const ExcludedStretch&) const = default;
};

struct ReanalysisSettings
{
    double criterion = 85.0; // dB
    double threshold = 80.0; // dB; 0: every sample counts towards the dose
    double exchangeRate = 3.0; // dB: the meter offers 3, 4, 5 and 6
    QList<ExcludedStretch> excluded;

    bool operator==(const ReanalysisSettings&) const = default;
};

struct Reanalysis
{
    // The 15 cells of the statistics row in the file's number formats (as
    // files::statisticsCells writes them), with the file's own "Peak" text;
    // empty when the settings cannot be used (see settingsProblem()).
    QStringList statisticsCells;
    // The percentile table over the kept samples, as a recording writes it
    // ("----" at or below 55.0 dB).
    exposure::LnTable percentiles;
    qint64 keptSamples = 0;
    qint64 excludedSamples = 0;
    // The time each sample stands for, and the time the kept ones cover, as
    // the statistics count them.
    int secondsPerSample = 1;
    qint64 keptSeconds = 0;
    // The figures and the 0.1 dB distribution of the kept samples, for
    // windows that show them otherwise (a histogram, the file view's table).
    exposure::ExposureFigures figures;
    exposure::LevelHistogram histogram;
};

// A data file holds at most this many pauses, its own and the excluded
// stretches together.
inline constexpr int kMaxReanalysedPauses = 255;

// The criterion, threshold and exchange rate the file was recorded with (its
// settings lines, read by their leading number: a missing value is 0), and
// no excluded stretch.
[[nodiscard]] ReanalysisSettings recordedSettings(const DataFileContents& file);

// The criterion, threshold and exchange rate of one of the meter's fixed
// standards, and no excluded stretch.
[[nodiscard]] ReanalysisSettings standardSettings(const exposure::ExposureStandard& standard);

// Why the settings cannot be used, in Portuguese for the windows' messages
// (an exchange rate that is not a positive number, a stretch that ends
// before it starts or has an invalid end); an empty text when they can.
[[nodiscard]] QString settingsProblem(const ReanalysisSettings& settings);

// The file's samples with `settings`, in one pass. Samples whose date-time is
// no stamp (see sampleStamp()) are never excluded.
[[nodiscard]] Reanalysis reanalyse(
    const DataFileContents& file, const ReanalysisSettings& settings);

// The stamp of a sample: "yyyy/mm/dd hh:mm:ss" as the recording, the
// real-time list and the logged data sets write it (blanks around it are
// allowed); nullopt for anything else, including dates and times that do not
// exist. The result carries the file's clock as local time.
[[nodiscard]] std::optional<QDateTime> sampleStamp(QByteArrayView dateTime);

// The re-analysed file's bytes: a data file of the same kind as `file`
// (first line, settings titles, line shapes), with
// - the criterion, threshold and exchange-rate lines holding the new values
//   ("85", "79.5");
// - the statistics row of reanalyse();
// - the kept sample lines, renumbered from 1, their stamps and level texts
//   as the file holds them;
// - the pause table: the file's own pauses and one pause per excluded
//   stretch that left out at least one sample, in time order and numbered
//   again from 1. An excluded stretch's pause line reads: its number, the
//   time of its first left-out sample, one sample's time after the time of
//   its last left-out sample (when the recording or the meter would have
//   taken the next sample), and the seconds the left-out samples stand for
//   (a logged data set writes that length as "hh:mm:ss", as its own pause
//   rows do). Overlapping stretches are first joined into one;
// - the maximum line: the file's own when no sample is left out, else the
//   highest kept level text ("----" when no sample is kept).
// Everything else (the empty lines, the headings) is as the
// program writes that kind of file: cp1252, CR LF, TABs. nullopt and a
// Portuguese `error` when it cannot be made: unusable settings, a file of an
// unknown kind, more than 255 pauses in all.
[[nodiscard]] std::optional<QByteArray> reanalysedFile(
    const DataFileContents& file, const ReanalysisSettings& settings, QString* error);

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// The re-analysis options that audrel-cli stats, reanalyse and report share:
// --criterion DB, --threshold DB, --exchange-rate Q, --standard NAME and
// --exclude FROM-TO (any number of them).
#pragma once

#include "exposure/Assessment.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace audrel::cli {

// One end of an --exclude stretch: "yyyy/mm/dd HH:MM:SS", or "HH:MM:SS"
// alone (no date).
struct StretchEnd
{
    std::optional<QDate> date;
    QTime time;
};

struct ExcludeOption
{
    StretchEnd from;
    StretchEnd to;
};

struct ReanalysisOptions
{
    std::optional<double> criterion;
    std::optional<double> threshold;
    std::optional<double> exchangeRate;
    std::optional<files::ReanalysisSettings> standard; // --standard NAME
    // --standard NR-15 or NHO-01: the rule that standard assesses by.
    const exposure::AssessmentRule* assessment = nullptr;
    QList<ExcludeOption> excluded;

    // No option given: the file's own settings and every sample.
    [[nodiscard]] bool isEmpty() const;
    // --exchange-rate or --standard: the file's own exchange rate is not
    // used.
    [[nodiscard]] bool setsExchangeRate() const { return exchangeRate || standard; }
    // A stretch end given as a time alone, which takes its date from the
    // file's first stamped sample.
    [[nodiscard]] bool needsFirstDay() const;
};

enum class OptionTake {
    NotMine, // not a re-analysis option: the command looks at it
    Taken, // taken, with its value; `index` is past them
    Bad, // a re-analysis option with a missing or bad value: `error` says which
};

// An --exclude value, "FROM-TO"; nullopt when it is none.
[[nodiscard]] std::optional<ExcludeOption> excludeOptionOf(const QString& text);
// Why `text` is no --exclude value, for the usage line.
[[nodiscard]] QString excludeProblem(const QString& text);

// Takes the option at args[index] ("--criterion 90" or "--criterion=90").
[[nodiscard]] OptionTake takeReanalysisOption(
    const QStringList& args, qsizetype& index, ReanalysisOptions& options, QString* error);

// The settings for `file`: the criterion, threshold and exchange rate it was
// recorded with, replaced by --standard's and then by the values given; the
// stretches placed on the file's clock (a time alone is on the date of the
// file's first stamped sample; a TO earlier than its FROM is on the next
// day). nullopt with `error` when a time alone has no date to take (no
// stamped sample in the file).
[[nodiscard]] std::optional<files::ReanalysisSettings> settingsFor(
    const ReanalysisOptions& options, const files::DataFileContents& file, QString* error);
// The same from the file's `recorded` settings and the date of its first
// stamped sample (nullopt: none), for a scan that keeps no samples.
[[nodiscard]] std::optional<files::ReanalysisSettings> settingsFor(const ReanalysisOptions& options,
    const files::ReanalysisSettings& recorded, std::optional<QDate> firstDay, QString* error);

// The lines the commands' --help prints for these options.
[[nodiscard]] const char* reanalysisOptionsHelp();

} // namespace audrel::cli

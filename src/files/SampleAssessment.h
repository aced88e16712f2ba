// SPDX-License-Identifier: GPL-3.0-or-later
// A data file's samples assessed under NR-15 or NHO-01 (exposure/Assessment.h):
// counted with the rule's criterion, threshold and exchange rate by the
// re-analysis, so that the measured time is the time the kept samples stand
// for (a recording's pauses are no samples, excluded stretches are left out,
// a logged data set's sample weighs its logging interval) and the measured
// dose is theirs.
#pragma once

#include "Reanalysis.h"
#include "exposure/Assessment.h"
#include "exposure/NamedStandards.h"

#include <optional>

namespace audrel::files {

// The re-analysis settings of a named standard, with no excluded stretch.
[[nodiscard]] ReanalysisSettings standardSettings(const exposure::NamedStandard& standard);

// The rule's criterion, threshold and exchange rate, with `excluded`.
[[nodiscard]] ReanalysisSettings ruleSettings(
    const exposure::AssessmentRule& rule, QList<ExcludedStretch> excluded = {});

// True when `settings` count the dose as `rule` does.
[[nodiscard]] bool countsAsRule(
    const ReanalysisSettings& settings, const exposure::AssessmentRule& rule);

// The assessment of what `kept` counted, a re-analysis made with the rule's
// settings (countsAsRule()); nullopt when it kept no measured time.
[[nodiscard]] std::optional<exposure::Assessment> assessKept(
    const Reanalysis& kept, const exposure::AssessmentRule& rule, double workdayHours);

// The file's samples under `rule`, `excluded` left out.
[[nodiscard]] std::optional<exposure::Assessment> assessSamples(const DataFileContents& file,
    const exposure::AssessmentRule& rule, const QList<ExcludedStretch>& excluded,
    double workdayHours);

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleAssessment.h"

namespace audrel::files {

// The same fields as the ExposureStandard overload; the excluded list stays empty.
ReanalysisSettings standardSettings(const exposure::NamedStandard& standard)
{
    ReanalysisSettings s;
    s.criterion = standard.criterion;
    s.threshold = standard.threshold;
    s.exchangeRate = standard.exchangeRate;
    return s;
}

ReanalysisSettings ruleSettings(
    const exposure::AssessmentRule& rule, QList<ExcludedStretch> excluded)
{
    ReanalysisSettings s;
    s.criterion = rule.criterion;
    s.threshold = rule.threshold;
    s.exchangeRate = rule.exchangeRate;
    s.excluded = std::move(excluded);
    return s;
}

bool countsAsRule(const ReanalysisSettings& settings, const exposure::AssessmentRule& rule)
{
    // Exact comparison: settings made by ruleSettings copy these values, so they always match.
    return settings.criterion == rule.criterion && settings.threshold == rule.threshold
        && settings.exchangeRate == rule.exchangeRate;
}

std::optional<exposure::Assessment> assessKept(
    const Reanalysis& kept, const exposure::AssessmentRule& rule, double workdayHours)
{
    // Only the kept dose and kept seconds reach assess(); excluded samples and pauses add no
    // measured time.
    return exposure::assess(rule, kept.figures.dose, kept.keptSeconds, workdayHours);
}

std::optional<exposure::Assessment> assessSamples(const DataFileContents& file,
    const exposure::AssessmentRule& rule, const QList<ExcludedStretch>& excluded,
    double workdayHours)
{
    // With unusable rule settings, reanalyse() returns zero kept seconds, and that result is
    // assessed like any other.
    return assessKept(reanalyse(file, ruleSettings(rule, excluded)), rule, workdayHours);
}

} // namespace audrel::files

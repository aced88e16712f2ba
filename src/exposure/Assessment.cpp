// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assessment.h"

#include "ExposureStandards.h"
#include "NumberText.h"

#include <cmath>

namespace audrel::exposure {

namespace {

// 8 hours, the time the criterion dose is counted over.
constexpr double kReferenceSeconds = 28800.0;

// The value as its text reads: 81.96 reported as "82.0" is 82.0. A value
// too large for a finite number stays what it is.
double reported(double value, int decimals)
{
    // A non-finite value is returned unchanged instead of being formatted.
    if (!std::isfinite(value))
        return value;
    // Formatting and parsing back rounds as the report does: 49.996 with two decimals reads
    // "50.00", then 50.0, which reaches NR-15's action level.
    const std::string text = formatFixed(value, decimals);
    return leadingNumber(text);
}

// The limit is strict and the action level inclusive, so an NHO-01 NEN of exactly 85.0 is
// AboveAction.
Verdict verdictOf(const AssessmentRule& rule, double figure)
{
    if (figure > rule.limit)
        return Verdict::AboveLimit;
    if (figure >= rule.actionLevel)
        return Verdict::AboveAction;
    return Verdict::BelowAction;
}

int decimalsOf(const AssessmentRule& rule)
{
    return rule.figure == AssessedFigure::WorkdayDose ? kDoseDecimals : kLevelDecimals;
}

} // namespace

double ruleDoseWeight(const AssessmentRule& rule, double level)
{
    // 10^((L − c)·log10 2 / q) equals 2^((L − c)/q). Under NR-15 a second at 90 weighs 2^(5/5) =
    // 2, one at 79.9 weighs 0, and one at exactly 80 still counts.
    return level < rule.threshold
        ? 0.0
        : std::pow(10.0, (level - rule.criterion) * std::log10(2.0) / rule.exchangeRate);
}

const AssessmentRule* assessmentRuleByCaption(std::string_view caption)
{
    // Returns the first rule whose caption matches, by a linear search of the table.
    for (const AssessmentRule& rule : kAssessmentRules) {
        if (sameCaption(rule.caption, caption))
            return &rule;
    }
    return nullptr;
}

std::optional<Assessment> assess(const AssessmentRule& rule, double measuredDose,
    std::int64_t measuredSeconds, double workdayHours)
{
    // !(dose >= 0) also rejects a NaN dose.
    if (measuredSeconds <= 0 || !isWorkdayHours(workdayHours) || !(measuredDose >= 0.0))
        return std::nullopt;
    Assessment a;
    a.rule = &rule;
    a.measuredSeconds = measuredSeconds;
    a.workdayHours = workdayHours;
    a.measuredDose = measuredDose;
    const double seconds = double(measuredSeconds);
    // Example: 50 % over 14400 s projects to 50 × 28800 / 14400 = 100 % for an 8-hour workday.
    a.workdayDose = measuredDose * (workdayHours * 3600.0) / seconds;
    if (measuredDose > 0.0) {
        // The measured dose as a fraction, spread evenly over 8 hours.
        const double eightHourDose = measuredDose / 100.0 * kReferenceSeconds / seconds;
        // In the same example the 8-hour dose fraction is 0.5 × 28800 / 14400 = 1, so the level
        // equals the criterion, 85.
        a.level = rule.criterion + rule.levelPerDecade * std::log10(eightHourDose);
        if (rule.figure == AssessedFigure::NormalisedLevel)
            a.nen = rule.criterion + 10.0 * std::log10(a.workdayDose / 100.0);
    }
    if (rule.figure == AssessedFigure::WorkdayDose) {
        a.verdict = verdictOf(rule, reported(a.workdayDose, kDoseDecimals));
    } else {
        // No dose is no exposure at or above the threshold: below anything.
        a.verdict
            = a.nen ? verdictOf(rule, reported(*a.nen, kLevelDecimals)) : Verdict::BelowAction;
    }
    return a;
}

std::string_view verdictWords(Verdict verdict)
{
    switch (verdict) {
    case Verdict::BelowAction:
        return "abaixo do nível de ação";
    case Verdict::AboveAction:
        return "acima do nível de ação";
    case Verdict::AboveLimit:
        return "acima do limite de exposição";
    }
    // Only reached for a value outside the three enumerators.
    return {};
}

std::string_view verdictKey(Verdict verdict)
{
    switch (verdict) {
    case Verdict::BelowAction:
        return "below_action";
    case Verdict::AboveAction:
        return "above_action";
    case Verdict::AboveLimit:
        return "above_limit";
    }
    return {};
}

std::string assessedFigureText(const Assessment& assessment)
{
    // An assessment with no rule has no figure to show.
    if (!assessment.rule)
        return "----";
    if (assessment.rule->figure == AssessedFigure::WorkdayDose)
        return formatFixed(assessment.workdayDose, kDoseDecimals);
    return assessment.nen ? formatFixed(*assessment.nen, kLevelDecimals) : "----";
}

std::string ruleBoundText(const AssessmentRule& rule, double bound)
{
    // Bounds use the figure's own precision: NR-15's limit gives "100.00" and NHO-01's action
    // level gives "82.0".
    return formatFixed(bound, decimalsOf(rule));
}

} // namespace audrel::exposure

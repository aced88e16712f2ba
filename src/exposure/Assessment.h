// SPDX-License-Identifier: GPL-3.0-or-later
// The assessment a Brazilian hygienist signs for a worker's noise exposure,
// under NR-15 (Annex 1) or NHO-01 (Fundacentro).
//
// Both rules weigh each second with the criterion 85 dB(A) for 8 hours and
// the threshold 80 dB(A); NR-15 doubles the dose every 5 dB, NHO-01 every
// 3 dB. The measured time stands for the whole workday: the dose D_m of the
// T seconds measured (pauses and excluded stretches are no measured time)
// projects to D = D_m × workday / T. NR-15 judges that dose (action level
// 50 %, limit 100 %); NHO-01 judges the normalised exposure level
// NEN = 85 + 10·log10(D) (action level 82 dB(A), limit 85 dB(A)).
//
// The average level of the measured time (NHO-01's NE) is
// 85 + k·log10(D_m × 28800 / T), with k = 10 for NHO-01, as it writes it,
// and k = 5 / log10(2) = 16.61 for NR-15's 5 dB exchange rate.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace audrel::exposure {

inline constexpr double kLog10Of2 = 0.301029995663981195;

// What a rule's verdict compares with its action level and limit.
enum class AssessedFigure {
    WorkdayDose, // the dose projected to the workday, percent
    NormalisedLevel, // NEN, dB(A)
};

struct AssessmentRule
{
    std::string_view caption; // "NR-15", "NHO-01"
    double criterion = 85.0; // dB(A), over 8 hours
    double threshold = 80.0; // dB(A): quieter seconds add no dose
    double exchangeRate = 3.0; // dB: the dose doubles every q dB
    double levelPerDecade = 10.0; // k of the average level, dB per decade of dose
    AssessedFigure figure = AssessedFigure::NormalisedLevel;
    double actionLevel = 0.0; // percent or dB(A), as `figure`
    double limit = 0.0;
};

// clang-format off
inline constexpr std::array<AssessmentRule, 2> kAssessmentRules {{
    {"NR-15",  85.0, 80.0, 5.0, 5.0 / kLog10Of2, AssessedFigure::WorkdayDose,     50.0, 100.0},
    {"NHO-01", 85.0, 80.0, 3.0, 10.0,            AssessedFigure::NormalisedLevel, 82.0,  85.0},
}};
// clang-format on

// The dose weight of one second at `level` under `rule`, as
// ExposureAccumulator weighs it: 2^((L - criterion) / q), 0 below the
// threshold.
[[nodiscard]] double ruleDoseWeight(const AssessmentRule& rule, double level);

// The rule whose caption is `caption`, letter case aside; nullptr for any
// other text.
[[nodiscard]] const AssessmentRule* assessmentRuleByCaption(std::string_view caption);

inline constexpr double kDefaultWorkdayHours = 8.0;
// A workday is more than no time and at most a day.
[[nodiscard]] constexpr bool isWorkdayHours(double hours)
{
    return hours > 0.0 && hours <= 24.0;
}

enum class Verdict {
    BelowAction,
    AboveAction, // at or above the action level, at or below the limit
    AboveLimit,
};

// The figures are given with the precision they are reported in: the doses
// to 0.01 %, the levels to 0.1 dB. The verdict reads the reported figure,
// so that a NEN reported as 85.0 is never called above the limit of 85.
inline constexpr int kDoseDecimals = 2;
inline constexpr int kLevelDecimals = 1;

struct Assessment
{
    const AssessmentRule* rule = nullptr;
    std::int64_t measuredSeconds = 0;
    double workdayHours = kDefaultWorkdayHours;
    double measuredDose = 0.0; // percent of the 8-hour criterion dose, over the measured time
    double workdayDose = 0.0; // percent, projected to the workday
    // The average level of the measured time and NEN (NHO-01 only), dB(A);
    // no value while no second reached the threshold (no dose).
    std::optional<double> level;
    std::optional<double> nen;
    Verdict verdict = Verdict::BelowAction;

    bool operator==(const Assessment&) const = default;
};

// The assessment under `rule` of `measuredSeconds` whose dose under that
// rule (criterion, threshold, exchange rate) is `measuredDose` percent.
// nullopt when there is no measured time, or the workday is no workday.
[[nodiscard]] std::optional<Assessment> assess(const AssessmentRule& rule, double measuredDose,
    std::int64_t measuredSeconds, double workdayHours = kDefaultWorkdayHours);

// "abaixo do nível de ação", "acima do nível de ação", "acima do limite de
// exposição" (UTF-8).
[[nodiscard]] std::string_view verdictWords(Verdict verdict);
// "below_action", "above_action", "above_limit".
[[nodiscard]] std::string_view verdictKey(Verdict verdict);

// The figure the verdict compares, as reported: "114.87" (percent) or
// "86.0" (dB); "----" when it has no value.
[[nodiscard]] std::string assessedFigureText(const Assessment& assessment);
// The rule's action level and limit in the same form: "50.00", "82.0".
[[nodiscard]] std::string ruleBoundText(const AssessmentRule& rule, double bound);

} // namespace audrel::exposure

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailyAssessment.h"

namespace audrel::library {

std::optional<exposure::Assessment> dailyAssessment(
    const DailyRow& row, const exposure::AssessmentRule& rule, double workdayHours)
{
    for (std::size_t r = 0; r < exposure::kAssessmentRules.size(); ++r) {
        if (&exposure::kAssessmentRules[r] == &rule)
            return exposure::assess(rule, row.ruleDoses[r], row.seconds, workdayHours);
    }
    return std::nullopt;
}

} // namespace audrel::library

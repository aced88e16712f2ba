// SPDX-License-Identifier: GPL-3.0-or-later
// A worker's day assessed under NR-15 or NHO-01: the rule's dose of all the
// day's samples together (DailyRow::ruleDoses) over the time they stand for,
// projected to the workday.
#pragma once

#include "Measurement.h"
#include "exposure/Assessment.h"

#include <optional>

namespace audrel::library {

// nullopt for a day without measured time, or a rule that is not one of
// exposure::kAssessmentRules.
[[nodiscard]] std::optional<exposure::Assessment> dailyAssessment(
    const DailyRow& row, const exposure::AssessmentRule& rule, double workdayHours);

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
// The columns `audrel-cli library daily --standard NR-15|NHO-01 [--workday
// HOURS]` adds to each worker's day: dose_workday, nen (NHO-01 only) and
// verdict, as audrel-cli assess words them.
#pragma once

#include "exposure/Assessment.h"
#include "library/Measurement.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace audrel::cli {

struct DailyRule
{
    const exposure::AssessmentRule* rule = nullptr; // none: no columns
    double workdayHours = exposure::kDefaultWorkdayHours;
};

// The rule the values of --standard and --workday give (no rule without
// --standard); nullopt with the usage `problem` when they give none.
[[nodiscard]] std::optional<DailyRule> dailyRuleOf(const std::optional<QString>& standard,
    const std::optional<QString>& workday, QString* problem);

// The added column names, and a day's cells under them; both empty without
// a rule.
[[nodiscard]] QStringList dailyRuleHeadings(const DailyRule& rule);
[[nodiscard]] QStringList dailyRuleCells(const library::DailyRow& row, const DailyRule& rule);

} // namespace audrel::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// A worker's day assessed under NR-15 or NHO-01: the rule's dose of all the
// day's samples together (DailyRow::ruleDoses) over the time they stand for,
// projected to the workday.
#pragma once

#include "Measurement.h"
#include "exposure/Assessment.h"

#include <QStringList>

#include <optional>

namespace audrel::library {

// The rule and the workday "Resumo diário" assesses each day under.
struct DailyAssessmentChoice
{
    const exposure::AssessmentRule* rule = nullptr;
    double workdayHours = exposure::kDefaultWorkdayHours;
};

// nullopt for a day without measured time, or a rule that is not one of
// exposure::kAssessmentRules.
[[nodiscard]] std::optional<exposure::Assessment> dailyAssessment(
    const DailyRow& row, const exposure::AssessmentRule& rule, double workdayHours);

// The two columns of the day's assessment, with their units: "NEN dB"
// (NHO-01) or "Dose da jornada %" (NR-15), then "Avaliação".
[[nodiscard]] QStringList dailyAssessmentHeadings(const exposure::AssessmentRule& rule);
// A day's two cells: the figure as the rule reports it ("86.0", "114.87";
// "----" without a value) and the verdict's words; "----" twice for a day
// without measured time.
[[nodiscard]] QStringList dailyAssessmentCells(
    const DailyRow& row, const DailyAssessmentChoice& choice);

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailyAssessment.h"

namespace audrel::library {

namespace {

// Converts the UTF-8 bytes with an explicit length, so the view needs no terminating zero.
QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

std::optional<exposure::Assessment> dailyAssessment(
    const DailyRow& row, const exposure::AssessmentRule& rule, double workdayHours)
{
    // The rule is found by address, so only an element of kAssessmentRules itself matches. Its
    // index picks the matching slot of ruleDoses.
    for (std::size_t r = 0; r < exposure::kAssessmentRules.size(); ++r) {
        if (&exposure::kAssessmentRules[r] == &rule)
            return exposure::assess(rule, row.ruleDoses[r], row.seconds, workdayHours);
    }
    return std::nullopt;
}

QStringList dailyAssessmentHeadings(const exposure::AssessmentRule& rule)
{
    // The first heading follows the kind of figure the rule reports.
    return {rule.figure == exposure::AssessedFigure::NormalisedLevel
            ? QStringLiteral("NEN dB")
            : QStringLiteral("Dose da jornada %"),
        QString::fromUtf8("Avaliação")};
}

QStringList dailyAssessmentCells(const DailyRow& row, const DailyAssessmentChoice& choice)
{
    // With no rule chosen the day shows "----" in both cells, as for a day without measured time.
    const std::optional<exposure::Assessment> a
        = choice.rule ? dailyAssessment(row, *choice.rule, choice.workdayHours) : std::nullopt;
    if (!a)
        return {QStringLiteral("----"), QStringLiteral("----")};
    return {QString::fromStdString(exposure::assessedFigureText(*a)),
        textOf(exposure::verdictWords(a->verdict))};
}

} // namespace audrel::library

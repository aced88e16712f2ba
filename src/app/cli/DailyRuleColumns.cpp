// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailyRuleColumns.h"

#include "WorkdayOption.h"
#include "exposure/NumberText.h"
#include "library/DailyAssessment.h"

namespace audrel::cli {

namespace {

bool judgesNen(const DailyRule& rule)
{
    return rule.rule->figure == exposure::AssessedFigure::NormalisedLevel;
}

QString fixed(double value, int decimals)
{
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

} // namespace

// With neither value given, the result has no rule and therefore no columns; --workday alone is a
// usage problem. `problem` is written to without a null check whenever there is a problem.
std::optional<DailyRule> dailyRuleOf(
    const std::optional<QString>& standard, const std::optional<QString>& workday, QString* problem)
{
    DailyRule out;
    if (!standard) {
        if (!workday)
            return out;
        *problem = QStringLiteral("--workday goes with --standard NR-15 or NHO-01");
        return std::nullopt;
    }
    const QByteArray caption = standard->toUtf8();
    out.rule = exposure::assessmentRuleByCaption(
        std::string_view(caption.constData(), std::size_t(caption.size())));
    if (!out.rule) {
        *problem = QStringLiteral("--standard: not NR-15 or NHO-01: '%1'").arg(*standard);
        return std::nullopt;
    }
    // Without --workday, the hours keep their default from DailyRule.
    if (workday) {
        const std::optional<double> hours = workdayHoursOf(*workday);
        if (!hours) {
            *problem = workdayProblem(*workday);
            return std::nullopt;
        }
        out.workdayHours = *hours;
    }
    return out;
}

// NHO-01 gives dose_workday, nen and verdict; NR-15 gives dose_workday and verdict.
QStringList dailyRuleHeadings(const DailyRule& rule)
{
    if (!rule.rule)
        return {};
    QStringList headings {QStringLiteral("dose_workday")};
    if (judgesNen(rule))
        headings << QStringLiteral("nen");
    headings << QStringLiteral("verdict");
    return headings;
}

QStringList dailyRuleCells(const library::DailyRow& row, const DailyRule& rule)
{
    if (!rule.rule)
        return {};
    const std::optional<exposure::Assessment> a
        = library::dailyAssessment(row, *rule.rule, rule.workdayHours);
    // A day with no assessment gets one "----" per heading, so each row keeps the headings' width:
    // 3 cells for NHO-01, 2 for NR-15.
    if (!a)
        return QStringList(dailyRuleHeadings(rule).size(), QStringLiteral("----"));
    QStringList cells {fixed(a->workdayDose, exposure::kDoseDecimals)};
    if (judgesNen(rule))
        cells << (a->nen ? fixed(*a->nen, exposure::kLevelDecimals) : QStringLiteral("----"));
    const std::string_view verdict = exposure::verdictKey(a->verdict);
    cells << QString::fromLatin1(verdict.data(), qsizetype(verdict.size()));
    return cells;
}

} // namespace audrel::cli

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssessmentText.h"

#include "SampleClock.h"
#include "exposure/NumberText.h"

#include <cmath>

namespace audrel::files {

namespace {

// Builds the QString from the view's pointer and explicit length, so the view need not end in a
// null character; the bytes are read as UTF-8.
QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// An absent level prints as "----" rather than a number, so a missing NE, Lavg or NEN still fills
// its line.
QString decibels(const std::optional<double>& level)
{
    return level ? QString::fromStdString(exposure::formatFixed(*level, exposure::kLevelDecimals))
            + QStringLiteral(" dB(A)")
                 : QStringLiteral("----");
}

// The dose is printed with kDoseDecimals decimals and a trailing " %", as in "Dose de 114.87 %".
QString percent(double dose)
{
    return QString::fromStdString(exposure::formatFixed(dose, exposure::kDoseDecimals))
        + QStringLiteral(" %");
}

// 85 -> "85", 82.5 -> "82.5".
QString plain(double value)
{
    // Six significant digits in 'g' form drop trailing zeros, so whole bounds print without a
    // decimal point.
    return QString::number(value, 'g', 6);
}

// A rule is judged either by the normalised level (NEN) or, in every other case, by the dose. This
// choice decides the source suffix, the bound wording and which figures are listed.
bool judgesNen(const exposure::AssessmentRule& rule)
{
    return rule.figure == exposure::AssessedFigure::NormalisedLevel;
}

// Example: an action level of 82.5 under a NEN rule gives "NEN de 82.5 dB(A)"; a bound of 50 under
// a dose rule gives "dose de 50 %".
QString boundText(const exposure::AssessmentRule& rule, double bound)
{
    return judgesNen(rule) ? QStringLiteral("NEN de %1 dB(A)").arg(plain(bound))
                           : QStringLiteral("dose de %1 %").arg(plain(bound));
}

// Hours and minutes of a workday, without the minutes when there are none.
QString hoursAndMinutes(double hours)
{
    // The hours are rounded to whole minutes before they are split, so 7.5 h becomes 450 min and
    // "7 h 30 min", and 7.999 h becomes 480 min and "8 h".
    const qint64 minutes = qint64(std::llround(hours * 60.0));
    if (minutes % 60 == 0)
        return QStringLiteral("%1 h").arg(minutes / 60);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

} // namespace

QString ruleText(const exposure::AssessmentRule& rule)
{
    // NEN rules are credited to Fundacentro and dose rules to "Anexo 1", following the same split
    // as judgesNen.
    const QString source
        = judgesNen(rule) ? QStringLiteral(" (Fundacentro)") : QStringLiteral(", Anexo 1");
    return textOf(rule.caption) + source
        + QStringLiteral(": critério %1 dB(A), limiar %2 dB(A), q = %3 dB")
              .arg(plain(rule.criterion), plain(rule.threshold), plain(rule.exchangeRate));
}

QString workdayText(double hours)
{
    // The minute count uses the same rounding as hoursAndMinutes, so both halves agree: 7.5 gives
    // "7 h 30 min (450 min)".
    return QStringLiteral("%1 (%2 min)")
        .arg(hoursAndMinutes(hours))
        .arg(std::llround(hours * 60.0));
}

QString verdictText(exposure::Verdict verdict)
{
    return textOf(exposure::verdictWords(verdict));
}

QList<ReportPair> assessmentPairs(const exposure::Assessment& a, CaptionLength length)
{
    // Without a rule nothing can be judged, so the block is left empty rather than partly filled.
    if (!a.rule)
        return {};
    const exposure::AssessmentRule& rule = *a.rule;
    const bool full = length == CaptionLength::Full;
    const auto caption = [full](const char* fullCaption, const char* shortCaption) {
        return QString::fromUtf8(full ? fullCaption : shortCaption);
    };
    QList<ReportPair> pairs;
    pairs.append({QStringLiteral("Norma"), ruleText(rule)});
    pairs.append({QStringLiteral("Jornada"), workdayText(a.workdayHours)});
    pairs.append({QStringLiteral("Tempo medido"), durationText(a.measuredSeconds)});
    pairs.append({QStringLiteral("Dose medida"), percent(a.measuredDose)});
    pairs.append(
        {caption("Dose projetada para a jornada", "Dose projetada"), percent(a.workdayDose)});
    // Under a NEN rule a.level is captioned NE and followed by the NEN; under a dose rule the same
    // a.level is captioned Lavg and no NEN line is shown.
    if (judgesNen(rule)) {
        pairs.append({caption("NE (nível de exposição)", "NE"), decibels(a.level)});
        pairs.append({caption("NEN (nível de exposição normalizado)", "NEN"), decibels(a.nen)});
    } else {
        pairs.append({caption("Nível médio (Lavg)", "Lavg"), decibels(a.level)});
    }
    pairs.append({QStringLiteral("Nível de ação"), boundText(rule, rule.actionLevel)});
    pairs.append({caption("Limite de exposição", "Limite"), boundText(rule, rule.limit)});
    pairs.append({QStringLiteral("Resultado"), verdictText(a.verdict)});
    return pairs;
}

QString verdictSentence(const exposure::Assessment& a)
{
    // Gives an empty sentence when there is no rule, matching assessmentPairs.
    if (!a.rule)
        return {};
    const QString day = QStringLiteral(" na jornada de ") + hoursAndMinutes(a.workdayHours);
    // For a dose rule the sentence quotes the projected dose. For a NEN rule it quotes the NEN,
    // and when there is no NEN it names the threshold instead.
    QString figure;
    if (!judgesNen(*a.rule))
        figure = QStringLiteral("Dose de ") + percent(a.workdayDose) + day;
    else if (a.nen)
        figure = QStringLiteral("NEN de ") + decibels(a.nen) + day;
    else
        figure = QStringLiteral("Nenhum segundo atingiu o limiar de %1 dB(A)")
                     .arg(plain(a.rule->threshold));
    return figure + QStringLiteral(": ") + verdictText(a.verdict) + QLatin1Char('.');
}

} // namespace audrel::files

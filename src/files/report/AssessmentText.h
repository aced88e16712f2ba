// SPDX-License-Identifier: GPL-3.0-or-later
// An NR-15 or NHO-01 assessment (exposure/Assessment.h) in the words a
// hygienist signs: one caption and text a line (the rule, the workday, the
// measured time, the doses, NE or the average level, NEN, the action level
// and the limit, the verdict) and the verdict sentence. The PDF report's
// "Avaliação" block and the re-analysis window show the same lines.
#pragma once

#include "ReportComposer.h"
#include "exposure/Assessment.h"

#include <QList>
#include <QString>

namespace audrel::files {

inline const QString kAssessmentHeading = QStringLiteral("Avaliação");

// "NHO-01 (Fundacentro): critério 85 dB(A), limiar 80 dB(A), q = 3 dB" (the
// criterion counts over 8 hours; q is the exchange rate, "incremento de
// duplicação de dose").
[[nodiscard]] QString ruleText(const exposure::AssessmentRule& rule);

// "8 h (480 min)", "7 h 30 min (450 min)".
[[nodiscard]] QString workdayText(double hours);

// How the figures are named: in full ("NEN (nível de exposição
// normalizado)") for the report, or short ("NEN") where room is scarce.
enum class CaptionLength { Full, Short };

// The block's lines, the verdict's last ("Resultado").
[[nodiscard]] QList<ReportPair> assessmentPairs(
    const exposure::Assessment& assessment, CaptionLength length = CaptionLength::Full);

// "NEN de 86.0 dB(A) na jornada de 8 h: acima do limite de exposição.",
// "Dose de 114.87 % na jornada de 8 h: acima do limite de exposição."
[[nodiscard]] QString verdictSentence(const exposure::Assessment& assessment);

// The verdict's words, "acima do nível de ação".
[[nodiscard]] QString verdictText(exposure::Verdict verdict);

} // namespace audrel::files

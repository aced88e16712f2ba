// SPDX-License-Identifier: GPL-3.0-or-later
// The "Avaliação" block of the re-analysis window, compact enough to sit
// below the percentile table on a 1024 x 768 screen: a heading that names
// the rule, a field for the workday the measurement stands for, the NR-15 or
// NHO-01 figures of the kept samples four to a row (files::assessmentPairs
// with short captions, the full ones as tooltips) and the verdict sentence
// on a colour: green below the action
// level, amber at or above it, red above the limit. The words say it; the
// colour only repeats it.
#pragma once

#include "exposure/Assessment.h"
#include "files/report/ReportComposer.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QGridLayout;
class QLabel;

namespace audrel::views {

class AssessmentPanel : public QWidget
{
    Q_OBJECT

public:
    explicit AssessmentPanel(QWidget* parent = nullptr);

    [[nodiscard]] double workdayHours() const;
    void setWorkdayHours(double hours);

    // Shows `assessment`'s figures and verdict; without one, `whyNone` alone.
    void showAssessment(
        const std::optional<exposure::Assessment>& assessment, const QString& whyNone);

    // The heading: "Avaliação", and the rule when there is an assessment.
    [[nodiscard]] QString heading() const;
    // The figures as shown, caption and text: those of assessmentPairs()
    // after the rule (in the heading) and the workday (in its field), before
    // the verdict (in the sentence).
    [[nodiscard]] QList<files::ReportPair> shownPairs() const;
    [[nodiscard]] QString verdictText() const;
    // The verdict's background colour; invalid when no verdict is shown.
    [[nodiscard]] QColor verdictColour() const;

Q_SIGNALS:
    void workdayChanged(double hours);

private:
    QLabel* m_heading = nullptr;
    QDoubleSpinBox* m_workday = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QLabel*> m_captions;
    QList<QLabel*> m_values;
    QLabel* m_verdict = nullptr;
    QColor m_verdictColour;
};

} // namespace audrel::views

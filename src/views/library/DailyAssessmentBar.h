// SPDX-License-Identifier: GPL-3.0-or-later
// The NR-15 or NHO-01 columns of "Resumo diário": above the table a choice
// of the rule (NHO-01 or NR-15) and a field for the workday each day's
// measured time stands for; in the table, each day's
// figure (NEN under NHO-01, the workday's dose under NR-15) and its verdict
// in words on the verdict's colour (library::dailyAssessment over the day's
// rule dose, so a change of rule or workday needs no new look at the
// library).
#pragma once

#include "exposure/Assessment.h"
#include "library/DailyAssessment.h"
#include "library/Measurement.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QStandardItem;

namespace audrel::views {

class DailyAssessmentBar : public QWidget
{
    Q_OBJECT

public:
    explicit DailyAssessmentBar(QWidget* parent = nullptr);

    [[nodiscard]] const exposure::AssessmentRule& rule() const;
    [[nodiscard]] double workdayHours() const;
    void pickRule(const QString& caption);
    void setWorkdayHours(double hours);

    // The rule and workday picked.
    [[nodiscard]] library::DailyAssessmentChoice choice() const;
    // The headings of the two columns: "NEN dB" or "Dose da jornada %",
    // then "Avaliação".
    [[nodiscard]] QStringList headings() const;
    // The two cells of `row` (the caller owns them): "----" for a day
    // without measured time.
    [[nodiscard]] QList<QStandardItem*> cells(const library::DailyRow& row) const;

Q_SIGNALS:
    void changed();

private:
    QComboBox* m_rule = nullptr;
    QDoubleSpinBox* m_workday = nullptr;
};

} // namespace audrel::views

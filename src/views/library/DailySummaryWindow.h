// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário": one row per worker and day over every measurement of
// theirs (library::DailySummary): how many measurements, the time measured,
// the Leq and the LEPd of all the day's samples together, and the dose
// summed, or "----" with a tooltip saying why it cannot be summed; then the
// day assessed under NHO-01 or NR-15 (DailyAssessmentBar).
#pragma once

#include "library/Measurement.h"

#include <QList>
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace audrel::views {

class DailyAssessmentBar;

class DailySummaryWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QString::fromUtf8("Resumo diário");

    explicit DailySummaryWindow(QWidget* parent = nullptr);

    void setRows(const QList<library::DailyRow>& rows);

    [[nodiscard]] QStandardItemModel& model() { return *m_model; }
    [[nodiscard]] QTableView& table() { return *m_table; }
    [[nodiscard]] DailyAssessmentBar& assessment() { return *m_assessment; }

private:
    void showAssessment();

    QList<library::DailyRow> m_rows;
    DailyAssessmentBar* m_assessment = nullptr;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_table = nullptr;
};

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário": one row per worker and day over every measurement of
// theirs (library::DailySummary): how many measurements, the time measured,
// the Leq and the LEPd of all the day's samples together, and the dose
// summed, or in its place why it cannot be summed (the whole reason in the
// cell's tooltip). The headings carry the units.
//
// The table goes out as a CSV file in either dialect of the program's CSV
// exports ("Exportar CSV"), to the printer ("Imprimir") or to a PDF file
// ("Exportar PDF"), with the filters it was made under and the reasons for
// the days without a dose.
//
// Below the table, the day assessed under NHO-01 or NR-15
// (DailyAssessmentBar).
#pragma once

#include "library/Measurement.h"

#include <QList>
#include <QWidget>

class QStandardItemModel;
class QTableView;
class QLabel;
class QPagedPaintDevice;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

class DailyAssessmentBar;

class DailySummaryWindow : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCaption = QString::fromUtf8("Resumo diário");

    explicit DailySummaryWindow(platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // The rows, made under `filters` (how the list was chosen, in words;
    // empty: everything).
    void setRows(const QList<library::DailyRow>& rows, const QString& filters = {});

    // "Exportar CSV": the dialect the user picks in the save dialog; the
    // path written, or an empty text.
    QString exportCsv();
    // "Imprimir": the printer dialog, then the table on as many pages as it
    // takes. True when it went to the printer.
    bool print();
    // "Exportar PDF": the same pages in a PDF file chosen in the save
    // dialog; the path written, or an empty text.
    QString exportPdf();

    [[nodiscard]] QStandardItemModel& model() { return *m_model; }
    [[nodiscard]] QTableView& table() { return *m_table; }
    [[nodiscard]] DailyAssessmentBar& assessment() { return *m_assessment; }

private:
    void paint(QPagedPaintDevice& device) const;
    // The days' assessment as printed, below the table.
    [[nodiscard]] QString assessmentHtml() const;
    void showAssessment();

    platform::Dialogs& m_dialogs;
    QList<library::DailyRow> m_rows;
    QString m_filters;
    DailyAssessmentBar* m_assessment = nullptr;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_scope = nullptr;
};

} // namespace audrel::views

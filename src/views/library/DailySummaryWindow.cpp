// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailySummaryWindow.h"

#include "DailyAssessmentBar.h"
#include "LibraryTableModel.h"
#include "exposure/NumberText.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

const char* const kHeadings[] = {"Nome", "Dia", "Medições", "Tempo medido", "Leq", "LEPd", "Dose"};

// Levels with one decimal and doses with two, "." whatever the locale, as
// the data files and audrel-cli write them.
QString fixed(double value, int decimals)
{
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

QStandardItem* cell(const QString& text, bool number = false)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

DailySummaryWindow::DailySummaryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DailySummary"));
    setWindowTitle(kCaption);
    resize(1000, 480);
    m_assessment = new DailyAssessmentBar(this);
    m_model = new QStandardItemModel(0, int(std::size(kHeadings)) + 2, this);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromUtf8(heading);
    m_model->setHorizontalHeaderLabels(headings + m_assessment->headings());

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("GridDaily"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The verdict, last, takes the rest of the row on one line.
    m_table->setWordWrap(false);
    const int widths[] = {160, 85, 80, 95, 65, 65, 75, 80};
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_table->setColumnWidth(c, widths[c]);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_assessment);
    column->addWidget(m_table);
    connect(m_assessment, &DailyAssessmentBar::changed, this, &DailySummaryWindow::showAssessment);
}

void DailySummaryWindow::setRows(const QList<library::DailyRow>& rows)
{
    m_rows = rows;
    m_model->removeRows(0, m_model->rowCount());
    for (const library::DailyRow& row : rows) {
        QStandardItem* dose
            = row.dose ? cell(fixed(*row.dose, 2), true) : cell(QStringLiteral("----"), true);
        dose->setToolTip(row.doseProblem);
        m_model->appendRow({cell(row.worker), cell(row.day.toString(QStringLiteral("yyyy/MM/dd"))),
            cell(QString::number(row.measurements), true),
            cell(LibraryTableModel::durationText(row.seconds), true), cell(fixed(row.leq, 1), true),
            cell(fixed(row.lepd, 1), true), dose});
    }
    showAssessment();
}

void DailySummaryWindow::showAssessment()
{
    const int first = int(std::size(kHeadings));
    const QStringList headings = m_assessment->headings();
    for (int c = 0; c < headings.size(); ++c)
        m_model->setHeaderData(first + c, Qt::Horizontal, headings.at(c));
    for (int r = 0; r < m_rows.size() && r < m_model->rowCount(); ++r) {
        const QList<QStandardItem*> cells = m_assessment->cells(m_rows.at(r));
        for (int c = 0; c < cells.size(); ++c)
            m_model->setItem(r, first + c, cells.at(c));
    }
}

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DailySummaryWindow.h"

#include "DailyAssessmentBar.h"
#include "files/report/AssessmentText.h"
#include "library/DailySummaryTable.h"
#include "monitor/SaveElsewhere.h"
#include "platform/AccessibleNames.h"
#include "platform/Dialogs.h"
#include "platform/EscapeCloses.h"
#include "views/CsvExportCommand.h"
#include "views/PdfReportCommand.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace audrel::views {

namespace {

// The columns whose cells are numbers, set to the right.
constexpr int kFirstNumberColumn = 2;

// Shows one DailyRow per table row, followed by the assessment bar's two columns, and sends the
// same rows to a CSV file, the printer or a PDF file. setRows stores the rows and filters and
// fills the daily cells. showAssessment then rewrites only the assessment columns and their
// headings, and it runs again on each changed signal from the bar, so a change of rule or workday
// leaves the daily cells alone. print and exportPdf both go through paint, which builds one HTML
// document from m_rows, m_filters and the bar's current choice.
QStandardItem* cell(const QString& text, bool number)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    auto* cmd = new QPushButton(caption, parent);
    cmd->setObjectName(name);
    return cmd;
}

} // namespace

DailySummaryWindow::DailySummaryWindow(platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("DailySummary"));
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
    setWindowTitle(kCaption);
    resize(1000, 480);
    m_assessment = new DailyAssessmentBar(this);
    const QStringList headings = library::dailyHeadings();
    // The model's columns are the daily headings followed by the bar's headings; the assessment
    // columns start right after the daily ones.
    m_model
        = new QStandardItemModel(0, int(headings.size() + m_assessment->headings().size()), this);
    m_model->setHorizontalHeaderLabels(headings + m_assessment->headings());

    m_scope = new QLabel(this);
    m_scope->setObjectName(QStringLiteral("LblFilters"));
    m_scope->setWordWrap(true);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("GridDaily"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for the headings with their units and for the reason a
    // day has no dose; the verdict, last, takes the rest of the row.
    const int widths[] = {160, 85, 70, 150, 65, 65, 150, 105};
    // Only as many columns as there are widths get one; the last column stretches in any case.
    for (int c = 0; c < int(std::size(widths)); ++c)
        m_table->setColumnWidth(c, widths[c]);

    auto* buttons = new QHBoxLayout;
    auto* csv = button(QStringLiteral("Exportar CSV"), QStringLiteral("CmdExportCsv"), this);
    auto* printer = button(QStringLiteral("Imprimir"), QStringLiteral("CmdPrint"), this);
    auto* pdf = button(QStringLiteral("Exportar PDF"), QStringLiteral("CmdExportPdf"), this);
    connect(csv, &QPushButton::clicked, this, [this] { (void)exportCsv(); });
    connect(printer, &QPushButton::clicked, this, [this] { (void)print(); });
    connect(pdf, &QPushButton::clicked, this, [this] { (void)exportPdf(); });
    buttons->addWidget(csv);
    buttons->addWidget(printer);
    buttons->addWidget(pdf);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_assessment);
    column->addWidget(m_scope);
    column->addWidget(m_table, 1);
    column->addLayout(buttons);
    connect(m_assessment, &DailyAssessmentBar::changed, this, &DailySummaryWindow::showAssessment);
}

void DailySummaryWindow::setRows(const QList<library::DailyRow>& rows, const QString& filters)
{
    m_rows = rows;
    m_filters = filters;
    m_scope->setText(filters.isEmpty() ? QStringLiteral("Todas as medições")
                                       : QStringLiteral("Filtros: %1").arg(filters));
    // All old rows go before the new ones are added, so a second call replaces the list instead of
    // adding to it.
    m_model->removeRows(0, m_model->rowCount());
    for (const library::DailyRow& row : rows) {
        const QStringList texts = library::dailyCells(row);
        QList<QStandardItem*> items;
        for (qsizetype c = 0; c < texts.size(); ++c)
            items << cell(texts.at(c), c >= kFirstNumberColumn);
        // The reason a day has no dose goes on the row's last daily cell; an empty reason shows no
        // tooltip.
        items.last()->setToolTip(row.doseProblem);
        m_model->appendRow(items);
    }
    // Fills the assessment columns of the fresh rows, which the loop above leaves without items.
    showAssessment();
}

void DailySummaryWindow::showAssessment()
{
    const int first = int(library::dailyHeadings().size());
    const QStringList headings = m_assessment->headings();
    // The headings change with the rule, so they are set again on each call, not only in the
    // constructor.
    for (int c = 0; c < headings.size(); ++c)
        m_model->setHeaderData(first + c, Qt::Horizontal, headings.at(c));
    // Bounded by both counts, so a stored row missing from the model, or the reverse, is never
    // indexed.
    for (int r = 0; r < m_rows.size() && r < m_model->rowCount(); ++r) {
        const QList<QStandardItem*> cells = m_assessment->cells(m_rows.at(r));
        for (int c = 0; c < cells.size(); ++c)
            m_model->setItem(r, first + c, cells.at(c));
    }
}

QString DailySummaryWindow::exportCsv()
{
    const QString filters = kCommaCsvFilter + QStringLiteral(";;") + kSpreadsheetCsvFilter;
    // Starts as the comma filter and is overwritten with the filter the user leaves selected in
    // the dialog.
    QString picked = kCommaCsvFilter;
    const QString path = m_dialogs.saveFileNameAndFilter(
        this, filters, QStringLiteral("resumo-diario.csv"), &picked);
    // An empty path writes nothing and returns an empty text.
    if (path.isEmpty())
        return {};
    // Both filters match "*.csv": only the filter's name tells the dialect.
    const files::CsvDialect dialect = picked == kSpreadsheetCsvFilter
        ? files::CsvDialect::Spreadsheet
        : files::CsvDialect::Comma;
    // The CSV is built from the stored rows and the bar's current choice, the picked filter is
    // passed along, and the result of the save is what this returns.
    return monitor::saveOrChooseElsewhere(m_dialogs, this, path,
        library::dailySummaryCsv(m_rows, dialect, m_assessment->choice()), {}, {picked, {}});
}

void DailySummaryWindow::paint(QPagedPaintDevice& device) const
{
    // The table as a text document, which breaks it into pages and repeats
    // nothing but the rows; the reasons for the days without a dose below.
    QString html = QStringLiteral("<h2>%1</h2><p>%2</p>")
                       .arg(kCaption.toHtmlEscaped(),
                           (m_filters.isEmpty() ? QStringLiteral("Todas as medições")
                                                : QStringLiteral("Filtros: %1").arg(m_filters))
                               .toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
    for (const QString& heading : library::dailyHeadings())
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    // Collected while the rows are written, then printed after the table as one line per day that
    // has a reason.
    QStringList reasons;
    for (const library::DailyRow& row : m_rows) {
        const QStringList texts = library::dailyCells(row);
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < texts.size(); ++c) {
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(c >= kFirstNumberColumn ? QStringLiteral(" align=\"right\"")
                                                     : QString(),
                            texts.at(c).toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
        if (!row.doseProblem.isEmpty()) {
            // Worker, the row's second cell and the reason; the whole line is escaped once, after
            // the parts are joined.
            reasons << QStringLiteral("%1, %2: %3")
                           .arg(row.worker, texts.at(1), row.doseProblem)
                           .toHtmlEscaped();
        }
    }
    html += QStringLiteral("</table>");
    if (!reasons.isEmpty())
        html += QStringLiteral("<p>") + reasons.join(QStringLiteral("<br>"))
            + QStringLiteral("</p>");
    // The assessment table follows, made from the bar's choice at the moment of printing.
    html += assessmentHtml();
    QTextDocument document;
    document.setHtml(html);
    // QTextDocument lays the HTML out on the device's pages and breaks it across as many pages as
    // it needs.
    document.print(&device);
}

QString DailySummaryWindow::assessmentHtml() const
{
    // A table of its own below the day's figures, which fill the page's
    // width already: the worker, the day, the rule's figure and the verdict.
    const library::DailyAssessmentChoice choice = m_assessment->choice();
    QString html
        = QStringLiteral("<h3>%1</h3><p>%2</p>")
              .arg(files::kAssessmentHeading.toHtmlEscaped(),
                  QStringLiteral("%1; jornada de %2")
                      .arg(files::ruleText(*choice.rule), files::workdayText(choice.workdayHours))
                      .toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
    // Two daily headings and the bar's two make the four columns that each row below fills.
    const QStringList headings = library::dailyHeadings().mid(0, 2) + m_assessment->headings();
    for (const QString& heading : headings)
        html += QStringLiteral("<th>%1</th>").arg(heading.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const library::DailyRow& row : m_rows) {
        const QStringList texts
            = library::dailyCells(row).mid(0, 2) + library::dailyAssessmentCells(row, choice);
        // Each row reads texts.at(0) to at(3), so dailyCells must give at least two texts and
        // dailyAssessmentCells two more.
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td>"
                               "<td>%4</td></tr>")
                    .arg(texts.at(0).toHtmlEscaped(), texts.at(1).toHtmlEscaped(),
                        texts.at(2).toHtmlEscaped(), texts.at(3).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

bool DailySummaryWindow::print()
{
    // HighResolution makes the painting use the printer's own resolution rather than the screen's.
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer dialog prints nothing and returns false.
    if (!m_dialogs.choosePrinter(this, printer))
        return false;
    paint(printer);
    return true;
}

QString DailySummaryWindow::exportPdf()
{
    const QString path
        = m_dialogs.saveFileName(this, kPdfFilter, QStringLiteral("resumo-diario.pdf"));
    if (path.isEmpty())
        return {};
    // The PDF is made in memory first, so the bytes go through the same save call as the CSV
    // export.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(kCaption);
        writer.setCreator(QStringLiteral("Audrel"));
        // The block ends here, so the writer and buffer are gone before the bytes are saved.
        paint(writer);
    }
    // A name without a suffix gets ".pdf": "resumo" becomes "resumo.pdf", while "resumo.v2" has
    // the suffix "v2" and is kept as it is.
    const QString named = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
    return monitor::saveOrChooseElsewhere(m_dialogs, this, named, bytes, {}, {kPdfFilter, {}});
}

} // namespace audrel::views

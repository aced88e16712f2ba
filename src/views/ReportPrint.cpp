// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPrint.h"

#include "monitor/MeterSession.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <optional>

namespace audrel::views {

namespace {

// reportFont compares the family that Qt actually resolves against this name, so any substitute
// family leads to the system fixed-pitch font instead.
const QString kReportFamily = QStringLiteral("Lucida Console");

// The widest line the report lays out: the dashes under the statistics.
constexpr int kWidestLine = files::kStatisticsRule;
// fittingFont never shrinks below this size, so on a very narrow page the widest line can still
// run past the right edge.
constexpr double kSmallestPointSize = 5.0;

// Restores the window caption and the pointer however the print ends.
class PrintScope
{
public:
    // The caption is captured before printReport overwrites it with sample numbers as progress,
    // and the destructor puts it back on every return path, early ones included.
    explicit PrintScope(QWidget& window)
        : m_window(window)
        , m_caption(window.windowTitle())
    { }
    ~PrintScope()
    {
        // Only the cursor that busy(true) pushed and busy(false) has not yet popped is restored,
        // so Qt's stacked override cursors stay balanced.
        if (m_busy)
            QApplication::restoreOverrideCursor();
        m_window.setWindowTitle(m_caption);
    }
    PrintScope(const PrintScope&) = delete;
    PrintScope& operator=(const PrintScope&) = delete;

    void busy(bool on)
    {
        // A repeated call with the same state does nothing, so each push of the wait cursor is
        // matched by exactly one pop.
        if (on == m_busy)
            return;
        m_busy = on;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    QWidget& m_window;
    QString m_caption;
    bool m_busy = false;
};

// The records-per-row answer, asked until it lies from 1 to 5; nothing
// for Cancel or an empty answer.
std::optional<int> askRecordsPerRow(QWidget& window, platform::Dialogs& dialogs)
{
    for (;;) {
        const std::optional<QString> answer
            = dialogs.input(&window, kRecordsPerRowPrompt, QString(), QStringLiteral("1"));
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        // A value the parser returns as zero or less asks the same question again; only Cancel, a
        // blank answer or a positive count leaves the loop.
        if (const int k = files::recordsPerRowFromAnswer(*answer); k > 0)
            return k;
    }
}

// The font, made smaller if the widest line would not fit the page.
QFont fittingFont(QPrinter& printer)
{
    QFont font = reportFont();
    // The width is in printer pixels because the printer's resolution is passed, which matches the
    // metrics built on the printer below.
    const double width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const QFontMetricsF metrics(font, &printer);
    const double needed = metrics.horizontalAdvance(QString(kWidestLine, QLatin1Char('-')));
    if (needed > width && needed > 0.0)
        font.setPointSizeF(std::max(kSmallestPointSize, font.pointSizeF() * width / needed * 0.98));
    return font;
}

void drawPage(
    QPainter& painter, QPrinter& printer, const QFont& font, const files::ReportPage& page)
{
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QFontMetricsF metrics(font, &printer);
    painter.setFont(font);
    painter.setPen(Qt::black);
    double y = 0.0;
    for (const QString& line : page.lines) {
        // The baseline is placed one ascent below y, so each line's text starts at y and the lines
        // are lineSpacing apart from the painter's origin.
        painter.drawText(QPointF(0.0, y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
    // The number at the bottom centre, 15.5/16 of the page down.
    const QPointF foot(area.width() / 2.0 - 2.0, area.height() / 16.0 * 15.5);
    // The number is drawn at the centre less 2 pixels, at 15.5/16 of the printable height. For a
    // 6000-pixel height that is 5812.5, past the 15/16 mark where reportLinesPerPage stops
    // counting lines.
    painter.drawText(QPointF(foot.x(), foot.y() + metrics.ascent()), QString::number(page.number));
}

} // namespace

QFont reportFont(double pointSize)
{
    // QFontInfo reports the font that was really matched. If that is another family or is not
    // fixed-pitch, the columns would not line up, so the system fixed font at the same size is
    // used.
    QFont font(kReportFamily);
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    const QFontInfo info(font);
    if (info.family() == kReportFamily && info.fixedPitch())
        return font;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(pointSize);
    return fixed;
}

int reportLinesPerPage(QPrinter& printer, const QFont& font)
{
    const QFontMetricsF metrics(font, &printer);
    const double height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // The floor of 1.0 keeps the division defined if a font reports no line spacing.
    const double line = std::max(1.0, metrics.lineSpacing());
    // For example, a height of 6000 with a spacing of 100 gives floor(5625 / 100) = 56, and the +1
    // counts the line whose bottom passes 15/16, so the result is 57.
    return int(std::floor(height * 15.0 / 16.0 / line)) + 1;
}

bool printReport(QWidget& window, monitor::MeterSession& session,
    const files::ReportContents& contents, const files::SampleTable& samples)
{
    PrintScope scope(window);
    platform::Dialogs& dialogs = session.dialogs();

    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs.choosePrinter(&window, printer))
        return false;
    // The copies are composed here, one after the other, each numbered
    // from page 1; the printer must not repeat them again.
    const int copies = std::max(1, printer.copyCount());
    // Without this, a driver would also repeat the copies composed here.
    printer.setCopyCount(1);

    QPainter painter;
    bool printed = false;
    for (int copy = 0; copy < copies; ++copy) {
        // The hold lives until the end of each iteration, so it is released while the next copy's
        // question waits for an answer.
        const auto hold = session.hold();
        const std::optional<int> perRow = askRecordsPerRow(window, dialogs);
        if (!perRow)
            break;
        scope.busy(true);
        // The painter begins once, on the first copy that gets an answer, and later copies draw on
        // the same open document.
        if (!painter.isActive() && !painter.begin(&printer))
            return false;
        const QFont font = fittingFont(printer);
        const files::ReportDocument document
            = files::composeReport(contents, samples, *perRow, reportLinesPerPage(printer, font));
        QElapsedTimer sinceUpdate;
        sinceUpdate.start();
        for (const files::ReportPage& page : document.pages) {
            // Because printed stays true across copies, every page except the very first,
            // including the first page of a later copy, starts a new sheet.
            if (printed && !printer.newPage())
                return false;
            drawPage(painter, printer, font, page);
            printed = true;
            // At most about every 200 ms the caption shows the last sample reached and events are
            // processed, so the window repaints during long prints.
            if (sinceUpdate.elapsed() >= 200) {
                window.setWindowTitle(QString::number(page.lastSample));
                QApplication::processEvents();
                sinceUpdate.restart();
            }
        }
        scope.busy(false);
    }
    // If the first question was cancelled, the painter never began and nothing is printed. If a
    // later copy was cancelled, the pages already drawn are still sent by end().
    if (!painter.isActive())
        return false;
    return painter.end() && printed;
}

} // namespace audrel::views

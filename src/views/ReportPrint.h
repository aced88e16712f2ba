// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the file view's report on the printer: the printer dialog, the
// records-per-row question, the pages in "Lucida Console" 8 (or the
// system's fixed-pitch font at the same size where that family is missing),
// a page number at the foot of each page.
#pragma once

#include "files/report/ReportComposer.h"

#include <QFont>
#include <QString>

class QPrinter;
class QWidget;

namespace audrel::monitor {
class MeterSession;
}

namespace audrel::views {

inline const QString kRecordsPerRowPrompt
    = QStringLiteral("Input record(s) to print in one row (1-5)");

// "Lucida Console" at `pointSize`, or the system's fixed-pitch family.
[[nodiscard]] QFont reportFont(double pointSize = 8.0);

// The lines after which a page of `printer` is full: the first count whose
// bottom passes 15/16 of the printable height, in `font`.
[[nodiscard]] int reportLinesPerPage(QPrinter& printer, const QFont& font);

// The whole print: printer dialog (Cancel prints nothing), then for each
// copy the records-per-row question (repeated until 1..5; Cancel or an
// empty answer ends the print) and the pages. The live poll is held while a
// copy is composed and printed; the window's caption shows the progress and
// is restored at the end. True when a document went to the printer.
bool printReport(QWidget& window, monitor::MeterSession& session,
    const files::ReportContents& contents, const files::SampleTable& samples);

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the PDF report: the composed pages in an A4 PDF, the text in a
// fixed-pitch font, the graph and the 1 dB histogram drawn by QCustomPlot
// as vectors, the page foot at the bottom centre. The PDF is made in
// memory; the caller writes it with a checked save, so a failed write never
// leaves half a report.
#pragma once

#include "files/report/PdfReportLayout.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace audrel::views {

// Called after each page with the pages drawn and their number; false stops
// the report.
using PdfProgress = std::function<bool(int done, int total)>;

struct PdfRender
{
    QByteArray bytes;
    QString error; // Portuguese, empty when the PDF was made
    bool cancelled = false;
    [[nodiscard]] bool ok() const { return error.isEmpty() && !cancelled; }
};

// The whole report of `samples`. The graph's Y axis spans the meter's 70 dB
// below `rangeTop` (140 when the file names no range), its X axis the clock
// time when the samples carry it, the positions otherwise. Needs a
// QApplication: the figures are drawn by a widget that is never shown.
[[nodiscard]] PdfRender renderPdfReport(const files::PdfReportInput& input,
    const files::SampleTable& samples, double rangeTop, const PdfProgress& progress = {});

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPrint.h"

#include "GraphControl.h"

#include <QPainter>
#include <QPrinter>

namespace audrel::views {

QPicture windowPicture(QWidget& window)
{
    QPicture picture;
    QPainter painter(&picture);
    window.render(
        &painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    for (GraphControl* graph : window.findChildren<GraphControl*>()) {
        if (!graph->isVisibleTo(&window))
            continue;
        // toPainter draws the axes and labels as vectors and text, which the
        // printer then renders at its own resolution.
        QPicture graphPicture;
        {
            QCPPainter graphPainter(&graphPicture);
            graph->toPainter(&graphPainter, graph->width(), graph->height());
        }
        painter.drawPicture(graph->mapTo(&window, QPoint(0, 0)), graphPicture);
    }
    painter.end();
    return picture;
}

bool printPicture(QPrinter& printer, const QPicture& picture, const QRect& source)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // Drawing a picture on a device of another resolution already scales it
    // by the ratio of the two; the fit to the page comes on top of that.
    const double resolution = double(printer.logicalDpiX()) / picture.logicalDpiX();
    const double width = source.width() * resolution;
    const double height = source.height() * resolution;
    if (width > 0.0 && height > 0.0) {
        const double scale = qMin(page.width() / width, page.height() / height);
        painter.translate((page.width() - width * scale) / 2.0, 0.0);
        painter.scale(scale, scale);
        painter.drawPicture(QPointF(-source.topLeft() * resolution), picture);
    }
    return painter.end();
}

} // namespace audrel::views

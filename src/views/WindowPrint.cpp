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

bool printPicture(QPrinter& printer, const QPicture& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const QRect bounds = picture.boundingRect();
    if (bounds.width() > 0 && bounds.height() > 0) {
        const double scale
            = qMin(double(page.width()) / bounds.width(), double(page.height()) / bounds.height());
        painter.translate((page.width() - bounds.width() * scale) / 2.0, 0.0);
        painter.scale(scale, scale);
        painter.drawPicture(-bounds.topLeft(), picture);
    }
    return painter.end();
}

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace audrel::views {

namespace {

constexpr int kSize = 32;

void drawPlot(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(5, 4), QPointF(5, 27));
    p.drawLine(QPointF(5, 27), QPointF(28, 27));
    QPainterPath trace(QPointF(6, 20));
    const double ys[] = {14, 18, 9, 15, 11, 19, 8, 13};
    for (int i = 0; i < 8; ++i)
        trace.lineTo(QPointF(9 + i * 2.6, ys[i]));
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawPath(trace);
}

void drawHistogram(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(4, 27), QPointF(28, 27));
    const int heights[] = {6, 12, 19, 14, 8};
    p.setPen(QColor(0, 70, 40));
    p.setBrush(QColor(30, 150, 80));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(5 + i * 4.5, 27 - heights[i], 4, heights[i]));
}

void drawPrinter(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(120, 120, 130));
    p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 9));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 25.5), QPointF(19, 25.5));
}

void drawLimit(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
    p.drawLine(QPointF(5, 12), QPointF(27, 12));
    p.setPen(QPen(QColor(0, 90, 200), 2));
    p.drawLine(QPointF(8, 22), QPointF(14, 16));
    p.drawLine(QPointF(14, 16), QPointF(18, 19));
    p.drawLine(QPointF(18, 19), QPointF(24, 9));
}

} // namespace

QIcon viewIcon(ViewImage image)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case ViewImage::Plot:
        drawPlot(p);
        break;
    case ViewImage::Histogram:
        drawHistogram(p);
        break;
    case ViewImage::Print:
        drawPrinter(p);
        break;
    case ViewImage::Limit:
        drawLimit(p);
        break;
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace audrel::views

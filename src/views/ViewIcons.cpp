// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace audrel::views {

namespace {

// Side of the square pixmap in pixels; every drawing below stays inside 0..32 on both axes.
constexpr int kSize = 32;

// Two axes and an eight-point level trace; drawReanalyse draws this on top of its shading.
void drawPlot(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(5, 4), QPointF(5, 27));
    p.drawLine(QPointF(5, 27), QPointF(28, 27));
    QPainterPath trace(QPointF(6, 20));
    const double ys[] = {14, 18, 9, 15, 11, 19, 8, 13};
    // Points run from x 9 (i 0) to 27.2 (i 7), ending just inside the horizontal axis, which stops
    // at 28.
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
    // Bars start every 4.5 pixels and are 4 wide, leaving half-pixel gaps; each top is 27 minus
    // its height, so all bars stand on the baseline at y 27 (the last one spans x 23..27).
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(5 + i * 4.5, 27 - heights[i], 4, heights[i]));
}

void drawPrinter(QPainter& p)
{
    // Paper in, then body, then paper out: each shape covers the one drawn before it, so this
    // order hides the feed sheet's lower edge behind the body.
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

// A frame, a dashed red limit line at y 12, and a blue trace whose last point (y 9) rises above
// that line.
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

// A diskette: saving the list as a data file (the recording circle of the
// main window means a recording, which a list's Save does not start).
void drawSave(QPainter& p)
{
    // Reused for the shutter's window, so the window reads as a hole showing the body.
    const QColor body(40, 90, 160);
    p.setPen(QPen(body.darker(150), 1.2));
    p.setBrush(body);
    QPainterPath outline(QPointF(5, 4));
    outline.lineTo(QPointF(23, 4));
    outline.lineTo(QPointF(28, 9));
    outline.lineTo(QPointF(28, 28));
    outline.lineTo(QPointF(5, 28));
    outline.closeSubpath();
    p.drawPath(outline);
    // The shutter at the top, with its window.
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(10, 4, 12, 8));
    p.setBrush(body);
    // No outline on the small window; the pen is set again before the label is drawn.
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(17, 5.5, 3, 5));
    // The label, with two lines of writing.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 16, 16, 10));
    p.drawLine(QPointF(11, 19.5), QPointF(22, 19.5));
    p.drawLine(QPointF(11, 22.5), QPointF(19, 22.5));
}

// A page with a folded corner and a red band: the PDF report.
void drawPdf(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    // The outline skips the corner from (20, 3) to (26, 9); the two lines after the path draw the
    // fold.
    QPainterPath page(QPointF(7, 3));
    page.lineTo(QPointF(20, 3));
    page.lineTo(QPointF(26, 9));
    page.lineTo(QPointF(26, 29));
    page.lineTo(QPointF(7, 29));
    page.closeSubpath();
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    // The band has no outline and starts at x 4, left of the page's edge at 7, so it sticks out of
    // the page.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(4, 15, 20, 9));
    p.setPen(QPen(Qt::white, 1.6));
    // "PDF" in strokes, so the image needs no font.
    p.drawLine(QPointF(7, 22), QPointF(7, 17));
    p.drawLine(QPointF(7, 17), QPointF(10, 17));
    p.drawLine(QPointF(10, 17), QPointF(10, 19.5));
    p.drawLine(QPointF(10, 19.5), QPointF(7, 19.5));
    p.drawLine(QPointF(12.5, 17), QPointF(12.5, 22));
    // Angles are in sixteenths of a degree: starting at the bottom and sweeping 180 degrees
    // counter-clockwise gives the right half of the ellipse, the bow of the D.
    p.drawArc(QRectF(10.5, 17, 4.5, 5), -90 * 16, 180 * 16);
    p.drawLine(QPointF(18, 17), QPointF(18, 22));
    p.drawLine(QPointF(18, 17), QPointF(21.5, 17));
    p.drawLine(QPointF(18, 19.5), QPointF(21, 19.5));
}

// A level trace with a stretch shaded out: the figures computed again
// without it.
void drawReanalyse(QPainter& p)
{
    // Shading first, so the trace from drawPlot is painted over it; the alpha of 110 lets the grid
    // and axes show through.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 40, 110));
    p.drawRect(QRectF(14, 4, 8, 23));
    drawPlot(p);
}

// A sheet of cells: the samples for a spreadsheet.
void drawCsv(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 4, 22, 24));
    p.setPen(QPen(QColor(30, 130, 70), 1));
    for (double y : {10.0, 16.0, 22.0})
        p.drawLine(QPointF(5, y), QPointF(27, y));
    for (double x : {12.0, 19.5})
        p.drawLine(QPointF(x, 4), QPointF(x, 28));
    // The top row is filled in solid green with no outline, as a header row.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 130, 70));
    p.drawRect(QRectF(5.5, 4.5, 21, 5));
}

} // namespace

// Builds a new pixmap on each call; the transparent fill leaves only the drawn shapes visible.
QIcon viewIcon(ViewImage image)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Needed for the fractional coordinates and diagonal strokes used above.
    p.setRenderHint(QPainter::Antialiasing);
    // The switch has no default, so a value outside the enum gives a blank, transparent icon.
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
    case ViewImage::Save:
        drawSave(p);
        break;
    case ViewImage::Reanalyse:
        drawReanalyse(p);
        break;
    case ViewImage::Csv:
        drawCsv(p);
        break;
    case ViewImage::Pdf:
        drawPdf(p);
        break;
    }
    // Painting must be finished before the pixmap is handed to QIcon.
    p.end();
    return QIcon(pixmap);
}

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SegmentCell.h"

#include <QPainter>
#include <QPainterPath>

namespace audrel::config {

namespace {

const QColor kGlass(0xC8, 0xD4, 0xB8); // the LCD's background
const QColor kLit(0x18, 0x20, 0x18);
const QColor kUnlit(0xBB, 0xC7, 0xAB); // faint, as on the meter's glass

// A segment as a stretched hexagon between two points, `t` thick.
QPolygonF bar(QPointF from, QPointF to, double t)
{
    const double h = t / 2.0;
    if (from.y() == to.y()) { // horizontal
        return QPolygonF(
            {{from.x(), from.y()}, {from.x() + h, from.y() - h}, {to.x() - h, to.y() - h},
                {to.x(), to.y()}, {to.x() - h, to.y() + h}, {from.x() + h, from.y() + h}});
    }
    return QPolygonF({{from.x(), from.y()}, {from.x() + h, from.y() + h}, {to.x() + h, to.y() - h},
        {to.x(), to.y()}, {to.x() - h, to.y() - h}, {from.x() - h, from.y() + h}});
}

} // namespace

SegmentCell::SegmentCell(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(22, 38);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SegmentCell::setSegments(std::uint8_t segments)
{
    if (segments == m_segments)
        return;
    m_segments = segments;
    update();
}

void SegmentCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kGlass);

    // The digit takes the left part of the cell; the point sits at the
    // bottom right, after the digit.
    const double w = width();
    const double h = height();
    const double t = std::max(2.5, std::min(w, h) * 0.13); // segment thickness
    const double gap = t * 0.18;
    const double left = w * 0.12 + t / 2;
    const double right = w * 0.76 - t / 2;
    const double top = h * 0.08 + t / 2;
    const double bottom = h * 0.92 - t / 2;
    const double middle = (top + bottom) / 2;

    const QPolygonF shapes[7] = {
        bar({left + gap, top}, {right - gap, top}, t), // a
        bar({right, top + gap}, {right, middle - gap}, t), // b
        bar({right, middle + gap}, {right, bottom - gap}, t), // c
        bar({left + gap, bottom}, {right - gap, bottom}, t), // d
        bar({left, middle + gap}, {left, bottom - gap}, t), // e
        bar({left, top + gap}, {left, middle - gap}, t), // f
        bar({left + gap, middle}, {right - gap, middle}, t), // g
    };
    p.setPen(Qt::NoPen);
    for (int n = 0; n < 7; ++n) {
        p.setBrush(segmentVisible(n) ? kLit : kUnlit);
        p.drawPolygon(shapes[n]);
    }
    p.setBrush(segmentVisible(7) ? kLit : kUnlit);
    const double dot = t * 1.1;
    p.drawEllipse(QRectF(w * 0.84, bottom - dot / 2, dot, dot));
}

} // namespace audrel::config

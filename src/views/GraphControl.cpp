// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphControl.h"

#include <cmath>

namespace audrel::views {

// Creates both cursors as dashed crosshair tracers placed in plot coordinates. Cursor 1 is red and
// cursor 2 is green. Both start hidden and unselectable. The constructor ends in
// setTrackMode(Normal), so a new control starts with no pan, zoom or cursor drag.
GraphControl::GraphControl(QWidget* parent)
    : QCustomPlot(parent)
{
    // With the C locale, numbers on the axes always use '.' as the decimal point, whatever the
    // system locale.
    setLocale(QLocale::c());
    // Antialiasing is dropped only while a drag is going on, which keeps replots fast during
    // panning.
    setNoAntialiasingOnDrag(true);
    const std::array<QColor, kCursorCount> colours {QColor(200, 0, 0), QColor(0, 120, 0)};
    for (int i = 0; i < kCursorCount; ++i) {
        auto* cursor = new QCPItemTracer(this);
        cursor->setStyle(QCPItemTracer::tsCrosshair);
        cursor->setPen(QPen(colours[std::size_t(i)], 1, Qt::DashLine));
        cursor->position->setType(QCPItemPosition::ptPlotCoords);
        cursor->setVisible(false);
        cursor->setSelectable(false);
        m_cursors[std::size_t(i)] = cursor;
    }
    setTrackMode(TrackMode::Normal);
}

// Turns the 1-based cursor number into an array slot. Any number outside 1..kCursorCount, such as
// 0 or 3, gives nullptr. The cursor methods then do nothing, report the cursor as hidden, or
// return a null point.
QCPItemTracer* GraphControl::tracer(int cursor) const
{
    if (cursor < 1 || cursor > kCursorCount)
        return nullptr;
    return m_cursors[std::size_t(cursor - 1)];
}

// Each call starts from no interactions and no selection rectangle, then sets only what the mode
// needs. m_dragging is cleared, so a cursor drag in progress ends on any mode change. Normal and
// Cursor leave QCustomPlot with no interaction at all; the Cursor drag is handled by the mouse
// overrides below.
void GraphControl::setTrackMode(TrackMode mode)
{
    m_mode = mode;
    m_dragging = false;
    QCPAxisRect* rect = axisRect();
    QCP::Interactions interactions = QCP::iNone;
    QCP::SelectionRectMode selection = QCP::srmNone;
    switch (mode) {
    case TrackMode::Normal:
    case TrackMode::Cursor:
        break;
    case TrackMode::PanXY:
    case TrackMode::PanX:
    case TrackMode::PanY:
        interactions = QCP::iRangeDrag;
        rect->setRangeDragAxes(xAxis, yAxis);
        rect->setRangeDrag(mode == TrackMode::PanXY ? (Qt::Horizontal | Qt::Vertical)
                : mode == TrackMode::PanX           ? Qt::Orientations(Qt::Horizontal)
                                                    : Qt::Orientations(Qt::Vertical));
        break;
    case TrackMode::ZoomXY:
    case TrackMode::ZoomX:
    case TrackMode::ZoomY:
        selection = QCP::srmZoom;
        // A null axis takes no part in the zoom. So ZoomX leaves the Y range as it was, and ZoomY
        // leaves the X range as it was.
        rect->setRangeZoomAxes(
            mode == TrackMode::ZoomY ? nullptr : xAxis, mode == TrackMode::ZoomX ? nullptr : yAxis);
        break;
    }
    setInteractions(interactions);
    setSelectionRectMode(selection);
}

void GraphControl::setXRange(double min, double max)
{
    xAxis->setRange(min, max);
    replot();
}

void GraphControl::setYRange(double min, double max)
{
    yAxis->setRange(min, max);
    replot();
}

void GraphControl::setCursorShown(int cursor, bool shown)
{
    if (QCPItemTracer* item = tracer(cursor)) {
        item->setVisible(shown);
        replot();
    }
}

// An invalid cursor number reads as hidden, not as an error.
bool GraphControl::isCursorShown(int cursor) const
{
    const QCPItemTracer* item = tracer(cursor);
    return item && item->visible();
}

void GraphControl::setCursorPosition(int cursor, double x, double y)
{
    if (QCPItemTracer* item = tracer(cursor)) {
        item->position->setCoords(x, y);
        replot();
    }
}

QPointF GraphControl::cursorPosition(int cursor) const
{
    const QCPItemTracer* item = tracer(cursor);
    return item ? item->position->coords() : QPointF();
}

void GraphControl::setColours(const Colours& colours)
{
    m_colours = colours;
    QCustomPlot::setBackground(QBrush(colours.background));
    axisRect()->setBackground(QBrush(colours.plotArea));
    for (QCPAxis* axis : {xAxis, yAxis, xAxis2, yAxis2}) {
        axis->setBasePen(QPen(colours.frame));
        axis->setTickPen(QPen(colours.frame));
        axis->setSubTickPen(QPen(colours.frame));
        axis->setTickLabelColor(colours.frame);
        axis->setLabelColor(colours.frame);
    }
    replot();
}

// Snapping uses only graph(0) and is skipped when that graph is missing or empty. findBegin(x,
// false) gives the first point whose key is at or above x. Past the last key it gives constEnd, so
// it steps back one; the data is known not to be empty, so that step is valid. The earlier
// neighbour wins when the distances are equal. With keys 10, 11 and 12: x = 11.5 gives 11, x =
// 11.6 gives 12, and x = 20 gives 12.
void GraphControl::moveCursor(int cursor, double x, double y)
{
    if (m_snapToData && graphCount() > 0 && !graph(0)->data()->isEmpty()) {
        const auto data = graph(0)->data();
        auto it = data->findBegin(x, false);
        if (it == data->constEnd())
            --it;
        if (it != data->constBegin()) {
            auto before = it - 1;
            if (std::abs(before->key - x) <= std::abs(it->key - x))
                it = before;
        }
        x = it->key;
        y = it->value;
    }
    setCursorPosition(cursor, x, y);
    Q_EMIT cursorChanged(cursor, x, y);
}

// The pixel is clamped to the axis rectangle, so a drag outside the plot pins the cursor to the
// edge instead of moving it into the margins. This always moves cursor 1.
void GraphControl::dragCursorTo(const QPointF& pixel)
{
    const QRect area = axisRect()->rect();
    const double px = qBound<double>(area.left(), pixel.x(), area.right());
    const double py = qBound<double>(area.top(), pixel.y(), area.bottom());
    moveCursor(1, xAxis->pixelToCoord(px), yAxis->pixelToCoord(py));
}

// A drag starts only in Cursor mode, with the left button, and while cursor 1 is visible. The
// cursor jumps to the pressed point at once. Any other press goes to QCustomPlot, which handles
// pan drags and zoom rectangles.
void GraphControl::mousePressEvent(QMouseEvent* event)
{
    if (m_mode == TrackMode::Cursor && event->button() == Qt::LeftButton && isCursorShown(1)) {
        m_dragging = true;
        dragCursorTo(event->position());
        event->accept();
        return;
    }
    QCustomPlot::mousePressEvent(event);
}

// While dragging, moves go only to the cursor; QCustomPlot never sees them.
void GraphControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        dragCursorTo(event->position());
        event->accept();
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
}

// The release that ends a cursor drag is also kept from QCustomPlot, so it sees neither end of
// that drag.
void GraphControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        event->accept();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

} // namespace audrel::views

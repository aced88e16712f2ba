// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealTimePlaces.h"

#include "platform/WindowPlacement.h"

#include <QWidget>

namespace audrel::views {

namespace {

// The point just under the main window's frame, left-aligned with it. The frame includes the title
// bar and borders, so a frame at (10, 20) that is 600 high gives (10, 620).
QPoint belowLeftCorner(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return {frame.left(), frame.top() + frame.height()};
}

} // namespace

void placeRealTimeList(QWidget& list, const QWidget& mainWindow)
{
    platform::placeWindowShrinking(list, belowLeftCorner(mainWindow));
}

void placeRealTimeChart(QWidget& chart, const QWidget& mainWindow)
{
    const QPoint beside = platform::besideRightEdge(mainWindow);
    const QRect available = platform::availableArea(&mainWindow);
    // The main window's borders stand in for the chart's, which the window
    // manager draws alike.
    const int borders = mainWindow.frameGeometry().width() - mainWindow.width();
    const int smallestFrame = chart.minimumWidth() + borders;
    // The chart goes beside the main window when the room from there to the screen's right edge
    // holds its minimum width plus borders. An empty available area skips this check and also
    // places it beside.
    if (available.isEmpty() || available.left() + available.width() - beside.x() >= smallestFrame) {
        platform::placeWindowShrinking(chart, beside);
        return;
    }
    // Under the main window, moved right by the list's opening width plus one set of borders, so
    // that the chart starts where the list's frame ends.
    const QPoint belowRightOfList
        = belowLeftCorner(mainWindow) + QPoint(kRealTimeListSize.width() + borders, 0);
    platform::placeWindowShrinking(chart, belowRightOfList);
}

} // namespace audrel::views

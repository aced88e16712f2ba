// SPDX-License-Identifier: GPL-3.0-or-later
// Where the real-time list and the real-time chart open around the main
// window, so that the three can be watched together while a recording runs:
// the list below the main window, the chart beside it where the screen has
// room, otherwise below it too, right of the list.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace audrel::views {

// The real-time list's size when it opens.
inline constexpr QSize kRealTimeListSize {420, 520};

// Shows the list with its frame's top left corner below `mainWindow`, made
// shorter where the screen ends first.
void placeRealTimeList(QWidget& list, const QWidget& mainWindow);

// Shows the chart beside `mainWindow` when its smallest size fits there,
// otherwise below the main window, right of where the list opens; made
// smaller where the screen ends first.
void placeRealTimeChart(QWidget& chart, const QWidget& mainWindow);

} // namespace audrel::views

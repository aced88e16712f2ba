// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window goes so that the whole of it can be seen: at the place its
// window asks for where that fits, otherwise moved left and up until it lies
// inside the screen's available area (the screen less the desktop's panels),
// and made smaller only when it is larger than that area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace audrel::platform {

// The frame (title bar and borders included) of a window that wants its top
// left corner at `wanted`: inside `available` whenever it is no larger.
[[nodiscard]] QRect placedFrame(const QRect& available, QPoint wanted, QSize frame);

// The same, but the frame first gives up width and height, down to
// `smallest`, to keep its corner at `wanted`: a window that must not cover
// what lies above or left of it (the main window, the file view opened
// before).
[[nodiscard]] QRect shrunkFrame(const QRect& available, QPoint wanted, QSize frame, QSize smallest);

} // namespace audrel::platform

// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program is placed through here, so that each opens
// where it asks to and still lies whole inside the screen (ScreenPlacement).
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace audrel::platform {

// Puts the frame's top left corner of the top-level `window` at `wanted`,
// moved left and up (and made smaller only as a last resort) to lie inside
// the available area of the screen that holds `wanted`. A window not shown
// yet is measured as show() would size it, with the frame of the windows
// already on the screen.
void placeWindow(QWidget& window, QPoint wanted);

// The same, but the window is first made smaller, down to its smallest size,
// to keep its corner at `wanted`: for a window that opens below or to the
// right of another that it must not cover.
void placeWindowShrinking(QWidget& window, QPoint wanted);

// Just right of `anchor`'s frame, level with its top: where the windows that
// open beside the main window want to start.
[[nodiscard]] QPoint besideRightEdge(const QWidget& anchor);

// The top left corner of the available area of the screen that shows
// `near` (the primary screen for none): the screen's top left corner as far
// as a window can use it.
[[nodiscard]] QPoint availableTopLeft(const QWidget* near = nullptr);

// The available area of the screen that shows `near` (the primary screen for
// none): the screen less the desktop's panels.
[[nodiscard]] QRect availableArea(const QWidget* near = nullptr);

} // namespace audrel::platform

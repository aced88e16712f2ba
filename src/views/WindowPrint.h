// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a window's image: the window as it is shown, its graphs drawn as
// vectors (a graph widget only shows a bitmap of itself, which on a
// 1200 dpi printer would be a blur), scaled to fit one page.
#pragma once

#include <QPicture>

class QPrinter;
class QWidget;

namespace audrel::views {

// The window and its visible graphs recorded as one picture, in the
// window's own pixels.
[[nodiscard]] QPicture windowPicture(QWidget& window);

// Prints `picture`, drawn over `source` (the window's rectangle), on a page
// of `printer`, centred at the top and scaled to the page width (or height,
// whichever is tighter). False when the printer cannot be started.
bool printPicture(QPrinter& printer, const QPicture& picture, const QRect& source);

} // namespace audrel::views

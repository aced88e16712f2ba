// SPDX-License-Identifier: GPL-3.0-or-later
// Escape closes a tool window, as it closes a dialog. The window's own
// closeEvent still decides: a window that is busy refuses and says so.
#pragma once

class QWidget;

namespace audrel::platform {

// Escape pressed anywhere in `window` (and not taken by the focused control,
// such as an open list of a combo box) asks the window to close.
void closeOnEscape(QWidget& window);

} // namespace audrel::platform

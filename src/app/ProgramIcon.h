// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, shown by every window, the task bar and the window list.
#pragma once

#include <QIcon>

namespace audrel::app {

// The desktop theme's "audrel" icon where the program is installed, else the
// drawing compiled into the program.
[[nodiscard]] QIcon programIcon();

// The drawing compiled into the program, in every size it is drawn in.
[[nodiscard]] QIcon builtInProgramIcon();

} // namespace audrel::app

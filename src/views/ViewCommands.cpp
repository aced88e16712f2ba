// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCommands.h"

namespace audrel::views {

void installViewCommands(monitor::PanelWindow&, monitor::MeterSession&) { }

} // namespace audrel::views

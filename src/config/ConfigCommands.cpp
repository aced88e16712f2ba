// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigCommands.h"

namespace audrel::config {

void installConfigCommands(monitor::PanelWindow&, monitor::MeterSession&)
{
}

} // namespace audrel::config

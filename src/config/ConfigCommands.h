// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar commands that open the configuration windows.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::config {

void installConfigCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::config

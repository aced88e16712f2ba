// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar commands that open the windows showing samples.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::views {

void installViewCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::views

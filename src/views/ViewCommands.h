// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar commands that open the windows showing samples.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::views {

class OpenCommand;

// The "Open" command, owned by the main window, is returned for the other
// windows that open data files as it does.
OpenCommand& installViewCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::views

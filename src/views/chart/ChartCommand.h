// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar command "Graph", which opens the real-time chart.
// Guarded by `ProgramState::realTimeChartOpen` (one chart at a time), and the
// chart stays closed while `ProgramState::dialogOpen` is set, since it closes
// itself whenever a dialog opens.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::views {

void installChartCommand(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar commands that open the configuration windows and the
// real-time chart: "Setup", "RecSetup", "RecOption", "RTC", "Btn", "Graph".
//
// Guards: "RecSetup", "RecOption" and "RTC" talk to the meter or open a
// modal window, so they run only while `DialogOpen` is clear and set it until
// their window closes. "Setup" opens a modeless window and sets no flag, but
// does nothing while `DialogOpen` is set (another window owns the meter);
// pressed again it brings its open window to the front. "Btn" and "Graph" are
// guarded by their windows' own flags (`KeypadOpen`, `RealTimeChartOpen`);
// the chart also stays closed while `DialogOpen` is set, since it closes
// itself whenever a dialog opens.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::config {

void installConfigCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::config

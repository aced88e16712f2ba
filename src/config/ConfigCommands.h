// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the toolbar commands that open the configuration windows: "Setup",
// "RecSetup", "RecOption", "RTC", "Btn".
//
// Guards: "RecSetup", "RecOption" and "RTC" talk to the meter or open a
// modal window, so they run only while `ProgramState::dialogOpen` is clear and
// set it until their window closes. "Setup" opens a modeless window and sets
// no flag, but does nothing while `ProgramState::dialogOpen` is set (another
// window owns the meter); pressed again it brings its open window to the
// front. "Btn" is guarded by its window's own flag,
// `ProgramState::keypadOpen`.
#pragma once

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::config {

void installConfigCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::config

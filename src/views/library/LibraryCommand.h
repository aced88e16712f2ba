// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Library" button: opens "Biblioteca", or brings the one
// already open to the front.
#pragma once

class QWidget;

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::views {

class LibraryWindow;
class OpenCommand;

// `opener` opens the measurements in the file view, as the "Open" button
// does; it lives as long as the main window.
void installLibraryCommand(
    monitor::PanelWindow& panel, monitor::MeterSession& session, OpenCommand& opener);

} // namespace audrel::views

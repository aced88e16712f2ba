// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCommands.h"

#include "OpenCommand.h"
#include "monitor/PanelWindow.h"

namespace audrel::views {

OpenCommand& installViewCommands(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    // Owned by the main window, like the file view's lifetime.
    auto* open = new OpenCommand(session, panel);
    panel.setCommand(QStringLiteral("Open"), [open] { open->run(); });
    // Files dropped on the main window or picked from its recent files.
    QObject::connect(&panel, &monitor::PanelWindow::filesToOpen, open, &OpenCommand::openFiles);
    return *open;
}

} // namespace audrel::views

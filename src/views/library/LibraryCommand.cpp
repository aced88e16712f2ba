// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryCommand.h"

#include "LibraryWindow.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"

#include <QPointer>

#include <memory>

namespace audrel::views {

// Registers the "Library" command on the panel; each press either brings forward the one library
// window still alive or makes a new one beside the panel and loads it.
void installLibraryCommand(
    monitor::PanelWindow& panel, monitor::MeterSession& session, OpenCommand& opener)
{
    // One window at a time; it goes with the main window.
    auto window = std::make_shared<QPointer<LibraryWindow>>();
    // The shared QPointer outlives each call of the lambda and turns null once the window, deleted
    // on close, is gone, so the next press builds a new window.
    panel.setCommand(QStringLiteral("Library"), [&panel, &session, &opener, window] {
        // Nothing opens while the session has a dialog open.
        if (session.state().dialogOpen)
            return;
        if (*window) {
            (*window)->show();
            (*window)->raise();
            (*window)->activateWindow();
            return;
        }
        auto* library = new LibraryWindow(session.dialogs(), opener, &panel);
        library->setWindowFlag(Qt::Window);
        library->setAttribute(Qt::WA_DeleteOnClose);
        *window = library;
        platform::placeWindow(*library, platform::besideRightEdge(panel));
        library->show();
        (void)library->reload();
    });
}

} // namespace audrel::views

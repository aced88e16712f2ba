// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfflineProgram.h"

#include "ProgramFiles.h"
#include "ProgramMenu.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "platform/SerialPort.h"
#include "platform/WindowPlacement.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/library/LibraryWindow.h"

#include <QWidget>

#include <utility>

namespace audrel::app {

// Members are built in declaration order: m_state and m_port exist before the link and the session
// that take references to them.
OfflineProgram::OfflineProgram(std::unique_ptr<platform::SerialPort> port,
    platform::Dialogs& dialogs, platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_port(std::move(port))
    , m_link(std::make_unique<link::MeterLink>(*m_port))
    , m_session(std::make_unique<monitor::MeterSession>(m_state, *m_link, dialogs, clock))
{
    // The session is put offline before any view can be opened over it.
    m_session->setOffline();
    m_opener = std::make_unique<views::OpenCommand>(*m_session);
    // Every view the opener makes is listed, so the last one closing ends the program.
    connect(m_opener.get(), &views::OpenCommand::viewOpened, &m_windows, &OpenWindows::watch);
    m_menu = std::make_unique<ProgramMenu>(
        programFiles(), dialogs, [this](const QString& path) { m_opener->openFiles({path}); });
    connect(m_opener.get(), &views::OpenCommand::viewOpened, m_menu.get(),
        [this](views::FileListWindow* view) { m_menu->installHelpKey(*view); });
    connect(&m_windows, &OpenWindows::lastClosed, this, [this] {
        // std::exchange lets `finished` be emitted at most once.
        if (!std::exchange(m_finished, true))
            Q_EMIT finished(0);
    });
}

// Teardown runs in reverse order of use; the port itself goes afterwards with the members.
OfflineProgram::~OfflineProgram()
{
    // Windows go before the session they use.
    m_windows.deleteAll();
    m_menu.reset();
    m_opener.reset();
    m_session.reset();
    m_link.reset();
}

bool OfflineProgram::openFiles(const QStringList& paths)
{
    // True when openAll returned at least one opened view.
    return !m_opener->openAll(paths).isEmpty();
}

void OfflineProgram::showLibrary()
{
    auto* library = new views::LibraryWindow(m_session->dialogs(), *m_opener);
    platform::placeWindow(*library, platform::availableTopLeft());
    m_menu->installHelpKey(*library);
    showWindow(library);
    (void)library->reload();
}

void OfflineProgram::showWindow(QWidget* window)
{
    m_windows.show(window);
}

} // namespace audrel::app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfflineProgram.h"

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

OfflineProgram::OfflineProgram(std::unique_ptr<platform::SerialPort> port,
    platform::Dialogs& dialogs, platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_port(std::move(port))
    , m_link(std::make_unique<link::MeterLink>(*m_port))
    , m_session(std::make_unique<monitor::MeterSession>(m_state, *m_link, dialogs, clock))
{
    m_session->setOffline();
    m_opener = std::make_unique<views::OpenCommand>(*m_session);
    connect(m_opener.get(), &views::OpenCommand::viewOpened, this,
        [this](views::FileListWindow* view) { watch(view); });
}

OfflineProgram::~OfflineProgram()
{
    // Windows go before the session they use.
    for (QObject* window : std::exchange(m_windows, {})) {
        disconnect(window, nullptr, this, nullptr);
        delete window;
    }
    m_opener.reset();
    m_session.reset();
    m_link.reset();
}

bool OfflineProgram::openFiles(const QStringList& paths)
{
    return !m_opener->openAll(paths).isEmpty();
}

void OfflineProgram::showLibrary()
{
    auto* library = new views::LibraryWindow(m_session->dialogs(), *m_opener);
    platform::placeWindow(*library, platform::availableTopLeft());
    showWindow(library);
    (void)library->reload();
}

void OfflineProgram::showWindow(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    watch(window);
    window->show();
}

void OfflineProgram::watch(QWidget* window)
{
    m_windows << window;
    connect(window, &QObject::destroyed, this, &OfflineProgram::onWindowGone);
}

void OfflineProgram::onWindowGone(QObject* window)
{
    m_windows.removeAll(window);
    // A window that replaces another (a file dropped on a file view) is
    // watched before the one it replaces goes.
    if (m_windows.isEmpty() && !m_finished) {
        m_finished = true;
        Q_EMIT finished(0);
    }
}

} // namespace audrel::app

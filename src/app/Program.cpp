// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "ExampleOffer.h"
#include "ProgramFiles.h"
#include "ProgramMenu.h"
#include "config/ConfigCommands.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/PrivateDataNotice.h"
#include "monitor/RecordingController.h"
#include "monitor/RecoveryOffer.h"
#include "platform/DeviceAccess.h"
#include "platform/Dialogs.h"
#include "platform/RememberedPlaces.h"
#include "platform/SerialPort.h"
#include "platform/WaitSeconds.h"
#include "platform/WindowPlacement.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/ViewCommands.h"
#include "views/chart/ChartCommand.h"
#include "views/library/LibraryCommand.h"
#include "views/logger/LoggerCommand.h"
#include "views/realtime/ListWindow.h"

#include <QFileInfo>

namespace audrel::app {

Program::Program(std::unique_ptr<platform::SerialPort> port, platform::Dialogs& dialogs,
    platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_port(std::move(port))
    , m_dialogs(dialogs)
    , m_clock(clock)
{
    m_reopenTimer.setInterval(kReopenInterval);
    connect(&m_reopenTimer, &QTimer::timeout, this, &Program::tryReopen);
}

Program::~Program()
{
    // Windows go before the session and the link they use.
    m_exampleOffer.reset();
    m_windows.deleteAll();
    m_recording.reset();
    m_panel.reset();
    m_session.reset();
    m_link.reset();
}

bool Program::start(int portNumber, const QString& device)
{
    m_state.portNumber = portNumber;
    m_device = device;
    // Workers' exposure stays the user's own: the data folder that holds a
    // recording's files, and the library in it, readable by no other account.
    monitor::keepDataFolderPrivate(m_dialogs, nullptr, QFileInfo(temporaryPath()).absolutePath());
    QString error;
    if (!m_port->open(device, &error)) {
        // A recording left unfinished needs no meter to be saved: it is
        // offered before the program ends for want of a port.
        (void)monitor::offerUnfinishedRecording(m_dialogs, nullptr, temporaryPath());
        QString text = QStringLiteral("Não há porta COM disponível !");
        // A device that is there but refused says what the user can do.
        if (const auto denied = platform::deniedDevice(device))
            text += QStringLiteral("\n\n") + platform::permissionAdvice(*denied);
        m_dialogs.message(nullptr, text, platform::MessageIcon::None);
        Q_EMIT finished(1);
        return false;
    }
    m_link = std::make_unique<link::MeterLink>(*m_port);
    m_session = std::make_unique<monitor::MeterSession>(m_state, *m_link, m_dialogs, m_clock);
    m_panel = std::make_unique<monitor::PanelWindow>(*m_session);
    // The top left corner of the screen.
    platform::placeWindow(*m_panel, platform::availableTopLeft());
    // The port window starts on this port next time.
    platform::rememberPortName(QStringLiteral("COM%1").arg(portNumber));
    connect(&m_session->poller(), &monitor::StatusPoller::portLost, this, &Program::onPortLost);
    // The link has closed a port that went away. The live poll hands over to
    // the search, whose probe then cannot be sent and ends the program; a
    // search already running ends so on its next probe. Queued, so that it
    // never runs inside the exchange whose write found the port gone.
    connect(
        m_link.get(), &link::MeterLink::portFailed, this,
        [this] {
            if (!m_session->poller().isSearching())
                m_session->searchMeter();
        },
        Qt::QueuedConnection);
    connect(m_panel.get(), &monitor::PanelWindow::closing, this, [this] {
        // Closing the main window ends the whole program at once.
        Q_EMIT finished(0);
    });
    m_recording
        = std::make_unique<monitor::RecordingController>(*m_session, *m_panel, temporaryPath());
    installCommands();
    m_panel->show();
    (void)m_recording->offerRecovery();
    m_session->startTimers();
    return true;
}

QString Program::temporaryPath() const
{
    return m_temporaryPath.isEmpty() ? monitor::RecordingController::defaultTemporaryPath()
                                     : m_temporaryPath;
}

void Program::installCommands()
{
    views::OpenCommand& opener = views::installViewCommands(*m_panel, *m_session);
    connect(&opener, &views::OpenCommand::viewOpened, &m_windows, &OpenWindows::watch);
    views::installListCommand(*m_session, *m_recording, m_panel.get());
    config::installConfigCommands(*m_panel, *m_session);
    views::installChartCommand(*m_panel, *m_session);
    views::installLoggerCommands(*m_panel, *m_session);
    views::installLibraryCommand(*m_panel, *m_session, opener);

    m_menu = std::make_unique<ProgramMenu>(
        programFiles(), m_dialogs, [&opener](const QString& path) { opener.openFiles({path}); });
    m_menu->installMenu(*m_panel);
    connect(&opener, &views::OpenCommand::viewOpened, m_menu.get(),
        [this](views::FileListWindow* view) { m_menu->installHelpKey(*view); });
}

void Program::offerExampleWithoutMeter()
{
    // Once offered, never again: nothing to watch the poll for.
    if (!m_panel || m_menu->files().example.isEmpty() || ExampleOffer::wasMade())
        return;
    m_exampleOffer = std::make_unique<ExampleOffer>(
        m_session->poller(), m_state, m_dialogs, *m_panel, [this] { m_menu->openExample(); });
}

void Program::onPortLost()
{
    // Every sender that finds the port gone ends up here (the search, and a
    // window's exchange that calls the search while the message is shown).
    // A running recording is not ended by an adapter pulled out: it goes on
    // without readings (its seconds become a pause) while the port is tried
    // again. Otherwise the program ends once. Whatever a recording has
    // written stays in its temporary file, unfinished, for the next start to
    // offer.
    if (m_portLost || m_reopenTimer.isActive())
        return;
    if (m_state.recordingActive) {
        waitForPort();
        return;
    }
    m_portLost = true;
    m_dialogs.message(m_panel.get(), QStringLiteral("Não há porta COM disponível!"),
        platform::MessageIcon::Critical);
    Q_EMIT finished(1);
}

} // namespace audrel::app

namespace audrel::app {

void Program::waitForPort()
{
    m_reopenTimer.start();
    m_dialogs.notify(m_panel.get(),
        QString::fromUtf8("O medidor foi desconectado de COM%1. A gravação continua, sem "
                          "leituras, e o Audrel aguarda o medidor: a porta é aberta de novo "
                          "assim que ele voltar. A gravação pode ser interrompida e salva a "
                          "qualquer momento.")
            .arg(m_state.portNumber),
        platform::MessageIcon::Exclamation);
}

void Program::tryReopen()
{
    QString error;
    if (!m_link->reopen(m_device, &error))
        return; // not back yet: tried again at the next interval
    m_reopenTimer.stop();
    // The search probes the port again and hands over to the live poll as
    // soon as the meter answers.
    m_session->searchMeter();
}

} // namespace audrel::app

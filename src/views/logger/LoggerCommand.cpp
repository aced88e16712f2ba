// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoggerCommand.h"

#include "DataListWindow.h"
#include "MemoryWindow.h"
#include "link/MeterLink.h"
#include "logger/DataSetView.h"
#include "logger/MemoryStatus.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "platform/WaitSeconds.h"
#include "platform/WindowPlacement.h"
#include "state/ProgramState.h"
#include "views/BusyMessages.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace audrel::views {

namespace {

// A little below and right of the main window's corner, as the file view.
constexpr QPoint kDataListOffset {40, 40};

// The line carries 1920 bytes a second at 19200 baud, 8N1.
constexpr double kLineBytesPerSecond = 1920.0;

QString downloadDuringRecordingQuestion(qsizetype bytes)
{
    const int seconds = std::max(1, int(std::ceil(double(bytes) / kLineBytesPerSecond)));
    const QString duration = seconds < 120 ? QStringLiteral("%1 s").arg(seconds)
                                           : QStringLiteral("%1 min").arg((seconds + 59) / 60);
    return QString::fromUtf8(
        "Uma gravação está em andamento. A transferência da memória leva cerca de %1 e, "
        "durante ela, o medidor não pode ser lido: a gravação fica esse tempo sem leituras "
        "(os segundos entram no arquivo como pausa). Transferir a memória agora?")
        .arg(duration);
}

} // namespace

LoggerCommand::LoggerCommand(monitor::PanelWindow& panel, monitor::MeterSession& session)
    : QObject(&panel)
    , m_panel(panel)
    , m_session(session)
{
    setObjectName(QStringLiteral("LoggerCommand"));
}

MemoryWindow* LoggerCommand::memoryWindow() const
{
    return m_memory;
}

DataListWindow* LoggerCommand::dataListWindow() const
{
    return m_dataList;
}

void LoggerCommand::run()
{
    auto& state = m_session.state();
    if (state.dialogOpen || state.memoryWindowOpen)
        return;
    state.setDialogOpen(true);

    std::optional<logger::MemoryStatus> status;
    {
        auto hold = m_session.hold();
        const link::Exchange reply = m_session.link().exchange(link::Command::MemoryStatus);
        if (reply.ok)
            status = logger::decodeMemoryStatus(reply.reply);
    }
    if (!status) {
        // The search clears ProgramState::dialogOpen once the meter answers again.
        m_session.searchMeter();
        return;
    }
    if (status->isEmpty() || !status->isPointerValid()) {
        m_session.dialogs().message(&m_panel,
            status->isEmpty() ? logger::emptyMemoryMessage() : logger::invalidPointerMessage(),
            status->isEmpty() ? platform::MessageIcon::Information
                              : platform::MessageIcon::Exclamation);
        state.setDialogOpen(false);
        return;
    }
    // The transfer cannot stop for the live poll: a recording gets no
    // reading while it runs. Asked while the poll still runs.
    if (state.recordingActive
        && !m_session.dialogs().confirm(&m_panel,
            downloadDuringRecordingQuestion(status->expectedDumpLength()),
            platform::MessageIcon::Exclamation)) {
        state.setDialogOpen(false);
        return;
    }

    QString problem; // shown once the live poll runs again
    {
        auto hold = m_session.hold();
        auto* memory = new MemoryWindow(m_session, &m_panel);
        memory->setAttribute(Qt::WA_DeleteOnClose);
        connect(memory, &MemoryWindow::dataSetClicked, this, &LoggerCommand::showDataSet);
        connect(memory, &MemoryWindow::eraseClicked, this, &LoggerCommand::eraseMemory);
        connect(memory, &MemoryWindow::transferCancelled, this, [this] { m_cancelled = true; });
        m_memory = memory;
        memory->setSizeText(status->sizeText());
        memory->setRemainingText(status->remainingText());
        memory->setFloodShown(true);
        memory->setBusy(true);
        memory->setTransferring(true);
        m_cancelled = false;
        // Beside the main window, as the other windows of its toolbar.
        platform::placeWindow(*memory, platform::besideRightEdge(m_panel));
        memory->show();

        // The previous download's data sets go with the new transfer.
        m_scan = logger::ScanResult();
        const qsizetype expected = status->expectedDumpLength();
        logger::DumpCollector collector(expected);
        const bool sent = m_session.link().send(link::Command::MemoryDump);
        const Transfer transfer = sent ? receiveDump(collector) : Transfer::Abandoned;
        if (m_memory) {
            m_memory->setTransferring(false);
            m_memory->setFloodShown(false);
            m_memory->setBusy(false);
        }
        if (!sent) {
            // The port refused the letter; the search clears
            // `ProgramState::dialogOpen`.
            m_session.searchMeter();
            return;
        }
        // The window is gone; no other command may talk to the meter, and
        // the poll starts again only with the hold's end, on a quiet line.
        if (transfer == Transfer::Cancelled)
            letDumpPass(collector);
        state.setDialogOpen(false);
        switch (transfer) {
        case Transfer::Complete:
            // Surplus bytes of the last read are no memory contents: the
            // image is the announced length and the copy of its first header.
            // A data set with an unknown criterion code takes the criterion
            // decoded before it: for the first one, the program's criterion
            // from code (never the PC's own criterion level), which then
            // follows the headers the scan decoded.
            m_scan = logger::scanImage(*collector.image(), expected, state.criterionFromCode);
            state.criterionFromCode = m_scan.criterionAfter;
            if (m_memory)
                m_memory->setDataSets(m_scan.dataSets);
            problem = m_scan.message();
            break;
        case Transfer::Stalled:
            // A partial image would split into wrong data sets: none is listed.
            problem = collector.stalledMessage();
            break;
        case Transfer::Cancelled:
        case Transfer::Abandoned:
            break;
        }
    }
    if (!problem.isEmpty()) {
        QWidget* parent = m_memory ? static_cast<QWidget*>(m_memory) : &m_panel;
        m_session.dialogs().message(parent, problem, platform::MessageIcon::Exclamation);
    }
}

LoggerCommand::Transfer LoggerCommand::receiveDump(logger::DumpCollector& collector)
{
    // Whatever the port has gathered is taken at once, so the transfer keeps
    // pace with the line; between chunks the wait sleeps in the event loop,
    // which keeps the windows alive and wakes on the next bytes.
    link::MeterLink& link = m_session.link();
    platform::SerialPort& port = link.port();
    QElapsedTimer sinceLastByte;
    sinceLastByte.start();
    while (!collector.isComplete()) {
        if (m_cancelled)
            return Transfer::Cancelled;
        const QByteArray chunk = link.readInput();
        if (!chunk.isEmpty()) {
            collector.append(chunk);
            sinceLastByte.restart();
            if (m_memory)
                m_memory->setProgress(collector.percent());
            continue;
        }
        if (platform::isQuitting())
            return Transfer::Abandoned;
        const qint64 left = qint64(m_stallTimeout.count()) - sinceLastByte.elapsed();
        if (left <= 0)
            return Transfer::Stalled;
        platform::waitUntil([this, &port] { return m_cancelled || port.bytesAvailable() > 0; },
            double(left) / 1000.0);
    }
    return Transfer::Complete;
}

void LoggerCommand::letDumpPass(logger::DumpCollector& collector)
{
    // The meter cannot be told to stop: it sends the rest of its memory
    // whatever the program does. Those bytes are read and dropped until all
    // have come or the line falls silent (the meter stopped early), so that
    // none is taken for a reply to the poll's next request.
    link::MeterLink& link = m_session.link();
    platform::SerialPort& port = link.port();
    QElapsedTimer sinceLastByte;
    sinceLastByte.start();
    while (!collector.isComplete() && !platform::isQuitting()) {
        const QByteArray chunk = link.readInput();
        if (!chunk.isEmpty()) {
            collector.append(chunk);
            sinceLastByte.restart();
            continue;
        }
        const qint64 left = qint64(m_stallTimeout.count()) - sinceLastByte.elapsed();
        if (left <= 0)
            break;
        platform::waitUntil([&port] { return port.bytesAvailable() > 0; }, double(left) / 1000.0);
    }
    link.discardInput();
}

void LoggerCommand::showDataSet(int number)
{
    auto& state = m_session.state();
    if (tellIfBusy())
        return;
    // Another window's exchange holds the link; a data list still being
    // written to a file is not replaced.
    if (state.dialogOpen || (m_dataList && m_dataList->isBusy()))
        return;
    if (number < 1 || std::size_t(number) > m_scan.dataSets.size())
        return;

    QString problem;
    {
        auto hold = m_session.hold();
        state.setDialogOpen(true);
        if (m_memory)
            m_memory->setBusy(true);
        const auto view = logger::decodeDataSet(m_scan, number, state.live.rangeTop);
        if (view) {
            // Each decode shows a fresh window.
            if (m_dataList)
                m_dataList->close();
            auto* window = new DataListWindow(m_session, &m_panel);
            window->setAttribute(Qt::WA_DeleteOnClose);
            m_dataList = window;
            // Where the file view opens: it has the file view's layout.
            platform::placeWindow(*window, m_panel.frameGeometry().topLeft() + kDataListOffset);
            window->show();
            window->showDataSet(*view);
            problem = view->problem();
        }
        if (m_memory)
            m_memory->setBusy(false);
        state.setDialogOpen(false);
    }
    if (!problem.isEmpty()) {
        QWidget* parent = m_dataList ? static_cast<QWidget*>(m_dataList) : &m_panel;
        m_session.dialogs().message(parent, problem, platform::MessageIcon::Exclamation);
    }
}

void LoggerCommand::eraseMemory()
{
    // Never while the dump arrives or a data set is listed: an "S" among
    // them would erase what is being read.
    if (tellIfBusy() || m_session.state().dialogOpen)
        return;
    QWidget* parent = m_memory ? static_cast<QWidget*>(m_memory) : &m_panel;
    const bool ok = m_session.dialogs().confirmDestroying(parent,
        QString::fromUtf8("Todos os dados armazenados na memória serão apagados"),
        platform::MessageIcon::Exclamation);
    if (!ok)
        return;
    {
        auto hold = m_session.hold();
        m_session.link().send(link::Command::MemoryErase);
    }
    if (m_memory)
        m_memory->close();
}

bool LoggerCommand::tellIfBusy()
{
    if (!m_memory || !m_memory->isBusy())
        return false;
    // A notice, not a message that waits for its OK: the transfer it
    // interrupts goes on underneath and must not be held up.
    m_session.dialogs().notify(
        m_memory, kLoggerBusy, platform::MessageIcon::Information, MemoryWindow::kCaption);
    return true;
}

void installLoggerCommands(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    auto* command = new LoggerCommand(panel, session);
    panel.setCommand(QStringLiteral("Logger"), [command] { command->run(); });
}

} // namespace audrel::views

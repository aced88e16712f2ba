// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's "Logger" command: asks the meter how full its logger
// memory is ("A"), opens the `Memory` window, fetches the memory ("I") as the
// port delivers it, lists the data sets, and on a click on one of them
// decodes it into the `DataListdB` window. A click on the remaining-memory
// label erases the memory ("S").
//
//     views::installLoggerCommands(panel, session);   // toolbar key "Logger"
#pragma once

#include "logger/DumpCollector.h"
#include "logger/ImageScan.h"

#include <QObject>
#include <QPointer>

#include <chrono>

namespace audrel::monitor {
class MeterSession;
class PanelWindow;
} // namespace audrel::monitor

namespace audrel::views {

class DataListWindow;
class MemoryWindow;

class LoggerCommand : public QObject
{
    Q_OBJECT

public:
    // The command lives as long as the main window (its parent).
    LoggerCommand(monitor::PanelWindow& panel, monitor::MeterSession& session);

    // The Logger toolbar command. Does nothing while
    // `ProgramState::dialogOpen` or `ProgramState::memoryWindowOpen` is set.
    void run();

    // A dump that stops arriving for this long ends with a message; the
    // meter's line never pauses that long while it sends.
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }
    [[nodiscard]] std::chrono::milliseconds stallTimeout() const { return m_stallTimeout; }

    // Decodes data set `number` (1 for the first) of the last download into
    // a new DataListWindow (what a click on the data set's row does);
    // while the memory window is busy, a notice says to wait.
    void showDataSet(int number);
    // Asks, then erases the meter's memory and closes the MemoryWindow
    // (what a click on its remaining-memory label does); while the memory window is busy, a
    // notice says to wait.
    void eraseMemory();

    // The open windows, or null.
    [[nodiscard]] MemoryWindow* memoryWindow() const;
    [[nodiscard]] DataListWindow* dataListWindow() const;
    // The data sets of the last complete download.
    [[nodiscard]] const logger::ScanResult& scan() const { return m_scan; }

private:
    enum class Transfer { Complete, Stalled, Cancelled, Abandoned };
    Transfer receiveDump(logger::DumpCollector& collector);
    void letDumpPass(logger::DumpCollector& collector);
    // While the memory window is busy (the transfer, a data set being
    // listed) a click on it is told to wait; true then.
    bool tellIfBusy();

    monitor::PanelWindow& m_panel;
    monitor::MeterSession& m_session;
    std::chrono::milliseconds m_stallTimeout = logger::DumpCollector::kStallTimeout;
    logger::ScanResult m_scan;
    bool m_cancelled = false;
    QPointer<MemoryWindow> m_memory;
    QPointer<DataListWindow> m_dataList;
};

// Installs the "Logger" toolbar command on the main window.
void installLoggerCommands(monitor::PanelWindow& panel, monitor::MeterSession& session);

} // namespace audrel::views

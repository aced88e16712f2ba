// SPDX-License-Identifier: GPL-3.0-or-later
// The program without a meter: a surveyor analysing data files at the office.
// Windows that need no meter (the file views of the data files given on the
// command line) run over a session whose port is never opened: no poll, no
// recording tick, nothing sent. The program ends when the last of its
// windows closes.
#pragma once

#include "OpenWindows.h"
#include "state/ProgramState.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

namespace audrel::link {
class MeterLink;
}
namespace audrel::platform {
class Clock;
class Dialogs;
class SerialPort;
} // namespace audrel::platform
namespace audrel::monitor {
class MeterSession;
}
namespace audrel::views {
class OpenCommand;
}

namespace audrel::app {

class ProgramMenu;

class OfflineProgram : public QObject
{
    Q_OBJECT

public:
    // `port` is the session's port, which is never opened.
    OfflineProgram(std::unique_ptr<platform::SerialPort> port, platform::Dialogs& dialogs,
        platform::Clock& clock, QObject* parent = nullptr);
    ~OfflineProgram() override;

    // Each file in a file view of its own; a file that cannot be read gets
    // the Open command's message and the others still open. False when none
    // could be opened (there is then no window, and nothing to wait for).
    [[nodiscard]] bool openFiles(const QStringList& paths);

    // "Biblioteca", the library of measurements, whose measurements open in
    // file views of this program.
    void showLibrary();

    // Shows a window that needs no meter, placed by itself; it is deleted
    // when it closes, and the program ends with the last such window.
    void showWindow(QWidget* window);

    [[nodiscard]] state::ProgramState& state() { return m_state; }
    [[nodiscard]] monitor::MeterSession& session() { return *m_session; }
    [[nodiscard]] views::OpenCommand& opener() { return *m_opener; }
    [[nodiscard]] platform::SerialPort& port() { return *m_port; }
    [[nodiscard]] ProgramMenu& programMenu() { return *m_menu; }

Q_SIGNALS:
    // The last window has closed.
    void finished(int exitCode);

private:
    state::ProgramState m_state;
    std::unique_ptr<platform::SerialPort> m_port;
    std::unique_ptr<link::MeterLink> m_link;
    std::unique_ptr<monitor::MeterSession> m_session;
    std::unique_ptr<views::OpenCommand> m_opener;
    std::unique_ptr<ProgramMenu> m_menu; // F1 in every window
    OpenWindows m_windows;
    bool m_finished = false;
};

} // namespace audrel::app

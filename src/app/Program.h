// SPDX-License-Identifier: GPL-3.0-or-later
// The running program after the port is chosen: the port, the link, the
// shared state, the session with its timers, the main window, and the
// toolbar commands that open every other window.
#pragma once

#include "OpenWindows.h"
#include "state/ProgramState.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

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
class PanelWindow;
class RecordingController;
} // namespace audrel::monitor

namespace audrel::app {

class ExampleOffer;
class ProgramMenu;

class Program : public QObject
{
    Q_OBJECT

public:
    Program(std::unique_ptr<platform::SerialPort> port, platform::Dialogs& dialogs,
        platform::Clock& clock, QObject* parent = nullptr);
    ~Program() override;

    // Opens the device of COMn and shows `Panel` with its timers running.
    // A port that cannot be opened shows "Não há porta COM disponível !"
    // (with what to do when the user may not open the device) and the
    // program ends (finished is emitted).
    bool start(int portNumber, const QString& device);

    // The first start without a meter offers the example data file (once:
    // the settings remember it). Called after start(); the tests of other
    // things leave it out.
    void offerExampleWithoutMeter();

    // Where the recording's temporary file lives (tests choose their own).
    void setTemporaryPath(const QString& path) { m_temporaryPath = path; }

    [[nodiscard]] state::ProgramState& state() { return m_state; }
    [[nodiscard]] monitor::PanelWindow* panel() { return m_panel.get(); }
    [[nodiscard]] monitor::MeterSession* session() { return m_session.get(); }
    [[nodiscard]] platform::SerialPort& port() { return *m_port; }
    [[nodiscard]] monitor::RecordingController* recording() { return m_recording.get(); }
    // F1 and the main window's menu: "Sobre o Audrel", the manual, the example.
    [[nodiscard]] ProgramMenu* programMenu() { return m_menu.get(); }

    // The adapter went away during a recording: the port is tried again
    // every kReopenInterval until the device is back.
    static constexpr std::chrono::milliseconds kReopenInterval {1000};
    [[nodiscard]] bool isWaitingForPort() const { return m_reopenTimer.isActive(); }

Q_SIGNALS:
    void finished(int exitCode);

private:
    [[nodiscard]] QString temporaryPath() const;
    void installCommands();
    void onPortLost();
    void waitForPort();
    void tryReopen();

    state::ProgramState m_state;
    std::unique_ptr<platform::SerialPort> m_port;
    platform::Dialogs& m_dialogs;
    platform::Clock& m_clock;
    std::unique_ptr<link::MeterLink> m_link;
    std::unique_ptr<monitor::MeterSession> m_session;
    std::unique_ptr<monitor::PanelWindow> m_panel;
    std::unique_ptr<monitor::RecordingController> m_recording;
    std::unique_ptr<ProgramMenu> m_menu;
    std::unique_ptr<ExampleOffer> m_exampleOffer;
    OpenWindows m_windows; // the file views, which belong to no other window
    QString m_temporaryPath;
    QString m_device; // what the port was opened as, opened again after a loss
    QTimer m_reopenTimer;
    bool m_portLost = false;
};

} // namespace audrel::app

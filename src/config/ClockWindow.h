// SPDX-License-Identifier: GPL-3.0-or-later
// `RTC`: the meter's clock beside the PC's, and setting the meter's clock
// from the PC. A click on either label switches its display on or off; while
// the meter's is on, the window asks the meter for its clock ("D") every
// 500 ms. The main window's poll stays stopped while the window is open.
#pragma once

#include "MeterWindow.h"
#include "monitor/MeterSession.h"

#include <QTimer>

#include <chrono>
#include <optional>

class QPushButton;

namespace audrel::monitor {
class ClickableLabel;
}

namespace audrel::config {

class ClockWindow : public MeterWindow
{
    Q_OBJECT

public:
    static inline const QString kPcTitle = QStringLiteral("Horário do sistema no computador");
    static inline const QString kMeterTitle = QStringLiteral("Horário do instrumento");
    static constexpr std::chrono::milliseconds kInterval {500};
    // A meter that sends no clock for this long is not asked again until
    // its display is switched on again.
    static constexpr std::chrono::milliseconds kGiveUp {3000};

    ClockWindow(monitor::MeterSession& session, QWidget* parent);

    [[nodiscard]] bool meterClockOn() const { return m_meterOn; }
    [[nodiscard]] bool pcClockOn() const { return m_pcOn; }
    void toggleMeterClock();
    void togglePcClock();

    // CmdSetTime: sets the meter's clock from the PC's.
    void setMeterClock();
    // CmdExit.
    void exit();

    // One tick of the window's clock timer, every kInterval (public for tests
    // that drive it by hand).
    void tick();

protected:
    void onClosing() override;

private:
    void readMeterClock();
    void sendClock();

    monitor::MeterSession& m_session;
    std::optional<monitor::MeterSession::Hold> m_pollHold;
    QTimer m_timer; // the clock timer, every kInterval
    monitor::ClickableLabel* m_lblPc = nullptr;
    monitor::ClickableLabel* m_lblMeter = nullptr;
    QPushButton* m_cmdSetTime = nullptr;
    bool m_meterOn = false;
    bool m_pcOn = false;
    bool m_setPending = false; // CmdSetTime pressed while a clock request ran
};

} // namespace audrel::config

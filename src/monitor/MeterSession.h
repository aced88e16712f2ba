// SPDX-License-Identifier: GPL-3.0-or-later
// What every window needs to talk to the meter: the program state, the link,
// the live poll (a StatusPoller), the recording tick (recordTimer()), the
// dialogs and the clock. Owned by the program for the life of the main window.
#pragma once

#include "StatusPoller.h"

#include <QTimer>

#include <chrono>

namespace audrel::state {
class ProgramState;
}
namespace audrel::link {
class MeterLink;
}
namespace audrel::platform {
class Clock;
class Dialogs;
} // namespace audrel::platform

namespace audrel::monitor {

class MeterSession : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRecordInterval {1000};

    MeterSession(state::ProgramState& state, link::MeterLink& link, platform::Dialogs& dialogs,
        platform::Clock& clock, QObject* parent = nullptr);

    [[nodiscard]] state::ProgramState& state() { return m_state; }
    [[nodiscard]] link::MeterLink& link() { return m_link; }
    [[nodiscard]] platform::Dialogs& dialogs() { return m_dialogs; }
    [[nodiscard]] const platform::Clock& clock() const { return m_clock; }
    [[nodiscard]] StatusPoller& poller() { return m_poller; }
    // The one-second recording tick.
    [[nodiscard]] QTimer& recordTimer() { return m_recordTimer; }

    // Starts the status poll and the recording tick (the main window's load).
    // Not offline.
    void startTimers();

    // A session for windows that need no meter (data files opened from the
    // desktop): its port is never opened, the poll and the recording tick
    // never run and a hold leaves the poll alone, so nothing is sent. Set
    // before any window uses the session.
    void setOffline() { m_offline = true; }
    [[nodiscard]] bool isOffline() const { return m_offline; }

    // While a Hold lives, the live poll is stopped; its end starts it again,
    // also on early returns. The recording tick is never stopped: it makes
    // no exchange (it samples the level the poll decoded last), and a second
    // it missed would be a second missing from the recording.
    class Hold
    {
    public:
        explicit Hold(MeterSession& session);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        MeterSession& m_session;
        bool m_heldPoll = false;
    };
    [[nodiscard]] Hold hold() { return Hold(*this); }

    // StatusPoller::searchMeter(); offline there is no meter to look for.
    void searchMeter()
    {
        if (!m_offline)
            m_poller.searchMeter();
    }

private:
    state::ProgramState& m_state;
    link::MeterLink& m_link;
    platform::Dialogs& m_dialogs;
    platform::Clock& m_clock;
    StatusPoller m_poller;
    QTimer m_recordTimer;
    bool m_offline = false;
};

} // namespace audrel::monitor

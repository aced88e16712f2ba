// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status timer: the live status poll, and searchMeter(),
// the connection search that takes over when the meter stops answering.
//
// One poll cycle is "F", 0.2 s, the status frame, then "`", 0.2 s, the
// calibration frame. A cycle is longer than the 250 ms timer interval, so a
// tick that falls due while a cycle runs starts the next cycle as soon as
// this one ends: the meter is polled back to back and never by two cycles at
// once. The cycle is a small state machine on a timer rather than nested
// waits, so that another window can take the link at any moment (hold())
// without waiting on a wait that sits below it on the stack.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

namespace audrel::state {
class ProgramState;
}
namespace audrel::link {
class MeterLink;
}

namespace audrel::monitor {

class StatusPoller : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kInterval {250};
    static constexpr std::chrono::milliseconds kReplyDelay {200};
    // The fourth short status reply in one cycle starts the search.
    static constexpr int kShortRepliesTolerated = 3;
    // A hold first reads the level when the last reading is older than this.
    static constexpr std::chrono::milliseconds kTurnAfter {500};

    StatusPoller(state::ProgramState& state, link::MeterLink& link, QObject* parent = nullptr);

    // Starts the status timer (the main window does this when it loads).
    void start();
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }
    [[nodiscard]] bool isCycleActive() const { return m_step != Step::Idle; }

    // Another exchange needs the link: stops the poll's timer and the search probe.
    // The poll keeps its turn between other exchanges, so that a recording
    // gets a reading every second while windows talk to the meter: a status
    // request in flight is waited for and its frame taken; with none in
    // flight and the last reading older than kTurnAfter, one status request
    // is made first. A calibration request in flight runs out its delay and
    // its reply is dropped. Holds nest; the last release restarts what was
    // running, with a status request at once.
    void hold();
    void release();
    [[nodiscard]] bool isHeld() const { return m_holds > 0; }

    // The connection search: shows "Sem Comunicação" (through searchingChanged) and
    // probes with "F" every 0.2 s until any byte comes back.
    void searchMeter();
    [[nodiscard]] bool isSearching() const { return m_searching; }

    // Cycles completed since start (for the benchmark).
    [[nodiscard]] qint64 cycles() const { return m_cycles; }

Q_SIGNALS:
    void searchingChanged(bool searching);
    void readoutChanged();
    // A valid status frame was read and applied: the state's live
    // levelValue and levelText are a reading of now (emitted after
    // readoutChanged).
    void levelRead();
    void lcdChanged();
    // The port refused to send during the search: there is no usable port.
    void portLost();

private:
    enum class Step { Idle, AwaitStatus, AwaitCalibration };

    void onTimer();
    // The calibration request follows the status frame, except in the
    // status-only cycle that resumes the poll after another exchange.
    void beginCycle(bool withCalibration = true);
    void sendStep(char letter, Step next);
    void onStepDue();
    void onStatusReply(const QByteArray& reply);
    // Applies a valid status frame; false for a short or garbled one.
    bool takeStatusFrame(const QByteArray& reply);
    // hold(): the status reply in flight, or one status request of its own.
    void takeTurnBeforeHold();
    [[nodiscard]] bool readingOlderThan(std::chrono::milliseconds age) const;
    void onCalibrationReply(const QByteArray& reply);
    void endCycle();
    void sendProbe();
    void onProbeDue();

    state::ProgramState& m_state;
    link::MeterLink& m_link;
    QTimer m_timer; // the status timer, every kInterval
    QTimer m_stepTimer; // the 0.2 s reply delay of the running step
    QTimer m_probeTimer;
    QElapsedTimer m_stepClock;
    Step m_step = Step::Idle;
    int m_shortReplies = 0;
    bool m_tickPending = false;
    bool m_withCalibration = true; // of the cycle in progress
    bool m_searching = false;
    bool m_probePending = false;
    int m_holds = 0;
    qint64 m_cycles = 0;
};

} // namespace audrel::monitor

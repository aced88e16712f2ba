// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusPoller.h"

#include "LiveReadout.h"
#include "link/Frames.h"
#include "link/MeterLink.h"
#include "platform/WaitSeconds.h"
#include "state/ProgramState.h"

#include <algorithm>

namespace audrel::monitor {

namespace {
constexpr char kStatusLetter = 'F';
constexpr char kCalibrationLetter = '`';
} // namespace

StatusPoller::StatusPoller(state::ProgramState& state, link::MeterLink& link, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_link(link)
{
    m_timer.setInterval(kInterval);
    m_timer.setObjectName(QStringLiteral("Timer1"));
    connect(&m_timer, &QTimer::timeout, this, &StatusPoller::onTimer);
    for (QTimer* t : {&m_stepTimer, &m_probeTimer}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        t->setInterval(kReplyDelay);
    }
    connect(&m_stepTimer, &QTimer::timeout, this, &StatusPoller::onStepDue);
    connect(&m_probeTimer, &QTimer::timeout, this, &StatusPoller::onProbeDue);
}

void StatusPoller::start()
{
    // While held, the end of the hold starts it.
    if (m_holds == 0 && !m_searching)
        m_timer.start();
}

void StatusPoller::onTimer()
{
    if (m_step != Step::Idle) {
        m_tickPending = true; // run right after the cycle in progress
        return;
    }
    beginCycle();
}

void StatusPoller::beginCycle(bool withCalibration)
{
    m_tickPending = false;
    m_withCalibration = withCalibration;
    m_shortReplies = 0;
    sendStep(kStatusLetter, Step::AwaitStatus);
}

void StatusPoller::sendStep(char letter, Step next)
{
    m_step = next;
    if (!m_link.sendLetter(letter)) {
        m_step = Step::Idle;
        searchMeter();
        return;
    }
    m_stepClock.start();
    m_stepTimer.start();
}

void StatusPoller::onStepDue()
{
    const QByteArray reply = m_link.readInput();
    if (m_step == Step::AwaitStatus)
        onStatusReply(reply);
    else if (m_step == Step::AwaitCalibration)
        onCalibrationReply(reply);
}

void StatusPoller::onStatusReply(const QByteArray& reply)
{
    m_state.live.statusReply = reply;
    switch (link::checkStatusFrame(reply)) {
    case link::FrameCheck::Short:
        if (m_shortReplies >= kShortRepliesTolerated) {
            m_step = Step::Idle;
            searchMeter();
            return;
        }
        ++m_shortReplies;
        sendStep(kStatusLetter, Step::AwaitStatus);
        return;
    case link::FrameCheck::BadFraming:
        // A garbled frame is retried and counted, but never starts the
        // search by itself: only silence does.
        ++m_shortReplies;
        sendStep(kStatusLetter, Step::AwaitStatus);
        return;
    case link::FrameCheck::Valid:
        break;
    }
    m_shortReplies = 0;
    (void)takeStatusFrame(reply);
    if (!m_withCalibration) {
        endCycle();
        return;
    }
    sendStep(kCalibrationLetter, Step::AwaitCalibration);
}

bool StatusPoller::takeStatusFrame(const QByteArray& reply)
{
    if (link::checkStatusFrame(reply) != link::FrameCheck::Valid)
        return false;
    const auto frame = link::decodeStatusFrame(reply);
    applyStatusFrame(m_state, frame);
    m_state.live.levelRead.start();
    m_state.notifyLiveChanged();
    Q_EMIT readoutChanged();
    if (m_state.keypadOpen)
        Q_EMIT lcdChanged();
    Q_EMIT levelRead();
    return true;
}

bool StatusPoller::readingOlderThan(std::chrono::milliseconds age) const
{
    const QElapsedTimer& since = m_state.live.levelRead;
    return !since.isValid() || since.elapsed() >= age.count();
}

void StatusPoller::onCalibrationReply(const QByteArray& reply)
{
    const auto record = link::decodeCalibrationFrame(reply);
    if (!record) {
        // A meter that answers "F" but not the calibration request keeps
        // being polled: the whole cycle starts again.
        sendStep(kStatusLetter, Step::AwaitStatus);
        return;
    }
    applyCalibration(m_state.live, *record);
    m_state.notifyLiveChanged();
    Q_EMIT readoutChanged();
    endCycle();
}

void StatusPoller::endCycle()
{
    m_step = Step::Idle;
    ++m_cycles;
    if (m_tickPending && m_timer.isActive())
        beginCycle();
}

void StatusPoller::hold()
{
    if (m_holds++ > 0)
        return;
    const bool polling = m_timer.isActive();
    m_timer.stop();
    m_tickPending = false;
    if (m_step != Step::Idle || (polling && readingOlderThan(kTurnAfter)))
        takeTurnBeforeHold();
    if (m_probeTimer.isActive()) {
        m_probeTimer.stop();
        m_probePending = true;
    }
}

void StatusPoller::takeTurnBeforeHold()
{
    // Let the reply of the letter already sent arrive, so that it is not
    // taken for the reply of the next exchange: a status frame is kept, a
    // calibration frame dropped. Even when its time is up the events are
    // looked at once: a reply the port has received but not yet handed over
    // (the event loop was busy) would otherwise be handed over during the
    // next exchange's wait.
    const Step step = m_step;
    qint64 left = qint64(kReplyDelay.count()) - m_stepClock.elapsed();
    m_stepTimer.stop();
    m_step = Step::Idle;
    if (step == Step::Idle) {
        if (!m_link.sendLetter(kStatusLetter))
            return; // the exchange that holds will find the port gone
        left = kReplyDelay.count();
    }
    platform::WaitSeconds(double(std::max<qint64>(left, 0)) / 1000.0);
    const QByteArray reply = m_link.readInput();
    if (step != Step::AwaitCalibration)
        (void)takeStatusFrame(reply);
}

void StatusPoller::release()
{
    if (m_holds == 0 || --m_holds > 0)
        return;
    if (m_searching) {
        if (m_probePending) {
            m_probePending = false;
            sendProbe();
        }
        return;
    }
    // Every command that stopped the poll starts it again when it ends, with
    // a status request at once, so that a next hold (a key pressed a moment
    // later) finds it in flight and takes its reading. That cycle leaves out
    // the calibration request, whose reply a hold would have to wait out for
    // nothing; the timer's cycles still ask for it.
    m_timer.start();
    if (m_step == Step::Idle)
        beginCycle(false);
}

void StatusPoller::searchMeter()
{
    m_timer.stop();
    m_stepTimer.stop();
    m_step = Step::Idle;
    m_tickPending = false;
    if (!m_searching) {
        m_searching = true;
        Q_EMIT searchingChanged(true);
    }
    if (m_holds > 0) {
        m_probePending = true;
        return;
    }
    sendProbe();
}

void StatusPoller::sendProbe()
{
    if (!m_link.sendLetter(kStatusLetter)) {
        m_probeTimer.stop();
        Q_EMIT portLost();
        return;
    }
    m_probeTimer.start();
}

void StatusPoller::onProbeDue()
{
    // Any byte at all ends the search; the next tick checks the frame.
    if (m_link.readInput().isEmpty()) {
        sendProbe();
        return;
    }
    m_searching = false;
    m_state.live.liveMax = 0.0;
    m_state.setDialogOpen(false);
    Q_EMIT searchingChanged(false);
    if (m_holds == 0)
        m_timer.start();
}

} // namespace audrel::monitor

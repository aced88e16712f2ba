// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterSession.h"

#include "core/SecondTicks.h"
#include "platform/Clock.h"

namespace audrel::monitor {

MeterSession::MeterSession(state::ProgramState& state, link::MeterLink& link,
    platform::Dialogs& dialogs, platform::Clock& clock, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_link(link)
    , m_dialogs(dialogs)
    , m_clock(clock)
    , m_poller(state, link)
{
    m_recordTimer.setInterval(kRecordInterval);
    m_recordTimer.setObjectName(QStringLiteral("Timer2"));
    // Aimed at the middle of each second of the PC clock (see SecondTicks):
    // a coarse timer would be moved to whole seconds.
    m_recordTimer.setTimerType(Qt::PreciseTimer);
}

void MeterSession::startTimers()
{
    if (m_offline)
        return;
    m_poller.start();
    m_recordTimer.start(core::msToMiddleOfNextSecond(m_clock.now()));
}

MeterSession::Hold::Hold(MeterSession& session)
    : m_session(session)
    , m_heldPoll(!session.m_offline)
{
    // Offline the poll never ran: its release would start it.
    if (m_heldPoll)
        m_session.m_poller.hold();
}

MeterSession::Hold::~Hold()
{
    if (m_heldPoll)
        m_session.m_poller.release();
}

} // namespace audrel::monitor

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockWindow.h"

#include "ClockRecord.h"
#include "link/MeterLink.h"
#include "monitor/ClickableLabel.h"
#include "platform/Clock.h"
#include "state/ProgramState.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace audrel::config {

// Takes its poll hold at once, so the main window's status poll stays stopped for as long as this
// window lives. onClosing releases the hold, and openClock's dialogOpen flag is cleared there too.
ClockWindow::ClockWindow(monitor::MeterSession& session, QWidget* parent)
    : MeterWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("RTC"));
    setWindowTitle(QStringLiteral("RTC"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // This window asks the meter for its clock itself.
    m_pollHold.emplace(m_session);

    auto* column = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Horário"), this);
    auto* labels = new QVBoxLayout(frame);
    const auto makeLabel = [&](const char* name, const QString& text) {
        auto* label = new monitor::ClickableLabel(text, frame);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(340);
        label->setMinimumHeight(34);
        QFont font = label->font();
        font.setPointSize(font.pointSize() + 3);
        label->setFont(font);
        label->setCursor(Qt::PointingHandCursor);
        labels->addWidget(label);
        return label;
    };
    m_lblPc = makeLabel("LblPCTime", kPcTitle);
    m_lblMeter = makeLabel("LblMeterTime", kMeterTitle);
    column->addWidget(frame);

    m_cmdSetTime = new QPushButton(
        QStringLiteral("Ajustar o horário do instrumento pela hora do sistema"), this);
    m_cmdSetTime->setObjectName(QStringLiteral("CmdSetTime"));
    auto* exitButton = new QPushButton(QStringLiteral("Sair"), this);
    exitButton->setObjectName(QStringLiteral("CmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSetTime);
    buttons->addWidget(exitButton);
    column->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_lblPc, &monitor::ClickableLabel::clicked, this, &ClockWindow::togglePcClock);
    connect(m_lblMeter, &monitor::ClickableLabel::clicked, this, &ClockWindow::toggleMeterClock);
    connect(m_cmdSetTime, &QPushButton::clicked, this, &ClockWindow::setMeterClock);
    connect(exitButton, &QPushButton::clicked, this, &ClockWindow::exit);

    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(kInterval);
    connect(&m_timer, &QTimer::timeout, this, &ClockWindow::tick);
    // Both displays start off, so until a label is clicked each tick only rewrites the two titles.
    m_timer.start();
}

void ClockWindow::toggleMeterClock()
{
    m_meterOn = !m_meterOn;
}

void ClockWindow::togglePcClock()
{
    m_pcOn = !m_pcOn;
}

void ClockWindow::tick()
{
    // The clock request waits with window events running: a tick that falls
    // due meanwhile is skipped.
    if (isBusy())
        return;
    Busy busy(*this);
    if (m_meterOn)
        readMeterClock();
    // Not an else: readMeterClock switches the meter display off when it gives up. The title then
    // replaces the stale time within the same tick.
    if (!m_meterOn)
        m_lblMeter->setText(kMeterTitle);
    m_lblPc->setText(m_pcOn ? pcClockText(m_session.clock().now()) : kPcTitle);
    // A set asked for during the read is sent here, after the read has ended while Busy is still
    // held. A closing window sends nothing.
    if (m_setPending && !closeRequested()) {
        m_setPending = false;
        sendClock();
    }
}

// Asks again after each failed or malformed reply. A meter that answers every request with 5 bytes
// is asked repeatedly until 3000 ms have passed, and then its display is switched off. A click on
// the label or a close while waiting ends the loop at its next check.
void ClockWindow::readMeterClock()
{
    // The meter's answer is awaited until it comes, the display is switched
    // off, the window closes, or the meter has been silent for kGiveUp.
    QElapsedTimer silent;
    silent.start();
    while (m_meterOn && !closeRequested()) {
        const link::Exchange reply = m_session.link().exchange(link::Command::ClockRead);
        if (reply.ok) {
            if (const auto text = clockRecordText(reply.reply)) {
                m_lblMeter->setText(*text);
                return;
            }
        }
        // A port error ends the loop at once, without waiting for kGiveUp.
        if (reply.portError || silent.elapsed() >= kGiveUp.count()) {
            m_meterOn = false;
            return;
        }
    }
}

// Stopping the timer and starting it again after the send gives the meter a full kInterval before
// the next clock request. The timer is not restarted once a close is requested, since onClosing
// has stopped it.
void ClockWindow::setMeterClock()
{
    if (isBusy()) {
        // A clock request is waiting for its reply: the clock is set as
        // soon as it ends, so that "L" does not cut into it.
        m_setPending = true;
        return;
    }
    Busy busy(*this);
    m_timer.stop();
    sendClock();
    if (!closeRequested())
        m_timer.start();
}

// The PC time is taken at the moment of sending. The send's result is ignored.
void ClockWindow::sendClock()
{
    (void)m_session.link().send(link::Command::ClockWrite, clockRecord(m_session.clock().now()));
}

void ClockWindow::exit()
{
    close();
}

// Switching both displays off also ends a readMeterClock loop that is still waiting on the meter.
void ClockWindow::onClosing()
{
    m_timer.stop();
    m_meterOn = false;
    m_pcOn = false;
    m_session.state().setDialogOpen(false);
    m_pollHold.reset(); // the main window's poll runs again
}

} // namespace audrel::config

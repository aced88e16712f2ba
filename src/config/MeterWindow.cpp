// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterWindow.h"

#include "platform/AccessibleNames.h"
#include "platform/EscapeCloses.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>

namespace audrel::config {

// The parent only owns and positions this window; the Qt::Window flag makes it a separate
// top-level window, not a child widget drawn inside the parent.
MeterWindow::MeterWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // After an accepted close the window is deleted, so closeEvent refuses any close while a Busy
    // is alive.
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends when the main window closes, not when this one does.
    setAttribute(Qt::WA_QuitOnClose, false);
    platform::closeOnEscape(*this);
    platform::announceAsWindow(*this);
}

MeterWindow::Busy::Busy(MeterWindow& window)
    : m_window(window)
{
    ++m_window.m_busy;
}

MeterWindow::Busy::~Busy()
{
    // Only the last Busy to end acts. The close is queued so that it runs after the handler that
    // held the Busy has returned, not from inside this destructor.
    if (--m_window.m_busy == 0 && m_window.m_closeRequested && !m_window.m_closed)
        QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
}

void MeterWindow::placeBeside(const QWidget& beside)
{
    platform::placeWindow(*this, platform::besideRightEdge(beside));
}

void MeterWindow::closeEvent(QCloseEvent* event)
{
    // The refused close is remembered, and Busy's destructor asks for it again.
    if (m_busy > 0) {
        m_closeRequested = true;
        event->ignore();
        return;
    }
    event->accept();
    // A second accepted close, such as a queued one arriving after a direct close, runs onClosing
    // and emits closed only once.
    if (m_closed)
        return;
    m_closed = true;
    onClosing();
    Q_EMIT closed();
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace audrel::config

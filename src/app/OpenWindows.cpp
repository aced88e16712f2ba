// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenWindows.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace audrel::app {

OpenWindows::~OpenWindows()
{
    deleteAll();
}

void OpenWindows::watch(QWidget* window)
{
    m_windows << window;
    connect(window, &QObject::destroyed, this, &OpenWindows::onDestroyed);
}

void OpenWindows::show(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    watch(window);
    window->show();
}

void OpenWindows::deleteAll()
{
    QList<QPointer<QObject>> open;
    for (QObject* window : std::exchange(m_windows, {})) {
        disconnect(window, nullptr, this, nullptr);
        open << window;
    }
    // Guarded: a window may take another listed one with it.
    for (const QPointer<QObject>& window : open)
        delete window.data();
}

void OpenWindows::onDestroyed(QObject* window)
{
    m_windows.removeAll(window);
    // A window that replaces another (a file dropped on a file view) is
    // listed before the one it replaces goes.
    if (m_windows.isEmpty())
        Q_EMIT lastClosed();
}

} // namespace audrel::app

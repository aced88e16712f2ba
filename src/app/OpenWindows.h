// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows that belong to no other window (the file views, and
// without a meter the library too): each stays listed until it is destroyed,
// and those still open when the program ends are deleted before the session
// they use.
#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace audrel::app {

class OpenWindows : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~OpenWindows() override;

    OpenWindows(const OpenWindows&) = delete;
    OpenWindows& operator=(const OpenWindows&) = delete;

    // Lists `window` until it is destroyed (a window that deletes itself
    // when it closes leaves by itself).
    void watch(QWidget* window);
    // Shows `window`, deleted when it closes, and lists it.
    void show(QWidget* window);
    // Deletes the windows still open; lastClosed is not emitted for them.
    void deleteAll();

    [[nodiscard]] bool isEmpty() const { return m_windows.isEmpty(); }

Q_SIGNALS:
    // The last listed window has gone.
    void lastClosed();

private:
    void onDestroyed(QObject* window);

    QList<QObject*> m_windows;
};

} // namespace audrel::app

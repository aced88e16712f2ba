// SPDX-License-Identifier: GPL-3.0-or-later
// What the configuration windows share: they talk to the meter from their
// event handlers, and the waits of an exchange keep processing window
// events. A window must therefore not go away while one of its sequences is
// on the stack: a close asked for meanwhile is carried out when the sequence
// ends. The window is deleted once it is closed.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace audrel::config {

class MeterWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MeterWindow(QWidget* parent);

    // Marks a running sequence; closes the window afterwards when a close
    // came in while it ran.
    class Busy
    {
    public:
        explicit Busy(MeterWindow& window);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        MeterWindow& m_window;
    };

    [[nodiscard]] bool isBusy() const { return m_busy > 0; }
    [[nodiscard]] bool closeRequested() const { return m_closeRequested; }

    // Places the window with its left edge at the right edge of `beside` and
    // its top level with that window's top.
    void placeBeside(const QWidget& beside);

Q_SIGNALS:
    // The window is closing for good (by any path).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Runs once when the window closes for good.
    virtual void onClosing() { }

private:
    int m_busy = 0;
    bool m_closeRequested = false;
    bool m_closed = false;
};

// The mouse pointer shows an hourglass while a sequence runs.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace audrel::config

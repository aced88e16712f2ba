// SPDX-License-Identifier: GPL-3.0-or-later
// A label that reports clicks and double-clicks (the port label, the memory
// label of the logger window, the clock labels).
#pragma once

#include <QLabel>

namespace audrel::monitor {

class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_afterDoubleClick = false;
};

} // namespace audrel::monitor

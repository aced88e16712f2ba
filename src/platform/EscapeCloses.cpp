// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/EscapeCloses.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace audrel::platform {

void closeOnEscape(QWidget& window)
{
    // Owned by the window; a window shortcut fires only while it is active.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setObjectName(QStringLiteral("EscapeCloses"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

} // namespace audrel::platform

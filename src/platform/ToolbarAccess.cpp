// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ToolbarAccess.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

namespace audrel::platform {

namespace {

void nameButton(QToolBar& toolbar, QAction* action)
{
    QWidget* button = toolbar.widgetForAction(action);
    // An action with no widget on this toolbar, and any separator, is left as it is.
    if (!button || action->isSeparator())
        return;
    button->setFocusPolicy(Qt::TabFocus);
    const QString words = action->toolTip();
    const QString keys = action->shortcut().toString(QKeySequence::NativeText);
    button->setAccessibleName(words);
    // For tooltip "Abrir" and shortcut Ctrl+O the description reads "Abrir (atalho: Ctrl+O)", with
    // the keys in the platform's own spelling.
    button->setAccessibleDescription(
        keys.isEmpty() ? words : QStringLiteral("%1 (atalho: %2)").arg(words, keys));
}

} // namespace

void makeToolbarAccessible(QToolBar& toolbar)
{
    for (QAction* action : toolbar.actions()) {
        nameButton(toolbar, action);
        // The toolbar is the connection's context, so the connection ends with the toolbar. Only
        // actions present at this call are named.
        QObject::connect(action, &QAction::changed, &toolbar,
            [&toolbar, action] { nameButton(toolbar, action); });
    }
}

} // namespace audrel::platform

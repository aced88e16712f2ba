// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads for a toolbar's picture buttons, through Qt's
// accessibility interface (the one AT-SPI is served from).
#pragma once

#include <QAccessible>
#include <QAction>
#include <QKeySequence>
#include <QToolBar>

#include <gtest/gtest.h>

namespace audrel::testsupport {

// Every button is named by the words of its tooltip, never by the action's
// key, and its description carries the shortcut.
inline void expectToolbarSpeaksItsTooltips(QToolBar& toolbar)
{
    int buttons = 0;
    for (QAction* action : toolbar.actions()) {
        QWidget* button = toolbar.widgetForAction(action);
        if (action->isSeparator() || !button)
            continue;
        ++buttons;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(spoken, nullptr) << action->objectName().toStdString();
        const QString name = spoken->text(QAccessible::Name);
        EXPECT_EQ(name, action->toolTip()) << action->objectName().toStdString();
        EXPECT_NE(name, action->objectName()) << "the key is read out";
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        if (!keys.isEmpty()) {
            EXPECT_TRUE(spoken->text(QAccessible::Description).contains(keys))
                << action->objectName().toStdString() << ": "
                << spoken->text(QAccessible::Description).toStdString();
        }
    }
    EXPECT_GT(buttons, 0);
}

} // namespace audrel::testsupport

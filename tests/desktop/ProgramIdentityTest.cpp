// SPDX-License-Identifier: GPL-3.0-or-later
// The program's name and icon as the windows show them.
#include "app/PortWindow.h"
#include "app/ProgramIcon.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

// Returns the first visible top-level message box, or null if none is shown.
QMessageBox* shownMessageBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// The application name stays "audrel" (it names the settings and the data
// folder); untitled message boxes show the program's name.
TEST(ProgramIdentity, UntitledMessageBoxCarriesTheProgramsName)
{
    QApplication::setApplicationName(QStringLiteral("audrel"));
    audrel::platform::QtDialogs dialogs;
    // The first call gives no title, the second gives `Salvar`; the box's title must be the
    // program's name in the first case and the given title in the second.
    dialogs.notify(nullptr, QStringLiteral("Arquivo salvo."),
        audrel::platform::MessageIcon::Information, QString());
    QMessageBox* box = shownMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QLatin1String("Audrel"));
    box->close(); // deletes itself
    // Lets the pending close and deletion run before the next box is looked for, so the first box
    // cannot be found again.
    QApplication::processEvents();

    dialogs.notify(nullptr, QStringLiteral("Arquivo salvo."),
        audrel::platform::MessageIcon::Information, QStringLiteral("Salvar"));
    box = shownMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QLatin1String("Salvar"));
    box->close();
    QApplication::processEvents();
}

TEST(ProgramIdentity, BuiltInIconHasEverySize)
{
    const QIcon icon = audrel::app::builtInProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    // Asking for 48×48 must give exactly that size, not a scaled neighbour.
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
}

TEST(ProgramIdentity, WindowsShowTheProgramsIcon)
{
    const QIcon previous = QApplication::windowIcon();
    // The application icon is set first because windows take it when they are built.
    QApplication::setWindowIcon(audrel::app::programIcon());
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    audrel::app::PortWindow window;
    // Equal cache keys mean the window shows the very icon set on the application.
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // Restores the old icon so later tests in the same process see it unchanged.
    QApplication::setWindowIcon(previous);
}

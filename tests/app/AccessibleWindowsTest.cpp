// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads in every window: each input by the name of the
// label beside it (a grid's cells by their row and column), each window as a
// window.
#include "EveryWindow.h"
#include "support/AccessibleNames.h"

using namespace audrel;

namespace {

using AccessibleFixture = apptests::EveryWindowFixture;

} // namespace

TEST_F(AccessibleFixture, EveryInputOfEveryWindowHasAName)
{
    int windows = 0;
    visitEveryWindow([&](QWidget& window) {
        ++windows;
        const QStringList unnamed = testsupport::unnamedInputs(window);
        EXPECT_TRUE(unnamed.isEmpty()) << window.objectName().toStdString() << ": "
                                       << unnamed.join(QStringLiteral(", ")).toStdString();
    });
    EXPECT_GE(windows, 18);
}

TEST_F(AccessibleFixture, EveryWindowIsAnnouncedAsAWindow)
{
    visitEveryWindow([](QWidget& window) {
        EXPECT_TRUE(testsupport::speaksAsAWindow(window))
            << window.objectName().toStdString() << " is read as role "
            << QAccessible::queryAccessibleInterface(&window)->role();
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry for the simulator: the serial ports deliver through timers and
// socket notifiers, which need a QCoreApplication (no widgets).
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

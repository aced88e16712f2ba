// SPDX-License-Identifier: GPL-3.0-or-later
// The program started on a device, as another user would start it: prints
// every message it shows, one after another, each followed by a line "--".
// Run by the port permission test (through runuser when the tests run as
// root): port_open_probe DEVICE
#include "app/Program.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace audrel;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QTemporaryDir data;
    if (!data.isValid())
        return 3;
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<platform::QtSerialPort>(), dialogs, clock);
    program.setTemporaryPath(data.filePath(QStringLiteral("dosi.dosi")));
    const bool started = program.start(1, QString::fromLocal8Bit(argv[1]));
    for (const auto& message : dialogs.messages)
        std::printf("%s\n--\n", message.text.toUtf8().constData());
    return started ? 0 : 1;
}

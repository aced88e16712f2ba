// SPDX-License-Identifier: GPL-3.0-or-later
// Audrel: the desktop companion of a noise dosimeter.
#include "PortWindow.h"
#include "Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PortNames.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("audrel"));
    QApplication::setApplicationName(QStringLiteral("audrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Audrel"));
    // The port window closes itself on OK; only the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    audrel::platform::QtDialogs dialogs;
    audrel::platform::SystemClock clock;
    std::unique_ptr<audrel::app::Program> program;

    audrel::app::PortWindow portWindow;
    bool confirmed = false;
    QObject::connect(&portWindow, &audrel::app::PortWindow::accepted, [&](int number) {
        confirmed = true;
        program = std::make_unique<audrel::app::Program>(
            std::make_unique<audrel::platform::QtSerialPort>(), dialogs, clock);
        QObject::connect(program.get(), &audrel::app::Program::finished, [](int code) {
            // Waits in progress end at once: nothing may talk
            // to the meter after the main window is gone.
            audrel::platform::setQuitting();
            QApplication::exit(code);
        });
        program->start(number, audrel::platform::deviceForPort(number));
    });
    // Closing the port window without OK ends the program.
    portWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    QObject::connect(qApp, &QApplication::lastWindowClosed, [&] {
        if (!confirmed)
            QApplication::exit(0);
    });
    portWindow.show();
    const int code = QApplication::exec();
    program.reset();
    return code;
}

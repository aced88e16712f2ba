// SPDX-License-Identifier: GPL-3.0-or-later
// Audrel: the desktop companion of a noise dosimeter.
#include "AudrelVersion.h"
#include "CommandLine.h"
#include "HelpAndVersion.h"
#include "OfflineProgram.h"
#include "PortWindow.h"
#include "Program.h"
#include "ProgramIcon.h"
#include "ProgramLock.h"
#include "monitor/PrivateDataNotice.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/PortNames.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTranslations.h"
#include "platform/WaitSeconds.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <span>

namespace {

// Data files given by the desktop ("Open with Audrel"), and the library of
// measurements (--library), are looked at without a meter: no port window,
// no port; the last of their windows ends the program.
int runWithoutMeter(const audrel::app::CommandLine& commandLine, audrel::platform::Dialogs& dialogs,
    audrel::platform::Clock& clock)
{
    audrel::app::OfflineProgram program(
        std::make_unique<audrel::platform::QtSerialPort>(), dialogs, clock);
    QObject::connect(&program, &audrel::app::OfflineProgram::finished,
        [](int code) { QApplication::exit(code); });
    if (commandLine.library)
        program.showLibrary();
    if (!program.openFiles(commandLine.files) && !commandLine.library)
        return 1; // each file's message has been shown
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before the QApplication, which ends the run where there is no display.
    if (const auto text = audrel::app::helpOrVersionText(std::span(argv, std::size_t(argc)))) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    if (const auto text = audrel::app::unknownOptionText(std::span(argv, std::size_t(argc)))) {
        std::fputs(text->c_str(), stderr);
        return 2;
    }

    QApplication application(argc, argv);
    // The settings and the data folder (an unfinished recording) are found by these names.
    QApplication::setOrganizationName(QStringLiteral("audrel"));
    QApplication::setApplicationName(QStringLiteral("audrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(audrel::kVersion));
    // No display name: Qt would add it to every window title, and the titles
    // are the windows' own captions.
    QGuiApplication::setDesktopFileName(QStringLiteral("audrel"));
    QApplication::setWindowIcon(audrel::app::programIcon());
    const auto qtTranslations = audrel::platform::installQtTranslations();
    // The port window closes itself on OK; only the main window ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    audrel::platform::QtDialogs dialogs;
    audrel::platform::SystemClock clock;
    const audrel::app::CommandLine commandLine
        = audrel::app::parseCommandLine(QApplication::arguments());
    if (!commandLine.files.isEmpty() || commandLine.library)
        return runWithoutMeter(commandLine, dialogs, clock);

    // Workers' exposure stays the user's own: the data folder is made (or
    // tightened, with a notice) readable by no other account before the lock
    // goes into it.
    audrel::monitor::keepDataFolderPrivate(dialogs, nullptr, audrel::app::programDataFolder());
    // Before the port window and before anything looks at the temporary
    // recording file of the data folder.
    const auto lock = audrel::app::takeProgramLock(audrel::app::programDataFolder(), dialogs);
    if (!lock)
        return 1;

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
        if (program->start(number, audrel::platform::deviceForPort(number)))
            program->offerExampleWithoutMeter();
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

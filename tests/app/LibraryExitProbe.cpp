// SPDX-License-Identifier: GPL-3.0-or-later
// A program that ends while its library still waits: it opens "Biblioteca"
// and hands a saved file to the library named on its command line, then
// closes the window half a second later, which ends it. A library that does
// not answer (a silent server, a file another program is writing) must not
// keep it from ending, nor crash it on the way out. Run by the library
// window tests: library_exit_probe WHERE
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/OfflineProgram.h"
#include "library/LibrarySetting.h"
#include "library/MeasurementFiles.h"
#include "monitor/LibraryAutoAdd.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>

using namespace audrel;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("audrel"));
    QApplication::setApplicationName(QStringLiteral("audrel"));
    if (argc < 2)
        return 2;
    {
        QSettings settings;
        if (!library::saveLibraryLocation(settings, QString::fromLocal8Bit(argv[1])))
            return 3;
        library::setSavedFilesGoToLibrary(settings, true);
    }
    platform::QtDialogs dialogs;
    platform::SystemClock clock;
    sim::MeterSimulator meter {sim::LevelScenario::constant(850)};
    app::OfflineProgram program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    QObject::connect(
        &program, &app::OfflineProgram::finished, [](int code) { QApplication::exit(code); });
    program.showLibrary();
    (void)monitor::addSavedFileToLibrary(
        dialogs, nullptr, library::test::recording(library::test::at(2026, 3, 2, 8), 60, u"85.0"));
    QTimer::singleShot(500, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    });
    return QApplication::exec();
}

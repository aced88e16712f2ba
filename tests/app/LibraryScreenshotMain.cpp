// SPDX-License-Identifier: GPL-3.0-or-later
// Fills a library in a temporary folder with a few dozen measurements of
// several workers and companies, opens "Biblioteca" and "Resumo diário" and
// saves an image of each into the directory given (default /tmp/shots). Run
// by hand, offscreen or under a display, to look at the windows.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/OfflineProgram.h"
#include "app/Program.h"
#include "library/Library.h"
#include "library/LibrarySetting.h"
#include "library/MeasurementFiles.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "views/library/DailySummaryWindow.h"
#include "views/library/LibraryWindow.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace audrel;

namespace {

// Before the grab, 200 ms of event processing lets the window finish its layout and paint. A
// failed save is only reported on stderr; it does not change the exit code, and each saved path is
// printed on stdout.
void save(QWidget* window, const QString& dir, const char* name)
{
    QTest::qWait(200);
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    if (!window->grab().save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Names of its own keep the QSettings written here, including the library location, apart from
    // the settings the program keeps under "audrel".
    QApplication::setOrganizationName(QStringLiteral("audrel-screenshots"));
    QApplication::setApplicationName(QStringLiteral("audrel-screenshots"));
    // The first argument, when given, is the folder for the images. Otherwise they go to
    // /tmp/shots.
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    // The result is not checked. A folder that cannot be made shows up later as a "could not save"
    // line for each image.
    QDir().mkpath(shots);

    // The database lives in a temporary folder that is deleted when main returns, so every run
    // starts from an empty library.
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("biblioteca.sqlite"));
    library::Library kept;
    if (!kept.open(database))
        return 1;
    const QString workers[] = {QStringLiteral("Ana Souza"), QStringLiteral("Bruno Lima"),
        QStringLiteral("Carla Dias"), QString::fromUtf8("João Pereira")};
    const QString companies[] = {QStringLiteral("ACME Metais"), QString::fromUtf8("Gráfica Sol")};
    const QString departments[]
        = {QStringLiteral("Prensas"), QStringLiteral("Solda"), QStringLiteral("Impressão")};
    const char16_t* levels[] = {u"82.4", u"85.0", u"88.7", u"91.2", u"79.9", u"94.5"};
    // Thirty-six measurements: the day is 2 + n / 8, so 2 to 6 March. The hour cycles 7, 9, 11,
    // 13, and the minute is (n × 7) % 60. The length is 900 + (n % 5) × 600 seconds, from 15 to 55
    // minutes, and the level cycles through the six values. For example, n = 10 starts on 3 March
    // at 11:10 and runs 900 s at 88.7.
    for (int n = 0; n < 36; ++n) {
        const QDateTime start
            = library::test::at(2026, 3, 2 + n / 8, 7 + (n % 4) * 2, (n * 7) % 60);
        const int seconds = 900 + (n % 5) * 600;
        const QStringView level(levels[n % 6]);
        QByteArray bytes;
        // The kind goes by the first test that holds. When n % 5 is 3 (3, 8, 13, …) the
        // measurement is a real-time list. Of the rest, when n % 7 is 5 (5, 12, 19, 26) it is a
        // data logger; 33 already went to the list. For n = 7 it is a recording under other
        // exposure settings, and every other n is a plain recording.
        if (n % 5 == 3)
            bytes = library::test::realTimeList(start, seconds, level);
        else if (n % 7 == 5)
            bytes = library::test::dataLogger(start, seconds, level);
        else if (n == 7) // another exchange rate: that day's doses do not add up
            bytes = library::test::recording(start, seconds, level,
                {QStringLiteral("85"), QStringLiteral("80"), QStringLiteral("5")});
        else
            bytes = library::test::recording(start, seconds, level);
        // Worker n % 4, company (n / 2) % 2 so it changes every two measurements, department n %
        // 3. Only every sixth measurement, from n = 0, carries a note.
        const library::DescriptiveFields fields {workers[n % 4], companies[(n / 2) % 2],
            departments[n % 3], n % 6 == 0 ? QString::fromUtf8("perto da máquina") : QString()};
        if (!kept.importBytes(bytes, fields))
            return 1;
    }
    // The window finds the database only through the location saved next, not through this
    // connection.
    kept.close();
    QSettings settings;
    if (!library::saveLibraryLocation(settings, database))
        return 1;

    platform::QtDialogs dialogs;
    platform::SystemClock clock;
    sim::MeterSimulator meter {sim::LevelScenario::constant(850)};
    app::OfflineProgram program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.showLibrary();
    views::LibraryWindow* window = nullptr;
    // When several top-level windows are library windows, the last one found is used.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* library = qobject_cast<views::LibraryWindow*>(top))
            window = library;
    }
    if (!window)
        return 1;
    window->resize(1180, 720);
    // Waits at most 20 s for the window's answers. The result is not checked, so a slow library
    // still gives a picture, only of a window still loading.
    QTest::qWaitFor([window] { return !window->isBusy(); }, 20000);
    // Selects the measurement with id 5.
    window->selectMeasurement(5);
    save(window, shots, "biblioteca.png");
    window->showDailySummary();
    QTest::qWaitFor([window] { return !window->isBusy(); }, 20000);
    // The last workers' days: one of them has doses that do not add up.
    window->dailySummaryWindow()->table().scrollToBottom();
    // The table is scrolled to its end before the grab.
    save(window->dailySummaryWindow(), shots, "resumo-diario.png");

    // The main window with the library's button after the twelve.
    app::Program meterProgram(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    meterProgram.setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    // If the meter program does not start, that picture is skipped and main still returns 0.
    if (meterProgram.start(1, QStringLiteral("sim")))
        save(meterProgram.panel(), shots, "painel-biblioteca.png");
    // The location points into the temporary folder, which goes with main. Removing it keeps later
    // runs from opening a library that is gone.
    settings.remove(QStringLiteral("biblioteca"));
    return 0;
}

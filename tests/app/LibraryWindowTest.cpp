// SPDX-License-Identifier: GPL-3.0-or-later
// The library of measurements in the program: "Biblioteca" from the main
// window's toolbar and from --library without a meter; files taken in
// several at once, filtered, sorted, opened in the file view, taken back
// out byte for byte, removed after the question and edited; "Resumo diário"
// against the library's own figures; the files the program saves going into
// the library; the graph's names read from and written to it. Every case
// runs on an SQLite file in a temporary folder.
#include "views/library/LibraryWindow.h"

#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/CommandLine.h"
#include "app/HelpAndVersion.h"
#include "app/OfflineProgram.h"
#include "app/PortWindow.h"
#include "app/Program.h"
#include "library/Library.h"
#include "library/LibrarySetting.h"
#include "library/LibraryThread.h"
#include "library/MeasurementFiles.h"
#include "monitor/LibraryAutoAdd.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/FullDisk.h"
#include "support/NeededPart.h"
#include "support/PostgresServer.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotLibraryFields.h"
#include "views/PlotWindow.h"
#include "views/VerdictColour.h"
#include "views/library/DailyAssessmentBar.h"
#include "views/library/DailySummaryWindow.h"
#include "views/library/LibraryTableModel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace audrel;
using library::test::at;

namespace {

// A clock the test moves one second per tick.
struct SteppedClock final : platform::Clock
{
    // Only the tests move this time, by one second per tick, so the seconds a recording writes are
    // known in advance.
    QDateTime time {QDate(2026, 12, 12), QTime(10, 0, 0)};
    QDateTime now() const override { return time; }
};

// When the file cannot be opened, the failure is recorded and the bytes come back empty, so the
// comparison that follows fails as well.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Every case gets its own temporary folder holding the library, scripted dialog answers, the
// stepped clock and a simulated meter at a constant level.
struct LibraryFixture : ::testing::Test
{
    QTemporaryDir dir;
    testsupport::ScriptedDialogs dialogs;
    SteppedClock clock;
    // The level is in tenths of a decibel: the panel shows it as "90.0".
    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    QString database;

    void SetUp() override
    {
        // As the program names itself: settings without a name report
        // every write as refused. They go to the test's own folder.
        QCoreApplication::setOrganizationName(QStringLiteral("audrel"));
        QCoreApplication::setApplicationName(QStringLiteral("audrel"));
        ASSERT_TRUE(dir.isValid());
        database = dir.filePath(QStringLiteral("biblioteca.sqlite"));
        // The location is saved before any window exists, so every window and program started in
        // the case finds this file.
        useLibrary(database);
        QSettings settings;
        // On for every case: the saved-file cases expect each file the program saves to go into
        // the library, unless a case turns it off.
        library::setSavedFilesGoToLibrary(settings, true);
    }
    void TearDown() override
    {
        // Closing every top-level window and then delivering the pending deferred deletes destroys
        // the windows here. Without the flush they could outlive this case and still reach its
        // dialogs or its folder.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Removes the settings saved under "biblioteca"; the next case sets them again in its own
        // SetUp.
        QSettings().remove(QStringLiteral("biblioteca"));
    }

    // Static so that parameterised cases can point the program at another library after SetUp. The
    // English error text goes with a refusal.
    static void useLibrary(const QString& where)
    {
        QSettings settings;
        library::LibraryError error;
        ASSERT_TRUE(library::saveLibraryLocation(settings, where, &error))
            << qPrintable(error.inEnglish);
    }

    // Returns the path even when the write failed; the EXPECTs have recorded the failure by then.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // The library as the program keeps it, opened beside the windows.
    std::unique_ptr<library::Library> openLibrary()
    {
        // A second connection to the same database, apart from the windows' own. Cases use it to
        // play another program that reads or edits the library.
        auto kept = std::make_unique<library::Library>();
        EXPECT_TRUE(kept->open(database)) << qPrintable(kept->lastError().inEnglish);
        return kept;
    }

    // Waits until the graph's fields have their answers from the library.
    [[nodiscard]] static bool fieldsSettled(views::PlotWindow& plot)
    {
        // A plot with no library link has nothing to wait for, so the answer is true at once.
        // Otherwise this waits up to 20 s for the link to stop being busy.
        auto* link = plot.findChild<views::PlotLibraryFields*>();
        return !link || platform::waitUntil([&] { return !link->isBusy(); }, 20.0);
    }

    // Takes the first visible top-level window named "Library". A closed window is invisible, so
    // it counts as none and nullptr comes back.
    static views::LibraryWindow* libraryWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("Library") && window->isVisible())
                return qobject_cast<views::LibraryWindow*>(window);
        }
        return nullptr;
    }

    static QString shownCell(views::LibraryWindow& window, int row, int column)
    {
        // shown() is the filtered and sorted view, so the row counts the rows as the user sees
        // them, not as the library keeps them.
        return window.shown().index(row, column).data().toString();
    }

    // Waits until every answer the window asked the library for is shown.
    [[nodiscard]] static bool settled(views::LibraryWindow& window)
    {
        return platform::waitUntil([&] { return !window.isBusy(); }, 20.0);
    }

    // Takes `paths` in through the window; the number taken in.
    static int importAndWait(views::LibraryWindow& window, const QStringList& paths)
    {
        // The spy is made before the import starts, so an importFinished sent during importPaths
        // itself is not lost.
        QSignalSpy finished(&window, &views::LibraryWindow::importFinished);
        window.importPaths(paths);
        EXPECT_TRUE(platform::waitUntil([&] { return !finished.isEmpty(); }, 20.0));
        EXPECT_TRUE(settled(window));
        // The first argument of the first importFinished is the number of files taken in. It is -1
        // when the signal never came. Files the library already keeps still count, as the
        // re-import below shows: two files count 2, yet the row count stays 3.
        return finished.isEmpty() ? -1 : finished.at(0).at(0).toInt();
    }

    // Waits until the library has answered every saved file handed to it.
    [[nodiscard]] static bool addsSettled()
    {
        // Each saved file goes to the library through an object that carries the kLibraryAddName
        // name. An object of that name that is not a LibraryThread is ignored. With no such
        // object, or none with pending work, this is true at once.
        return platform::waitUntil(
            [] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    for (QObject* add : top->findChildren<QObject*>(
                             QString::fromLatin1(monitor::kLibraryAddName))) {
                        const auto* worker = dynamic_cast<library::LibraryThread*>(add);
                        if (worker && worker->pending() > 0)
                            return false;
                    }
                }
                return true;
            },
            20.0);
    }
};

// Three measurements of different kinds, days and levels, each a file in the
// temporary folder.
struct ThreeFiles
{
    QString recording;
    QString list;
    QString logger;
};

// One file of each kind: a recording on 2 March (120 s at 85.0), a real-time list on 3 March (60 s
// at 92.0) and a data logger on 4 March (90 s at 78.0). The cases rely on these figures. Oldest
// first puts the list in the middle row; by Leq descending, 92.0 comes first; by duration
// ascending, 60 s comes first.
ThreeFiles writeThree(LibraryFixture& f)
{
    return ThreeFiles {
        f.write(
            QStringLiteral("a.dosi"), library::test::recording(at(2026, 3, 2, 8), 120, u"85.0")),
        f.write(
            QStringLiteral("b.dosi"), library::test::realTimeList(at(2026, 3, 3, 9), 60, u"92.0")),
        f.write(
            QStringLiteral("c.dosi"), library::test::dataLogger(at(2026, 3, 4, 10), 90, u"78.0")),
    };
}

} // namespace

TEST_F(LibraryFixture, ToolbarButtonAfterTheTwelveOpensBiblioteca)
{
    // A program with a meter. The temporary path keeps its working file in the case's own folder.
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
    monitor::PanelWindow& panel = *program.panel();

    auto* toolbar = panel.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    QStringList keys;
    for (QAction* action : toolbar->actions())
        keys << action->objectName();
    // Library must come right after Setup, the twelfth key, so the bar holds at least 13 actions.
    ASSERT_GE(keys.size(), 13);
    EXPECT_EQ(keys.indexOf(QStringLiteral("Library")), keys.indexOf(QStringLiteral("Setup")) + 1);
    QAction* button = panel.toolbarAction(QStringLiteral("Library"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Biblioteca de medições"));
    EXPECT_FALSE(button->icon().isNull());

    button->trigger();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Biblioteca"));
    ASSERT_TRUE(settled(*window));
    // A second press while the window is open must not add a second library window under the
    // panel.
    button->trigger();
    EXPECT_EQ(panel.findChildren<views::LibraryWindow*>().size(), 1) << "one window at a time";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LibraryFixture, LibraryOptionShowsBibliotecaWithNoMeterAndNoPortWindow)
{
    const app::CommandLine line
        = app::parseCommandLine({QStringLiteral("audrel"), QStringLiteral("--library")});
    EXPECT_TRUE(line.library);
    EXPECT_TRUE(line.files.isEmpty());
    // Writable arrays, because helpOrVersionText takes an array of char* and a string literal
    // cannot bind to char*.
    char program[] = "audrel";
    char help[] = "--help";
    char* arguments[] = {program, help};
    const auto text = app::helpOrVersionText(arguments);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("--library"), std::string::npos);

    // The offline program shows the library without opening the port, and without showing the port
    // window or the panel.
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(offline.port().isOpen());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<app::PortWindow*>(top) && top->isVisible());
        EXPECT_NE(top->objectName(), QStringLiteral("Panel"));
    }
    // The spy is made before the close, and the deferred deletes are delivered, so the end of the
    // last window has reached the program by the count.
    QSignalSpy finished(&offline, &app::OfflineProgram::finished);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(finished.size(), 1) << "the program ends with its last window";
}

TEST_F(LibraryFixture, SeveralFilesImportWithTheUnreadableOneNamed)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();

    // One answer from the open-many dialog with four paths. The second path does not exist.
    dialogs.openManyAnswers = {
        {files.recording, dir.filePath(QStringLiteral("missing.dosi")), files.list, files.logger}};
    QSignalSpy finished(&window, &views::LibraryWindow::importFinished);
    window.findChild<QPushButton*>(QStringLiteral("CmdImport"))->click();
    ASSERT_TRUE(platform::waitUntil([&] { return !finished.isEmpty(); }, 20.0));
    ASSERT_TRUE(settled(window));

    // Three of the four are taken in. The single message names only the file that failed. The
    // bar's value 4 counts every file tried, the failing one included, and the bar is hidden at
    // the end.
    EXPECT_EQ(finished.at(0).at(0).toInt(), 3);
    ASSERT_EQ(window.model().rowCount(), 3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith(QString::fromUtf8("Não foi possível importar:")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("missing.dosi")));
    EXPECT_FALSE(dialogs.messages[0].text.contains(QStringLiteral("a.dosi")));
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("ImportProgress"));
    EXPECT_EQ(progress->value(), 4);
    EXPECT_FALSE(progress->isVisible());

    // Oldest first, as the library lists them.
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Start),
        QStringLiteral("2026/03/02 08:00:00"));
    // 120 s shown as hours, minutes and seconds: 00:02:00.
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Duration), QStringLiteral("00:02:00"));
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Leq), QStringLiteral("85.0"));
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Kind), QString::fromUtf8("Gravação"));
    EXPECT_EQ(shownCell(window, 2, views::LibraryTableModel::Kind),
        QStringLiteral("Registrador de dados"));

    // The same files again are the measurements already kept.
    EXPECT_EQ(importAndWait(window, {files.recording, files.list}), 2);
    EXPECT_EQ(window.model().rowCount(), 3);
}

TEST_F(LibraryFixture, FiltersAndSortingChooseTheRowsShown)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(importAndWait(window, {files.recording, files.list, files.logger}), 3);
    // The rows in the model's order, oldest first: rows[0] is a.dosi, rows[1] b.dosi, rows[2]
    // c.dosi.
    const QList<library::MeasurementSummary> rows = window.model().measurements();
    {
        // Another program edits the library meanwhile.
        const auto kept = openLibrary();
        // The edits go through a connection apart from the window's; reload() then fetches them.
        ASSERT_TRUE(kept->update(rows[0].id, {"Ana", "ACME", "Prensas", ""}));
        ASSERT_TRUE(kept->update(rows[1].id, {"Bruno", "ACME", "Solda", "perto da prensa"}));
        ASSERT_TRUE(kept->update(rows[2].id, {"Ana", "Outra", "Pintura", ""}));
    }
    window.reload();
    ASSERT_TRUE(settled(window));
    ASSERT_TRUE(dialogs.messages.empty());

    auto* worker = window.findChild<QComboBox*>(QStringLiteral("FilterWorker"));
    auto* company = window.findChild<QComboBox*>(QStringLiteral("FilterCompany"));
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("FilterText"));
    ASSERT_EQ(worker->count(), 3); // "(todos)", Ana, Bruno
    worker->setCurrentText(QStringLiteral("Ana"));
    ASSERT_TRUE(settled(window));
    // Ana has a.dosi and c.dosi, two rows. Adding the company ACME leaves only a.dosi, in Prensas.
    EXPECT_EQ(window.shown().rowCount(), 2);
    company->setCurrentText(QStringLiteral("ACME"));
    ASSERT_TRUE(settled(window));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(
        shownCell(window, 0, views::LibraryTableModel::Department), QStringLiteral("Prensas"));
    worker->setCurrentIndex(0);
    company->setCurrentIndex(0);
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(window.shown().rowCount(), 3);

    // No wait: the text filter applies at once. "solda" finds Bruno's department "Solda" whatever
    // the case.
    text->setText(QStringLiteral("solda"));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Worker), QStringLiteral("Bruno"));
    text->clear();

    auto* fromOn = window.findChild<QCheckBox*>(QStringLiteral("FilterFromOn"));
    auto* from = window.findChild<QDateEdit*>(QStringLiteral("FilterFrom"));
    auto* toOn = window.findChild<QCheckBox*>(QStringLiteral("FilterToOn"));
    auto* to = window.findChild<QDateEdit*>(QStringLiteral("FilterTo"));
    // The dates are set before their boxes are checked, and only checking a box applies a date.
    // From 3 March leaves b and c. Up to 3 March as well leaves only b, Bruno's.
    from->setDate(QDate(2026, 3, 3));
    to->setDate(QDate(2026, 3, 3));
    fromOn->setChecked(true);
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(window.shown().rowCount(), 2);
    toOn->setChecked(true);
    ASSERT_TRUE(settled(window));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Worker), QStringLiteral("Bruno"));
    fromOn->setChecked(false);
    toOn->setChecked(false);
    ASSERT_TRUE(settled(window));

    // Levels sort as numbers, highest first when asked.
    window.table().sortByColumn(views::LibraryTableModel::Leq, Qt::DescendingOrder);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Leq), QStringLiteral("92.0"));
    EXPECT_EQ(shownCell(window, 2, views::LibraryTableModel::Leq), QStringLiteral("78.0"));
    window.table().sortByColumn(views::LibraryTableModel::Duration, Qt::AscendingOrder);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Duration), QStringLiteral("00:01:00"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LibraryFixture, OpenExportEditAndRemoveTheSelectedMeasurement)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(importAndWait(window, {files.recording, files.list, files.logger}), 3);
    // Row 1 is the real-time list, b.dosi: 60 samples in the file view, and the export must match
    // b.dosi byte for byte.
    const qint64 id = window.model().measurements().at(1).id;
    window.selectMeasurement(id);
    ASSERT_EQ(window.selectedId(), id);

    window.findChild<QPushButton*>(QStringLiteral("CmdOpen"))->click();
    ASSERT_TRUE(settled(window));
    views::FileListWindow* view = offline.opener().fileView();
    ASSERT_TRUE(view);
    // A measurement opened from the library is titled by its id, not by the file it came from.
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("Medição %1").arg(id));
    EXPECT_EQ(view->body().samples().size(), 60);

    const QString out = dir.filePath(QStringLiteral("out.dosi"));
    dialogs.saveAnswers = {out};
    window.findChild<QPushButton*>(QStringLiteral("CmdExport"))->click();
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(contentsOf(out), contentsOf(files.list)) << "byte for byte";

    window.findChild<QLineEdit*>(QStringLiteral("EditWorker"))->setText(QStringLiteral("Carla"));
    window.findChild<QLineEdit*>(QStringLiteral("EditNote"))
        ->setText(QString::fromUtf8("máquina ligada"));
    // The new fields are checked through a connection of its own, so they must have reached the
    // database and not only the window.
    window.findChild<QPushButton*>(QStringLiteral("CmdSaveFields"))->click();
    ASSERT_TRUE(settled(window));
    const auto edited = openLibrary()->get(id);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->summary.fields.worker, QStringLiteral("Carla"));
    EXPECT_EQ(edited->summary.fields.note, QString::fromUtf8("máquina ligada"));
    EXPECT_EQ(window.selectedId(), id) << "the row stays selected";

    // The first removal is cancelled and the second confirmed, hence two questions. The file on
    // disk is left in place either way.
    dialogs.confirmAnswers = {false};
    window.findChild<QPushButton*>(QStringLiteral("CmdRemove"))->click();
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(window.model().rowCount(), 3) << "Cancel keeps it";
    dialogs.confirmAnswers = {true};
    window.findChild<QPushButton*>(QStringLiteral("CmdRemove"))->click();
    ASSERT_TRUE(settled(window));
    ASSERT_EQ(dialogs.confirmTexts.size(), 2);
    EXPECT_TRUE(dialogs.confirmTexts[1].contains(QString::fromUtf8("será removida da biblioteca")));
    EXPECT_EQ(window.model().rowCount(), 2);
    EXPECT_FALSE(openLibrary()->get(id));
    EXPECT_TRUE(QFile::exists(files.list)) << "the file on disk stays";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LibraryFixture, ReturnOpensTheRowAndTabLeavesTheTable)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(importAndWait(window, {files.recording, files.list, files.logger}), 3);
    const qint64 id = window.model().measurements().at(1).id;
    window.selectMeasurement(id);
    auto* table = window.findChild<QTableView*>(QStringLiteral("Measurements"));
    ASSERT_TRUE(table);
    // The window must be active and the table must have focus for the key clicks to reach the
    // table.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table->setFocus();

    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_TRUE(settled(window));
    views::FileListWindow* view = offline.opener().fileView();
    ASSERT_TRUE(view) << "Return opens the selected row";
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("Medição %1").arg(id));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    table->setFocus();
    // Tab must move the focus out of the table without changing the selected row.
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_FALSE(table->hasFocus()) << "Tab goes on to the fields and buttons";
    EXPECT_EQ(window.selectedId(), id) << "and leaves the row chosen";
}

TEST_F(LibraryFixture, ExportToAFullDiskIsOfferedElsewhere)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(importAndWait(window, {files.recording}), 1);
    window.selectMeasurement(window.model().measurements().at(0).id);

    // Runs once for each kind of full-disk fault. The first save answer is in the full folder, the
    // second elsewhere.
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.dosi"));
        dialogs.messages.clear();
        dialogs.saveAnswers = {full.filePath(QStringLiteral("out.dosi")), elsewhere};
        // The other place is on another disk: the full one refuses nothing
        // once it has said no.
        dialogs.whileOpen = [&] {
            if (!dialogs.messages.empty())
                full.makeRoom();
        };
        full.fill();
        window.exportSelected();
        ASSERT_TRUE(settled(window));
        // Room is made again in case the hook never ran, so the next fault starts from an empty
        // folder.
        full.makeRoom();
        dialogs.whileOpen = {};
        // Exactly one message, with the disk's reason. The copy written elsewhere matches the
        // file, and no partial file is left in the full folder.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(full.reasonInPortuguese()))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(contentsOf(elsewhere), contentsOf(files.recording));
        EXPECT_EQ(full.entries(), QStringList());
        // The next fault's export gets the same path, so the copy is deleted first.
        QFile::remove(elsewhere);
    }
}

TEST_F(LibraryFixture, ADatabaseThatCannotOpenIsAMessage)
{
    // Not an SQLite database: a text file in its place.
    const QString notADatabase = write(QStringLiteral("texto.sqlite"), QByteArray(4096, 'x'));
    useLibrary(notADatabase);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(settled(*window));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString prefix = QString::fromUtf8("Erro na biblioteca de medições: ");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(prefix))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_GT(dialogs.messages[0].text.size(), prefix.size()) << "with the reason";
    // A critical message with the reason after the prefix, and no rows. The daily summary needs
    // the library too, so pressing it gives a second message.
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(window->model().rowCount(), 0);
    window->findChild<QPushButton*>(QStringLiteral("CmdDaily"))->click();
    ASSERT_TRUE(settled(*window));
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(LibraryFixture, DailySummaryShowsTheLibrarysFiguresPerWorkerAndDay)
{
    // Ana: two recordings on one day at criterion 85 / rate 3 (doses add
    // up), Bruno: one at 85 / 3 and one at 85 / 5 on one day (no dose).
    const library::test::Exposure rate5 {
        QStringLiteral("85"), QStringLiteral("80"), QStringLiteral("5")};
    // The five measurements go in through a connection of the case's own before the window opens,
    // so the window reads them from the start.
    auto kept = openLibrary();
    const struct
    {
        QByteArray bytes;
        library::DescriptiveFields fields;
    } measurements[] = {
        {library::test::recording(at(2026, 3, 2, 8), 3600, u"88.0"), {"Ana", "ACME", "", ""}},
        {library::test::recording(at(2026, 3, 2, 13), 1800, u"91.0"), {"Ana", "ACME", "", ""}},
        {library::test::recording(at(2026, 3, 3, 8), 600, u"80.0"), {"Ana", "ACME", "", ""}},
        {library::test::recording(at(2026, 3, 2, 9), 900, u"95.0"), {"Bruno", "ACME", "", ""}},
        {library::test::recording(at(2026, 3, 2, 14), 900, u"85.0", rate5),
            {"Bruno", "ACME", "", ""}},
    };
    for (const auto& m : measurements)
        ASSERT_TRUE(kept->importBytes(m.bytes, m.fields));

    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    window.findChild<QPushButton*>(QStringLiteral("CmdDaily"))->click();
    ASSERT_TRUE(settled(window));
    views::DailySummaryWindow* daily = window.dailySummaryWindow();
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->windowTitle(), QString::fromUtf8("Resumo diário"));
    QStandardItemModel& model = daily->model();
    // Worked by hand (criterion 85, threshold 80; E = Σ t × 4e-10 × 10^(L/10)
    // Pa²·h, LEPd = 10 log10(E / 3.2e-9)):
    // - Ana, 2 March: 3600 s at 88.0 and 1800 s at 91.0, rate 3. Leq = 10
    //   log10((3600 × 10^8.8 + 1800 × 10^9.1) / 5400) = 89.24, LEPd = 81.97,
    //   dose = (3600 × 2 + 1800 × 4) / 288 = 50.00 %.
    // - Ana, 3 March: 600 s at 80.0: LEPd = 80 + 10 log10(600 / 28800) =
    //   63.19, dose = 600 × 2^(−5/3) / 288 = 0.656 %.
    // - Bruno, 2 March: 900 s at 95.0 (rate 3) and 900 s at 85.0 (rate 5):
    //   Leq = 10 log10((10^9.5 + 10^8.5) / 2) = 92.40, LEPd = 80.36; doses
    //   under two exchange rates do not add up: no dose.
    // The day without a dose says why in its cell.
    const QStringList expected[] = {
        {"Ana", "2026/03/02", "2", "01:30:00", "89.2", "82.0", "50.00"},
        {"Ana", "2026/03/03", "1", "00:10:00", "80.0", "63.2", "0.66"},
        {"Bruno", "2026/03/02", "2", "00:30:00", "92.4", "80.4",
            QString::fromUtf8("não somável (critérios diferentes)")},
    };
    // One row per worker and day: Ana on 2 March, Ana on 3 March, Bruno on 2 March. Ana's 3 March
    // recording is a day of its own.
    ASSERT_EQ(model.rowCount(), int(std::size(expected)));
    for (int r = 0; r < model.rowCount(); ++r) {
        SCOPED_TRACE(r);
        QStringList shown;
        // Only the first seven columns hold the day's own figures. Columns 7 and 8 belong to the
        // assessment bar and are checked below.
        for (int c = 0; c < 7; ++c)
            shown << model.item(r, c)->text();
        EXPECT_EQ(shown, expected[r]);
    }
    EXPECT_TRUE(model.item(0, 6)->toolTip().isEmpty());
    // Bruno's day mixes exchange rates: the tooltip says why there is no dose.
    EXPECT_FALSE(model.item(2, 6)->toolTip().isEmpty());

    // Each day under NHO-01 and NR-15, every sample weighed with the rule's
    // own settings, so Bruno's day adds up too. NHO-01 for 8 hours:
    // - Ana, 2 March: w = 2^(3/3) = 2 and 2^(6/3) = 4: D_m = (3600 x 2 +
    //   1800 x 4) / 28800 = 0.5 over 5400 s, D = 0.5 x 28800 / 5400 =
    //   2.6667, NEN = 85 + 10 log10 2.6667 = 89.3;
    // - Ana, 3 March: w = 2^(-5/3) = 0.314980, D = 0.314980, NEN = 80.0;
    // - Bruno: w = 2^(10/3) = 10.079 and 1: D_m = 900 x 11.079 / 28800 over
    //   1800 s, D = 5.5397, NEN = 92.4.
    // NR-15 for 12 hours (D = D_m x 43200 / T):
    // - Ana, 2 March: w = 2^(3/5) = 1.515717 and 2^(6/5) = 2.297397:
    //   D_m = (3600 x 1.515717 + 1800 x 2.297397) / 28800 = 0.333055,
    //   D = 0.333055 x 8 = 266.44 %;
    // - Ana, 3 March: w = 0.5, D = 600 x 0.5 / 28800 x 72 = 75.00 %;
    // - Bruno: w = 4 and 1, D = 900 x 5 / 28800 x 24 = 375.00 %.
    views::DailyAssessmentBar& bar = daily->assessment();
    const QString nho = QStringLiteral("NHO-01");
    const QString nr = QStringLiteral("NR-15");
    // The bar starts on NHO-01.
    EXPECT_EQ(bar.findChild<QComboBox*>(QStringLiteral("ComboDailyStandard"))->currentText(), nho);
    using exposure::Verdict;
    const struct
    {
        QString rule;
        double workday;
        QString heading;
        QStringList figures;
        QList<Verdict> verdicts;
    } cases[] = {
        {nho, 8.0, QStringLiteral("NEN dB"), {"89.3", "80.0", "92.4"},
            {Verdict::AboveLimit, Verdict::BelowAction, Verdict::AboveLimit}},
        {nr, 12.0, QStringLiteral("Dose da jornada %"), {"266.44", "75.00", "375.00"},
            {Verdict::AboveLimit, Verdict::AboveAction, Verdict::AboveLimit}},
    };
    // The verdict in words, as the cells must show it.
    const QMap<Verdict, QString> words {{Verdict::BelowAction, "abaixo do nível de ação"},
        {Verdict::AboveAction, "acima do nível de ação"},
        {Verdict::AboveLimit, "acima do limite de exposição"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule.toStdString());
        // After each pick of a rule and a workday, the figures, the heading of column 7 and the
        // verdict colours must already follow the new rule.
        bar.pickRule(c.rule);
        bar.setWorkdayHours(c.workday);
        EXPECT_EQ(model.horizontalHeaderItem(7)->text(), c.heading);
        EXPECT_EQ(model.horizontalHeaderItem(8)->text(), QStringLiteral("Avaliação"));
        for (int r = 0; r < model.rowCount(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(model.item(r, 7)->text(), c.figures.at(r));
            // The words carry the verdict; the colour repeats it.
            EXPECT_EQ(model.item(r, 8)->text(), words.value(c.verdicts.at(r)));
            EXPECT_EQ(
                model.item(r, 8)->background().color(), views::verdictColour(c.verdicts.at(r)));
        }
    }

    // Under the worker filter, only that worker's days.
    window.findChild<QComboBox*>(QStringLiteral("FilterWorker"))
        ->setCurrentText(QStringLiteral("Bruno"));
    window.showDailySummary();
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(daily->model().rowCount(), 1);
}

TEST_F(LibraryFixture, NumbersCarryTheirUnitsInTheHeadings)
{
    // A model with no library still gives its headings.
    views::LibraryTableModel model;
    const auto heading = [&model](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(heading(views::LibraryTableModel::Duration), QString::fromUtf8("Duração hh:mm:ss"));
    EXPECT_EQ(heading(views::LibraryTableModel::Leq), QStringLiteral("Leq dB"));
    EXPECT_EQ(heading(views::LibraryTableModel::Dose), QStringLiteral("Dose %"));
    EXPECT_EQ(heading(views::LibraryTableModel::Twa), QStringLiteral("TWA dB"));
    // Built with the dialogs alone. Its first rule, NHO-01, names column 7 "NEN dB" until another
    // rule is picked.
    views::DailySummaryWindow daily(dialogs);
    QStringList headings;
    for (int c = 0; c < daily.model().columnCount(); ++c)
        headings << daily.model().horizontalHeaderItem(c)->text();
    // The day's figures, then the assessment's figure (NHO-01's NEN at
    // first) and its verdict.
    EXPECT_EQ(headings,
        QStringList({"Nome", "Dia", QString::fromUtf8("Medições"), "Tempo medido hh:mm:ss",
            "Leq dB", "LEPd dB", "Dose %", "NEN dB", QString::fromUtf8("Avaliação")}));
    daily.assessment().pickRule(QStringLiteral("NR-15"));
    EXPECT_EQ(daily.model().horizontalHeaderItem(7)->text(), QStringLiteral("Dose da jornada %"));
}

// "Resumo diário" goes out as CSV in the dialect picked, to the printer and
// to a PDF file, with the reason a day has no dose.
TEST_F(LibraryFixture, DailySummaryGoesToCsvPrinterAndPdf)
{
    const library::test::Exposure rate5 {
        QStringLiteral("85"), QStringLiteral("80"), QStringLiteral("5")};
    // Ana has one hour at 88.0. Bruno's day mixes exchange rates 3 and 5, so it has no dose.
    auto kept = openLibrary();
    ASSERT_TRUE(kept->importBytes(
        library::test::recording(at(2026, 3, 2, 8), 3600, u"88.0"), {"Ana", "ACME", "", ""}));
    ASSERT_TRUE(kept->importBytes(
        library::test::recording(at(2026, 3, 2, 9), 900, u"95.0"), {"Bruno", "ACME", "", ""}));
    ASSERT_TRUE(kept->importBytes(library::test::recording(at(2026, 3, 2, 14), 900, u"85.0", rate5),
        {"Bruno", "ACME", "", ""}));
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_TRUE(settled(window));
    // All three measurements are ACME's, so the filter keeps both days and only changes the label
    // that names the filters.
    window.findChild<QComboBox*>(QStringLiteral("FilterCompany"))
        ->setCurrentText(QStringLiteral("ACME"));
    ASSERT_TRUE(settled(window));
    window.showDailySummary();
    ASSERT_TRUE(settled(window));
    views::DailySummaryWindow* daily = window.dailySummaryWindow();
    ASSERT_TRUE(daily);
    ASSERT_EQ(daily->model().rowCount(), 2);
    EXPECT_EQ(daily->findChild<QLabel*>(QStringLiteral("LblFilters"))->text(),
        QStringLiteral("Filtros: Empresa ACME"));

    // The spreadsheet dialect, picked in the save dialog. By hand: one hour
    // at 88 dB is LEPd 88 - 9.03 = 78.97 and dose 12.5 x 2 = 25 %; under
    // NHO-01 (the window's first rule) for 8 hours D = 0.25 x 8 = 2, NEN =
    // 85 + 10 log10 2 = 88.0, above the limit.
    const QString csv = dir.filePath(QStringLiteral("resumo.csv"));
    // The second filter of the save dialog. This dialect writes semicolons between fields, decimal
    // commas, dates with hyphens and CR LF line ends. Ana's day ends in an empty "Sem dose porque"
    // cell because it has a dose.
    dialogs.saveFilterAnswers = {1};
    dialogs.saveAnswers = {csv};
    daily->findChild<QPushButton*>(QStringLiteral("CmdExportCsv"))->click();
    const QByteArray written = contentsOf(csv);
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBFNome;Dia;")) << written.left(40).constData();
    EXPECT_TRUE(written.contains("NEN (dB);Avalia\xC3\xA7\xC3\xA3o;Sem dose porque\r\n"
                                 "Ana;2026-03-02;1;01:00:00;88,0;79,0;25,00;88,0;acima do limite "
                                 "de exposi\xC3\xA7\xC3\xA3o;\r\n"))
        << written.constData();
    // Bruno's row is checked only up to its time measured.
    EXPECT_TRUE(written.contains("\r\nBruno;2026-03-02;2;00:30:00;")) << written.constData();

    // The rest needs pdftotext; the CSV checks above have already run.
    AUDREL_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext is not installed");
    const auto pdfText = [](const QString& path) {
        QProcess process;
        // -layout keeps the table's columns on their lines, and "-" sends the text to standard
        // output.
        process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-layout"), path, QStringLiteral("-")});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    // The scripted print dialog prints into this file, so the printout can be read like the
    // exported PDF.
    dialogs.printToPdf = printed;
    daily->findChild<QPushButton*>(QStringLiteral("CmdPrint"))->click();
    const QString pdf = dir.filePath(QStringLiteral("resumo.pdf"));
    dialogs.saveAnswers = {pdf};
    daily->findChild<QPushButton*>(QStringLiteral("CmdExportPdf"))->click();
    for (const QString& path : {printed, pdf}) {
        SCOPED_TRACE(path.toStdString());
        const QString text = pdfText(path);
        EXPECT_TRUE(contentsOf(path).startsWith("%PDF"));
        // The printout and the PDF must carry the same text: the title, the filter, a heading,
        // both days, the reason for the missing dose, the rule with its workday, and the verdict.
        for (const char* expected : {"Resumo diário", "Filtros: Empresa ACME", "Leq dB", "Ana",
                 "2026/03/02", "88.0", "25.00", "Bruno", "não somável", "as doses não se somam",
                 "NHO-01 (Fundacentro): critério 85 dB(A)", "jornada de 8 h (480 min)", "NEN dB",
                 "acima do limite de exposição"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << text.toStdString();
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A worker's name of ten thousand characters: the filters stay as wide as
// usual, the list shows it cut, and choosing it still filters by the whole
// name.
TEST_F(LibraryFixture, AVeryLongNameDoesNotWidenTheFilters)
{
    // 10240 N followed by a z: 10241 characters in all.
    const QString longName = QString(10240, QLatin1Char('N')) + QStringLiteral("z");
    auto kept = openLibrary();
    ASSERT_TRUE(kept->importBytes(
        library::test::recording(at(2026, 3, 2, 8), 60, u"85.0"), {longName, longName, "", ""}));
    ASSERT_TRUE(kept->importBytes(
        library::test::recording(at(2026, 3, 3, 8), 60, u"86.0"), {"Ana", "ACME", "", ""}));
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    // The width is taken before the names arrive. The window must keep that width afterwards.
    const int width = window.width();
    ASSERT_TRUE(settled(window));
    QCoreApplication::processEvents();
    auto* worker = window.findChild<QComboBox*>(QStringLiteral("FilterWorker"));
    auto* company = window.findChild<QComboBox*>(QStringLiteral("FilterCompany"));
    ASSERT_EQ(worker->count(), 3);
    for (QComboBox* combo : {worker, company}) {
        EXPECT_LT(combo->sizeHint().width(), 400);
        EXPECT_LT(combo->minimumSizeHint().width(), 400);
        EXPECT_LT(combo->width(), 400);
        // Its list, when it opens, is no wider than a long line of text.
        EXPECT_LT(combo->view()->sizeHintForColumn(0), 800);
    }
    EXPECT_LE(window.minimumSizeHint().width(), width);
    EXPECT_EQ(window.width(), width);

    const int chosen = worker->findData(longName);
    ASSERT_GT(chosen, 0);
    EXPECT_LE(worker->itemText(chosen).size(), 60);
    worker->setCurrentIndex(chosen);
    ASSERT_TRUE(settled(window));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Worker), longName);
}

TEST_F(LibraryFixture, GraphNamesComeFromTheLibraryAndGoBackToIt)
{
    // The same bytes go into the library and into a file of another name. The plot must find the
    // fields by the file's content.
    const QByteArray bytes = library::test::recording(at(2026, 3, 2, 8), 300, u"86.0");
    ASSERT_TRUE(openLibrary()->importBytes(
        bytes, {"Ana", "ACME", "Prensas", QString::fromUtf8("turno da manhã")}));
    // The same bytes under another name: found by their content.
    const QString renamed = write(QStringLiteral("renomeado.dosi"), bytes);
    const QString other = write(
        QStringLiteral("outro.dosi"), library::test::recording(at(2026, 3, 5, 8), 60, u"70.0"));

    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    ASSERT_TRUE(offline.openFiles({renamed}));
    views::FileListWindow* view = offline.opener().fileView();
    view->showPlot();
    views::PlotWindow* plot = view->plotWindow();
    ASSERT_TRUE(plot);
    ASSERT_TRUE(plot->findChild<views::PlotLibraryFields*>());
    ASSERT_TRUE(fieldsSettled(*plot));
    // T1 "Nome", T2 "Departamento", T3 "Empresa", T4 "Observação".
    EXPECT_EQ(plot->headerField(0)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(plot->headerField(1)->text(), QStringLiteral("Prensas"));
    EXPECT_EQ(plot->headerField(2)->text(), QStringLiteral("ACME"));
    EXPECT_EQ(plot->headerField(3)->text(), QString::fromUtf8("turno da manhã"));

    plot->headerField(1)->setText(QStringLiteral("Estamparia"));
    // setText does not send editingFinished, so it is sent here, as leaving the field would send
    // it.
    Q_EMIT plot->headerField(1)->editingFinished();
    ASSERT_TRUE(fieldsSettled(*plot));
    const auto all = openLibrary()->list();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 1);
    EXPECT_EQ(all->at(0).fields.department, QStringLiteral("Estamparia"));
    EXPECT_EQ(all->at(0).fields.worker, QStringLiteral("Ana"));

    // A file the library does not keep: the fields start empty and their
    // edits go nowhere.
    ASSERT_TRUE(offline.openFiles({other}));
    offline.opener().fileView()->showPlot();
    views::PlotWindow* otherPlot = offline.opener().fileView()->plotWindow();
    ASSERT_TRUE(otherPlot);
    ASSERT_TRUE(fieldsSettled(*otherPlot));
    EXPECT_TRUE(otherPlot->headerField(0)->text().isEmpty());
    otherPlot->headerField(0)->setText(QStringLiteral("Bruno"));
    Q_EMIT otherPlot->headerField(0)->editingFinished();
    ASSERT_TRUE(fieldsSettled(*otherPlot));
    // The edit of a file the library does not keep adds no measurement.
    EXPECT_EQ(openLibrary()->list()->size(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LibraryFixture, AGraphDoesNotCreateALibraryThatIsNotThere)
{
    const QString absent = dir.filePath(QStringLiteral("nenhuma.sqlite"));
    useLibrary(absent);
    const QString path
        = write(QStringLiteral("a.dosi"), library::test::recording(at(2026, 3, 2, 8), 60, u"86.0"));
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    ASSERT_TRUE(offline.openFiles({path}));
    offline.opener().fileView()->showPlot();
    ASSERT_TRUE(offline.opener().fileView()->plotWindow());
    // Opening the plot only looks the file up. It must not make a database at the saved location.
    EXPECT_FALSE(QFile::exists(absent));
}

// The program with the simulated meter; the test drives the one-second tick.
struct SavedFilesFixture : LibraryFixture
{
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Known meter settings for the recordings' header.
        meter.setSettings(0x80); // Slow, A, Lavg, Llpk, 70-140, exchange rate 5
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        // With the timer no longer driving the recording, only ticks() moves it: one second of the
        // stepped clock per call.
        QObject::disconnect(
            &program->session()->recordTimer(), nullptr, program->recording(), nullptr);
        // The program is up once the panel shows the meter's constant level, 900 as "90.0".
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->panel()->levelDisplayText() == QLatin1String("90.0"); }, 4.0));
    }
    void TearDown() override
    {
        program.reset();
        LibraryFixture::TearDown();
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.time = clock.time.addSecs(1);
            program->recording()->tick();
        }
    }

    // A recording of `seconds`, saved to `path` and handed to the library.
    void recordAndSave(const QString& path, int seconds)
    {
        // The first Save asks for the path and starts recording. The second stops and writes the
        // file.
        dialogs.saveAnswers = {path};
        program->panel()->runCommand(QStringLiteral("Save"));
        ASSERT_TRUE(program->state().recordingActive);
        ticks(seconds);
        program->panel()->runCommand(QStringLiteral("Save"));
        ASSERT_FALSE(program->state().recordingActive);
    }

    // The same, once the library has answered: it takes the file on a
    // thread of its own.
    void record(const QString& path, int seconds)
    {
        recordAndSave(path, seconds);
        // The library takes the file on a thread of its own, so the case waits for its answer
        // before reading the library.
        ASSERT_TRUE(addsSettled());
    }
};

TEST_F(SavedFilesFixture, AFinishedRecordingGoesIntoTheLibraryByteForByte)
{
    const QString path = dir.filePath(QStringLiteral("rec.dosi"));
    record(path, 4);
    const auto kept = openLibrary();
    const auto rows = kept->list();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).kind, library::MeasurementKind::Recording);
    // Four ticks, four seconds.
    EXPECT_EQ(rows->at(0).seconds, 4);
    EXPECT_EQ(kept->fileBytes(rows->at(0).id), contentsOf(path));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SavedFilesFixture, ASavedRealTimeListGoesIntoTheLibrary)
{
    // The real-time list window is found by its object name. Three ticks fill it before it is
    // saved through its own Save action.
    program->panel()->runCommand(QStringLiteral("List"));
    auto* list = program->panel()->findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    ticks(3);
    const QString path = dir.filePath(QStringLiteral("list.dosi"));
    dialogs.saveAnswers = {path};
    list->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    ASSERT_TRUE(addsSettled());

    const auto kept = openLibrary();
    const auto rows = kept->list();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).kind, library::MeasurementKind::RealTimeList);
    EXPECT_EQ(kept->fileBytes(rows->at(0).id), contentsOf(path));
}

TEST_F(SavedFilesFixture, WithTheSettingOffNothingGoesIntoTheLibrary)
{
    QSettings settings;
    // With the setting off, the file is still saved and the library stays empty.
    library::setSavedFilesGoToLibrary(settings, false);
    record(dir.filePath(QStringLiteral("rec.dosi")), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("rec.dosi"))));
    EXPECT_TRUE(openLibrary()->list()->isEmpty());
}

TEST_F(SavedFilesFixture, ALibraryThatFailsIsANoticeAndTheFileIsSavedAllTheSame)
{
    // Not a database, so the add fails after the file is written. The result is one notice that
    // does not wait, and a file with all three seconds.
    useLibrary(write(QStringLiteral("texto.sqlite"), QByteArray(4096, 'x')));
    const QString path = dir.filePath(QStringLiteral("rec.dosi"));
    record(path, 3);
    EXPECT_EQ(files::readDataFile(contentsOf(path)).samples.size(), 3);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(dialogs.messages[0].waited) << "a notice, never a box that waits";
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QString::fromUtf8("O arquivo foi salvo, mas não foi guardado na biblioteca:")));
}

TEST_F(SavedFilesFixture, TheCheckInBibliotecaTurnsTheSettingOffAndOn)
{
    // The check starts from the setting, which SetUp turned on. Each change is written to the
    // settings at once.
    program->panel()->runCommand(QStringLiteral("Library"));
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    auto* check = window->findChild<QCheckBox*>(QStringLiteral("CheckAutoAdd"));
    ASSERT_TRUE(check);
    EXPECT_EQ(
        check->text(), QString::fromUtf8("Guardar automaticamente as gravações na biblioteca"));
    EXPECT_TRUE(check->isChecked());
    check->setChecked(false);
    EXPECT_FALSE(library::savedFilesGoToLibrary(QSettings()));
    check->setChecked(true);
    EXPECT_TRUE(library::savedFilesGoToLibrary(QSettings()));
}

// A library that keeps whoever asks it waiting: a PostgreSQL server that
// takes the connection and never says a word (a listening socket nobody
// accepts from: the system completes the connection), or an SQLite library
// another program is writing with a rollback journal (a connection of its
// own holds the exclusive lock, which keeps readers out too). release() ends
// the wait: the server goes (its connections are reset), the writer ends its
// change.
class SlowLibrary
{
public:
    enum class Kind { ServerThatNeverAnswers, SqliteFileLocked };

    SlowLibrary(Kind kind, const QString& folder)
        : m_kind(kind)
    {
        if (kind == Kind::ServerThatNeverAnswers) {
            // The address is zeroed, so the port is 0 and the system picks a free one. getsockname
            // reads the picked port back. No connection is ever accepted.
            m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            if (m_listener < 0
                || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0
                || ::listen(m_listener, 16) != 0
                || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
                ADD_FAILURE() << "no listening socket";
            m_where = QStringLiteral("postgresql://127.0.0.1:%1/x").arg(ntohs(address.sin_port));
            return;
        }
        // A real library is made first and closed at the end of the block, so only the writer
        // below holds the file.
        m_where = QDir(folder).filePath(QStringLiteral("ocupada.sqlite"));
        {
            library::Library made;
            EXPECT_TRUE(made.open(m_where)) << qPrintable(made.lastError().inEnglish);
        }
        // A connection of its own, under a name no library uses.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kWriter);
        db.setDatabaseName(m_where);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        // A rollback journal: under WAL, readers would not be kept out by a writer.
        EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE other_program (x)")));
        // Readers and writers alike wait for an exclusive lock.
        EXPECT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        // The insert leaves the exclusive transaction open. It is ended only by the COMMIT in
        // release().
        EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO other_program VALUES (1)")));
    }
    // release() may already have run. It can run twice, because the socket is set to -1 and the
    // connection is removed.
    ~SlowLibrary() { release(); }
    SlowLibrary(const SlowLibrary&) = delete;
    SlowLibrary& operator=(const SlowLibrary&) = delete;

    [[nodiscard]] const QString& where() const { return m_where; }
    [[nodiscard]] Kind kind() const { return m_kind; }

    void release()
    {
        if (m_listener >= 0) {
            ::close(m_listener);
            m_listener = -1;
        }
        // Only the SQLite case has this connection. The handle lives in its own block, so it is
        // gone before removeDatabase, which expects no handle still in use.
        if (QSqlDatabase::contains(kWriter)) {
            {
                QSqlDatabase db = QSqlDatabase::database(kWriter, false);
                // The COMMIT lets readers and writers in. Its result is not checked.
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(kWriter);
        }
    }

private:
    static inline const QString kWriter = QStringLiteral("other-program");
    Kind m_kind;
    QString m_where;
    int m_listener = -1;
};

// The longest time between two turns of a 100 ms timer on this thread: how
// long the window thread stopped.
class TurnWatch
{
public:
    // Made on the thread it watches. The timer turns only while that thread runs its event loop,
    // so even an idle thread shows gaps of about 100 ms.
    TurnWatch()
    {
        m_clock.start();
        m_timer.setInterval(100);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start();
    }
    // One last turn counts a stall that is still going on at the time of the call.
    [[nodiscard]] qint64 longestGapMs()
    {
        turn();
        return m_longest;
    }

private:
    void turn()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QElapsedTimer m_clock;
    QTimer m_timer;
    // 0 is the time the clock started, so the first gap runs from the watch's making.
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The longest a stop of the window thread may last, about five turns of the watch's timer.
constexpr qint64 kLongestStopMs = 500;

struct SlowLibraryCase
{
    const char* name;
    SlowLibrary::Kind kind;
};

const SlowLibraryCase kSlowLibraries[] = {
    {"ServerThatNeverAnswers", SlowLibrary::Kind::ServerThatNeverAnswers},
    {"SqliteFileLocked", SlowLibrary::Kind::SqliteFileLocked},
};

// Gives each parameterised case its kind's name.
std::string slowName(const ::testing::TestParamInfo<SlowLibraryCase>& info)
{
    return info.param.name;
}

struct SlowLibraryWindow : LibraryFixture, ::testing::WithParamInterface<SlowLibraryCase>
{
};

TEST_P(SlowLibraryWindow, BibliotecaOpensWhileTheWindowThreadKeepsTurning)
{
    SlowLibrary slow(GetParam().kind, dir.path());
    useLibrary(slow.where());
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    // Started before showLibrary, so the opening of the window is measured.
    TurnWatch watch;
    offline.showLibrary();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    // For 1.5 s the library does not answer. The window must keep turning, say it is opening, and
    // show no message.
    platform::WaitSeconds(1.5);
    const qint64 gap = watch.longestGapMs();
    std::printf("[ figures  ] %s: the window thread stopped %lld ms at most while "
                "\"Biblioteca\" opened\n",
        GetParam().name, static_cast<long long>(gap));
    EXPECT_LE(gap, kLongestStopMs);
    auto* count = window->findChild<QLabel*>(QStringLiteral("LblCount"));
    EXPECT_EQ(count->text().toStdString(), "Abrindo a biblioteca…");
    EXPECT_TRUE(dialogs.messages.empty());

    // Releasing ends the wait. The closed listener resets the server's connections, which must
    // give a message naming the location; the writer's commit must let the empty library show with
    // no message.
    slow.release();
    if (GetParam().kind == SlowLibrary::Kind::ServerThatNeverAnswers) {
        // A server gone is still a message naming the library.
        ASSERT_TRUE(platform::waitUntil([&] { return !dialogs.messages.empty(); }, 20.0));
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(
            QString::fromUtf8("Erro na biblioteca de medições: ")));
        EXPECT_TRUE(dialogs.messages[0].text.contains(slow.where()))
            << qPrintable(dialogs.messages[0].text);
    } else {
        // The writer done, the empty library shows.
        ASSERT_TRUE(platform::waitUntil(
            [&] { return count->text() == QString::fromUtf8("0 medições"); }, 20.0))
            << qPrintable(count->text());
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_P(SlowLibraryWindow, ClosingBibliotecaWhileItWaitsNeitherHangsNorCrashes)
{
    SlowLibrary slow(GetParam().kind, dir.path());
    useLibrary(slow.where());
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    // The library has been asked by now. The close falls in the middle of the wait.
    platform::WaitSeconds(0.3);
    TurnWatch watch;
    window->close();
    // The deferred deletes are delivered, so the window is gone when checked, and the watch
    // measures how long the close held the thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(libraryWindow());
    EXPECT_LE(watch.longestGapMs(), kLongestStopMs);
    // The call left running ends by itself and answers no one.
    slow.release();
    // The answer of the call left running comes after the release and must show no message.
    platform::WaitSeconds(0.5);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(SlowLibraryWindow, TheGraphOpensWhileTheWindowThreadKeepsTurning)
{
    // The file is written before the library hangs. Its fields are empty while the library waits,
    // and stay empty once it answers, because the library does not hold the file. The graph gives
    // no message, even when the server goes.
    const QString path
        = write(QStringLiteral("a.dosi"), library::test::recording(at(2026, 3, 2, 8), 60, u"86.0"));
    SlowLibrary slow(GetParam().kind, dir.path());
    useLibrary(slow.where());
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    ASSERT_TRUE(offline.openFiles({path}));
    TurnWatch watch;
    offline.opener().fileView()->showPlot();
    views::PlotWindow* plot = offline.opener().fileView()->plotWindow();
    ASSERT_TRUE(plot);
    platform::WaitSeconds(1.0);
    EXPECT_LE(watch.longestGapMs(), kLongestStopMs);
    EXPECT_TRUE(plot->headerField(0)->text().isEmpty());
    slow.release();
    ASSERT_TRUE(fieldsSettled(*plot));
    EXPECT_TRUE(plot->headerField(0)->text().isEmpty()) << "a file the library does not hold";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_P(SlowLibraryWindow, TheProgramEndsAtOnceWhileItsLibraryStillWaits)
{
    SlowLibrary slow(GetParam().kind, dir.path());
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A separate process running offscreen. Its configuration and data folders are in the case's
    // folder, so its QSettings do not touch the user's own.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    probe.setProcessEnvironment(environment);
    // The probe's output appears among the case's own.
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    // The probe saves the slow library's location and then closes its windows itself.
    probe.start(QStringLiteral(AUDREL_LIBRARY_EXIT_PROBE), {slow.where()});
    ASSERT_TRUE(probe.waitForStarted());
    // Its window closes after half a second; the library waits 10 or 30 s.
    ASSERT_TRUE(probe.waitForFinished(8000)) << "still running after 8 s";
    const qint64 ran = clock.elapsed();
    std::printf("[ figures  ] %s: the program ended %lld ms after it started\n", GetParam().name,
        static_cast<long long>(ran));
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_LT(ran, 5000);
}

// The two slow libraries for the four window cases, named after their kinds.
INSTANTIATE_TEST_SUITE_P(
    LibraryWaits, SlowLibraryWindow, ::testing::ValuesIn(kSlowLibraries), slowName);

struct SlowLibraryAdd : SavedFilesFixture, ::testing::WithParamInterface<SlowLibraryCase>
{
};

TEST_P(SlowLibraryAdd, AFinishedRecordingGoesToTheLibraryWhileTheWindowThreadKeepsTurning)
{
    SlowLibrary slow(GetParam().kind, dir.path());
    // The program is already running when the location changes. The recording saved next must
    // still go to the slow library, as the message naming its location shows.
    useLibrary(slow.where());
    const QString path = dir.filePath(QStringLiteral("rec.dosi"));
    TurnWatch watch;
    // recordAndSave, not record: waiting for the add would wait on the library that does not
    // answer.
    recordAndSave(path, 3);
    platform::WaitSeconds(1.5);
    const qint64 gap = watch.longestGapMs();
    std::printf("[ figures  ] %s: the window thread stopped %lld ms at most while the "
                "recording went into the library\n",
        GetParam().name, static_cast<long long>(gap));
    EXPECT_LE(gap, kLongestStopMs);
    // The file is on disk before the library has answered.
    EXPECT_EQ(files::readDataFile(contentsOf(path)).samples.size(), 3) << "saved at once";

    slow.release();
    if (GetParam().kind == SlowLibrary::Kind::ServerThatNeverAnswers) {
        ASSERT_TRUE(platform::waitUntil([&] { return !dialogs.messages.empty(); }, 20.0));
        EXPECT_FALSE(dialogs.messages[0].waited) << "a notice, never a box that waits";
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(
            QString::fromUtf8("O arquivo foi salvo, mas não foi guardado na biblioteca:")));
        EXPECT_TRUE(dialogs.messages[0].text.contains(slow.where()))
            << qPrintable(dialogs.messages[0].text);
    } else {
        // A connection of its own. Inside the wait it is opened only while still closed, then read
        // until the one measurement shows.
        library::Library kept;
        ASSERT_TRUE(platform::waitUntil(
            [&] {
                if (!kept.isOpen() && !kept.open(slow.where()))
                    return false;
                const auto rows = kept.list();
                return rows && rows->size() == 1;
            },
            20.0));
        EXPECT_EQ(kept.fileBytes(kept.list()->at(0).id), contentsOf(path));
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    LibraryWaits, SlowLibraryAdd, ::testing::ValuesIn(kSlowLibraries), slowName);

// Another connection takes a file in (another window, another program,
// another PC of the team): the open window shows it by itself, keeping the
// row selected, the sort and what the user is typing.
struct SharedLibraryWindow : LibraryFixture, ::testing::WithParamInterface<bool>
{
};

TEST_P(SharedLibraryWindow, AnotherConnectionsChangesShowInTheOpenWindow)
{
    const bool postgres = GetParam();
    QString where = database;
    if (postgres) {
        // The PostgreSQL half needs a server; when there is none, the reason goes with
        // AUDREL_NEEDS.
        testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
        AUDREL_NEEDS(server.isRunning(),
            "no PostgreSQL server for the tests: " << server.whyNot().toStdString());
        where = server.createDatabase();
        ASSERT_FALSE(where.isEmpty()) << server.whyNot().toStdString();
        useLibrary(where);
    }
    library::Library other;
    ASSERT_TRUE(other.open(where)) << qPrintable(other.lastError().inEnglish);
    const library::DescriptiveFields people[]
        = {{"Ana", "ACME", "", ""}, {"Bruno", "ACME", "", ""}, {"Carla", "ACME", "", ""}};
    const char16_t* levels[] = {u"85.0", u"92.0", u"78.0"};
    qint64 carla = 0;
    // Three imports, one per day from 2 March. The last one, Carla's at 78.0, gives the id kept.
    for (int i = 0; i < 3; ++i) {
        const auto imported = other.importBytes(
            library::test::recording(at(2026, 3, 2 + i, 8), 60, levels[i]), people[i]);
        ASSERT_TRUE(imported) << qPrintable(other.lastError().inEnglish);
        carla = imported->id;
    }

    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_TRUE(settled(window));
    ASSERT_EQ(window.model().rowCount(), 3);
    // A sort, a selected row and text being typed, all of which a refresh must keep. Carla's 78.0
    // is last under Leq descending.
    window.table().sortByColumn(views::LibraryTableModel::Leq, Qt::DescendingOrder);
    window.selectMeasurement(carla);
    ASSERT_EQ(window.selectedId(), carla);
    auto* note = window.findChild<QLineEdit*>(QStringLiteral("EditNote"));
    note->setText(QString::fromUtf8("máquina ligada"));
    // setText leaves the field unmodified, so it is marked modified as typing would mark it.
    note->setModified(true);

    QSignalSpy refreshed(&window, &views::LibraryWindow::refreshed);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(other.importBytes(
        library::test::recording(at(2026, 3, 5, 8), 60, u"95.0"), {"Davi", "ACME", "", ""}));
    // The time is taken once the other connection's import has returned. The figure printed runs
    // from then until the row shows.
    const qint64 committed = clock.elapsed();
    ASSERT_TRUE(platform::waitUntil([&] { return window.model().rowCount() == 4; }, 20.0))
        << "the window did not show the other connection's import";
    std::printf("[ figures  ] %s: an open \"Biblioteca\" showed another connection's import "
                "%lld ms after its commit\n",
        postgres ? "PostgreSQL" : "SQLite", static_cast<long long>(clock.elapsed() - committed));
    ASSERT_TRUE(settled(window));
    EXPECT_EQ(window.selectedId(), carla) << "the row stays selected";
    EXPECT_EQ(
        window.table().horizontalHeader()->sortIndicatorSection(), views::LibraryTableModel::Leq);
    EXPECT_EQ(window.table().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Davi's 95.0 goes to the top under the kept sort.
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Leq), QStringLiteral("95.0"));
    EXPECT_EQ(note->text(), QString::fromUtf8("máquina ligada")) << "what was typed stays";
    EXPECT_GE(window.findChild<QComboBox*>(QStringLiteral("FilterWorker"))
                  ->findText(QStringLiteral("Davi")),
        1);

    // A removal elsewhere, and the window's own change, which it knows.
    const int before = int(refreshed.size());
    // Removes the first of the model's measurements through the other connection. The row count
    // falls back to 3 and refreshed is sent again.
    ASSERT_TRUE(other.remove(window.model().measurements().at(0).id));
    ASSERT_TRUE(platform::waitUntil([&] { return window.model().rowCount() == 3; }, 20.0));
    ASSERT_TRUE(settled(window));
    EXPECT_GT(refreshed.size(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Sqlite and Postgres name the two runs.
INSTANTIATE_TEST_SUITE_P(Backends, SharedLibraryWindow, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "Postgres" : "Sqlite");
    });

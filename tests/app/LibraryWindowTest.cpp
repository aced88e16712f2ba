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
#include "library/MeasurementFiles.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/FullDisk.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/library/DailySummaryWindow.h"
#include "views/library/LibraryTableModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace audrel;
using library::test::at;

namespace {

// A clock the test moves one second per tick.
struct SteppedClock final : platform::Clock
{
    QDateTime time {QDate(2026, 12, 12), QTime(10, 0, 0)};
    QDateTime now() const override { return time; }
};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

struct LibraryFixture : ::testing::Test
{
    QTemporaryDir dir;
    testsupport::ScriptedDialogs dialogs;
    SteppedClock clock;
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
        useLibrary(database);
        QSettings settings;
        library::setSavedFilesGoToLibrary(settings, true);
    }
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QSettings().remove(QStringLiteral("biblioteca"));
    }

    static void useLibrary(const QString& where)
    {
        QSettings settings;
        library::LibraryError error;
        ASSERT_TRUE(library::saveLibraryLocation(settings, where, &error))
            << qPrintable(error.inEnglish);
    }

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
        auto kept = std::make_unique<library::Library>();
        EXPECT_TRUE(kept->open(database)) << qPrintable(kept->lastError().inEnglish);
        return kept;
    }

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
        return window.shown().index(row, column).data().toString();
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
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
    monitor::PanelWindow& panel = *program.panel();

    auto* toolbar = panel.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    QStringList keys;
    for (QAction* action : toolbar->actions())
        keys << action->objectName();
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
    char program[] = "audrel";
    char help[] = "--help";
    char* arguments[] = {program, help};
    const auto text = app::helpOrVersionText(arguments);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("--library"), std::string::npos);

    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow* window = libraryWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(offline.port().isOpen());
    for (QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<app::PortWindow*>(top) && top->isVisible());
        EXPECT_NE(top->objectName(), QStringLiteral("Panel"));
    }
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

    dialogs.openManyAnswers = {
        {files.recording, dir.filePath(QStringLiteral("missing.dosi")), files.list, files.logger}};
    window.findChild<QPushButton*>(QStringLiteral("CmdImport"))->click();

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
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Duration), QStringLiteral("00:02:00"));
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Leq), QStringLiteral("85.0"));
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Kind), QString::fromUtf8("Gravação"));
    EXPECT_EQ(shownCell(window, 2, views::LibraryTableModel::Kind),
        QStringLiteral("Registrador de dados"));

    // The same files again are the measurements already kept.
    EXPECT_EQ(window.importPaths({files.recording, files.list}), 2);
    EXPECT_EQ(window.model().rowCount(), 3);
}

TEST_F(LibraryFixture, FiltersAndSortingChooseTheRowsShown)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(window.importPaths({files.recording, files.list, files.logger}), 3);
    const QList<library::MeasurementSummary> rows = window.model().measurements();
    ASSERT_TRUE(window.library().update(rows[0].id, {"Ana", "ACME", "Prensas", ""}));
    ASSERT_TRUE(window.library().update(rows[1].id, {"Bruno", "ACME", "Solda", "perto da prensa"}));
    ASSERT_TRUE(window.library().update(rows[2].id, {"Ana", "Outra", "Pintura", ""}));
    ASSERT_TRUE(window.reload());

    auto* worker = window.findChild<QComboBox*>(QStringLiteral("FilterWorker"));
    auto* company = window.findChild<QComboBox*>(QStringLiteral("FilterCompany"));
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("FilterText"));
    ASSERT_EQ(worker->count(), 3); // "(todos)", Ana, Bruno
    worker->setCurrentText(QStringLiteral("Ana"));
    EXPECT_EQ(window.shown().rowCount(), 2);
    company->setCurrentText(QStringLiteral("ACME"));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(
        shownCell(window, 0, views::LibraryTableModel::Department), QStringLiteral("Prensas"));
    worker->setCurrentIndex(0);
    company->setCurrentIndex(0);
    EXPECT_EQ(window.shown().rowCount(), 3);

    text->setText(QStringLiteral("solda"));
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Worker), QStringLiteral("Bruno"));
    text->clear();

    auto* fromOn = window.findChild<QCheckBox*>(QStringLiteral("FilterFromOn"));
    auto* from = window.findChild<QDateEdit*>(QStringLiteral("FilterFrom"));
    auto* toOn = window.findChild<QCheckBox*>(QStringLiteral("FilterToOn"));
    auto* to = window.findChild<QDateEdit*>(QStringLiteral("FilterTo"));
    from->setDate(QDate(2026, 3, 3));
    to->setDate(QDate(2026, 3, 3));
    fromOn->setChecked(true);
    EXPECT_EQ(window.shown().rowCount(), 2);
    toOn->setChecked(true);
    ASSERT_EQ(window.shown().rowCount(), 1);
    EXPECT_EQ(shownCell(window, 0, views::LibraryTableModel::Worker), QStringLiteral("Bruno"));
    fromOn->setChecked(false);
    toOn->setChecked(false);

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
    ASSERT_EQ(window.importPaths({files.recording, files.list, files.logger}), 3);
    const qint64 id = window.model().measurements().at(1).id;
    window.selectMeasurement(id);
    ASSERT_EQ(window.selectedId(), id);

    window.findChild<QPushButton*>(QStringLiteral("CmdOpen"))->click();
    views::FileListWindow* view = offline.opener().fileView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->windowTitle(), QString::fromUtf8("Medição %1").arg(id));
    EXPECT_EQ(view->body().samples().size(), 60);

    const QString out = dir.filePath(QStringLiteral("out.dosi"));
    dialogs.saveAnswers = {out};
    window.findChild<QPushButton*>(QStringLiteral("CmdExport"))->click();
    EXPECT_EQ(contentsOf(out), contentsOf(files.list)) << "byte for byte";

    window.findChild<QLineEdit*>(QStringLiteral("EditWorker"))->setText(QStringLiteral("Carla"));
    window.findChild<QLineEdit*>(QStringLiteral("EditNote"))
        ->setText(QString::fromUtf8("máquina ligada"));
    window.findChild<QPushButton*>(QStringLiteral("CmdSaveFields"))->click();
    const auto edited = openLibrary()->get(id);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->summary.fields.worker, QStringLiteral("Carla"));
    EXPECT_EQ(edited->summary.fields.note, QString::fromUtf8("máquina ligada"));
    EXPECT_EQ(window.selectedId(), id) << "the row stays selected";

    dialogs.confirmAnswers = {false};
    window.findChild<QPushButton*>(QStringLiteral("CmdRemove"))->click();
    EXPECT_EQ(window.model().rowCount(), 3) << "Cancel keeps it";
    dialogs.confirmAnswers = {true};
    window.findChild<QPushButton*>(QStringLiteral("CmdRemove"))->click();
    ASSERT_EQ(dialogs.confirmTexts.size(), 2);
    EXPECT_TRUE(dialogs.confirmTexts[1].contains(QString::fromUtf8("será removida da biblioteca")));
    EXPECT_EQ(window.model().rowCount(), 2);
    EXPECT_FALSE(openLibrary()->get(id));
    EXPECT_TRUE(QFile::exists(files.list)) << "the file on disk stays";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LibraryFixture, ExportToAFullDiskIsOfferedElsewhere)
{
    const ThreeFiles files = writeThree(*this);
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    offline.showLibrary();
    views::LibraryWindow& window = *libraryWindow();
    ASSERT_EQ(window.importPaths({files.recording}), 1);
    window.selectMeasurement(window.model().measurements().at(0).id);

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
        full.makeRoom();
        dialogs.whileOpen = {};
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(full.reasonInPortuguese()))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(contentsOf(elsewhere), contentsOf(files.recording));
        EXPECT_EQ(full.entries(), QStringList());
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
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString prefix = QString::fromUtf8("Erro na biblioteca de medições: ");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(prefix))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_GT(dialogs.messages[0].text.size(), prefix.size()) << "with the reason";
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Critical);
    EXPECT_EQ(window->model().rowCount(), 0);
    window->findChild<QPushButton*>(QStringLiteral("CmdDaily"))->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(LibraryFixture, DailySummaryShowsTheLibrarysFiguresPerWorkerAndDay)
{
    // Ana: two recordings on one day at criterion 85 / rate 3 (doses add
    // up), Bruno: one at 85 / 3 and one at 85 / 5 on one day (no dose).
    const library::test::Exposure rate5 {
        QStringLiteral("85"), QStringLiteral("80"), QStringLiteral("5")};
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
    const QStringList expected[] = {
        {"Ana", "2026/03/02", "2", "01:30:00", "89.2", "82.0", "50.00"},
        {"Ana", "2026/03/03", "1", "00:10:00", "80.0", "63.2", "0.66"},
        {"Bruno", "2026/03/02", "2", "00:30:00", "92.4", "80.4", "----"},
    };
    ASSERT_EQ(model.rowCount(), int(std::size(expected)));
    for (int r = 0; r < model.rowCount(); ++r) {
        SCOPED_TRACE(r);
        QStringList shown;
        for (int c = 0; c < 7; ++c)
            shown << model.item(r, c)->text();
        EXPECT_EQ(shown, expected[r]);
    }
    EXPECT_TRUE(model.item(0, 6)->toolTip().isEmpty());
    // Bruno's day mixes exchange rates: the tooltip says why there is no dose.
    EXPECT_FALSE(model.item(2, 6)->toolTip().isEmpty());

    // Under the worker filter, only that worker's days.
    window.findChild<QComboBox*>(QStringLiteral("FilterWorker"))
        ->setCurrentText(QStringLiteral("Bruno"));
    window.showDailySummary();
    EXPECT_EQ(daily->model().rowCount(), 1);
}

TEST_F(LibraryFixture, GraphNamesComeFromTheLibraryAndGoBackToIt)
{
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
    // T1 "Nome", T2 "Departamento", T3 "Empresa", T4 "Observação".
    EXPECT_EQ(plot->headerField(0)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(plot->headerField(1)->text(), QStringLiteral("Prensas"));
    EXPECT_EQ(plot->headerField(2)->text(), QStringLiteral("ACME"));
    EXPECT_EQ(plot->headerField(3)->text(), QString::fromUtf8("turno da manhã"));

    plot->headerField(1)->setText(QStringLiteral("Estamparia"));
    Q_EMIT plot->headerField(1)->editingFinished();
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
    EXPECT_TRUE(otherPlot->headerField(0)->text().isEmpty());
    otherPlot->headerField(0)->setText(QStringLiteral("Bruno"));
    Q_EMIT otherPlot->headerField(0)->editingFinished();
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
    EXPECT_FALSE(QFile::exists(absent));
}

// The program with the simulated meter; the test drives the one-second tick.
struct SavedFilesFixture : LibraryFixture
{
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        LibraryFixture::SetUp();
        meter.setSettings(0x80); // Slow, A, Lavg, Llpk, 70-140, exchange rate 5
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        QObject::disconnect(
            &program->session()->recordTimer(), nullptr, program->recording(), nullptr);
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

    // A recording of `seconds`, saved to `path`.
    void record(const QString& path, int seconds)
    {
        dialogs.saveAnswers = {path};
        program->panel()->runCommand(QStringLiteral("Save"));
        ASSERT_TRUE(program->state().recordingActive);
        ticks(seconds);
        program->panel()->runCommand(QStringLiteral("Save"));
        ASSERT_FALSE(program->state().recordingActive);
        // The library takes the file once the event loop is back.
        QCoreApplication::processEvents();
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
    EXPECT_EQ(rows->at(0).seconds, 4);
    EXPECT_EQ(kept->fileBytes(rows->at(0).id), contentsOf(path));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SavedFilesFixture, ASavedRealTimeListGoesIntoTheLibrary)
{
    program->panel()->runCommand(QStringLiteral("List"));
    auto* list = program->panel()->findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    ticks(3);
    const QString path = dir.filePath(QStringLiteral("list.dosi"));
    dialogs.saveAnswers = {path};
    list->findChild<QAction*>(QStringLiteral("Save"))->trigger();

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
    library::setSavedFilesGoToLibrary(settings, false);
    record(dir.filePath(QStringLiteral("rec.dosi")), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("rec.dosi"))));
    EXPECT_TRUE(openLibrary()->list()->isEmpty());
}

TEST_F(SavedFilesFixture, ALibraryThatFailsIsANoticeAndTheFileIsSavedAllTheSame)
{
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

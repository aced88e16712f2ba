// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a desktop program: data files given on the command line
// open with no meter and no port; files dropped on the main window or the
// file view open as Open would; the recent files, the last port, the port
// window's Return and Escape, and the toolbar's keyboard shortcuts.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/CommandLine.h"
#include "app/OfflineProgram.h"
#include "app/PortWindow.h"
#include "app/Program.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/RememberedPlaces.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "views/DataListView.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/ViewTestFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

// The %1 is filled in by each test with qt_error_string(ENOENT), so the expected text carries the
// system's own wording for a file that does not exist.
const QString kMissingFileMessage = QString::fromUtf8(
    "Não foi possível abrir o arquivo missing.dosi: arquivo não encontrado — %1");

// Builds a recipe with one level per sample, so a view of the file shows exactly `samples` rows.
// The levels cycle through twenty values: i % 20 gives 0 to 19, so sample 0 is "70.5", sample 19
// is "89.5" and sample 20 is "70.5" again.
viewtests::FileRecipe survey(int samples)
{
    viewtests::FileRecipe file;
    for (int i = 0; i < samples; ++i)
        file.levels << QByteArray::number(70 + i % 20) + ".5";
    return file;
}

// Forgets what earlier tests remembered (the folder, recent files, port).
void forgetRememberedPlaces()
{
    // A default QSettings reads the application's own settings store. The recent files and the
    // remembered folder sit under "files" and the last port under "port". If a test left them
    // behind, the next test's expected recent-file order and default port would not hold.
    QSettings settings;
    settings.remove(QStringLiteral("files"));
    settings.remove(QStringLiteral("port"));
}

// Each test gets its own temporary folder for its data files. It also gets scripted dialogs that
// record messages instead of showing them, and a simulated meter that a port can reach.
struct DesktopFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    QTemporaryDir dir;

    // The remembered places are cleared on the way in as well as on the way out, so tests start
    // clean whichever test ran before.
    void SetUp() override { forgetRememberedPlaces(); }
    // Every top-level window is closed, not just this test's, so windows left over from one test
    // do not show up in the next test's topLevelWidgets().
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // Closed windows are removed with deleteLater; delivering the DeferredDelete events here
        // destroys them now rather than at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forgetRememberedPlaces();
    }

    // Writes a survey of `samples` levels into the temporary folder and returns its full path. The
    // QFile goes out of scope at the return, which closes the file before anything opens it.
    QString write(const QString& name, int samples)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(viewtests::fileBytes(survey(samples)));
        return path;
    }

    // The row count of a file view is the number of samples in its body, which is the `samples`
    // value given to write().
    static qsizetype rows(views::FileListWindow* view)
    {
        return view->body().samples().size();
    }
};

// A drag of `paths` (as the file manager makes it) entered and dropped on
// `window`. True when the window took the drop.
bool dropFiles(QWidget& window, const QList<QUrl>& urls)
{
    // The mime data is on the stack and outlives both events, because sendEvent delivers them
    // synchronously.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // In a real drag, a window that refuses the enter event never receives the drop, so the drop
    // is sent only after the enter is accepted.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

// Turns local paths into file: URLs, the form a file manager puts in the drag.
QList<QUrl> fileUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

} // namespace

// The cases cover several rules. A relative name is made absolute against the current folder, and
// an option such as --version is left out. A file: URL is decoded ("%20" becomes a space). After
// "--", a name starting with a dash is taken as a file. An empty argument yields no file.
TEST(CommandLine, DataFilesBecomeAbsolutePathsAndOptionsAreLeftToMain)
{
    const QString here = QDir::currentPath();
    const struct
    {
        QStringList arguments;
        QStringList files;
    } cases[] = {
        {{"audrel"}, {}},
        {{"audrel", "/surveys/a.dosi"}, {"/surveys/a.dosi"}},
        {{"audrel", "a.dosi", "/b.dosi"}, {here + "/a.dosi", "/b.dosi"}},
        {{"audrel", "--version", "/b.dosi"}, {"/b.dosi"}},
        {{"audrel", "file:///surveys/with%20space.dosi"}, {"/surveys/with space.dosi"}},
        {{"audrel", "--", "-odd.dosi"}, {here + "/-odd.dosi"}},
        {{"audrel", ""}, {}},
    };
    for (const auto& c : cases) {
        // Labels every failure with the argument list of the case that failed.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(app::parseCommandLine(c.arguments).files, c.files);
    }
}

TEST_F(DesktopFixture, FilesFromTheCommandLineOpenWithNoPortAndEndWithTheLastView)
{
    const QString first = write(QStringLiteral("first.dosi"), 30);
    const QString second = write(QStringLiteral("second.dosi"), 45);
    auto simPort = std::make_unique<sim::SimSerialPort>(meter);
    sim::SimSerialPort* port = simPort.get();
    app::OfflineProgram offline(std::move(simPort), dialogs, clock);
    QSignalSpy finished(&offline, &app::OfflineProgram::finished);

    // openFiles returns true because at least one file opened. The missing file in the middle
    // produces one message and does not stop the third file from opening.
    ASSERT_TRUE(
        offline.openFiles({first, dir.filePath(QStringLiteral("missing.dosi")), second}));
    const QList<views::FileListWindow*> views = offline.opener().fileViews();
    ASSERT_EQ(views.size(), 2) << "a file that cannot be read does not stop the others";
    EXPECT_EQ(views[0]->windowTitle(), QStringLiteral("first.dosi"));
    EXPECT_EQ(rows(views[0]), 30);
    EXPECT_EQ(views[1]->windowTitle(), QStringLiteral("second.dosi"));
    EXPECT_EQ(rows(views[1]), 45);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMissingFileMessage.arg(qt_error_string(ENOENT)));
    // Recent files are newest first: second.dosi was opened after first.dosi, so it heads the
    // list.
    EXPECT_EQ(platform::recentFiles(), QStringList({second, first}));

    // The views work as they do beside a meter, and nothing goes to a port.
    views[0]->showPlot();
    views[0]->showDistribution(views::Resolution::Tenths);
    ASSERT_NE(views[0]->plotWindow(), nullptr);
    // The wait gives a running poll time to send commands. Finding no commands and a closed port
    // afterwards shows that the offline program never touched the meter.
    platform::WaitSeconds(0.6); // two poll intervals, were the poll running
    EXPECT_FALSE(port->isOpen());
    EXPECT_TRUE(meter.commands().empty());
    EXPECT_FALSE(offline.session().poller().isRunning());
    EXPECT_FALSE(offline.session().recordTimer().isActive());

    // A closed view is deleted later, so deferred deletes are delivered after each close before
    // `finished` is counted. The signal comes only once the last view is gone, with exit code 0.
    views[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(finished.count(), 0) << "one file view is still open";
    views[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
}

TEST_F(DesktopFixture, NoReadableFileMeansNothingToShow)
{
    app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    // A path that does not exist and a path that is a folder each get their own message. With
    // nothing readable, openFiles returns false and no view exists.
    EXPECT_FALSE(offline.openFiles({dir.filePath(QStringLiteral("missing.dosi")), dir.path()}));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(offline.opener().fileViews().isEmpty());
}

TEST_F(DesktopFixture, FilesDroppedOnTheMainWindowAndTheFileViewOpenAsOpenWould)
{
    auto simPort = std::make_unique<sim::SimSerialPort>(meter);
    app::Program program(std::move(simPort), dialogs, clock);
    // The temporary recording path is pointed into the test's folder, so the running program
    // writes nothing outside it.
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
    monitor::PanelWindow& panel = *program.panel();
    auto* opener = panel.findChild<views::OpenCommand*>();
    ASSERT_NE(opener, nullptr);

    // Text or a web address is not taken.
    EXPECT_FALSE(dropFiles(panel, {QUrl(QStringLiteral("https://example.org/a.dosi"))}));
    EXPECT_EQ(opener->fileView(), nullptr);

    const QString first = write(QStringLiteral("first.dosi"), 12);
    ASSERT_TRUE(dropFiles(panel, fileUrls({first})));
    QPointer<views::FileListWindow> view = opener->fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("first.dosi"));
    EXPECT_EQ(rows(view), 12);
    // Opening by drop does not leave the program marked as having a dialog open.
    EXPECT_FALSE(program.state().dialogOpen);

    // Two files on the file view: each in a view of its own, in place of it.
    const QString second = write(QStringLiteral("second.dosi"), 20);
    const QString third = write(QStringLiteral("third.dosi"), 25);
    ASSERT_TRUE(dropFiles(*view, fileUrls({second, third})));
    // The earlier view is replaced through deleteLater; delivering deferred deletes lets the
    // QPointer observe that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull()) << "what is opened replaces the view opened before";
    const QList<views::FileListWindow*> views = opener->fileViews();
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(rows(views[0]), 20);
    EXPECT_EQ(rows(views[1]), 25);
    EXPECT_NE(views[0]->pos(), views[1]->pos()) << "both captions can be seen";

    // A file that cannot be read gets the Open message; the views stay.
    ASSERT_TRUE(dropFiles(panel, fileUrls({dir.filePath(QStringLiteral("missing.dosi"))})));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kMissingFileMessage.arg(qt_error_string(ENOENT)));
    EXPECT_EQ(opener->fileViews().size(), 2);

    // Like the toolbar, a drop does nothing while a dialog is open.
    program.state().setDialogOpen(true);
    ASSERT_TRUE(dropFiles(panel, fileUrls({first})));
    EXPECT_EQ(opener->fileViews().size(), 2);
    program.state().setDialogOpen(false);
}

TEST_F(DesktopFixture, FileViewsStillOpenGoWithTheProgramThatOpenedThem)
{
    // A file view belongs to no other window, but it reads through the
    // program's session: it must not outlive it, with a meter or without.
    const QString path = write(QStringLiteral("left-open.dosi"), 8);
    // QPointer clears itself when its view is destroyed, which is how the test sees that the view
    // went with its program.
    QPointer<views::FileListWindow> withMeter;
    {
        app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
        withMeter = program.panel()->findChild<views::OpenCommand*>()->open(path);
        ASSERT_NE(withMeter, nullptr);
    }
    // The program was destroyed at the end of the block above, and the view opened through it was
    // destroyed with it.
    EXPECT_TRUE(withMeter.isNull());

    QPointer<views::FileListWindow> withoutMeter;
    {
        app::OfflineProgram offline(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        ASSERT_TRUE(offline.openFiles({path}));
        withoutMeter = offline.opener().fileView();
        ASSERT_NE(withoutMeter, nullptr);
    }
    EXPECT_TRUE(withoutMeter.isNull());
}

TEST_F(DesktopFixture, TheOpenButtonOffersTheRecentFiles)
{
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
    monitor::PanelWindow& panel = *program.panel();
    QMenu* menu = panel.recentFilesMenu();
    ASSERT_NE(menu, nullptr);

    // The menu fills itself when it is about to show; emitting the signal by hand rebuilds the
    // list without popping the menu up.
    Q_EMIT menu->aboutToShow();
    // With nothing opened yet, the menu holds a single disabled entry.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions()[0]->isEnabled()) << "nothing opened yet";

    const QString older = write(QStringLiteral("older.dosi"), 5);
    const QString newer = write(QStringLiteral("newer.dosi"), 8);
    const QString gone = write(QStringLiteral("gone.dosi"), 3);
    // The scripted dialog answers the three Open commands in this order, so the recent list ends
    // newer, gone, older before gone.dosi is deleted.
    dialogs.openAnswers = {older, gone, newer};
    for (int i = 0; i < 3; ++i)
        panel.runCommand(QStringLiteral("Open"));
    QFile::remove(gone);

    Q_EMIT menu->aboutToShow();
    QStringList offered;
    for (QAction* action : menu->actions())
        offered << action->text();
    EXPECT_EQ(offered, QStringList({QDir::toNativeSeparators(newer), QDir::toNativeSeparators(older)}))
        << "newest first; a file deleted since is not offered";

    // Entry 1 is older.dosi, the second of the two offered. Reopening it moves it to the front of
    // the recent list.
    menu->actions()[1]->trigger();
    auto* opener = panel.findChild<views::OpenCommand*>();
    ASSERT_NE(opener->fileView(), nullptr);
    EXPECT_EQ(opener->fileView()->windowTitle(), QStringLiteral("older.dosi"));
    EXPECT_EQ(rows(opener->fileView()), 5);
    EXPECT_EQ(platform::recentFiles().first(), older);
    EXPECT_EQ(panel.toolbarAction(QStringLiteral("Open"))->toolTip(),
        QStringLiteral("Abrir arquivo para ler"));
}

TEST_F(DesktopFixture, ThePortWindowStartsOnTheLastPortThatConnected)
{
    {
        app::PortWindow window;
        // SetUp cleared the remembered port, so a fresh port window starts on COM1.
        EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), QStringLiteral("COM1"));
    }
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    // Starting on port 5 and connecting stores COM5 as the last port, and the next port window
    // starts there.
    ASSERT_TRUE(program.start(5, QStringLiteral("sim")));
    EXPECT_EQ(platform::lastPortName(), QStringLiteral("COM5"));

    app::PortWindow window;
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("TxtCOM"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM5"));
    // Typing changes nothing, because the combo box only allows picking from its list.
    QTest::keyClicks(combo, QStringLiteral("COM9"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM5")) << "still pick-only";
}

TEST_F(DesktopFixture, ThePortWindowAnswersReturnAndEscapeAsADialog)
{
    const struct
    {
        const char* name;
        Qt::Key key;
        int accepted; // how many times OK was pressed
    } cases[] = {
        {"Return", Qt::Key_Return, 1},
        {"Enter", Qt::Key_Enter, 1},
        {"Escape", Qt::Key_Escape, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::PortWindow window;
        window.show();
        auto* combo = window.findChild<QComboBox*>(QStringLiteral("TxtCOM"));
        // Index 2 is chosen, and an accepted window reports 3, one above the index.
        combo->setCurrentIndex(2);
        QSignalSpy accepted(&window, &app::PortWindow::accepted);
        QTest::keyClick(combo, c.key);
        EXPECT_EQ(accepted.count(), c.accepted);
        if (c.accepted == 1)
            EXPECT_EQ(accepted.at(0).at(0).toInt(), 3);
        // Return, Enter and Escape all close the window; only Return and Enter emit `accepted`.
        EXPECT_FALSE(window.isVisible()) << "the window closes either way";
    }
}

TEST_F(DesktopFixture, ToolbarCommandsHaveShortcutsAndKeepTheirTooltips)
{
    app::Program program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    program.setTemporaryPath(dir.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, QStringLiteral("sim")));
    monitor::PanelWindow& panel = *program.panel();
    const struct
    {
        const char* key;
        const char* shortcut;
        const char* tooltip;
    } buttons[] = {
        {"Save", "Ctrl+S", "Salvar como"},
        {"RunPause", "Ctrl+Shift+P", "Pause"},
        {"Open", "Ctrl+O", "Abrir arquivo para ler"},
        {"RecOption", "Ctrl+R", "Opções de gravação"},
        {"List", "Ctrl+L", "Exibir lista"},
        {"Graph", "Ctrl+G", "Exibir gráfico"},
        {"RecSetup", "Ctrl+E", "Configurações de gravação"},
        {"RTC", "Ctrl+H", "Ajustar a hora do instrumento pela hora do sistema"},
        {"Logger", "Ctrl+M", "Registrador de dados "},
        {"Btn", "Ctrl+K", "Painel monitor"},
        {"Erase", "", "Apagar memória"},
        {"Setup", "Ctrl+U", "Configurações do equipamento"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        QAction* action = panel.toolbarAction(QString::fromLatin1(b.key));
        ASSERT_NE(action, nullptr);
        // An empty shortcut string, as for Erase, gives an empty QKeySequence, so that action is
        // checked to have no shortcut.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(b.shortcut)));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(b.tooltip));
    }

    // Ctrl+O on the main window runs Open; Ctrl+P on the file view prints.
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // The scripted dialog answers the Open that Ctrl+O runs with a new 10-sample file.
    dialogs.openAnswers = {write(QStringLiteral("keys.dosi"), 10)};
    QTest::keyClick(&panel, Qt::Key_O, Qt::ControlModifier);
    views::FileListWindow* view = panel.findChild<views::OpenCommand*>()->fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(rows(view), 10);
    EXPECT_EQ(view->toolbarAction(QStringLiteral("Print"))->shortcut(),
        QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(view->toolbarAction(QStringLiteral("Print"))->toolTip(), QStringLiteral("Imprimir"));
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    // The view must be the active window for its toolbar shortcut to reach it; Ctrl+G there opens
    // the view's graph.
    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);
    EXPECT_NE(view->plotWindow(), nullptr) << "Ctrl+G shows the graph";
}

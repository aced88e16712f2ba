// SPDX-License-Identifier: GPL-3.0-or-later
// "Sobre o Audrel" and the manual: the box shows the version, the licence
// and where the manual is, and opens the manual through the desktop; F1
// and the main window's menu reach it, without a meter too.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/AboutWindow.h"
#include "app/OfflineProgram.h"
#include "app/Program.h"
#include "app/ProgramFiles.h"
#include "app/ProgramMenu.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"
#include "views/library/LibraryWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

const QString kSource = QStringLiteral(AUDREL_SOURCE_DIR);

// Takes the URLs the program asks the desktop to open, in place of the
// desktop's browser.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "take"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public Q_SLOTS:
    void take(const QUrl& url) { urls << url; }
};

QString labelText(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

// The files of a program run from its build tree: the source copies.
app::ProgramFiles sourceFiles()
{
    return app::findProgramFiles(QStringLiteral("/nonexistent/bin"), kSource,
        QStringLiteral("/nonexistent/common-licenses/GPL-3"));
}

} // namespace

TEST(AboutWindow, ShowsVersionLicenceAndWhereTheManualIs)
{
    testsupport::ScriptedDialogs dialogs;
    const app::ProgramFiles files = sourceFiles();
    ASSERT_EQ(files.manual, kSource + QStringLiteral("/docs/manual/manual.html"));
    ASSERT_EQ(files.copyright, kSource + QStringLiteral("/desktop/copyright"));
    ASSERT_EQ(files.licenceText, kSource + QStringLiteral("/LICENSE"));

    app::AboutWindow about(files, dialogs);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre o Audrel"));
    EXPECT_EQ(labelText(about, "LblVersion"), QStringLiteral("Audrel " AUDREL_PROJECT_VERSION));
    const QString licence = labelText(about, "LblLicence");
    EXPECT_TRUE(licence.contains(QStringLiteral("GPL-3.0-or-later"))) << qPrintable(licence);
    EXPECT_TRUE(licence.contains(QDir::toNativeSeparators(files.copyright))) << qPrintable(licence);
    EXPECT_TRUE(licence.contains(QDir::toNativeSeparators(files.licenceText)))
        << qPrintable(licence);
    EXPECT_EQ(labelText(about, "LblManual"),
        QStringLiteral("Manual: ") + QDir::toNativeSeparators(files.manual));

    // The button asks the desktop to open the manual, nothing else.
    OpenedUrls opened;
    auto* button = about.findChild<QPushButton*>(QStringLiteral("CmdManual"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Abrir o manual"));
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(files.manual));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(AboutWindow, WithoutTheLicenceFileNamesWhereTheLicenceIsOnline)
{
    testsupport::ScriptedDialogs dialogs;
    app::AboutWindow about(app::ProgramFiles {}, dialogs);
    const QString licence = labelText(about, "LblLicence");
    EXPECT_TRUE(licence.contains(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")))
        << qPrintable(licence);
    EXPECT_EQ(labelText(about, "LblManual"),
        QString::fromUtf8("Manual: não foi encontrado junto com o programa."));
    EXPECT_FALSE(about.findChild<QPushButton*>(QStringLiteral("CmdManual"))->isEnabled());
}

// What is missing and what no program opens each get a message that says
// where the manual is; the offscreen platform opens no URL, as a desktop
// without a browser.
TEST(AboutWindow, AManualThatCannotBeOpenedIsSaidSo)
{
    testsupport::ScriptedDialogs dialogs;
    EXPECT_FALSE(app::openManual(app::ProgramFiles {}, dialogs, nullptr));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
        QString::fromUtf8("O manual não foi encontrado junto com o programa."));

    const app::ProgramFiles files = sourceFiles();
    EXPECT_FALSE(app::openManual(files, dialogs, nullptr));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QString::fromUtf8("Nenhum programa abriu")));
    EXPECT_TRUE(dialogs.messages[1].text.endsWith(QDir::toNativeSeparators(files.manual)));
}

// Where the files are looked for: beside an installed program first, the
// source tree only when the installed copy is missing.
TEST(ProgramFiles, TheInstalledCopyComesBeforeTheSourceCopy)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const auto place = [&](const QString& relative) {
        EXPECT_TRUE(root.mkpath(QFileInfo(root.filePath(relative)).path()));
        QFile file(root.filePath(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QDir::cleanPath(file.fileName());
    };

    app::ProgramFiles found = app::findProgramFiles(root.filePath(QStringLiteral("bin")), kSource);
    EXPECT_EQ(found.manual, kSource + QStringLiteral("/docs/manual/manual.html"));
    EXPECT_EQ(found.example, kSource + QStringLiteral("/desktop/exemplos/exemplo-jornada.dosi"));

    const QString manual = place(QStringLiteral("share/doc/audrel/manual.html"));
    const QString copyright = place(QStringLiteral("share/doc/audrel/copyright"));
    const QString example = place(QStringLiteral("share/audrel/exemplos/exemplo-jornada.dosi"));
    const QString licence = place(QStringLiteral("common-licenses/GPL-3"));
    found = app::findProgramFiles(root.filePath(QStringLiteral("bin")), kSource, licence);
    EXPECT_EQ(found.manual, manual);
    EXPECT_EQ(found.copyright, copyright);
    EXPECT_EQ(found.example, example);
    EXPECT_EQ(found.licenceText, licence);

    // A folder of that name is no file.
    found = app::findProgramFiles(root.filePath(QStringLiteral("bin")), {}, root.path());
    EXPECT_TRUE(found.licenceText.isEmpty());
}

namespace {

struct MenuFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    }
    void TearDown() override
    {
        program.reset();
        QTest::qWait(10); // deferred deletes of the closed boxes
    }

    monitor::PanelWindow& panel() { return *program->panel(); }
    QAction* menuAction(const char* name)
    {
        return panel().findChild<QAction*>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(MenuFixture, F1OnTheMainWindowShowsTheBox)
{
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    QTest::keyClick(&panel(), Qt::Key_F1);
    app::AboutWindow* about = program->programMenu()->aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(labelText(*about, "LblVersion"), QStringLiteral("Audrel " AUDREL_PROJECT_VERSION));

    // F1 again raises the same box; closing it deletes it.
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    QTest::keyClick(&panel(), Qt::Key_F1);
    EXPECT_EQ(program->programMenu()->aboutWindow(), about);
    EXPECT_EQ(panel().findChildren<app::AboutWindow*>().size(), 1);
    QTest::keyClick(about, Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_EQ(program->programMenu()->aboutWindow(), nullptr);
}

TEST_F(MenuFixture, TheMainWindowsMenuHoldsAboutManualAndExample)
{
    EXPECT_EQ(panel().contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : panel().actions())
        texts << action->text();
    EXPECT_EQ(texts,
        (QStringList {QString::fromUtf8("Sobre o Audrel…"), QStringLiteral("Manual"),
            QStringLiteral("Abrir exemplo")}));
    EXPECT_EQ(menuAction("About")->shortcut(), QKeySequence(Qt::Key_F1));
    // The toolbar and its tooltips are as they were.
    EXPECT_EQ(panel().toolbarAction(QStringLiteral("Open"))->toolTip(),
        QStringLiteral("Abrir arquivo para ler"));

    // A right click anywhere in the window (the readout, the toolbar) and the
    // Menu key, which the desktop's platform turns into a context menu event
    // for the focused control, show the menu (closed here once seen).
    struct Click
    {
        QWidget* on;
        QContextMenuEvent::Reason reason;
    };
    const Click clicks[] = {
        {panel().findChild<QLabel*>(QStringLiteral("LbldB")), QContextMenuEvent::Mouse},
        {panel().findChild<QToolBar*>(QStringLiteral("Toolbar1")), QContextMenuEvent::Mouse},
        {panel().findChild<QLabel*>(QStringLiteral("PlRange")), QContextMenuEvent::Keyboard},
    };
    for (const Click& click : clicks) {
        ASSERT_NE(click.on, nullptr);
        QStringList shown;
        QTimer::singleShot(100, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* action : menu->actions())
                    shown << action->text();
                menu->close();
            }
        });
        QContextMenuEvent event(click.reason, QPoint(5, 5), click.on->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(click.on, &event);
        EXPECT_EQ(shown, texts) << click.on->objectName().toStdString();
    }

    // "Manual" asks the desktop to open the manual.
    OpenedUrls opened;
    menuAction("Manual")->trigger();
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(program->programMenu()->files().manual));

    // "Abrir exemplo" opens the example in the file view.
    menuAction("OpenExample")->trigger();
    views::FileListWindow* view = panel().findChild<views::OpenCommand*>()->fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("exemplo-jornada.dosi"));
    EXPECT_EQ(view->body().samples().size(), 27300);

    // F1 in the file view shows the box too.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_F1);
    ASSERT_NE(program->programMenu()->aboutWindow(), nullptr);
    EXPECT_TRUE(program->programMenu()->aboutWindow()->isVisible());
}

// Without a meter (files from the desktop, --library): F1 in the file view
// and in "Biblioteca".
TEST(OfflineProgram, F1ShowsTheBoxInEveryWindow)
{
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    app::OfflineProgram program(std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
    const app::ProgramFiles files = program.programMenu().files();
    ASSERT_FALSE(files.example.isEmpty());
    ASSERT_TRUE(program.openFiles({files.example}));
    views::FileListWindow* view = program.opener().fileView();
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QTest::keyClick(view, Qt::Key_F1);
    app::AboutWindow* about = program.programMenu().aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();
    QTest::qWait(10);
    ASSERT_EQ(program.programMenu().aboutWindow(), nullptr);

    // "Biblioteca" (its library goes to the test's own data folder).
    program.showLibrary();
    views::LibraryWindow* library = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<views::LibraryWindow*>(window); found && found->isVisible())
            library = found;
    }
    ASSERT_NE(library, nullptr);
    library->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(library));
    QTest::keyClick(library, Qt::Key_F1);
    ASSERT_NE(program.programMenu().aboutWindow(), nullptr);
    EXPECT_EQ(program.programMenu().aboutWindow()->parentWidget(), library);
}

#include "AboutTest.moc"

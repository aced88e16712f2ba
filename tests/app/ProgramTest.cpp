// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's windows against the simulated meter, offscreen.
#include "app/Program.h"

#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/PortWindow.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "platform/AdapterPorts.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "support/ToolbarSpeech.h"
#include "views/FileListWindow.h"
#include "views/OpenCommand.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

// Each test gets a fresh simulated meter reading 853, scripted dialogs and the real clock; the
// program owns the port, and the fixture keeps a plain pointer to the same port to unplug it or
// mark it missing.
struct ProgramFixture : ::testing::Test
{
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    sim::SimSerialPort* port = nullptr;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
        auto simPort = std::make_unique<sim::SimSerialPort>(meter);
        // The pointer is taken before the move, because after std::move the unique_ptr is empty.
        port = simPort.get();
        program = std::make_unique<app::Program>(std::move(simPort), dialogs, clock);
    }

    monitor::PanelWindow& panel() { return *program->panel(); }
    // Reads a label of the panel by its object name, which the panel gives its widgets.
    QString text(const char* name)
    {
        return panel().findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    bool waitFor(const std::function<bool()>& done, double seconds = 4.0)
    {
        return platform::waitUntil(done, seconds);
    }
};

} // namespace

// One run through the meter's three states: answering, silent, answering again with a new level.
TEST_F(ProgramFixture, PanelShowsTheMeterThenNoCommunicationThenRecovers)
{
    // The port number given to start is what the port label shows: 3 gives COM3.
    ASSERT_TRUE(program->start(3, QStringLiteral("sim")));
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("Painel (Velcorin) V8.25"));
    EXPECT_EQ(text("LblCOM"), QStringLiteral("COM3"));
    // The simulator's 853 is shown as 85.3, one decimal place.
    ASSERT_TRUE(waitFor([&] { return text("LbldB") == QLatin1String("85.3"); }));
    ASSERT_TRUE(waitFor([&] { return !text("PlCalTime").isEmpty(); }));
    EXPECT_EQ(text("PlFSI"), QStringLiteral("Fast"));
    EXPECT_EQ(text("PlAC"), QStringLiteral("A"));
    EXPECT_EQ(text("PlRange"), QStringLiteral("70-140"));
    EXPECT_EQ(text("PlExchangeRate"), QStringLiteral("3"));
    EXPECT_EQ(text("PlCriterion"), QStringLiteral("85"));
    EXPECT_EQ(text("PlThreshold"), QStringLiteral("80"));
    EXPECT_EQ(text("TitleMax"), QStringLiteral("LFMax"));
    EXPECT_EQ(text("PlMax"), QStringLiteral("85.3"));

    // A muted meter stops answering, and the port label turns into the no-communication text.
    meter.faults().mute = true;
    ASSERT_TRUE(waitFor([&] { return text("LblCOM") == QStringLiteral("Sem Comunicação"); }));
    // What talks to the meter is greyed out and says why; Open and the
    // library need no meter.
    const auto action
        = [&](const char* key) { return panel().toolbarAction(QString::fromLatin1(key)); };
    for (const char* key : {"Open", "Library"})
        EXPECT_TRUE(action(key)->isEnabled()) << key;
    for (const char* key : {"Save", "RecOption", "List", "Graph", "RecSetup", "RTC", "Logger",
             "Btn", "Erase", "Setup"})
        EXPECT_FALSE(action(key)->isEnabled()) << key;
    // The meter-bound buttons get the reason in parentheses; the plain tooltip already ends in a
    // space, so the result has two spaces before it.
    EXPECT_EQ(
        action("Logger")->toolTip(), QString::fromUtf8("Registrador de dados  (Sem Comunicação)"));
    EXPECT_EQ(action("Open")->toolTip(), QStringLiteral("Abrir arquivo para ler"));

    meter.faults().mute = false;
    // A new level proves that the panel reads the meter again, rather than still showing the old
    // 85.3.
    meter.setScenario(sim::LevelScenario::constant(912));
    ASSERT_TRUE(waitFor([&] { return text("LblCOM") == QLatin1String("COM3"); }));
    ASSERT_TRUE(waitFor([&] { return text("LbldB") == QLatin1String("91.2"); }));
    for (const char* key : {"Save", "Open", "Logger", "Erase", "Library"})
        EXPECT_TRUE(action(key)->isEnabled()) << key;
    // With no recording running, RunPause stays greyed out even after the meter is back.
    EXPECT_FALSE(action("RunPause")->isEnabled()) << "no recording to pause";
    EXPECT_EQ(action("Logger")->toolTip(), QStringLiteral("Registrador de dados "));
    EXPECT_TRUE(program->session()->poller().isRunning());
}

TEST_F(ProgramFixture, OpenWorksWhileTheMeterIsSearchedFor)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    meter.faults().mute = true;
    ASSERT_TRUE(waitFor([&] { return text("LblCOM") == QStringLiteral("Sem Comunicação"); }));
    // A saved recording from the test data folder is given as the open dialog's answer.
    const QString file = QString::fromLatin1(AUDREL_TEST_DATA) + "/files/recording-two-pauses.dosi";
    dialogs.openAnswers = {file};
    // The button as the user clicks it: a disabled action would not run.
    panel().toolbarAction(QStringLiteral("Open"))->trigger();
    // The scripted answer is used up only if the open dialog was really shown.
    EXPECT_TRUE(dialogs.openAnswers.empty()) << "the open dialog was shown";
    views::FileListWindow* view = panel().findChild<views::OpenCommand*>()->fileView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
}

// Two kinds of bad replies in turn: garbage for a while, then replies longer than expected.
TEST_F(ProgramFixture, GarbledAndLongRepliesNeverBreakThePoll)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    ASSERT_TRUE(waitFor([&] { return text("LbldB") == QLatin1String("85.3"); }));
    meter.faults().garbage = true;
    platform::WaitSeconds(1.5);
    meter.faults().garbage = false;
    meter.faults().extraBytes = 7; // longer replies: the tail is ignored
    meter.setScenario(sim::LevelScenario::constant(701));
    // The wait is longer than the default four seconds, since the poll has to come back from the
    // garbled replies first.
    ASSERT_TRUE(waitFor([&] { return text("LbldB") == QLatin1String("70.1"); }, 6.0));
    // By the end the port label is back to the port's name.
    EXPECT_EQ(text("LblCOM"), QStringLiteral("COM1"));
}

// Unlike a missing port, a lost one ends with a critical message whose text has no space before
// the "!".
TEST_F(ProgramFixture, UnpluggedAdapterEndsWithThePortMessage)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    QSignalSpy finished(program.get(), &app::Program::finished);
    ASSERT_TRUE(waitFor([&] { return text("LbldB") == QLatin1String("85.3"); }));
    port->unplug();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("Não há porta COM disponível!"));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MessageIcon::Critical);
    EXPECT_FALSE(port->isOpen()) << "the lost port is closed, so it keeps nothing to send";
    // Half a second more shows that the lost port brings neither a second finish nor a second
    // message.
    platform::WaitSeconds(0.5);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(ProgramFixture, AdapterUnpluggedDuringTheSearchEndsTheProgram)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    QSignalSpy finished(program.get(), &app::Program::finished);
    meter.faults().mute = true;
    ASSERT_TRUE(waitFor([&] { return program->session()->poller().isSearching(); }));
    platform::WaitSeconds(0.5); // a few probes that find no meter
    // While the meter stays silent the program keeps searching, and only the unplugged adapter
    // ends it.
    EXPECT_EQ(finished.count(), 0) << "a silent meter alone never ends the program";
    port->unplug();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    // The first argument of the finished signal is expected to be 1.
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Não há porta COM disponível!"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Critical);
}

TEST_F(ProgramFixture, SettingsWrittenToTheMeterShowOnThePanel)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    ASSERT_TRUE(waitFor([&] { return text("PlRange") == QLatin1String("70-140"); }));
    // Settings written into the simulator take effect on the panel at the next poll, without a
    // restart.
    meter.setSettings(0xE5);
    ASSERT_TRUE(waitFor([&] { return text("PlRange") == QLatin1String("60-130"); }));
    EXPECT_EQ(text("PlAC"), QStringLiteral("C"));
    EXPECT_EQ(text("PlExchangeRate"), QStringLiteral("6"));
}

// The device is marked missing before start, so start itself fails: it returns false, shows the
// message with no icon, and emits finished before it returns, with no waiting needed.
TEST_F(ProgramFixture, MissingPortEndsTheProgramWithItsMessage)
{
    port->setDeviceMissing(true);
    QSignalSpy finished(program.get(), &app::Program::finished);
    EXPECT_FALSE(program->start(7, QStringLiteral("missing")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Não há porta COM disponível !"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::None);
    ASSERT_EQ(finished.count(), 1);
}

TEST_F(ProgramFixture, PortLabelCaptionToggleAndServiceControls)
{
    ASSERT_TRUE(program->start(2, QStringLiteral("sim")));
    // With no access code saved, the default one applies.
    QSettings().remove(QStringLiteral("service/accessCode"));
    auto* label = panel().findChild<QLabel*>(QStringLiteral("LblCOM"));
    // A single click adds the number to the title, and a second click takes it away again.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("Painel (Velcorin) V8.25 628553"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(panel().windowTitle(), QStringLiteral("Painel (Velcorin) V8.25"));

    auto* delAny = panel().findChild<QPushButton*>(QStringLiteral("CmdDelAny"));
    auto* combo = panel().findChild<QComboBox*>(QStringLiteral("Combo6162"));
    ASSERT_TRUE(delAny && combo);
    EXPECT_TRUE(delAny->isHidden());
    // Each double click uses one answer: a wrong code keeps the controls hidden, a code with a
    // space before it shows them, Cancel changes nothing, and the code with letters around it
    // hides them again at the fourth double click.
    dialogs.inputAnswers = {
        QStringLiteral("wrong"), QStringLiteral(" 9472"), std::nullopt, QStringLiteral("x9472x")};
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_TRUE(delAny->isHidden());
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_FALSE(delAny->isHidden());
    EXPECT_FALSE(combo->isHidden());
    QTest::mouseDClick(label, Qt::LeftButton); // Cancel changes nothing
    EXPECT_FALSE(delAny->isHidden());
    // The prompt keeps its carriage return and line feed.
    EXPECT_EQ(dialogs.inputPrompts.value(0), QStringLiteral("Enter the Code \r\n"));

    // "Delete Any" clears the meter's schedule: "J", then 96 zero bytes.
    ASSERT_TRUE(waitFor([&] { return program->session()->poller().cycles() >= 1; }));
    meter.clearWireLog();
    delAny->click();
    // Pressing the button leaves the port label as it was.
    EXPECT_EQ(text("LblCOM"), QStringLiteral("COM2"));
    const auto commands = meter.commands();
    ASSERT_FALSE(commands.empty());
    const auto& j = commands.front();
    EXPECT_EQ(j.letter, 'J');
    EXPECT_EQ(j.parameters, QByteArray(96, '\0'));

    // The service value goes with "b" while the range is 70-140.
    meter.clearWireLog();
    // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so the test
    // emits it itself with the same index.
    combo->setCurrentIndex(200);
    Q_EMIT combo->activated(200);
    // The simulator records the value it got, which is the index chosen, 200.
    ASSERT_TRUE(meter.serviceValue140().has_value());
    EXPECT_EQ(*meter.serviceValue140(), 200);

    QTest::mouseDClick(label, Qt::LeftButton); // the code again hides them
    EXPECT_TRUE(delAny->isHidden());
    EXPECT_TRUE(combo->isHidden());

    // The access code is a setting: a changed code replaces the default one.
    QSettings().setValue(QStringLiteral("service/accessCode"), QStringLiteral("1234"));
    dialogs.inputAnswers = {QStringLiteral("9472"), QStringLiteral("code 1234")};
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_TRUE(delAny->isHidden());
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_FALSE(delAny->isHidden());
    // Removed again, so later tests start from the default code.
    QSettings().remove(QStringLiteral("service/accessCode"));
}

// The first confirmation is answered No and the logger memory keeps its 100 bytes; the second is
// answered Yes and the memory becomes empty.
TEST_F(ProgramFixture, EraseAsksFirstAndSendsOnlyOnOk)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    meter.setLoggerImage(QByteArray(100, '\x01'));
    dialogs.confirmAnswers = {false, true};
    panel().runCommand(QStringLiteral("Erase"));
    EXPECT_EQ(meter.loggerImage().size(), 100);
    panel().runCommand(QStringLiteral("Erase"));
    EXPECT_TRUE(meter.loggerImage().isEmpty());
    EXPECT_EQ(dialogs.confirmTexts.value(0),
        QStringLiteral("Todos os dados armazenados na memória serão apagados"));
    // Asked as a question that destroys data: Return answers Cancel.
    EXPECT_EQ(dialogs.destroyingTexts, dialogs.confirmTexts);
    // Erasing does not stop the poll.
    EXPECT_TRUE(program->session()->poller().isRunning());
}

TEST_F(ProgramFixture, ToolbarHasEveryButtonWithItsTooltip)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    const std::pair<const char*, const char*> buttons[] = {
        {"Save", "Salvar como"},
        {"RunPause", "Pause"},
        {"Open", "Abrir arquivo para ler"},
        {"RecOption", "Opções de gravação"},
        {"List", "Exibir lista"},
        {"Graph", "Exibir gráfico"},
        {"RecSetup", "Configurações de gravação"},
        {"RTC", "Ajustar a hora do instrumento pela hora do sistema"},
        {"Logger", "Registrador de dados "},
        {"Btn", "Painel monitor"},
        {"Erase", "Apagar memória"},
        {"Setup", "Configurações do equipamento"},
    };
    // Each entry is a toolbar key and the tooltip its button must have.
    for (auto [key, tip] : buttons) {
        QAction* action = panel().toolbarAction(QString::fromLatin1(key));
        ASSERT_TRUE(action) << key;
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(tip));
    }
    // RunPause exists from the start but stays disabled until a recording runs.
    EXPECT_FALSE(panel().toolbarAction(QStringLiteral("RunPause"))->isEnabled());
}

TEST_F(ProgramFixture, ToolbarButtonsAreReadOutInPortuguese)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    auto* toolbar = panel().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(toolbar);
    testsupport::expectToolbarSpeaksItsTooltips(*toolbar);
    // A recording changes Save's and RunPause's tooltips: the names follow.
    QAction* runPause = panel().toolbarAction(QStringLiteral("RunPause"));
    // The accessible name follows a tooltip changed after the toolbar was built.
    runPause->setToolTip(QStringLiteral("Continuar"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(toolbar->widgetForAction(runPause))
                  ->text(QAccessible::Name),
        QStringLiteral("Continuar"));
    QAccessibleInterface* save = QAccessible::queryAccessibleInterface(
        toolbar->widgetForAction(panel().toolbarAction(QStringLiteral("Save"))));
    EXPECT_EQ(save->text(QAccessible::Name), QStringLiteral("Salvar como"));
    // The name stays the tooltip, and the description adds the shortcut.
    EXPECT_EQ(save->text(QAccessible::Description), QStringLiteral("Salvar como (atalho: Ctrl+S)"));
}

TEST_F(ProgramFixture, TabWalksTheMainWindowsButtonsAndSpacePressesOne)
{
    ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
    panel().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel()));
    auto* toolbar = panel().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QStringList enabled;
    for (QAction* action : toolbar->actions()) {
        if (!action->isSeparator() && action->isEnabled() && toolbar->widgetForAction(action))
            enabled << action->toolTip();
    }
    // At least ten buttons must be usable for the round below to mean anything.
    ASSERT_GE(enabled.size(), 10);
    // Gives an empty name when nothing has focus.
    const auto focusedName = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name)
                       : QString();
    };
    // Once round: every button the meter lets be used, in the toolbar's
    // order, then the first again.
    QStringList visited;
    // One Tab more than there are usable buttons, so the last Tab wraps round: with 10 buttons, 11
    // presses, and the eleventh lands on the first one focused.
    for (int i = 0; i <= enabled.size(); ++i) {
        QTest::keyClick(&panel(), Qt::Key_Tab);
        visited << focusedName();
    }
    const QString first = visited.first();
    // The first Tab need not land on the toolbar's first button, so the expected order is rotated
    // to begin where it did land.
    const int start = int(enabled.indexOf(first));
    ASSERT_GE(start, 0) << visited.join(QLatin1Char('|')).toStdString();
    // With start 2, the order is enabled[2] to the end, then enabled[0] and enabled[1], and then
    // the first one again.
    QStringList expected = enabled.mid(start) + enabled.mid(0, start);
    expected << first;
    EXPECT_EQ(visited, expected);
    // Backtab from the wrapped first button goes back to the last button of the round, which is
    // the next to last name expected.
    QTest::keyClick(&panel(), Qt::Key_Backtab);
    EXPECT_EQ(focusedName(), expected[expected.size() - 2]);

    // Space presses the focused button: "Exibir lista" opens the real-time list.
    while (focusedName() != QStringLiteral("Exibir lista"))
        QTest::keyClick(&panel(), Qt::Key_Tab);
    // Space goes to the focused button itself, not to the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(platform::waitUntil([&] { return program->state().listOpen; }, 4.0));
}

namespace {

// What a screen reader says an input is called: its name, or for a list,
// whose name on Linux is its value, the label it is labelled by.
QString spokenName(QWidget* input)
{
    // The interface of a list is asked for its label relation instead of its name, because on
    // Linux its name is its value.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(input);
    if (!qobject_cast<QComboBox*>(input))
        return read->text(QAccessible::Name);
    // Each relation pairs an interface with its relation kind; the first one's name is taken, or
    // an empty text when the list has no label.
    const auto labels = read->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// A machine whose system lists no serial port.
platform::PortMap noPorts()
{
    // Nothing is listed, nothing is excluded and nothing is remembered, so the map holds no ports.
    return platform::mapPorts({}, {}, {});
}

} // namespace

TEST(PortWindow, ArrowsChooseThePortTabMovesToOkTypedKeysAreDiscarded)
{
    // The programs started above remembered their ports.
    QSettings().remove(QStringLiteral("port/last"));
    // Even with no ports, the list holds sixteen names and starts on COM1.
    app::PortWindow window(noPorts);
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("TxtCOM"));
    ASSERT_EQ(combo->count(), 16);
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM1"));
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM3"));
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM2"));
    // Typed characters leave the choice unchanged; only the arrows, End and Home move it.
    QTest::keyClicks(combo, QStringLiteral("COM9"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM2"));
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM16"));
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM1"));

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    combo->setFocus();
    // A single Tab from the list reaches OK.
    QTest::keyClick(combo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>(QStringLiteral("CmdOK")));
    // Index 15 is COM16, and accepted carries the number and not the index: 16.
    combo->setCurrentIndex(15);
    QSignalSpy accepted(&window, &app::PortWindow::accepted);
    window.findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toInt(), 16);
}

TEST(PortWindow, TheChosenComsDeviceShowsBesideTheListWhichKeepsItsSixteenNames)
{
    QSettings().remove(QStringLiteral("port/last"));
    // What QSerialPortInfo lists on a PC with one on-board port and a USB
    // adapter; the numbers kept carry over from one look to the next.
    QList<platform::SystemPort> listed {{"/dev/ttyS0", {}, {}, {}, {}, {}, {}},
        {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI", 0x0403, 0x6001, {}}};
    std::vector<platform::RememberedAdapter> kept;
    int looks = 0;
    // Each look counts itself and feeds the remembered adapters back into the next one, so the
    // adapter keeps its number after it is unplugged.
    app::PortWindow window([&] {
        ++looks;
        platform::PortMap map = platform::mapPorts(listed, {}, kept);
        kept = map.remembered;
        return map;
    });
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("TxtCOM"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    EXPECT_EQ(names,
        QStringList({"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
            "COM10", "COM11", "COM12", "COM13", "COM14", "COM15", "COM16"}));
    // Here the adapter maps to COM2 and the on-board port to COM1, as the texts below show.
    EXPECT_EQ(combo->currentText(), QStringLiteral("COM2"))
        << "before any port has connected, the list starts on the adapter";
    auto* device = window.findChild<QLabel*>(QStringLiteral("LblDevice"));
    EXPECT_EQ(device->text(), QStringLiteral("COM2 — FT232R USB UART (ttyUSB0)"));

    // COM3 has no device, so the label lists the ports that were found.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(device->text(),
        QStringLiteral("COM3 — nenhuma porta encontrada\nOutras portas encontradas:\n"
                       "COM1 — Porta serial (ttyS0)\nCOM2 — FT232R USB UART (ttyUSB0)"));
    // The list is read out by its label, and its description is the device label's text.
    EXPECT_EQ(spokenName(combo), QStringLiteral("Porta"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Description),
        device->text());

    // Unplugged while the window is open: the next look shows it.
    window.show();
    // The adapter disappears from the list, and Up goes back to COM2.
    listed.removeLast();
    QTest::keyClick(combo, Qt::Key_Up);
    const int before = looks;
    // The window looks again on its own timer, so the test waits for the next look for up to five
    // seconds.
    ASSERT_TRUE(platform::waitUntil([&] { return looks > before; }, 5.0));
    // The remembered adapter stays on COM2 and is shown as disconnected.
    EXPECT_EQ(device->text(),
        QStringLiteral("COM2 — FT232R USB UART (desconectado)\nOutras portas encontradas:\n"
                       "COM1 — Porta serial (ttyS0)"));
    // The sixteen names stay the same after the new look.
    EXPECT_EQ(names.size(), combo->count());
    QSignalSpy accepted(&window, &app::PortWindow::accepted);
    // Return in the list accepts, as OK does, and emits 2.
    QTest::keyClick(combo, Qt::Key_Return);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(accepted.at(0).at(0).toInt(), 2);
    // Closed by OK, the window looks no more.
    const int atClose = looks;
    // A wait of a quarter more than one survey interval would have held a look if the timer were
    // still running.
    QTest::qWait(int(1.25 * double(app::PortWindow::kSurveyInterval.count())));
    EXPECT_EQ(looks, atClose);
}

TEST(PortWindow, EveryInputHasANameOfItsOwn)
{
    app::PortWindow window(noPorts);
    int inputs = 0;
    for (QWidget* input : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QComboBox*>(input) && !qobject_cast<QLineEdit*>(input))
            continue;
        ++inputs;
        EXPECT_FALSE(spokenName(input).isEmpty()) << input->objectName().toStdString();
    }
    // Exactly three inputs are expected, and each must have a name of its own.
    EXPECT_EQ(inputs, 3) << "the list of ports and the two test entries";
}

TEST(PortWindow, TestEntryShowsTheFixedPointLogarithm)
{
    app::PortWindow window(noPorts);
    auto* txta = window.findChild<QLineEdit*>(QStringLiteral("Txta"));
    txta->setText(QStringLiteral("1000"));
    // Return in the entry runs the computation: for 1000 the labels are expected to show 299 and
    // 300.
    QTest::keyClick(txta, Qt::Key_Return);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Lbly"))->text(), QStringLiteral("299"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LblX"))->text(), QStringLiteral("300"));
    txta->setText(QStringLiteral("3.14159"));
    // The Command1 button runs it as well: 3.14159 gives 3.14.
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Lbly"))->text(), QStringLiteral("3.14"));
}

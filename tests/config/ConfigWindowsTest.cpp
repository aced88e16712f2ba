// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration windows through the real program against the simulated
// meter: what they show, the bytes they put on the wire, and round trips.
#include "ConfigFixture.h"
#include "SevenSegment.h"
#include "config/ClockWindow.h"
#include "config/KeypadWindow.h"
#include "config/MeterSetupWindow.h"
#include "config/RecordingSetupWindow.h"
#include "config/SegmentCell.h"
#include "config/StandardSetupWindow.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace audrel;
using audrel::testsupport::ConfigFixture;
using config::PickList;

namespace {

// Builds a byte string from integers, one byte per value in the order given, so wire expectations
// and table rows can be written as numbers such as 0xF5.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

} // namespace

// --- Measurement setup ----------------------------------------------------

TEST_F(ConfigFixture, MeterSetupShowsTheLiveSettingsAndWritesTheSettingsByte)
{
    // The texts checked next are not set by the test: they are what the window reads back from the
    // simulator's default settings.
    panel().runCommand(QStringLiteral("Setup"));
    auto* window = openWindow<config::MeterSetupWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configurações do equipamento"));
    const auto text
        = [&](const char* name) { return window->list(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("ComboFSI"), QStringLiteral("Fast"));
    EXPECT_EQ(text("ComboAC"), QStringLiteral("A"));
    EXPECT_EQ(text("ComboThreshold"), QStringLiteral("80"));
    EXPECT_EQ(text("ComboCriterion"), QStringLiteral("85"));
    EXPECT_EQ(text("ComboExchangeRate"), QStringLiteral("3"));
    EXPECT_EQ(text("ComboPeak"), QStringLiteral("Llpk"));
    EXPECT_EQ(text("ComboRange"), QStringLiteral("70-140"));
    // The threshold list holds 21 choices.
    EXPECT_EQ(window->list(QStringLiteral("ComboThreshold"))->count(), 21);

    // Typed keys never change a list.
    auto* fsi = window->list(QStringLiteral("ComboFSI"));
    // A Down key and a typed "S" go straight to the list, yet the text still reads "Fast"
    // afterwards, so keyboard input never moves a value.
    QTest::keyClick(fsi, Qt::Key_Down);
    QTest::keyClicks(fsi, QStringLiteral("S"));
    EXPECT_EQ(fsi->text(), QStringLiteral("Fast"));

    // The criterion and threshold follow each other on picks only.
    window->list(QStringLiteral("ComboThreshold"))->setText(QStringLiteral("88"));
    EXPECT_EQ(text("ComboCriterion"), QStringLiteral("85"));
    // A pick of threshold 86 moves the criterion to 90, and a pick of criterion 84 pulls the
    // threshold down to 84, which is the pair the write below stores.
    pick(window->list(QStringLiteral("ComboThreshold")), QStringLiteral("86"));
    EXPECT_EQ(text("ComboCriterion"), QStringLiteral("90"));
    pick(window->list(QStringLiteral("ComboCriterion")), QStringLiteral("84"));
    EXPECT_EQ(text("ComboThreshold"), QStringLiteral("84"));

    // Fast is picked although it is already shown, so the write covers one unchanged pick and four
    // changed lists.
    pick(window->list(QStringLiteral("ComboFSI")), QStringLiteral("Fast"));
    pick(window->list(QStringLiteral("ComboAC")), QStringLiteral("C"));
    pick(window->list(QStringLiteral("ComboPeak")), QStringLiteral("Lcpk"));
    pick(window->list(QStringLiteral("ComboRange")), QStringLiteral("60-130"));
    pick(window->list(QStringLiteral("ComboExchangeRate")), QStringLiteral("6"));

    // The wire log is emptied so that expectWire sees only what OK sends.
    meter.clearWireLog();
    window->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
    // OK sends the letter "_" and then three parameter bytes: the settings byte, which the
    // simulator then holds as 0xF5, and two zeros.
    expectWire({{"_", 0}, {bytes({0xF5, 0, 0}), 0.2}});
    EXPECT_EQ(meter.settings(), 0xF5);
    // Criterion and threshold land in the program state as the 84 picked above, both of them, even
    // though the settings byte carries neither.
    EXPECT_EQ(state().criterionLevel, 84.0);
    EXPECT_EQ(state().thresholdLevel, 84.0);
    // After OK the window is gone and both the poller and the record timer run again, so the write
    // does not leave the session stopped.
    EXPECT_FALSE(openWindow<config::MeterSetupWindow>());
    EXPECT_TRUE(session().poller().isRunning());
    EXPECT_TRUE(session().recordTimer().isActive());

    // The meter now reports the new settings and the panel shows them.
    ASSERT_TRUE(waitFor(
        [&] { return panel().panelText(QStringLiteral("PlRange")) == QLatin1String("60-130"); }));
    // The range is awaited first because the panel only changes after a later poll reads the new
    // settings from the meter; the other fields are checked once that poll has filled them.
    EXPECT_EQ(panel().panelText(QStringLiteral("PlAC")), QStringLiteral("C"));
    EXPECT_EQ(panel().panelText(QStringLiteral("PlExchangeRate")), QStringLiteral("6"));
    EXPECT_EQ(panel().panelText(QStringLiteral("PlCriterion")), QStringLiteral("84"));
    EXPECT_EQ(panel().panelText(QStringLiteral("PlThreshold")), QStringLiteral("84"));

    // Opened again, the window shows what is in force.
    panel().runCommand(QStringLiteral("Setup"));
    window = openWindow<config::MeterSetupWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(text("ComboRange"), QStringLiteral("60-130"));
    EXPECT_EQ(text("ComboCriterion"), QStringLiteral("84"));
    window->close();
}

TEST_F(ConfigFixture, MeterSetupKeepsImpulseAndSendsNothingWhenClosedByItsFrame)
{
    // The byte is set on the simulator directly, not through the program; the wait lets a poll
    // bring "Imp" into the live state before the window opens and reads it.
    meter.setSettings(0x02); // Imp
    ASSERT_TRUE(waitFor([&] { return state().live.responseText == QLatin1String("Imp"); }));
    panel().runCommand(QStringLiteral("Setup"));
    auto* window = openWindow<config::MeterSetupWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->list(QStringLiteral("ComboFSI"))->text(), QStringLiteral("Imp"));

    // A second press brings the same window forward.
    panel().runCommand(QStringLiteral("Setup"));
    // Still one MeterSetupWindow child after the second command, so no second window is created.
    EXPECT_EQ(panel().findChildren<config::MeterSetupWindow*>().size(), 1);

    meter.clearWireLog();
    // After a frame close the wait runs until some command, the resumed poll, reaches the meter;
    // none of the commands may be the write letter "_", and the criterion keeps the default 85.
    window->close();
    ASSERT_TRUE(waitFor([&] { return !meter.commands().empty(); }));
    for (const auto& c : meter.commands())
        EXPECT_NE(c.letter, '_');
    EXPECT_EQ(state().criterionLevel, 85.0);

    panel().runCommand(QStringLiteral("Setup"));
    window = openWindow<config::MeterSetupWindow>();
    ASSERT_TRUE(window);
    meter.clearWireLog();
    // accept() takes the OK path: the first command's parameters are 0x02 0 0, so Impulse goes
    // back unchanged, and every later command is a poll "F".
    window->accept();
    ASSERT_GE(meter.commands().size(), 1u);
    EXPECT_EQ(meter.commands()[0].parameters, bytes({0x02, 0, 0}));
    for (std::size_t i = 1; i < meter.commands().size(); ++i)
        EXPECT_EQ(meter.commands()[i].letter, 'F') << "only the poll after the write";

    // While another window owns the meter the command does nothing.
    state().setDialogOpen(true);
    // With the dialog flag set by hand, the Setup command opens no window; the flag is one lock
    // shared by every meter window.
    panel().runCommand(QStringLiteral("Setup"));
    EXPECT_FALSE(openWindow<config::MeterSetupWindow>());
}

// --- Exposure standards ---------------------------------------------------

TEST_F(ConfigFixture, StandardSetupShowsTheMeterTableAndWritesTheChoiceBack)
{
    // The user table is 36 bytes, nine rows of four; rows 0 and 1 differ, and rows 2 to 8 repeat
    // one pattern. Row 0's 0x50 is 80 and row 1's 0x46 is 70, the thresholds shown for them below.
    QByteArray table(36, '\0');
    table.replace(0, 4, bytes({0x91, 0x50, 0x50, 0x02}));
    table.replace(4, 4, bytes({0x2C, 0x46, 0x46, 0x03}));
    for (int r = 2; r < 9; ++r)
        table.replace(4 * r, 4, bytes({0x90, 80, 80, 2}));
    // Table and preset index go into the simulator before the window opens, so the window has to
    // read both from the meter.
    meter.setUserTable(table);
    meter.setPresetIndex(3);

    panel().runCommand(QStringLiteral("RecSetup"));
    auto* window = openWindow<config::StandardSetupWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Configurações de gravação"));
    // While open, the window holds the dialog flag, but the poller keeps running.
    EXPECT_TRUE(state().dialogOpen);
    EXPECT_EQ(state().presetIndex, 3);
    EXPECT_TRUE(window->option(3)->isChecked());
    EXPECT_EQ(window->option(0)->text(), QStringLiteral("OSHA-80"));
    EXPECT_EQ(window->option(16)->text(), QStringLiteral("usuário9"));
    EXPECT_TRUE(session().poller().isRunning());
    // The rows' criterion codes are decoded like any other: the last row's
    // 85 dB is now the program's criterion from code.
    EXPECT_EQ(state().criterionFromCode, 85);

    // userRows gives each user row's eight texts; row 0 comes from 0x91 0x50 0x50 0x02 and row 1
    // from 0x2C 0x46 0x46 0x03.
    const auto rows = window->userRows();
    EXPECT_EQ(
        rows[0], (config::StandardTexts {"Fast", "A", "80", "85", "5", "Lcpk", "70-140", "Lavg"}));
    EXPECT_EQ(
        rows[1], (config::StandardTexts {"Slow", "C", "70", "90", "3", "Llpk", "60-130", "min"}));
    // Several labels share one object name, so this picks the one whose "index" property matches;
    // it returns an empty string when none does, which makes a check fail instead of crashing.
    const auto label = [&](const char* name, int index) {
        for (auto* l : window->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->property("index").toInt() == index)
                return l->text();
        }
        return QString();
    };
    EXPECT_EQ(label("LblLC", 4), QStringLiteral("85"));
    EXPECT_EQ(label("LblER", 4), QStringLiteral("4"));
    EXPECT_EQ(label("LblLL", 7), QStringLiteral("Lcpk"));
    EXPECT_EQ(label("lblRange", 0), QStringLiteral("70-140"));

    // The coupling stays within its row.
    pick(window->userList(QStringLiteral("ComboLT"), 2), QStringLiteral("88"));
    EXPECT_EQ(window->userList(QStringLiteral("ComboLC"), 2)->text(), QStringLiteral("90"));
    EXPECT_EQ(window->userList(QStringLiteral("ComboLC"), 3)->text(), QStringLiteral("85"));
    EXPECT_EQ(window->userList(QStringLiteral("ComboLC"), 0)->text(), QStringLiteral("85"));
    pick(window->userList(QStringLiteral("ComboSFI"), 2), QStringLiteral("Slow"));
    pick(window->userList(QStringLiteral("ComboRange"), 2), QStringLiteral("60-130"));

    // Clicking option 6 changes the program's preset index at once, before OK is pressed.
    window->option(6)->click(); // ISO85
    EXPECT_EQ(state().presetIndex, 6);
    meter.clearWireLog();
    auto* ok = window->findChild<QPushButton*>(QStringLiteral("CmdOK"));
    ok->click();
    // The expected table is the original with only row 2, bytes 8 to 11, replaced after its three
    // picks; the other eight rows go back untouched.
    QByteArray written = table;
    written.replace(8, 4, bytes({0xB0, 88, 88, 3}));
    // OK writes in two steps: "Q" with the one-byte preset index 6, then "K" followed by the whole
    // 36-byte table.
    expectWire({{"Q", 0}, {one(6), 0.2}, {"K", 0.5}, {written, 0.2}});
    EXPECT_EQ(meter.presetIndex(), 6);
    EXPECT_EQ(meter.userTable(), written);
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_FALSE(openWindow<config::StandardSetupWindow>());
    EXPECT_TRUE(session().poller().isRunning());

    // Read back: the window shows what was written.
    panel().runCommand(QStringLiteral("RecSetup"));
    window = openWindow<config::StandardSetupWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->option(6)->isChecked());
    // Row 2 reads back with Slow, 88, 90 and 60-130 from the picks, while its untouched columns
    // keep the old values.
    EXPECT_EQ(window->userRows()[2],
        (config::StandardTexts {"Slow", "A", "88", "90", "5", "Lcpk", "60-130", "Lavg"}));
    // While it is open, the other meter windows stay shut.
    panel().runCommand(QStringLiteral("RecOption"));
    // RecOption opens nothing while this window holds the flag; closing it by the frame releases
    // the flag.
    EXPECT_FALSE(openWindow<config::RecordingSetupWindow>());
    window->close();
    EXPECT_FALSE(state().dialogOpen);
}

TEST_F(ConfigFixture, StandardSetupOpensNoWindowWhenThePresetReadFails)
{
    // The extra byte makes the preset read fail: instead of a window the program starts a search,
    // and the dialog flag stays set until the meter answers.
    meter.faults().extraBytes = 1; // "R" answers two bytes
    panel().runCommand(QStringLiteral("RecSetup"));
    EXPECT_FALSE(openWindow<config::StandardSetupWindow>());
    EXPECT_TRUE(session().poller().isSearching());
    EXPECT_TRUE(state().dialogOpen);
    meter.faults().extraBytes = 0;
    // The search clears the flag once the meter answers.
    ASSERT_TRUE(waitFor([&] { return !session().poller().isSearching(); }));
    EXPECT_FALSE(state().dialogOpen);
}

// --- Recording programme --------------------------------------------------

namespace {

// Adds to ConfigFixture a way to load a recording programme into the simulator and to open the
// recording window once that programme is shown.
struct ProgrammeFixture : ConfigFixture
{
    // The meter's programme, written through its own commands.
    void programMeter(int interval, int period, const QByteArray& schedule, int repeat, int mask)
    {
        (void)meter.receive(bytes({'V', interval}));
        (void)meter.receive(bytes({'O', period}));
        (void)meter.receive(QByteArray("J") + schedule);
        (void)meter.receive(bytes({'P', repeat}));
        (void)meter.receive(bytes({'T', mask >> 8, mask & 0xFF}));
    }

    config::RecordingSetupWindow* open()
    {
        panel().runCommand(QStringLiteral("RecOption"));
        auto* window = openWindow<config::RecordingSetupWindow>();
        // The wait is needed because the programme is read after the window appears; its result is
        // ignored, so a window can come back before the programme is shown if the wait runs out.
        if (window)
            waitFor([&] { return window->programmeShown(); });
        return window;
    }

    static QPushButton* button(QWidget* window, const char* name)
    {
        // Returns null when no button has that object name.
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

// A schedule is 16 rows of six bytes; this one fills row 0 and row 15, at offset 90, and leaves
// the rest zero.
QByteArray scheduleWithFirstRow()
{
    QByteArray schedule(96, '\0');
    // Row 0 shows "Dia","8","30","Dia","17","0": a zero in a date column shows "Dia", 0x08, 0x1E
    // and 0x11 show 8, 30 and 17, and the zero stop minute shows "0".
    schedule.replace(0, 6, bytes({0x00, 0x08, 0x1E, 0x00, 0x11, 0x00}));
    // In row 15 the value 255 shows "Dia" in the start hour and stop minute columns, so what reads
    // as "Dia" depends on the column.
    schedule.replace(90, 6, bytes({12, 255, 5, 13, 6, 255}));
    return schedule;
}

} // namespace

TEST_F(ProgrammeFixture, ShowsTheProgrammeReadAndWritesItBack)
{
    // Interval code 5, period 0, repeat 49 and mask 0x8001; the mask sets bits 0 and 15, so rows 0
    // and 15 are enabled and row 1 is not.
    programMeter(5, 0, scheduleWithFirstRow(), 49, 0x8001);
    auto* window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Opções de gravação"));
    EXPECT_TRUE(window->isModal());
    EXPECT_TRUE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning()) << "the panel goes on updating";

    const auto text = [&](const char* name) {
        return window->findChild<PickList*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("ComboIntv"), QStringLiteral("15 Seg"));
    EXPECT_EQ(text("ComboSingle"), QStringLiteral("Inativo"));
    EXPECT_EQ(text("ComboTotal"), QStringLiteral("Off"));
    EXPECT_EQ(text("ComboRepeat"), QStringLiteral("49"));
    EXPECT_EQ(window->scheduleTexts()[0],
        (config::ScheduleRowTexts {"Dia", "8", "30", "Dia", "17", "0"}));
    EXPECT_EQ(window->scheduleTexts()[15],
        (config::ScheduleRowTexts {"12", "Dia", "5", "13", "6", "Dia"}));
    EXPECT_TRUE(window->enableBox(0)->isChecked());
    EXPECT_FALSE(window->enableBox(1)->isChecked());
    EXPECT_TRUE(window->enableBox(15)->isChecked());

    // The schedule is in use while no single period is chosen.
    EXPECT_TRUE(window->scheduleActive());
    EXPECT_TRUE(button(window, "Cmd16")->isEnabled());
    EXPECT_FALSE(button(window, "CmdLimit")->isEnabled());
    // Picking a single period turns the schedule off: Cmd16, the schedule cells, the enable boxes
    // and the repeat list are disabled and CmdLimit is enabled; picking "Inativo" undoes each.
    pick(window->findChild<PickList*>(QStringLiteral("ComboSingle")), QStringLiteral(" 1 Hora"));
    EXPECT_FALSE(window->scheduleActive());
    EXPECT_FALSE(button(window, "Cmd16")->isEnabled());
    EXPECT_TRUE(button(window, "CmdLimit")->isEnabled());
    EXPECT_FALSE(window->cell(QStringLiteral("ComboStopMin"), 3)->isEnabled());
    EXPECT_FALSE(window->enableBox(3)->isEnabled());
    EXPECT_FALSE(window->findChild<PickList*>(QStringLiteral("ComboRepeat"))->isEnabled());
    pick(window->findChild<PickList*>(QStringLiteral("ComboSingle")), QStringLiteral("Inativo"));
    EXPECT_TRUE(button(window, "Cmd16")->isEnabled());
    EXPECT_FALSE(button(window, "CmdLimit")->isEnabled());
    EXPECT_TRUE(window->cell(QStringLiteral("ComboStopMin"), 3)->isEnabled());

    // Edit and write: interval, period, schedule, repeat, mask.
    pick(window->findChild<PickList*>(QStringLiteral("ComboIntv")), QStringLiteral(" 2 Min"));
    // These picks set row 1 to start date 7, hour 23 and stop minute 59 while its other cells stay
    // zero, so the row's bytes at offset 6 become 7, 23, 0, 0, 0, 59.
    pick(window->cell(QStringLiteral("ComboStartDate"), 1), QStringLiteral("7"));
    pick(window->cell(QStringLiteral("ComboStartHour"), 1), QStringLiteral("23"));
    pick(window->cell(QStringLiteral("ComboStopMin"), 1), QStringLiteral("59"));
    pick(
        window->findChild<PickList*>(QStringLiteral("ComboRepeat")), QStringLiteral("Constatante"));
    // Unchecking box 0 and checking box 1 turns mask 0x8001 into 0x8002, sent high byte first as
    // 0x80 0x02.
    window->enableBox(0)->setChecked(false);
    window->enableBox(1)->setChecked(true);
    QByteArray schedule = scheduleWithFirstRow();
    schedule.replace(6, 6, bytes({7, 23, 0, 0, 0, 59}));

    meter.clearWireLog();
    // CmdSetup writes the five parts in the order programMeter uses: " 2 Min" goes out as interval
    // code 9, then period 0, the schedule, "Constatante" as repeat 0xFF, and the mask.
    button(window, "CmdSetup")->click();
    expectWire({{"V", 0}, {one(9), 0.1}, {"O", 0.2}, {one(0), 0.1}, {"J", 0.2}, {schedule, 0.1},
        {"P", 0}, {one(0xFF), 0.1}, {"T", 0}, {bytes({0x80, 0x02}), 0.1}});
    EXPECT_TRUE(window->isVisible()); // the window stays open
    EXPECT_TRUE(session().poller().isRunning()) << "the setup ends by restarting the poll";
    EXPECT_EQ(meter.intervalCode(), 9);
    EXPECT_EQ(meter.schedule(), schedule);
    EXPECT_EQ(meter.repeatCount(), 255);
    EXPECT_EQ(meter.enableMask(), 0x8002);

    window->close();
    // Closing releases the flag and leaves the poll running.
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning());

    // Read back.
    window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->findChild<PickList*>(QStringLiteral("ComboIntv"))->text(),
        QStringLiteral(" 2 Min"));
    // In the reread row 1 the zero stop date shows "Dia" while the zero start minute shows "0".
    EXPECT_EQ(
        window->scheduleTexts()[1], (config::ScheduleRowTexts {"7", "23", "0", "Dia", "0", "59"}));
    EXPECT_EQ(window->findChild<PickList*>(QStringLiteral("ComboRepeat"))->text(),
        QStringLiteral("Constatante"));
    EXPECT_FALSE(window->enableBox(0)->isChecked());
    EXPECT_TRUE(window->enableBox(1)->isChecked());
    window->close();
}

TEST_F(ProgrammeFixture, EachStartButtonSendsItsSequenceAndCloses)
{
    // Interval 3, period 6, an all-zero schedule, repeat 0 and mask 0x0001; period 6 is the single
    // period " 2 Hora", so the schedule starts inactive.
    programMeter(3, 6, QByteArray(96, '\0'), 0, 0x0001);

    auto* window = open();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->scheduleActive()); // " 2 Hora" is a single period
    meter.clearWireLog();
    // CmdStartRec sends the interval, then "X" and "Y" with no period or schedule; the simulator
    // records an immediate start and the window closes, releasing the flag.
    button(window, "CmdStartRec")->click();
    expectWire({{"V", 0}, {one(3), 0.1}, {"X", 0.2}, {"Y", 0.2}});
    EXPECT_EQ(meter.startedLogging(), sim::LoggerStart::Immediate);
    EXPECT_FALSE(openWindow<config::RecordingSetupWindow>());
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning());

    window = open();
    ASSERT_TRUE(window);
    meter.clearWireLog();
    // CmdLimit sends interval and period 6, then "W" and "Y", which the simulator records as a
    // programmed start.
    button(window, "CmdLimit")->click();
    expectWire({{"V", 0}, {one(3), 0.1}, {"O", 0.2}, {one(6), 0.1}, {"W", 0.2}, {"Y", 0.2}});
    EXPECT_EQ(meter.startedLogging(), sim::LoggerStart::Programmed);
    EXPECT_FALSE(openWindow<config::RecordingSetupWindow>());

    window = open();
    ASSERT_TRUE(window);
    // Cmd16 is enabled only while no single period is chosen, so "Inativo" is picked first, and
    // that pick is why period 0 goes out below.
    pick(window->findChild<PickList*>(QStringLiteral("ComboSingle")), QStringLiteral("Inativo"));
    meter.clearWireLog();
    button(window, "Cmd16")->click();
    // The poll stays stopped until "Y": nothing comes between the letters.
    expectWire({{"V", 0}, {one(3), 0.1}, {"O", 0.2}, {one(0), 0.1}, {"J", 0.2},
        {QByteArray(96, '\0'), 0.1}, {"P", 0}, {one(0), 0.1}, {"T", 0}, {bytes({0x00, 0x01}), 0.1},
        {"W", 0}, {"Y", 0.2}});
    // Each of the three buttons started logging once.
    EXPECT_EQ(meter.loggingStarts(), 3);
    EXPECT_FALSE(openWindow<config::RecordingSetupWindow>());
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning());
}

TEST_F(ProgrammeFixture, OpensNoWindowWhenTheMeterIsSilent)
{
    // With the meter muted the recording window never opens; the program falls back to searching,
    // and the flag clears once the search ends after unmuting.
    meter.faults().mute = true;
    panel().runCommand(QStringLiteral("RecOption"));
    EXPECT_FALSE(openWindow<config::RecordingSetupWindow>());
    EXPECT_TRUE(session().poller().isSearching());
    meter.faults().mute = false;
    ASSERT_TRUE(waitFor([&] { return !session().poller().isSearching(); }));
    EXPECT_FALSE(state().dialogOpen);
}

// --- Clock ----------------------------------------------------------------

TEST_F(ConfigFixture, ClockWindowSetsAndShowsTheMeterClock)
{
    // The simulator clock starts far from the time written below, so the offset check can only
    // pass if the write took effect.
    meter.setMeterClock(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    panel().runCommand(QStringLiteral("RTC"));
    auto* window = openWindow<config::ClockWindow>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isModal());
    EXPECT_TRUE(state().dialogOpen);
    auto* pcLabel = window->findChild<QLabel*>(QStringLiteral("LblPCTime"));
    auto* meterLabel = window->findChild<QLabel*>(QStringLiteral("LblMeterTime"));
    // With their displays off, both labels show fixed titles.
    EXPECT_EQ(pcLabel->text(), QStringLiteral("Horário do sistema no computador"));
    EXPECT_EQ(meterLabel->text(), QStringLiteral("Horário do instrumento"));

    // Both displays off: the meter is not asked, the poll stays stopped.
    meter.clearWireLog();
    // Over 700 ms with both displays off, nothing reaches the meter and the poll stays stopped
    // while the window is open.
    QTest::qWait(700);
    EXPECT_TRUE(meter.wireLog().empty());
    EXPECT_FALSE(session().poller().isRunning());

    // Set the clock: "L", then seconds, minutes, hours in BCD and the date.
    window->findChild<QPushButton*>(QStringLiteral("CmdSetTime"))->click();
    // The first three bytes are 13:07:45 in BCD, 0x45, 0x07 and 0x13; the last three, 0x05, 0x0C
    // and 0x1A, equal in plain binary the day, month and two-digit year checked next.
    expectWire({{"L", 0}, {bytes({0x45, 0x07, 0x13, 0x05, 0x0C, 0x1A}), 0.2}});
    const qint64 off
        = meter.meterClock().secsTo(QDateTime(QDate(2026, 12, 5), QTime(13, 7, 45), Qt::UTC));
    // Up to two seconds apart, to allow for time passing on the simulated meter.
    EXPECT_LE(std::abs(off), 2);

    // Read it back.
    QTest::mouseClick(meterLabel, Qt::LeftButton);
    QTest::mouseClick(pcLabel, Qt::LeftButton);
    EXPECT_TRUE(window->meterClockOn());
    ASSERT_TRUE(
        waitFor([&] { return meterLabel->text().startsWith(QLatin1String("05/12/26 13:07:")); }));
    // The PC label must match the written time to the second, so the computer time the program
    // reads is the same time CmdSetTime sent.
    ASSERT_TRUE(waitFor([&] { return pcLabel->text() == QLatin1String("05/12/26 13:07:45"); }));
    EXPECT_EQ(meter.commands().back().letter, 'D');

    // A second click turns the meter display off and brings the title back.
    QTest::mouseClick(meterLabel, Qt::LeftButton);
    EXPECT_FALSE(window->meterClockOn());
    ASSERT_TRUE(
        waitFor([&] { return meterLabel->text() == QStringLiteral("Horário do instrumento"); }));

    // Sair releases the flag and restarts the poll.
    window->findChild<QPushButton*>(QStringLiteral("CmdExit"))->click();
    EXPECT_FALSE(openWindow<config::ClockWindow>());
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning());

    // Opened again, both displays start off.
    panel().runCommand(QStringLiteral("RTC"));
    window = openWindow<config::ClockWindow>();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->meterClockOn());
    EXPECT_FALSE(window->pcClockOn());
    window->close(); // by the frame: the same as Sair
    EXPECT_FALSE(state().dialogOpen);
    EXPECT_TRUE(session().poller().isRunning());
}

TEST_F(ConfigFixture, ASilentMeterNeverTrapsTheClockWindow)
{
    panel().runCommand(QStringLiteral("RTC"));
    auto* window = openWindow<config::ClockWindow>();
    ASSERT_TRUE(window);
    // Muted after the window opens; at least three commands arrive, so the clock request is
    // retried before it gives up.
    meter.faults().mute = true;
    window->toggleMeterClock();
    ASSERT_TRUE(waitFor([&] { return meter.commands().size() >= 3; }));
    // The request ends by itself after a while without a clock...
    ASSERT_TRUE(waitFor([&] { return !window->meterClockOn(); }, 6.0));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("LblMeterTime"))->text(),
        QStringLiteral("Horário do instrumento"));
    meter.clearWireLog();
    // 600 ms without commands shows that nothing more is sent after giving up.
    QTest::qWait(600);
    EXPECT_TRUE(meter.commands().empty()); // ...and is not asked again

    // ...and a close during a request is carried out as soon as the
    // request sees it, long before the meter would be given up.
    QPointer<QWidget> alive(window);
    auto* exitButton = window->findChild<QPushButton*>(QStringLiteral("CmdExit"));
    QElapsedTimer elapsed;
    QTimer clicker; // presses Sair once a request waits for its reply
    clicker.setInterval(10);
    // Every 10 ms the timer checks the log; once the new request's first command is there it stops
    // itself, starts the stopwatch and presses Sair, so the close lands while the request awaits
    // its reply.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (meter.commands().empty())
            return;
        clicker.stop();
        elapsed.start();
        exitButton->click();
    });
    clicker.start();
    window->toggleMeterClock();
    ASSERT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }, 5.0));
    ASSERT_TRUE(elapsed.isValid());
    // From the press, the close must take under a second, far less than the give-up time seen
    // above.
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_FALSE(state().dialogOpen);
    meter.faults().mute = false;
    // After unmuting, either a running or a searching poll shows the session took up the meter
    // again.
    ASSERT_TRUE(waitFor(
        [&] { return session().poller().isRunning() || session().poller().isSearching(); }));
}

// --- Keypad ---------------------------------------------------------------

TEST_F(ConfigFixture, KeypadSendsEachKeyAndMirrorsTheDisplay)
{
    panel().runCommand(QStringLiteral("Btn"));
    auto* window = openWindow<config::KeypadWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Painel de controle"));
    EXPECT_TRUE(state().keypadOpen);
    // True only when each of the twelve cells has the same segment mask as the simulator's
    // display.
    const auto cellsShow = [&](const sim::LcdCells& expected) {
        for (int k = 0; k < 12; ++k) {
            if (window->cell(k)->segments() != expected[std::size_t(k)])
                return false;
        }
        return true;
    };
    // Waited for, because the window mirrors the display by reading it from the meter.
    ASSERT_TRUE(waitFor([&] { return cellsShow(meter.display()); }));
    EXPECT_TRUE(sim::cellsText(meter.display()).endsWith(QLatin1String("85.3")));
    EXPECT_EQ(window->findChild<config::SegmentCell*>(QStringLiteral("LCD12"))->segments(), 0x4F);
    EXPECT_TRUE(window->cell(10)->segmentVisible(7)); // the point after "5"

    // Each button's object name, mixed case as it stands, paired with the one byte it must send.
    const std::pair<const char*, char> keys[] = {
        {"cmdUp", 'Z'},
        {"CmdDown", '['},
        {"CmdLeft", '\\'},
        {"CmdRight", 'N'},
        {"CmdEnter", ']'},
        {"CmdMenu", '^'},
    };
    // Started here so that the loop can show a key leaves the recording timer running.
    session().recordTimer().start();
    for (const auto& [name, letter] : keys) {
        auto* key = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(key) << name;
        EXPECT_FALSE(key->toolTip().isEmpty());
        meter.clearWireLog();
        key->click();
        // The key alone, with the poll's status requests around it.
        QByteArray sent = meter.wireBytes();
        // Removing every 'F' drops the poll's status requests, so what remains must be exactly the
        // key's letter.
        sent.replace('F', QByteArray());
        EXPECT_EQ(sent, QByteArray(1, letter)) << name;
        EXPECT_TRUE(session().poller().isRunning());
        EXPECT_TRUE(session().recordTimer().isActive()) << "a key never stops the recording";
    }

    // Menu opens (or closes) the meter's settings menu: the display follows.
    const sim::LcdCells before = meter.display();
    const bool menuWasOpen = meter.panel().menuOpen();
    window->findChild<QPushButton*>(QStringLiteral("CmdMenu"))->click();
    ASSERT_NE(meter.panel().menuOpen(), menuWasOpen);
    ASSERT_NE(meter.display(), before);
    ASSERT_TRUE(waitFor([&] { return cellsShow(meter.display()); }));

    // Nothing while a configuration dialog is open; the timers are untouched.
    state().setDialogOpen(true);
    session().recordTimer().stop();
    meter.clearWireLog();
    window->findChild<QPushButton*>(QStringLiteral("CmdMenu"))->click();
    EXPECT_TRUE(meter.wireBytes().isEmpty());
    EXPECT_FALSE(session().recordTimer().isActive());
    state().setDialogOpen(false);

    // A second press of the toolbar button opens no second window.
    panel().runCommand(QStringLiteral("Btn"));
    // Still one keypad window after the second command; closing it clears keypadOpen.
    EXPECT_EQ(panel().findChildren<config::KeypadWindow*>().size(), 1);
    window->close();
    EXPECT_FALSE(state().keypadOpen);
}

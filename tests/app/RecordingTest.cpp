// SPDX-License-Identifier: GPL-3.0-or-later
// Real-time recordings and the real-time list, through the real program and
// the simulated meter. The one-second tick is driven by the test so that
// the sample count is exact.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "files/DataFileReader.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"
#include "views/SampleColumns.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

// A clock the test moves one second per tick.
struct SteppedClock final : platform::Clock
{
    QDateTime time {QDate(2026, 12, 12), QTime(10, 0, 0)};
    QDateTime now() const override { return time; }
};

struct RecordingFixture : ::testing::Test
{
    QTemporaryDir folder;
    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    testsupport::ScriptedDialogs dialogs;
    SteppedClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x80); // Slow, A, Lavg, Llpk, 70-140, exchange rate 5
        startProgram();
    }

    void startProgram()
    {
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        // The test drives the one-second tick itself.
        QObject::disconnect(
            &program->session()->recordTimer(), nullptr, program->recording(), nullptr);
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->panel()->levelDisplayText() == QLatin1String("90.0"); }, 4.0));
        ASSERT_TRUE(platform::waitUntil(
            [&] {
                return program->panel()->panelText(QStringLiteral("PlRange"))
                    == QLatin1String("70-140");
            },
            4.0));
    }

    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.time = clock.time.addSecs(1);
            program->recording()->tick();
        }
    }

    QString path(const char* name) { return folder.filePath(QString::fromLatin1(name)); }
    files::DataFileContents read(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
        return files::readDataFile(f.readAll());
    }
    monitor::PanelWindow& panel() { return *program->panel(); }
};

} // namespace

TEST_F(RecordingFixture, RecordingWithAPauseProducesItsDataFile)
{
    dialogs.saveAnswers = {path("rec.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_TRUE(program->state().recordingActive);
    EXPECT_TRUE(panel().toolbarAction(QStringLiteral("RunPause"))->isEnabled());
    EXPECT_EQ(panel().toolbarAction(QStringLiteral("Save"))->toolTip(),
        QStringLiteral("Interromper registro"));
    EXPECT_EQ(panel().fileNameLabel()->text(), QStringLiteral("rec.dosi"));

    ticks(3);
    EXPECT_EQ(panel().countLabel()->text(), QStringLiteral("3"));
    panel().runCommand(QStringLiteral("RunPause"));
    EXPECT_EQ(
        panel().toolbarAction(QStringLiteral("RunPause"))->toolTip(), QStringLiteral("Continuar"));
    ticks(5);
    panel().runCommand(QStringLiteral("RunPause"));
    ticks(2);
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_FALSE(panel().toolbarAction(QStringLiteral("RunPause"))->isEnabled());
    EXPECT_EQ(panel().toolbarAction(QStringLiteral("RunPause"))->toolTip(),
        QStringLiteral("Interromperr"));
    EXPECT_TRUE(panel().countLabel()->text().isEmpty());

    const auto file = read(path("rec.dosi"));
    EXPECT_EQ(file.firstLine, QStringLiteral("Real Time Data"));
    EXPECT_EQ(file.settings[0].value, QStringLiteral("Slow"));
    EXPECT_EQ(file.settings[4].value, QStringLiteral("5"));
    EXPECT_EQ(file.settings[5].title, QStringLiteral("Peak Type"));
    EXPECT_EQ(file.settings[5].value, QStringLiteral("Llpk"));
    ASSERT_EQ(file.samples.size(), 5);
    EXPECT_EQ(file.samples.level(4), QStringLiteral("90.0"));
    ASSERT_EQ(file.pauseCount, 1);
    EXPECT_EQ(file.pauseRows[0],
        (QStringList {QStringLiteral("1"), QStringLiteral("10:00:04"), QStringLiteral("10:00:09"),
            QStringLiteral("5")}));
    // Five seconds at 90 dB, criterion 85, exchange rate 5: each second adds
    // 2^(5/5)/288 % of dose; Leq, SEL and the percentiles follow the level.
    ASSERT_EQ(file.statisticsCells.size(), 15);
    EXPECT_EQ(file.statisticsCells[0], QStringLiteral("0.03")); // 10 / 288
    EXPECT_EQ(file.statisticsCells[1], QStringLiteral("90.0"));
    EXPECT_EQ(file.statisticsCells[3], QStringLiteral("90.0"));
    EXPECT_EQ(file.statisticsCells[9], QStringLiteral("97.0")); // 90 + 10 log10(5)
    EXPECT_EQ(file.statisticsCells[10], QStringLiteral("Llpk"));
    EXPECT_EQ(file.maximumTitle, QStringLiteral("LSMax dB"));
    EXPECT_EQ(file.maximumValue, QStringLiteral("90.0"));
}

TEST_F(RecordingFixture, CancelledDialogOrSilentMeterStartsNoRecording)
{
    panel().runCommand(QStringLiteral("Save")); // save dialog cancelled
    EXPECT_FALSE(program->state().recordingActive);

    meter.faults().mute = true;
    dialogs.saveAnswers = {path("never.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_TRUE(program->session()->poller().isSearching());
    EXPECT_TRUE(program->session()->recordTimer().isActive())
        << "the recording tick always comes back after a failed command";
    EXPECT_FALSE(QFile::exists(path("never.dosi")));
}

TEST_F(RecordingFixture, UnfinishedRecordingIsOfferedAtTheNextStart)
{
    dialogs.saveAnswers = {path("lost.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(4);
    program.reset(); // killed: never finalised

    dialogs.confirmAnswers = {true};
    dialogs.saveAnswers = {path("recovered.dosi")};
    startProgram();
    ASSERT_FALSE(dialogs.confirmTexts.isEmpty());
    EXPECT_TRUE(dialogs.confirmTexts.last().contains(QStringLiteral("4 amostras")));
    const auto file = read(path("recovered.dosi"));
    EXPECT_EQ(file.samples.size(), 4);
    EXPECT_EQ(file.statisticsCells.value(1), QStringLiteral("90.0"));

    // Offered once: the next start asks nothing.
    const auto asked = dialogs.confirmTexts.size();
    program.reset();
    startProgram();
    EXPECT_EQ(dialogs.confirmTexts.size(), asked);
}

TEST_F(RecordingFixture, RealTimeListFillsSavesAndClosesForADialog)
{
    panel().runCommand(QStringLiteral("List"));
    ASSERT_TRUE(program->state().listOpen);
    auto* list = panel().findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Lista em tempo real"));
    ticks(3);
    auto* columns = list->findChild<views::SampleColumns*>();
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->model().rowCount(), 3);

    dialogs.saveAnswers = {path("list.dosi")};
    list->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    const auto file = read(path("list.dosi"));
    EXPECT_EQ(file.firstLine, QStringLiteral("Real Time List"));
    EXPECT_EQ(file.samples.size(), 3);
    EXPECT_EQ(file.statisticsCells.value(1), QStringLiteral("90.0"));

    program->state().dialogOpen = true; // a toolbar dialog starts
    ticks(1);
    platform::WaitSeconds(0.05);
    EXPECT_FALSE(program->state().listOpen);
    EXPECT_FALSE(panel().findChild<QWidget*>(QStringLiteral("List")));
}

TEST_F(RecordingFixture, UnwritableFinalFileIsSavedElsewhereWithEverySample)
{
    dialogs.saveAnswers = {folder.filePath(QStringLiteral("gone/rec.dosi")), path("other.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(6);
    panel().runCommand(QStringLiteral("Save"));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de dados")));
    const auto file = read(path("other.dosi"));
    EXPECT_EQ(file.samples.size(), 6);
    EXPECT_FALSE(program->state().recordingActive);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The program over a real pseudo-terminal whose far side goes away: the
// simulated meter served in this process and destroyed, or the
// audrel-metersim command killed. The connection search then has no port
// to send on, so the program shows its message and ends: once, without
// spinning on the dead descriptor. A running recording instead waits for the
// meter to come back, and is left to be recovered if the program is killed
// meanwhile. Skipped where the machine has no pseudo-terminals.
#include "MeterSimulator.h"
#include "PtyServer.h"
#include "app/Program.h"
#include "files/DataFileReader.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "support/NeededPart.h"
#include "support/PtySupport.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace audrel;

namespace {

const QString kSearchPortMessage = QStringLiteral("Não há porta COM disponível!");

// Generous for a loaded two-core machine: the program notices the hang-up
// within milliseconds.
constexpr double kEndDeadlineSeconds = 20.0;
// How long the program is watched after its message, for anything that
// keeps running.
constexpr double kQuietSeconds = 2.0;
// A program that retried the dead descriptor used a whole core; an idle one
// uses a few per cent.
constexpr double kMaxCoreShare = 0.3;

struct LostPortFixture : ::testing::Test
{
    QTemporaryDir folder;
    sim::MeterSimulator meter {sim::LevelScenario::constant(853)};
    std::unique_ptr<sim::PtyServer> server;
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        AUDREL_NEEDS(testsupport::ptysAvailable(), "no pseudo-terminals on this machine");
        ASSERT_TRUE(folder.isValid());
        meter.setSettings(0x01); // Fast, A, 70-140, 3 dB
    }

    [[nodiscard]] bool serve()
    {
        server = std::make_unique<sim::PtyServer>(meter);
        QString error;
        const bool started = server->start(&error);
        EXPECT_TRUE(started) << qPrintable(error);
        return started;
    }

    void startProgram(const QString& device)
    {
        program = std::make_unique<app::Program>(
            std::make_unique<platform::QtSerialPort>(), dialogs, clock);
        program->setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, device));
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->panel()->levelDisplayText() == QLatin1String("85.3"); }, 10.0));
    }

    [[nodiscard]] int portMessages() const
    {
        return int(std::count_if(dialogs.messages.begin(), dialogs.messages.end(),
            [](const testsupport::ShownMessage& m) { return m.text == kSearchPortMessage; }));
    }

    // Takes the port away and expects the program to end with the search's
    // message, once, and to sleep meanwhile and afterwards.
    void expectEndsWithPortMessage(const std::function<void()>& loseThePort)
    {
        QSignalSpy finished(program.get(), &app::Program::finished);
        const double cpuBefore = testsupport::processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        loseThePort();
        const bool ended
            = platform::waitUntil([&] { return finished.count() > 0; }, kEndDeadlineSeconds);
        platform::WaitSeconds(kQuietSeconds);
        const double cpu = testsupport::processCpuSeconds() - cpuBefore;
        const double seconds = double(wall.elapsed()) / 1000.0;

        EXPECT_LT(cpu, kMaxCoreShare * seconds)
            << cpu << " s of CPU in " << seconds << " s after the port went away";
        ASSERT_TRUE(ended) << "still running " << kEndDeadlineSeconds
                           << " s after the port went away";
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
        ASSERT_EQ(portMessages(), 1);
        EXPECT_EQ(dialogs.messages.back().text, kSearchPortMessage);
        EXPECT_EQ(dialogs.messages.back().icon, platform::MessageIcon::Critical);
        EXPECT_FALSE(program->port().isOpen()) << "nothing may keep retrying the dead port";
    }
};

} // namespace

TEST_F(LostPortFixture, ServerGoneEndsTheProgramWithTheSearchMessage)
{
    ASSERT_TRUE(serve());
    startProgram(server->devicePath());
    expectEndsWithPortMessage([&] { server.reset(); });
}

TEST_F(LostPortFixture, KilledMeterSimEndsTheProgramWithTheSearchMessage)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess meterSim;
    const QString link
        = testsupport::startMeterSim(meterSim, QStringLiteral(AUDREL_METERSIM), config, 4,
            {QStringLiteral("--scenario"), QStringLiteral("constant:85.3"),
                QStringLiteral("--settings"), QStringLiteral("1")});
    ASSERT_FALSE(link.isEmpty()) << meterSim.readAllStandardError().constData();
    startProgram(link);
    expectEndsWithPortMessage([&] {
        ::kill(pid_t(meterSim.processId()), SIGKILL);
        ASSERT_TRUE(meterSim.waitForFinished(5000));
    });
}

// An adapter pulled out during a recording does not end the program: the
// recording goes on without readings, the port is tried again once a second
// without using the processor, and the meter plugged back in at the same
// link continues the same recording. The silent seconds are a pause.
TEST_F(LostPortFixture, ARecordingRidesOutAnAdapterGoneAndBack)
{
    ASSERT_TRUE(serve());
    const QString link = folder.filePath(QStringLiteral("COM1"));
    ASSERT_TRUE(QFile::link(server->devicePath(), link));
    startProgram(link);
    const QString chosen = folder.filePath(QStringLiteral("rec.dosi"));
    dialogs.saveAnswers = {chosen};
    program->panel()->runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);
    ASSERT_TRUE(platform::waitUntil(
        [&] { return program->panel()->countLabel()->text().toInt() >= 2; }, 10.0));

    QSignalSpy finished(program.get(), &app::Program::finished);
    server.reset(); // the adapter is pulled out
    ASSERT_TRUE(platform::waitUntil([&] { return program->isWaitingForPort(); }, 5.0));
    const int countAtLoss = program->panel()->countLabel()->text().toInt();
    const double cpuBefore = testsupport::processCpuSeconds();
    QElapsedTimer away;
    away.start();
    platform::WaitSeconds(12.0);
    const double cpu = testsupport::processCpuSeconds() - cpuBefore;
    EXPECT_LT(cpu, 0.05 * double(away.elapsed()) / 1000.0)
        << cpu << " s of CPU while waiting for the adapter";
    EXPECT_EQ(finished.count(), 0) << "a running recording keeps the program";
    EXPECT_EQ(portMessages(), 0);
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_FALSE(dialogs.messages.front().waited) << "a notice, not a box that waits";
    EXPECT_TRUE(dialogs.messages.front().text.contains(QStringLiteral("desconectado")))
        << qPrintable(dialogs.messages.front().text);
    EXPECT_LE(program->panel()->countLabel()->text().toInt(), countAtLoss + 1)
        << "no sample without a reading";
    EXPECT_TRUE(program->panel()->notMeasuredLabel()->isVisible());
    // Stop and pause need no meter: they stay usable; what talks to the
    // meter is greyed out.
    auto* toolbar = program->panel()->findChild<QToolBar*>();
    ASSERT_TRUE(toolbar);
    QAction* save = program->panel()->toolbarAction(QStringLiteral("Save"));
    EXPECT_TRUE(toolbar->widgetForAction(save)->isEnabled());
    EXPECT_FALSE(toolbar->widgetForAction(program->panel()->toolbarAction(QStringLiteral("Logger")))
                     ->isEnabled());

    // Plugged back in: a new pseudo-terminal behind the same link.
    ASSERT_TRUE(serve());
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(server->devicePath(), link));
    ASSERT_TRUE(platform::waitUntil(
        [&] { return program->panel()->countLabel()->text().toInt() >= countAtLoss + 3; }, 10.0))
        << "the recording goes on once the meter answers again";
    EXPECT_FALSE(program->isWaitingForPort());
    program->panel()->runCommand(QStringLiteral("Save"));
    ASSERT_FALSE(program->state().recordingActive);

    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto contents = files::readDataFile(file.readAll());
    ASSERT_GE(contents.pauseCount, 1);
    // The gap is one pause of about the twelve seconds away, and no stamp
    // falls inside it.
    const QStringList gap = contents.pauseRows.last();
    EXPECT_GE(gap.value(3).toInt(), 11) << qPrintable(gap.join(u' '));
    EXPECT_LE(gap.value(3).toInt(), 16) << qPrintable(gap.join(u' '));
    const QTime gapStart = QTime::fromString(gap.value(1), QStringLiteral("hh:mm:ss"));
    const QTime gapEnd = QTime::fromString(gap.value(2), QStringLiteral("hh:mm:ss"));
    for (qsizetype i = 0; i < contents.samples.size(); ++i) {
        const QTime t = QTime::fromString(contents.samples.dateTime(i).mid(11), "hh:mm:ss");
        EXPECT_FALSE(t >= gapStart && t < gapEnd) << "sample " << i + 1 << " inside the gap";
    }
    EXPECT_GE(contents.samples.size(), countAtLoss + 3);
}

TEST_F(LostPortFixture, RunningRecordingIsKeptForRecovery)
{
    ASSERT_TRUE(serve());
    startProgram(server->devicePath());
    const QString chosen = folder.filePath(QStringLiteral("rec.dosi"));
    dialogs.saveAnswers = {chosen};
    program->panel()->runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);
    ASSERT_TRUE(platform::waitUntil(
        [&] { return program->panel()->countLabel()->text().toInt() >= 2; }, 10.0));

    // The adapter goes away and the program is then killed while it waits.
    server.reset();
    ASSERT_TRUE(platform::waitUntil([&] { return program->isWaitingForPort(); }, 5.0));
    EXPECT_TRUE(program->state().recordingActive) << "the recording is not finalised";
    program.reset();
    EXPECT_FALSE(QFile::exists(chosen)) << "only a finalised recording writes the chosen file";

    // The next start finds the recording unfinished and offers it.
    ASSERT_TRUE(serve());
    startProgram(server->devicePath());
    ASSERT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_TRUE(dialogs.confirmTexts[0].contains(QStringLiteral("amostras")))
        << qPrintable(dialogs.confirmTexts[0]);
}

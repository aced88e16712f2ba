// SPDX-License-Identifier: GPL-3.0-or-later
// The program over a real pseudo-terminal whose far side goes away: the
// simulated meter served in this process and destroyed, or the
// audrel-metersim command killed. The connection search then has no port
// to send on, so the program shows its message and ends: once, without
// spinning on the dead descriptor, and leaving a running recording to be
// recovered. Skipped where the machine has no pseudo-terminals.
#include "MeterSimulator.h"
#include "PtyServer.h"
#include "app/Program.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "support/PtySupport.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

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
        if (!testsupport::ptysAvailable())
            GTEST_SKIP() << "no pseudo-terminals on this machine";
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

    expectEndsWithPortMessage([&] { server.reset(); });
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(program->state().recordingActive) << "the recording is not finalised";
    program.reset(); // as the program's own end leaves it
    EXPECT_FALSE(QFile::exists(chosen)) << "only a finalised recording writes the chosen file";

    // The next start finds the recording unfinished and offers it.
    ASSERT_TRUE(serve());
    startProgram(server->devicePath());
    ASSERT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_TRUE(dialogs.confirmTexts[0].contains(QStringLiteral("amostras")))
        << qPrintable(dialogs.confirmTexts[0]);
}

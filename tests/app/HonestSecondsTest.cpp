// SPDX-License-Identifier: GPL-3.0-or-later
// Every second of a recording is a reading: the program against the
// simulated meter when the meter falls silent, when the keypad is used
// during a recording, when a download would hold the line for a minute, and
// when Save is pressed twice.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "app/ProgramLock.h"
#include "config/KeypadWindow.h"
#include "files/DataFileReader.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel;

namespace {

struct SteppedClock final : platform::Clock
{
    QDateTime time {QDate(2026, 12, 13), QTime(10, 0, 0)};
    QDateTime now() const override { return time; }
};

struct SecondsFixture : ::testing::Test
{
    QTemporaryDir folder;
    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    testsupport::ScriptedDialogs dialogs;
    SteppedClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x80); // Slow, A, Lavg, Llpk, 70-140, exchange rate 5
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        // The test drives the one-second tick itself.
        QObject::disconnect(
            &program->session()->recordTimer(), nullptr, program->recording(), nullptr);
        ASSERT_TRUE(waitForReading());
    }

    // A reading newer than a tenth of a second.
    [[nodiscard]] bool waitForReading(double seconds = 5.0)
    {
        return platform::waitUntil(
            [&] {
                const auto& read = program->state().live.levelRead;
                return read.isValid() && read.elapsed() < 100;
            },
            seconds);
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

TEST_F(SecondsFixture, ASilentMeterGivesAPauseOfTheSilentSeconds)
{
    dialogs.saveAnswers = {path("silent.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);
    ticks(3);
    EXPECT_FALSE(panel().notMeasuredLabel()->isVisible());

    meter.faults().mute = true;
    platform::WaitSeconds(1.7); // the last reading is now too old for any second
    ticks(4);
    EXPECT_TRUE(panel().notMeasuredLabel()->isVisible());
    EXPECT_TRUE(panel().notMeasuredLabel()->text().contains(QStringLiteral("(4 s não medidos)")))
        << qPrintable(panel().notMeasuredLabel()->text());
    EXPECT_EQ(panel().countLabel()->text(), QStringLiteral("3"));

    meter.faults().mute = false;
    ASSERT_TRUE(waitForReading());
    ticks(2);
    EXPECT_FALSE(panel().notMeasuredLabel()->isVisible());
    panel().runCommand(QStringLiteral("Save"));

    const auto file = read(path("silent.dosi"));
    ASSERT_EQ(file.samples.size(), 5);
    EXPECT_EQ(file.samples.dateTime(2), QStringLiteral("2026/12/13 10:00:03"));
    EXPECT_EQ(file.samples.dateTime(3), QStringLiteral("2026/12/13 10:00:08"));
    ASSERT_EQ(file.pauseCount, 1);
    EXPECT_EQ(file.pauseRows.at(0), (QStringList {"1", "10:00:04", "10:00:08", "4"}));
    // Five measured seconds at 90 dB, criterion 85, exchange rate 5: each
    // adds 100 % x 2^((90 - 85) / 5) / 28800 = 0.00694 %: 0.0347 % in all,
    // shown as 0.03 (the nine seconds together would give 0.06).
    EXPECT_EQ(file.statisticsCells.value(0), QStringLiteral("0.03"));
}

TEST_F(SecondsFixture, ADownloadDuringARecordingAsksFirst)
{
    meter.setLoggerImage(QByteArray(100, '\x01'));
    dialogs.saveAnswers = {path("rec.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);
    ASSERT_TRUE(waitForReading());

    meter.clearWireLog();
    dialogs.confirmAnswers = {false};
    panel().runCommand(QStringLiteral("Logger"));
    ASSERT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_TRUE(dialogs.confirmTexts.at(0).contains(QStringLiteral("sem leituras")))
        << qPrintable(dialogs.confirmTexts.at(0));
    EXPECT_FALSE(meter.wireBytes().contains('I')) << "Cancel starts no transfer";
    EXPECT_FALSE(program->state().dialogOpen);
    EXPECT_FALSE(program->state().memoryWindowOpen);

    // Without a recording nothing is asked.
    panel().runCommand(QStringLiteral("Save"));
    ticks(1);
    dialogs.confirmTexts.clear();
    ASSERT_TRUE(waitForReading());
    panel().runCommand(QStringLiteral("Logger"));
    EXPECT_TRUE(dialogs.confirmTexts.isEmpty());
    EXPECT_TRUE(meter.wireBytes().contains('I'));
}

TEST_F(SecondsFixture, ARecordingSavedUnderABareNameIsADosiFile)
{
    // Open's filter shows *.dosi: a name typed without an extension gets it.
    dialogs.saveAnswers = {path("turno")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(2);
    panel().runCommand(QStringLiteral("Save")); // stop
    ticks(1);
    EXPECT_FALSE(QFile::exists(path("turno")));
    EXPECT_EQ(read(path("turno.dosi")).samples.size(), 2);
}

TEST_F(SecondsFixture, StopPressedTwiceStartsNoNewRecording)
{
    dialogs.saveAnswers = {path("once.dosi"), path("second.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(2);
    panel().runCommand(QStringLiteral("Save")); // stop
    EXPECT_FALSE(panel().toolbarAction(QStringLiteral("Save"))->isEnabled());
    panel().runCommand(QStringLiteral("Save")); // the second press of a double click
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_EQ(dialogs.saveAnswers.size(), 1u) << "no save dialog for a new recording";
    EXPECT_EQ(read(path("once.dosi")).samples.size(), 2);

    // The file is written: at the next second Save starts again.
    ticks(1);
    EXPECT_TRUE(panel().toolbarAction(QStringLiteral("Save"))->isEnabled());
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_TRUE(program->state().recordingActive);
}

// Keys pressed at 2.5 a second during a recording: the status poll gets its
// turn between them, so every second is a reading.
TEST_F(SecondsFixture, AKeypadBurstKeepsEverySecondARead)
{
    panel().runCommand(QStringLiteral("Btn"));
    auto* keypad = panel().findChild<config::KeypadWindow*>();
    ASSERT_TRUE(keypad);
    dialogs.saveAnswers = {path("keys.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program->state().recordingActive);

    qint64 longestGap = 0;
    QElapsedTimer sinceReading;
    sinceReading.start();
    QObject::connect(&program->session()->poller(), &monitor::StatusPoller::levelRead,
        [&] { longestGap = std::max(longestGap, sinceReading.restart()); });
    meter.clearWireLog();
    QElapsedTimer burst;
    burst.start();
    QElapsedTimer sinceTick;
    sinceTick.start();
    int presses = 0;
    while (burst.elapsed() < 6000) {
        keypad->press(link::Command::KeyUp);
        ++presses;
        platform::WaitSeconds(0.4);
        if (sinceTick.elapsed() >= 1000) {
            sinceTick.restart();
            ticks(1);
        }
    }
    ticks(1);
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_GE(meter.wireBytes().count('Z'), presses * 3 / 4) << "the keys reached the meter";
    EXPECT_LE(longestGap, 700) << "ms without a status reading while keys were pressed";
    const auto file = read(path("keys.dosi"));
    EXPECT_EQ(file.pauseCount, 0) << "no second went without a reading";
    EXPECT_GE(file.samples.size(), 5);
}

// A second program with a meter for the same user finds the first's lock
// and ends; a lock whose process is gone is taken over.
TEST(ProgramLock, OneProgramWithAMeterPerUser)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    testsupport::ScriptedDialogs dialogs;

    const QString lockPath = QDir(data.path()).filePath(QStringLiteral("audrel.lock"));
    auto held = app::takeProgramLock(data.path(), dialogs);
    ASSERT_TRUE(held);
    EXPECT_TRUE(QFile::exists(lockPath));
    {
        // The same user's second program (a second lock on the same file;
        // the first's process is alive).
        auto second = app::takeProgramLock(data.path(), dialogs);
        EXPECT_FALSE(second);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages.back().text, app::alreadyRunningMessage());
    }
    held.reset();
    EXPECT_FALSE(QFile::exists(lockPath)) << "the lock goes with the program";

    // A crashed program's lock: its process is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    {
        QFile stale(lockPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray::number(deadPid) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n'
            + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    auto taken = app::takeProgramLock(data.path(), dialogs);
    EXPECT_TRUE(taken) << "a lock left by a crash is taken over";
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

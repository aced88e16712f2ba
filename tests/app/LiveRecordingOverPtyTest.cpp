// SPDX-License-Identifier: GPL-3.0-or-later
// A minute of real-time recording against audrel-metersim over a real
// pseudo-terminal, while the user presses the keypad's keys every half
// second and opens a data file every two seconds: every second of the
// minute is in the file, each stamp one second after the one before.
// Skipped where the machine has no pseudo-terminals.
#include "app/Program.h"
#include "config/KeypadWindow.h"
#include "files/DataFileLines.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"
#include "link/CommandTable.h"
#include "monitor/PanelWindow.h"
#include "platform/Clock.h"
#include "platform/QtSerialPort.h"
#include "platform/WaitSeconds.h"
#include "support/NeededPart.h"
#include "support/PtySupport.h"
#include "support/RecordingFiles.h"
#include "support/ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <gtest/gtest.h>

using namespace audrel;

namespace {

// The loop runs until at least this many milliseconds have passed. The sample count is then
// checked against the whole seconds actually elapsed, so 62 000 ms means about 62 samples are
// expected.
constexpr qint64 kRecordingMs = 62'000;
// At 500 ms a 62 s run allows 124 presses. The check only asks for 100, because the 20 ms polling
// makes each interval run a little long.
constexpr qint64 kKeyEveryMs = 500;
// At 2000 ms a 62 s run allows 31 opens, and the check asks for at least 25.
constexpr qint64 kOpenEveryMs = 2000;

} // namespace

TEST(LiveRecordingOverPty, AMinuteOfKeysAndOpensLosesNoSecond)
{
    AUDREL_NEEDS(testsupport::ptysAvailable(), "no pseudo-terminals on this machine");
    QTemporaryDir folder;
    QTemporaryDir config;
    QProcess simulator;
    // Returns the link path the program connects to, or an empty string if the simulator did not
    // start.
    const QString link = testsupport::startMeterSim(simulator, QStringLiteral(AUDREL_METERSIM),
        config, 1, {QStringLiteral("--scenario"), QStringLiteral("walk:7")});
    ASSERT_FALSE(link.isEmpty()) << "audrel-metersim did not start";

    QFile day(folder.filePath(QStringLiteral("hour.dosi")));
    ASSERT_TRUE(day.open(QIODevice::WriteOnly));
    // This file is opened repeatedly during the recording, so each Open reads a data file built
    // from 3600 and a 07:00 start while samples keep arriving.
    day.write(testsupport::recordingFile(3600, QDateTime(QDate(2026, 11, 2), QTime(7, 0, 0))));
    day.close();

    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    app::Program program(std::make_unique<platform::QtSerialPort>(), dialogs, clock);
    program.setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    ASSERT_TRUE(program.start(1, link));
    monitor::PanelWindow& panel = *program.panel();
    // Waits up to 10 s for a PlRange text, which shows the meter has answered, before the keypad
    // is opened.
    ASSERT_TRUE(platform::waitUntil(
        [&] { return !panel.panelText(QStringLiteral("PlRange")).isEmpty(); }, 10.0));

    panel.runCommand(QStringLiteral("Btn"));
    // Btn opens the keypad as a child of the panel, which is how findChild finds it here.
    auto* keypad = panel.findChild<config::KeypadWindow*>();
    ASSERT_TRUE(keypad);

    const QString target = folder.filePath(QStringLiteral("minute.dosi"));
    dialogs.saveAnswers = {target};
    QElapsedTimer ran;
    // The timer starts just before Save, so its elapsed time covers the whole recording.
    ran.start();
    panel.runCommand(QStringLiteral("Save"));
    ASSERT_TRUE(program.state().recordingActive);
    QElapsedTimer sinceKey;
    QElapsedTimer sinceOpen;
    sinceKey.start();
    sinceOpen.start();
    int keys = 0;
    int opens = 0;
    // The loop polls every 20 ms. Each timer restarts when it fires, so an interval overshoots by
    // at most about one poll.
    while (ran.elapsed() < kRecordingMs) {
        if (sinceKey.elapsed() >= kKeyEveryMs) {
            sinceKey.restart();
            // Alternates up and down, so the meter setting moves back and forth.
            keypad->press(keys % 2 == 0 ? link::Command::KeyUp : link::Command::KeyDown);
            ++keys;
        }
        if (sinceOpen.elapsed() >= kOpenEveryMs) {
            sinceOpen.restart();
            dialogs.openAnswers = {day.fileName()};
            panel.runCommand(QStringLiteral("Open"));
            ++opens;
        }
        platform::WaitSeconds(0.02);
    }
    panel.runCommand(QStringLiteral("Save"));
    // Whole seconds, truncated: 62 450 ms gives 62.
    const qint64 seconds = ran.elapsed() / 1000;
    EXPECT_FALSE(program.state().recordingActive);
    EXPECT_GE(keys, 100);
    EXPECT_GE(opens, 25);
    // Any dialog message fails the test, and the first message's text is printed.
    EXPECT_TRUE(dialogs.messages.empty())
        << qPrintable(dialogs.messages.empty() ? QString() : dialogs.messages.front().text);

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const files::DataFileContents contents = files::readDataFile(file.readAll());
    std::printf("recorded %lld samples in %lld s with %d key presses and %d opens\n",
        static_cast<long long>(contents.samples.size()), static_cast<long long>(seconds), keys,
        opens);
    // One sample per second, with one sample of slack for the partial seconds at either end: after
    // 62 s, 61 to 63 samples pass.
    EXPECT_GE(contents.samples.size(), seconds - 1);
    EXPECT_LE(contents.samples.size(), seconds + 1);
    QDateTime before;
    qint64 gaps = 0;
    for (qsizetype i = 0; i < contents.samples.size(); ++i) {
        const QDateTime stamp = QDateTime::fromString(
            contents.samples.dateTime(i), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        ASSERT_TRUE(stamp.isValid()) << qPrintable(contents.samples.dateTime(i));
        // The first sample has no valid predecessor, so it never counts as a gap. Each later stamp
        // must be exactly one second after the one before.
        if (before.isValid() && before.secsTo(stamp) != 1) {
            ++gaps;
            ADD_FAILURE() << "sample " << i + 1 << " is " << before.secsTo(stamp)
                          << " s after the one before";
        }
        before = stamp;
    }
    EXPECT_EQ(gaps, 0);
    // Stops the simulator and waits up to 5 s for it to exit.
    simulator.kill();
    simulator.waitForFinished(5000);
}

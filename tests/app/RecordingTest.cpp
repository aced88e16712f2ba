// SPDX-License-Identifier: GPL-3.0-or-later
// Real-time recordings and the real-time list, through the real program and
// the simulated meter. The one-second tick is driven by the test so that
// the sample count is exact.
#include "MeterSimulator.h"
#include "SimSerialPort.h"
#include "app/Program.h"
#include "config/KeypadWindow.h"
#include "files/DataFileLines.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"
#include "link/CommandTable.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/RecordingController.h"
#include "platform/Clock.h"
#include "platform/WaitSeconds.h"
#include "support/FullDisk.h"
#include "support/RecordingFiles.h"
#include "support/ScriptedDialogs.h"
#include "views/SampleColumns.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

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

    // Runs faster than the clock: the event loop is let in now and then, so
    // that the status poll goes on reading the meter and every second has
    // a reading.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.time = clock.time.addSecs(1);
            program->recording()->tick();
            if (i % 1000 == 999)
                QCoreApplication::processEvents();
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

TEST_F(RecordingFixture, AFullDiskAtTheStopLosesNothing)
{
    for (const testsupport::DiskFault fault : testsupport::diskFaults()) {
        SCOPED_TRACE(::testing::Message() << fault);
        testsupport::FullFolder full(fault);
        ASSERT_TRUE(full.isReady());
        const QString tag = fault == testsupport::DiskFault::SizeLimit ? "limit" : "tmpfs";
        const QString refused = full.filePath(tag + QStringLiteral("-rec.dosi"));
        const QString kept = folder.filePath(tag + QStringLiteral("-rec.dosi"));
        dialogs.messages.clear();
        dialogs.confirmTexts.clear();
        // What fills the disk at the stop: the temporary file and its journal
        // still take their last lines, the longer data file does not fit.
        const auto fillAtTheStop = [&] {
            full.fill(fault == testsupport::DiskFault::SizeLimit
                    ? QFileInfo(path("dosi.dosi")).size() + 64
                    : 0);
        };

        // Given up: the recording is still offered at the next start, under
        // the name chosen for it.
        dialogs.saveAnswers = {refused};
        panel().runCommand(QStringLiteral("Save"));
        ticks(50);
        fillAtTheStop();
        panel().runCommand(QStringLiteral("Save"));
        full.makeRoom();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo de dados (%1: ").arg(refused)))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(dialogs.saveSuggestions.last(), refused);
        EXPECT_FALSE(QFile::exists(refused));

        program.reset();
        dialogs.confirmAnswers = {true};
        dialogs.saveAnswers = {kept};
        startProgram();
        ASSERT_EQ(dialogs.confirmTexts.size(), 1);
        EXPECT_TRUE(dialogs.confirmTexts[0].contains(refused));
        EXPECT_EQ(read(kept).samples.size(), 50);

        // Saved elsewhere at once: every sample is there, and the recording
        // is finished (not offered again). The other place is on another
        // disk: the full one refuses nothing once it has said no.
        const QString second = folder.filePath(tag + QStringLiteral("-second.dosi"));
        dialogs.saveAnswers = {full.filePath(tag + QStringLiteral("-second.dosi")), second};
        panel().runCommand(QStringLiteral("Save"));
        ticks(40);
        dialogs.whileOpen = [&] {
            if (!dialogs.messages.empty())
                full.makeRoom();
        };
        dialogs.messages.clear();
        fillAtTheStop();
        panel().runCommand(QStringLiteral("Save"));
        full.makeRoom();
        dialogs.whileOpen = {};
        EXPECT_EQ(dialogs.messages.size(), 1u);
        const auto secondFile = read(second);
        EXPECT_EQ(secondFile.samples.size(), 40);
        EXPECT_EQ(secondFile.samples.dateTime(39), clock.time.toString("yyyy/MM/dd hh:mm:ss"));
        program.reset();
        startProgram();
        EXPECT_EQ(dialogs.confirmTexts.size(), 1) << "nothing left to offer";
    }
}

TEST_F(RecordingFixture, CancelKeepsAnUnfinishedRecordingForLater)
{
    dialogs.saveAnswers = {path("kept.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(7);
    program.reset(); // killed

    // Cancel at the question keeps it: asked again at the next start.
    for (int start = 0; start < 2; ++start) {
        dialogs.confirmAnswers = {false};
        startProgram();
        ASSERT_EQ(dialogs.confirmTexts.size(), start + 1);
        EXPECT_EQ(dialogs.confirmTexts.last(),
            QStringLiteral("Uma gravação anterior para o arquivo %1 (7 amostras) não foi "
                           "finalizada. Deseja salvá-la agora?")
                .arg(QDir::toNativeSeparators(path("kept.dosi"))));
        program.reset();
    }
    startProgram(); // asked a third time; the default answer is OK, the dialog is cancelled

    // A new recording would overwrite it: asked again; Cancel starts nothing.
    dialogs.confirmAnswers = {false};
    dialogs.saveAnswers = {path("new.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_EQ(dialogs.saveAnswers.size(), 1u) << "no save dialog for the new recording";

    // OK: the save dialog starts on the name chosen when it was recorded.
    dialogs.saveAnswers = {path("kept.dosi"), path("new.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_EQ(dialogs.saveSuggestions.at(dialogs.saveSuggestions.size() - 2), path("kept.dosi"));
    EXPECT_EQ(read(path("kept.dosi")).samples.size(), 7);
    EXPECT_TRUE(program->state().recordingActive);
}

TEST_F(RecordingFixture, SaveAndListWaitWhileAnotherExchangeRuns)
{
    program->state().setDialogOpen(true); // a logger download, say
    meter.clearWireLog();
    dialogs.saveAnswers = {path("never.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    panel().runCommand(QStringLiteral("List"));
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_FALSE(program->state().listOpen);
    EXPECT_EQ(dialogs.saveAnswers.size(), 1u);
    EXPECT_FALSE(meter.wireBytes().contains('R')) << "the preset read would cut into it";
    program->state().setDialogOpen(false);

    // Stopping talks to no one: allowed whatever else is open.
    dialogs.saveAnswers = {path("rec.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(2);
    program->state().setDialogOpen(true);
    panel().runCommand(QStringLiteral("Save"));
    EXPECT_FALSE(program->state().recordingActive);
    EXPECT_EQ(read(path("rec.dosi")).samples.size(), 2);
}

TEST_F(RecordingFixture, TheListFileCarriesTheSettingsOfTheMomentItIsSaved)
{
    panel().runCommand(QStringLiteral("List"));
    ASSERT_TRUE(program->state().listOpen);
    ticks(2);
    meter.setSettings(0x25); // Fast, C, 60-130, exchange rate 3
    ASSERT_TRUE(platform::waitUntil(
        [&] { return panel().panelText(QStringLiteral("PlRange")) == QLatin1String("60-130"); },
        4.0));
    ticks(1);
    auto* list = panel().findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    dialogs.saveAnswers = {path("list.dosi")};
    list->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    const auto file = read(path("list.dosi"));
    EXPECT_EQ(file.settings[0].value, QStringLiteral("Fast"));
    EXPECT_EQ(file.settings[1].value, QStringLiteral("C"));
    EXPECT_EQ(file.settings[4].value, QStringLiteral("3"));
    EXPECT_EQ(file.settings[6].value, QStringLiteral("60-130"));
    EXPECT_EQ(file.samples.size(), 3);
}

namespace {

// The one-second tick on its own timer and the PC clock, as in use.
struct LiveRecordingFixture : ::testing::Test
{
    QTemporaryDir folder;
    sim::MeterSimulator meter {sim::LevelScenario::constant(900)};
    testsupport::ScriptedDialogs dialogs;
    platform::SystemClock clock;
    std::unique_ptr<app::Program> program;

    void SetUp() override
    {
        meter.setSettings(0x80);
        program = std::make_unique<app::Program>(
            std::make_unique<sim::SimSerialPort>(meter), dialogs, clock);
        program->setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
        ASSERT_TRUE(program->start(1, QStringLiteral("sim")));
        ASSERT_TRUE(platform::waitUntil(
            [&] { return program->panel()->levelDisplayText() == QLatin1String("90.0"); }, 4.0));
    }

    monitor::PanelWindow& panel() { return *program->panel(); }
    QString path(const char* name) { return folder.filePath(QString::fromLatin1(name)); }

    // Runs `during` until `seconds` have passed since the recording started,
    // then stops it: the milliseconds it ran.
    qint64 recordFor(double seconds, const std::function<void()>& during = {})
    {
        dialogs.saveAnswers = {path("rec.dosi")};
        QElapsedTimer elapsed;
        elapsed.start();
        panel().runCommand(QStringLiteral("Save"));
        EXPECT_TRUE(program->state().recordingActive);
        while (elapsed.elapsed() < qint64(seconds * 1000)) {
            if (during)
                during();
            platform::WaitSeconds(0.05);
        }
        panel().runCommand(QStringLiteral("Save"));
        return elapsed.elapsed();
    }

    // Every second it ran is in the file once: a sample, or a second of a
    // pause where the meter gave no reading (the seconds between two stamps
    // that are not one second apart). The seconds not measured.
    qint64 expectEverySecond(qint64 ranMs)
    {
        QFile file(path("rec.dosi"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const auto contents = files::readDataFile(file.readAll());
        qint64 unmeasured = 0;
        for (const QStringList& pause : contents.pauseRows)
            unmeasured += pause.value(3).toLongLong();
        const qint64 seconds = ranMs / 1000;
        EXPECT_GE(contents.samples.size() + unmeasured, seconds - 1);
        EXPECT_LE(contents.samples.size() + unmeasured, seconds + 1);
        QDateTime before;
        int pause = 0;
        for (qsizetype i = 0; i < contents.samples.size(); ++i) {
            const QDateTime stamp = QDateTime::fromString(
                contents.samples.dateTime(i), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
            EXPECT_TRUE(stamp.isValid()) << qPrintable(contents.samples.dateTime(i));
            if (before.isValid() && before.secsTo(stamp) != 1) {
                // A gap: the next pause starts one second after the stamp
                // before it and lasts the seconds in between.
                const QStringList row = contents.pauseRows.value(pause++);
                EXPECT_EQ(row.value(1), before.addSecs(1).toString(QStringLiteral("hh:mm:ss")))
                    << "sample " << i + 1;
                EXPECT_EQ(row.value(3).toLongLong(), before.secsTo(stamp) - 1)
                    << "sample " << i + 1;
            }
            before = stamp;
        }
        EXPECT_EQ(pause, contents.pauseCount) << "every pause is a gap between two stamps";
        return unmeasured;
    }
};

} // namespace

TEST_F(LiveRecordingFixture, KeysAndOpensDuringARecordingCostNoSecond)
{
    // A large file: reading it keeps the event loop busy for a while.
    QFile big(path("big.dosi"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(testsupport::recordingFile(100000, QDateTime(QDate(2026, 1, 5), QTime(8, 0, 0))));
    big.close();

    panel().runCommand(QStringLiteral("Btn"));
    auto* keypad = panel().findChild<config::KeypadWindow*>();
    ASSERT_TRUE(keypad);
    QElapsedTimer sinceKey;
    QElapsedTimer sinceOpen;
    sinceKey.start();
    sinceOpen.start();
    int opens = 0;
    const qint64 ran = recordFor(8.5, [&] {
        if (sinceKey.elapsed() >= 500) {
            keypad->press(link::Command::KeyUp);
            sinceKey.restart();
        }
        if (sinceOpen.elapsed() >= 2000) {
            dialogs.openAnswers = {path("big.dosi")};
            panel().runCommand(QStringLiteral("Open"));
            ++opens;
            sinceOpen.restart();
        }
    });
    EXPECT_GE(opens, 3);
    EXPECT_EQ(expectEverySecond(ran), 0) << "keys and opens cost no reading";
}

TEST_F(LiveRecordingFixture, SecondsAnEventLoopKeptBusyAreTakenLate)
{
    // Some long work that does not return to the event loop for 3.5 s: the
    // timer fires once afterwards, and the seconds it missed are taken then.
    // Nothing read the meter meanwhile: those seconds are a pause.
    bool busy = false;
    QElapsedTimer sinceStart;
    const qint64 ran = recordFor(7.5, [&] {
        if (!sinceStart.isValid())
            sinceStart.start();
        if (!busy && sinceStart.elapsed() > 1500) {
            busy = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        }
    });
    const qint64 unmeasured = expectEverySecond(ran);
    EXPECT_GE(unmeasured, 2);
    EXPECT_LE(unmeasured, 4);
}

TEST_F(LiveRecordingFixture, AWriteErrorInsideTheTickIsANoticeAndSamplingGoesOn)
{
    const auto headerSize = files::recordingHeader(
        files::mainWindowSettings("Slow", "A", "80", "85", "5", "Llpk", "70-140"))
                                .size();
    std::optional<testsupport::FileSizeLimit> fullDisk;
    QElapsedTimer sinceStart;
    const qint64 ran = recordFor(6.5, [&] {
        if (!sinceStart.isValid()) {
            // The recording runs. For five seconds its temporary file may not
            // grow past the header and two samples: a sample line is refused
            // inside the tick. A modal box would keep the tick from coming
            // back until it is closed: any box shown now stays open three
            // seconds.
            sinceStart.start();
            fullDisk.emplace(headerSize + 2 * 31);
            dialogs.whileOpen = [] {
                QEventLoop userReading;
                QTimer::singleShot(3000, &userReading, &QEventLoop::quit);
                userReading.exec();
            };
        } else if (fullDisk && sinceStart.elapsed() >= 5000) {
            fullDisk.reset(); // room again for the final file
        }
    });
    ASSERT_FALSE(dialogs.messages.empty());
    const auto& notice = dialogs.messages.front();
    EXPECT_FALSE(notice.waited);
    EXPECT_TRUE(notice.text.startsWith(QStringLiteral("Erro ao gravar o arquivo temporário (")))
        << qPrintable(notice.text);
    EXPECT_TRUE(notice.text.endsWith(
        QStringLiteral("). A gravação continua na memória e poderá ser salva ao terminar.")))
        << qPrintable(notice.text);
    EXPECT_EQ(notice.text.count(QLatin1Char('(')), 1) << "one sentence, not one inside another";
    expectEverySecond(ran);
}

TEST_F(RecordingFixture, AnUnfinishedRecordingIsOfferedEvenWithoutAPort)
{
    dialogs.saveAnswers = {path("field.dosi")};
    panel().runCommand(QStringLiteral("Save"));
    ticks(5);
    program.reset(); // killed

    // Back at the office, no meter: the recording is saved before the port
    // message ends the program.
    auto port = std::make_unique<sim::SimSerialPort>(meter);
    port->setDeviceMissing(true);
    program = std::make_unique<app::Program>(std::move(port), dialogs, clock);
    program->setTemporaryPath(folder.filePath(QStringLiteral("dosi.dosi")));
    std::size_t messagesWhenAsked = 99;
    dialogs.whileOpen = [&] {
        if (dialogs.confirmTexts.size() == 1 && messagesWhenAsked == 99)
            messagesWhenAsked = dialogs.messages.size();
    };
    dialogs.confirmAnswers = {true};
    dialogs.saveAnswers = {path("office.dosi")};
    EXPECT_FALSE(program->start(1, QStringLiteral("sim")));
    ASSERT_EQ(dialogs.confirmTexts.size(), 1);
    EXPECT_EQ(messagesWhenAsked, 0u) << "asked before the port message";
    EXPECT_EQ(dialogs.saveSuggestions.last(), path("field.dosi"));
    EXPECT_EQ(read(path("office.dosi")).samples.size(), 5);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Não há porta COM disponível !"));
}

TEST_F(RecordingFixture, AListTheDiskRefusesIsOfferedElsewhere)
{
    panel().runCommand(QStringLiteral("List"));
    ASSERT_TRUE(program->state().listOpen);
    auto* list = panel().findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    ticks(3);

    // The disk takes no more than 100 bytes of any file until the user, told
    // why, makes room and picks another name.
    std::optional<testsupport::FileSizeLimit> fullDisk;
    fullDisk.emplace(100);
    dialogs.whileOpen = [&] {
        if (!dialogs.messages.empty())
            fullDisk.reset();
    };
    dialogs.saveAnswers = {path("full.dosi"), path("list.dosi")};
    list->findChild<QAction*>(QStringLiteral("Save"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de dados (%1: ").arg(path("full.dosi"))));
    EXPECT_EQ(dialogs.saveSuggestions.last(), path("full.dosi"));
    EXPECT_FALSE(QFile::exists(path("full.dosi")));
    EXPECT_EQ(read(path("list.dosi")).samples.size(), 3);
}

TEST_F(RecordingFixture, AListThatCannotSaveItselfAsksOnlyAfterTheTick)
{
    panel().runCommand(QStringLiteral("List"));
    ASSERT_TRUE(program->state().listOpen);
    auto* list = panel().findChild<QWidget*>(QStringLiteral("List"));
    ASSERT_TRUE(list);
    list->close(); // the feed alone: 96 hours of rows in a window take long
    program->recording()->openList();
    ASSERT_TRUE(program->state().listOpen);

    // The list saves itself in the current folder after 96 hours; the disk
    // refuses the file.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    ticks(int(monitor::core::kMaxSamples) - 1);
    dialogs.saveAnswers = {path("list.dosi")};
    {
        testsupport::FileSizeLimit fullDisk(4096);
        ticks(1);
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(dialogs.messages.empty()) << "no dialog inside the tick";
    EXPECT_EQ(program->recording()->listFeed().state().ListCount, 0) << "the list starts again";
    platform::WaitSeconds(0.05); // the tick has returned
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Não foi possível gravar o arquivo de dados")));
    EXPECT_EQ(read(path("list.dosi")).samples.size(), monitor::core::kMaxSamples);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Seconds the meter gave no reading for: which reading stands for a second,
// and how a recording and the real-time list keep such seconds out of their
// samples and figures, as pauses in their files.
#include "files/DataFileReader.h"
#include "files/RecordingJournal.h"
#include "files/RecordingRecovery.h"
#include "monitor/core/LevelReadings.h"
#include "monitor/core/ListFeed.h"
#include "monitor/core/Recording.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::monitor::core;
using namespace audrel::files;

namespace {

const QDateTime kStart(QDate(2026, 12, 13), QTime(8, 0, 0));

LiveSample reading(int second, double level)
{
    LiveSample s;
    s.now = kStart.addSecs(second);
    s.levelValue = level;
    s.levelText = QString::number(level, 'f', 1);
    s.criterionLevel = 85;
    s.thresholdLevel = 80;
    s.exchangeRate = 3;
    s.responseText = QStringLiteral("Slow");
    return s;
}

LiveSample silence(int second)
{
    LiveSample s = reading(second, 0.0);
    s.measured = false;
    s.levelText.clear();
    return s;
}

SettingsPairs slowSettings()
{
    return mainWindowSettings("Slow", "A", "80", "85", "3", "Llpk", "70-140");
}

struct Seconds : ::testing::Test
{
    QTemporaryDir dir;
    Recording recording;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(recording
                        .start(RecordingStart {dir.filePath("survey.dosi"),
                            dir.filePath("dosi.dosi"), slowSettings(), QStringLiteral("90.0")})
                        .isEmpty());
    }

    DataFileContents stop(int second)
    {
        const FinaliseResult done = recording.stop(kStart.addSecs(second), QStringLiteral("Slow"));
        EXPECT_TRUE(done.saved) << qPrintable(done.error);
        return readDataFile(done.fileBytes);
    }
};

} // namespace

TEST(LevelReadings, ASecondTakesTheNewestReadingNearIt)
{
    LevelReadings readings;
    EXPECT_FALSE(readings.forSecond(0).has_value()) << "no reading yet";
    for (const qint64 at : {1000, 1400, 1800, 5000})
        readings.add(LevelReading {at, double(at) / 100.0, QString::number(at)});

    struct Case
    {
        qint64 dueMs;
        std::optional<qint64> readingAt;
    };
    const Case cases[] = {
        {500, 1000}, // a tick taken late may use a reading just after its middle
        {499, std::nullopt}, // but not one more than half a second after it
        {1800, 1800},
        {2000, 1800},
        {3300, 1800}, // 1.5 s old: still this second's reading
        {3301, std::nullopt}, // older: the meter was silent
        {4400, std::nullopt},
        {4500, 5000},
        {6500, 5000},
    };
    for (const Case& c : cases) {
        const auto got = readings.forSecond(c.dueMs);
        ASSERT_EQ(got.has_value(), c.readingAt.has_value()) << "second due at " << c.dueMs;
        if (got) {
            EXPECT_EQ(got->atMs, *c.readingAt) << "second due at " << c.dueMs;
        }
    }
}

// 3 seconds read at 90 dB, 4 silent, 2 read: the file has 5 samples, one
// pause for the silent seconds, and the figures of 5 seconds at 90 dB.
TEST_F(Seconds, SilentSecondsAreAPauseAndCountInNoFigure)
{
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(recording.tick(reading(s, 90.0)).kind, TickKind::SampleAdded);
    for (int s = 4; s <= 7; ++s) {
        EXPECT_EQ(recording.tick(silence(s)).kind, TickKind::NotMeasured);
        EXPECT_TRUE(recording.state().UnmeasuredOpen);
    }
    EXPECT_EQ(recording.state().UnmeasuredSeconds, 4);
    const TickResult back = recording.tick(reading(8, 90.0));
    EXPECT_EQ(back.kind, TickKind::SampleAdded);
    EXPECT_TRUE(back.pauseClosed);
    EXPECT_FALSE(recording.state().UnmeasuredOpen);
    EXPECT_EQ(recording.tick(reading(9, 90.0)).kind, TickKind::SampleAdded);

    const DataFileContents file = stop(10);
    ASSERT_EQ(file.samples.size(), 5);
    EXPECT_EQ(file.samples.dateTime(2), QStringLiteral("2026/12/13 08:00:03"));
    EXPECT_EQ(file.samples.dateTime(3), QStringLiteral("2026/12/13 08:00:08"));
    EXPECT_EQ(file.samples.number(3), 4) << "samples are numbered without holes";
    ASSERT_EQ(file.pauseCount, 1);
    EXPECT_EQ(file.pauseRows.at(0), (QStringList {"1", "08:00:04", "08:00:08", "4"}));
    // Dose = 100 % x 5 s / 28800 s x 2^((90 - 85) / 3) = 0.0551 %, shown with
    // two decimals (with the 4 silent seconds it would be 0.0772 %); Leq 90.0.
    ASSERT_GE(file.statisticsCells.size(), 3);
    EXPECT_EQ(file.statisticsCells.at(0), QStringLiteral("0.06"));
    EXPECT_EQ(file.statisticsCells.at(1), QStringLiteral("90.0"));
}

// Continued while the meter is silent, the user's pause goes on as the
// silence's, and ends at the first reading: one pause, not two.
TEST_F(Seconds, AResumeDuringSilenceJoinsThePauses)
{
    EXPECT_EQ(recording.tick(reading(1, 90.0)).kind, TickKind::SampleAdded);
    EXPECT_EQ(recording.runPause(), RunPauseResult::Paused);
    EXPECT_EQ(recording.tick(reading(2, 90.0)).kind, TickKind::PauseOpened);
    EXPECT_EQ(recording.tick(silence(3)).kind, TickKind::Paused);
    EXPECT_EQ(recording.runPause(), RunPauseResult::Resumed);
    const TickResult resumed = recording.tick(silence(4));
    EXPECT_EQ(resumed.kind, TickKind::NotMeasured);
    EXPECT_FALSE(resumed.pauseClosed);
    EXPECT_EQ(recording.tick(silence(5)).kind, TickKind::NotMeasured);
    EXPECT_EQ(recording.tick(reading(6, 90.0)).kind, TickKind::SampleAdded);

    const DataFileContents file = stop(7);
    EXPECT_EQ(file.samples.size(), 2);
    ASSERT_EQ(file.pauseCount, 1);
    EXPECT_EQ(file.pauseRows.at(0), (QStringList {"1", "08:00:02", "08:00:06", "4"}));
}

// With every pause slot taken, a silence joins the last pause, which then
// ends at the first reading after it: no silent second is left out.
TEST_F(Seconds, WithEverySlotTakenASilenceJoinsTheLastPause)
{
    int s = 0;
    for (int k = 0; k < kMaxPauses; ++k) {
        EXPECT_EQ(recording.tick(reading(++s, 90.0)).kind, TickKind::SampleAdded);
        EXPECT_EQ(recording.tick(silence(++s)).kind, TickKind::NotMeasured);
    }
    EXPECT_EQ(recording.state().PauseCount, kMaxPauses);
    const int lastStart = s;
    EXPECT_EQ(recording.tick(reading(++s, 90.0)).kind, TickKind::SampleAdded);
    EXPECT_EQ(recording.tick(silence(++s)).kind, TickKind::NotMeasured);
    EXPECT_EQ(recording.tick(silence(++s)).kind, TickKind::NotMeasured);
    EXPECT_EQ(recording.tick(reading(++s, 90.0)).kind, TickKind::SampleAdded);

    const DataFileContents file = stop(++s);
    EXPECT_EQ(file.samples.size(), kMaxPauses + 2);
    ASSERT_EQ(file.pauseCount, kMaxPauses);
    const QStringList last = file.pauseRows.at(kMaxPauses - 1);
    EXPECT_EQ(last.at(1), kStart.addSecs(lastStart).toString("hh:mm:ss"));
    EXPECT_EQ(last.at(2), kStart.addSecs(s - 1).toString("hh:mm:ss"));
    EXPECT_EQ(last.at(3), QStringLiteral("3")) << "1 second before, 2 joined";
}

// A recording cut short while the meter is silent is recovered with the
// silence as its last pause.
TEST_F(Seconds, ARecoveredRecordingKeepsItsSilence)
{
    EXPECT_EQ(recording.tick(reading(1, 90.0)).kind, TickKind::SampleAdded);
    EXPECT_EQ(recording.tick(silence(2)).kind, TickKind::NotMeasured);
    EXPECT_EQ(recording.tick(silence(3)).kind, TickKind::NotMeasured);
    const QString temporary = dir.filePath("dosi.dosi");
    QFile journal(RecordingJournal::pathFor(temporary));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const JournalState state = readJournal(journal.readAll());
    ASSERT_EQ(state.pauses.size(), 1);
    EXPECT_EQ(state.pauses.at(0), (PauseLine {"08:00:02", "08:00:03", 2}));
    EXPECT_TRUE(state.lastPauseOpen);
}

// The real-time list adds no row for a silent second, and its file names
// the silence where a recording has its pauses.
TEST(ListFeedSeconds, SilentSecondsGetNoRowAndAreNamedInTheFile)
{
    ListFeed list;
    list.open(QStringLiteral("90.0"));
    const auto settings = [] { return slowSettings(); };
    EXPECT_TRUE(list.tick(reading(1, 90.0), settings).fed);
    for (int s = 2; s <= 4; ++s) {
        const ListTickResult silent = list.tick(silence(s), settings);
        EXPECT_FALSE(silent.fed);
        EXPECT_TRUE(silent.notMeasured);
    }
    const ListTickResult back = list.tick(reading(5, 90.0), settings);
    ASSERT_TRUE(back.fed);
    EXPECT_EQ(back.row.number, 2);
    EXPECT_EQ(list.state().ListCount, 2);

    const QByteArray bytes = list.fileContents(slowSettings(), QStringLiteral("Slow"));
    const DataFileContents file = readDataFile(bytes);
    EXPECT_EQ(file.firstLine, QStringLiteral("Real Time List"));
    ASSERT_EQ(file.samples.size(), 2);
    ASSERT_EQ(file.pauseCount, 1);
    EXPECT_EQ(file.pauseRows.at(0), (QStringList {"1", "08:00:02", "08:00:05", "3"}));
    // Two seconds at 90 dB: 100 % x 2 / 28800 x 2^(5/3) = 0.0220 % (five
    // would give 0.0551 %).
    EXPECT_EQ(file.statisticsCells.value(0), QStringLiteral("0.02"));

    // A list read all through keeps the "0" line and the empty line.
    ListFeed plain;
    plain.open(QStringLiteral("90.0"));
    (void)plain.tick(reading(1, 90.0), settings);
    const QByteArray plainBytes = plain.fileContents(slowSettings(), QStringLiteral("Slow"));
    EXPECT_TRUE(plainBytes.contains("\r\n0\r\n\r\nDose\t")) << plainBytes.constData();
}

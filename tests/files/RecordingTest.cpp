// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/Recording.h"

#include "FileTestSupport.h"
#include "files/DataFileReader.h"
#include "files/RecordingJournal.h"
#include "files/RecordingRecovery.h"
#include "files/SampleStatistics.h"
#include "monitor/core/ListFeed.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace audrel::monitor::core;
using namespace audrel::files;
using audrel::files::test::crlfLines;
using audrel::files::test::fixture;

namespace {

const QDateTime kStart(QDate(2024, 3, 5), QTime(10, 0, 0));

SettingsPairs fastSettings()
{
    return mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140");
}

LiveSample sampleAt(int second, double level, const QString& text = {})
{
    LiveSample s;
    s.now = kStart.addSecs(second);
    s.levelValue = level;
    s.levelText = text.isEmpty() ? QString::number(level, 'f', 1) : text;
    s.criterionLevel = 85;
    s.thresholdLevel = 80;
    s.exchangeRate = 3;
    s.responseText = QStringLiteral("Fast");
    return s;
}

class RecordingTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    RecordingStart startAt(const char* saveName = "survey.dosi") const
    {
        return RecordingStart {
            path(saveName), path("dosi.dosi"), fastSettings(), QStringLiteral("85.0")};
    }

    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

// The scripted survey of the hand-written file: three samples, a pause of
// three ticks during which the level peaks at 97.0, two samples, a second
// pause, and Save pressed while paused.
TEST_F(RecordingTest, ScriptedRecordingGivesTheHandWrittenFile)
{
    Recording r;
    ASSERT_TRUE(r.start(startAt()).isEmpty());
    EXPECT_EQ(r.tick(sampleAt(1, 90.0)).kind, TickKind::SampleAdded);
    EXPECT_EQ(r.tick(sampleAt(2, 95.5)).kind, TickKind::SampleAdded);
    EXPECT_EQ(r.tick(sampleAt(3, 60.0, "----")).kind, TickKind::SampleAdded);
    EXPECT_EQ(r.runPause(), RunPauseResult::Paused);
    EXPECT_EQ(r.tick(sampleAt(4, 99.0)).kind, TickKind::PauseOpened); // nothing else
    EXPECT_EQ(r.tick(sampleAt(5, 97.0)).kind, TickKind::Paused);
    EXPECT_EQ(r.tick(sampleAt(6, 70.0)).kind, TickKind::Paused);
    EXPECT_EQ(r.runPause(), RunPauseResult::Resumed);
    const TickResult resumed = r.tick(sampleAt(7, 80.0));
    EXPECT_TRUE(resumed.pauseClosed);
    EXPECT_EQ(resumed.kind, TickKind::SampleAdded);
    EXPECT_EQ(r.tick(sampleAt(8, 79.9)).kind, TickKind::SampleAdded);
    EXPECT_EQ(r.runPause(), RunPauseResult::Paused);
    EXPECT_EQ(r.tick(sampleAt(9, 75.0)).kind, TickKind::PauseOpened);
    EXPECT_EQ(r.tick(sampleAt(10, 75.0)).kind, TickKind::Paused);
    EXPECT_EQ(r.state().SampleCount, 5);
    EXPECT_EQ(r.state().MaxLevelText, QStringLiteral("97.0"));

    const FinaliseResult done = r.stop(kStart.addSecs(11), QStringLiteral("Fast"));
    EXPECT_TRUE(done.saved) << qPrintable(done.error);
    const QByteArray expected = fixture("recording-two-pauses.dosi");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readAll(path("survey.dosi")), expected);
    EXPECT_EQ(done.fileBytes, expected);
    EXPECT_EQ(done.limits, (audrel::exposure::HistogramLimits {550, 955}));
    EXPECT_EQ(done.lnTable.at(0), "95.5");
    EXPECT_EQ(done.lnTable.at(99), "----");

    // Back to idle, and the temporary file kept its samples and maximum.
    EXPECT_FALSE(r.state().RecordingActive);
    EXPECT_FALSE(r.state().RecordingPaused);
    EXPECT_EQ(r.state().PauseCount, 0);
    EXPECT_EQ(r.tick(sampleAt(12, 90.0)).kind, TickKind::Idle);
    const QList<QByteArray> temporary = crlfLines(readAll(path("dosi.dosi")));
    ASSERT_EQ(temporary.size(), 20);
    EXPECT_EQ(temporary.at(14), "1\t2024/03/05 10:00:01\t90.0\t");
    EXPECT_EQ(temporary.last(), "LFMax dB:97.0");
    EXPECT_FALSE(findUnfinishedRecording(path("dosi.dosi")).has_value());
}

TEST_F(RecordingTest, PauseAndResumeRequestsWithinOneSecond)
{
    Recording r;
    (void)r.start(startAt());
    (void)r.tick(sampleAt(1, 90.0));

    // Pause then continue before the tick: the pause opens first, the next
    // tick closes it and samples again.
    r.runPause();
    r.runPause();
    EXPECT_EQ(r.tick(sampleAt(2, 90.0)).kind, TickKind::PauseOpened);
    EXPECT_EQ(r.tick(sampleAt(3, 90.0)).kind, TickKind::SampleAdded);
    EXPECT_EQ(r.state().PauseStartTime, QStringList({"10:00:02"}));
    EXPECT_EQ(r.state().PauseEndTime, QStringList({"10:00:03"}));
    EXPECT_EQ(r.state().PauseSeconds, QList<int>({1}));

    EXPECT_EQ(r.requestResume(), RunPauseResult::Ignored); // not paused

    // Continue then pause again before the tick: the open pause goes on, no
    // second pause is opened over a pause that never ended.
    EXPECT_EQ(r.requestPause(), RunPauseResult::Paused);
    EXPECT_EQ(r.requestPause(), RunPauseResult::Ignored);
    (void)r.tick(sampleAt(4, 90.0));
    r.runPause();
    r.runPause();
    EXPECT_EQ(r.tick(sampleAt(5, 90.0)).kind, TickKind::Paused);
    EXPECT_EQ(r.state().PauseCount, 2);
    EXPECT_EQ(r.state().PauseEndTime.last(), QString());
    EXPECT_EQ(r.state().PauseSeconds.last(), 2);

    // Pause pressed and Save pressed before any tick: the earlier pause keeps
    // its own end time.
    r.runPause();
    (void)r.tick(sampleAt(6, 90.0)); // closes pause 2
    r.runPause(); // asks for pause 3
    const FinaliseResult done = r.stop(kStart.addSecs(7), QStringLiteral("Fast"));
    const DataFileContents back = readDataFile(done.fileBytes);
    ASSERT_EQ(back.pauseRows.size(), 2);
    EXPECT_EQ(back.pauseRows.at(1), QStringList({"2", "10:00:04", "10:00:06", "2"}));
}

TEST_F(RecordingTest, APause255IsIgnoredAndTheRecordingGoesOn)
{
    Recording r;
    (void)r.start(startAt());
    int second = 0;
    for (int k = 0; k < kMaxPauses; ++k) {
        ASSERT_EQ(r.runPause(), RunPauseResult::Paused);
        (void)r.tick(sampleAt(++second, 90.0));
        ASSERT_EQ(r.runPause(), RunPauseResult::Resumed);
        (void)r.tick(sampleAt(++second, 90.0));
    }
    EXPECT_EQ(r.state().PauseCount, kMaxPauses);
    EXPECT_EQ(r.runPause(), RunPauseResult::Ignored);
    EXPECT_FALSE(r.state().RecordingPaused);
    EXPECT_EQ(r.tick(sampleAt(++second, 90.0)).kind, TickKind::SampleAdded);
    const FinaliseResult done = r.stop(kStart.addSecs(++second), QStringLiteral("Fast"));
    EXPECT_EQ(readDataFile(done.fileBytes).pauseCount, kMaxPauses);
    EXPECT_EQ(Recording().runPause(), RunPauseResult::Ignored); // idle
}

TEST_F(RecordingTest, EmptyRecordingAndASecondRecordingStartFromZero)
{
    Recording r;
    (void)r.start(startAt("first.dosi"));
    FinaliseResult done = r.stop(kStart.addSecs(1), QStringLiteral("Slow"));
    EXPECT_TRUE(done.saved);
    EXPECT_EQ(done.limits, audrel::exposure::HistogramLimits {});
    const DataFileContents empty = readDataFile(readAll(path("first.dosi")));
    EXPECT_EQ(empty.statisticsCells.size(), 15);
    EXPECT_TRUE(empty.samples.isEmpty());
    EXPECT_EQ(empty.maximumValue, QStringLiteral("85.0"));

    (void)r.start(startAt("second.dosi"));
    (void)r.tick(sampleAt(1, 100.0));
    (void)r.start(startAt("other.dosi")); // refused while recording
    EXPECT_EQ(r.state().SaveFileName, path("second.dosi"));
    EXPECT_EQ(r.state().SampleCount, 1);
    (void)r.stop(kStart.addSecs(2), QStringLiteral("Slow"));
    (void)r.start(startAt("third.dosi"));
    (void)r.tick(sampleAt(3, 70.0));
    EXPECT_EQ(r.accumulator().count(), 1);
    EXPECT_NEAR(r.accumulator().figures().leq, 70.0, 1e-9);
    done = r.stop(kStart.addSecs(4), QStringLiteral("Slow"));
    const DataFileContents third = readDataFile(done.fileBytes);
    ASSERT_EQ(third.samples.size(), 1);
    EXPECT_EQ(third.samples.number(0), 1);
    EXPECT_EQ(third.maximumValue, QStringLiteral("85.0")); // 70.0 is below the start text
}

TEST_F(RecordingTest, WriteFailuresLoseNoSample)
{
    // A temporary file in a folder that does not exist.
    {
        Recording r;
        RecordingStart start = startAt();
        start.temporaryPath = path("missing/dosi.dosi");
        EXPECT_FALSE(r.start(start).isEmpty());
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(r.tick(sampleAt(s, 90.0)).fileProblems.isEmpty()); // said once only
        const FinaliseResult done = r.stop(kStart.addSecs(4), QStringLiteral("Fast"));
        EXPECT_TRUE(done.saved);
        EXPECT_EQ(readDataFile(readAll(path("survey.dosi"))).samples.size(), 3);
    }
    // A disk that fills up during the recording (a file size limit: the
    // third line is cut short, then refused with EFBIG): the error comes
    // once, on the tick it happens, and the final file still has every
    // sample.
    {
        Recording r;
        const qint64 room = recordingHeader(fastSettings()).size() + 2 * 31;
        QStringList errors;
        {
            audrel::testsupport::FileSizeLimit limit {rlim_t(room)};
            EXPECT_TRUE(
                r.start(startAt("full.dosi"), std::make_unique<QFile>(path("temporary-full.dosi")),
                     std::make_unique<QBuffer>())
                    .isEmpty());
            for (int s = 1; s <= 6; ++s)
                errors << r.tick(sampleAt(s, 88.0 + s)).fileProblems.temporaryFile;
        }
        EXPECT_EQ(errors.filter(QString::fromUtf8("arquivo grande demais")).size(), 1)
            << qPrintable(errors.join(u'|'));
        EXPECT_TRUE(errors.at(0).isEmpty() && errors.at(1).isEmpty());
        EXPECT_FALSE(errors.at(2).isEmpty());
        EXPECT_EQ(QFileInfo(path("temporary-full.dosi")).size(), room);
        const FinaliseResult done = r.stop(kStart.addSecs(7), QStringLiteral("Fast"));
        EXPECT_TRUE(done.saved);
        const DataFileContents back = readDataFile(done.fileBytes);
        ASSERT_EQ(back.samples.size(), 6);
        EXPECT_EQ(back.samples.level(5), QStringLiteral("94.0"));
    }
    // A device with no room at all (/dev/full, ENOSPC): said at the start,
    // once, and the final file still has every sample.
    {
        Recording r;
        const FileProblems started = r.start(startAt("devfull.dosi"),
            std::make_unique<QFile>(QStringLiteral("/dev/full")), std::make_unique<QBuffer>());
        EXPECT_TRUE(started.temporaryFile.contains(QString::fromUtf8("sem espaço no disco")))
            << qPrintable(started.temporaryFile);
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(r.tick(sampleAt(s, 90.0)).fileProblems.isEmpty());
        const FinaliseResult done = r.stop(kStart.addSecs(4), QStringLiteral("Fast"));
        EXPECT_TRUE(done.saved);
        EXPECT_EQ(readDataFile(readAll(path("devfull.dosi"))).samples.size(), 3);
    }
    // The user's file cannot be written: the bytes come back for another
    // file, and the recording stays recoverable.
    {
        Recording r;
        (void)r.start(startAt("no-such-folder/survey.dosi"));
        (void)r.tick(sampleAt(1, 90.0));
        const FinaliseResult done = r.stop(kStart.addSecs(2), QStringLiteral("Fast"));
        EXPECT_FALSE(done.saved);
        EXPECT_FALSE(done.error.isEmpty());
        EXPECT_EQ(readDataFile(done.fileBytes).samples.size(), 1);
        const auto unfinished = findUnfinishedRecording(path("dosi.dosi"));
        ASSERT_TRUE(unfinished.has_value());
        EXPECT_EQ(unfinished->saveFileName, path("no-such-folder/survey.dosi"));
    }
}

TEST_F(RecordingTest, KilledRecordingIsRecovered)
{
    // The same survey twice: one killed while paused, one stopped at the
    // last paused second. Without under-range samples the recovered file
    // equals the stopped one.
    auto script = [](Recording& r) {
        (void)r.tick(sampleAt(1, 90.0));
        (void)r.tick(sampleAt(2, 96.3));
        r.runPause();
        (void)r.tick(sampleAt(3, 90.0));
        (void)r.tick(sampleAt(4, 98.0));
        r.runPause();
        (void)r.tick(sampleAt(5, 85.0));
        (void)r.tick(sampleAt(6, 79.0));
        r.runPause();
        (void)r.tick(sampleAt(7, 90.0));
        (void)r.tick(sampleAt(8, 90.0));
        (void)r.tick(sampleAt(9, 90.0));
    };
    {
        Recording killed;
        (void)killed.start(startAt("lost.dosi"));
        script(killed);
        // The program dies here: nothing is finalised.
    }
    QTemporaryDir otherDir;
    Recording stopped;
    (void)stopped.start(RecordingStart {
        otherDir.filePath("ok.dosi"), otherDir.filePath("dosi.dosi"), fastSettings(), "85.0"});
    script(stopped);
    const FinaliseResult reference = stopped.stop(kStart.addSecs(9), QStringLiteral("Fast"));

    const auto unfinished = findUnfinishedRecording(path("dosi.dosi"));
    ASSERT_TRUE(unfinished.has_value());
    EXPECT_EQ(unfinished->sampleCount, 4);
    EXPECT_EQ(unfinished->pauseCount, 2);
    EXPECT_EQ(unfinished->saveFileName, path("lost.dosi"));

    QString error;
    const auto recovered = recoveredRecordingFile(path("dosi.dosi"), &error);
    ASSERT_TRUE(recovered.has_value()) << qPrintable(error);
    EXPECT_EQ(*recovered, reference.fileBytes);
    // Still offered until the caller has written it and says so.
    EXPECT_TRUE(findUnfinishedRecording(path("dosi.dosi")).has_value());
    dismissUnfinishedRecording(path("dosi.dosi"));
    EXPECT_FALSE(findUnfinishedRecording(path("dosi.dosi")).has_value());
}

TEST_F(RecordingTest, RecoveryDropsACutLineAndCountsLostLevels)
{
    QByteArray temporary = recordingHeader(fastSettings());
    temporary += sampleLine(1, u"2024/03/05 10:00:01", u"90.0");
    temporary += sampleLine(2, u"2024/03/05 10:00:02", u"----");
    temporary += "3\t2024/03/05 10:0"; // the line being written when power failed
    const std::optional<QByteArray> bytes = recoveredFinalFile(temporary, QByteArray());
    ASSERT_TRUE(bytes.has_value());
    const DataFileContents back = readDataFile(*bytes);
    ASSERT_EQ(back.samples.size(), 2);
    EXPECT_EQ(back.maximumTitle, QStringLiteral("LFMax dB"));
    EXPECT_EQ(back.maximumValue, QStringLiteral("90.0"));
    // The lost level counts in N (Leq of one 90 dB second over two) and as
    // "----" in the percentiles.
    EXPECT_EQ(back.statisticsCells.at(1), QStringLiteral("87.0"));
    EXPECT_EQ(back.statisticsCells.at(7), QStringLiteral("----"));

    // A header without an exchange rate cannot give a dose.
    QByteArray broken = temporary;
    broken.replace("Taxa de troca:3", "Taxa de troca:x");
    QString error;
    EXPECT_FALSE(recoveredFinalFile(broken, QByteArray(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());

    // Declining the recovery also stops the offer.
    QFile file(path("dosi.dosi"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(temporary);
    file.close();
    EXPECT_TRUE(findUnfinishedRecording(path("dosi.dosi")).has_value());
    dismissUnfinishedRecording(path("dosi.dosi"));
    EXPECT_FALSE(findUnfinishedRecording(path("dosi.dosi")).has_value());
}

// 96 hours of ticks, as the window's timer gives them: the recording ends by
// itself at sample 345600, the list saves itself and starts again.
TEST_F(RecordingTest, NinetySixHoursEndTheRecordingAndRestartTheList)
{
    Recording r;
    (void)r.start(startAt(), std::make_unique<QBuffer>(), std::make_unique<QBuffer>());
    ListFeed list;
    list.open(QStringLiteral("85.0"));

    LiveSample s = sampleAt(0, 90.0);
    std::optional<FinaliseResult> finished;
    std::optional<ListAutoSave> autoSave;
    for (qint64 i = 1; i <= kMaxSamples; ++i) {
        s.now = kStart.addSecs(i);
        s.levelValue = i == 1000 ? 112.3 : 90.0;
        s.levelText = i == 1000 ? QStringLiteral("112.3") : QStringLiteral("90.0");
        TickResult t = r.tick(s);
        ListTickResult l = list.tick(s, fastSettings);
        if (t.finished)
            finished = std::move(t.finished);
        if (l.autoSave)
            autoSave = std::move(l.autoSave);
        if (i < kMaxSamples) {
            ASSERT_FALSE(finished || autoSave) << i;
        }
    }
    ASSERT_TRUE(finished.has_value());
    EXPECT_TRUE(finished->saved);
    EXPECT_FALSE(r.state().RecordingActive);
    EXPECT_EQ(r.tick(s).kind, TickKind::Idle);
    const DataFileContents recording = readDataFile(readAll(path("survey.dosi")));
    EXPECT_EQ(recording.samples.size(), kMaxSamples);
    EXPECT_EQ(recording.samples.number(kMaxSamples - 1), kMaxSamples);
    EXPECT_EQ(recording.statisticsCells.at(3), QStringLiteral("90.0"));
    EXPECT_EQ(recording.maximumValue, QStringLiteral("112.3"));

    ASSERT_TRUE(autoSave.has_value());
    EXPECT_EQ(autoSave->fileName,
        kStart.addSecs(kMaxSamples).toString(QStringLiteral("MMddhhmmss")) + ".dosi");
    const DataFileContents saved = readDataFile(autoSave->bytes);
    EXPECT_EQ(saved.firstLine, QStringLiteral("Real Time List"));
    EXPECT_EQ(saved.samples.size(), kMaxSamples);
    EXPECT_EQ(saved.samples.number(0), 1);
    EXPECT_EQ(saved.maximumValue, QStringLiteral("112.3"));
    EXPECT_EQ(saved.statisticsCells, recording.statisticsCells);

    // The list starts again: row 1, statistics and maximum from now on.
    EXPECT_TRUE(list.state().ListOpen);
    EXPECT_EQ(list.state().ListCount, 0);
    EXPECT_EQ(list.state().ListMaxText, QStringLiteral("90.0"));
    s.now = s.now.addSecs(1);
    const ListTickResult next = list.tick(s, fastSettings);
    EXPECT_EQ(next.row.number, 1);
    EXPECT_EQ(list.accumulator().count(), 1);
}

TEST(ListFeed, RowsMaximumAndSave)
{
    ListFeed list;
    EXPECT_FALSE(list.tick(sampleAt(1, 90.0), fastSettings).fed); // closed
    list.open(QStringLiteral("----"));
    const ListTickResult first = list.tick(sampleAt(1, 60.0, "----"), fastSettings);
    EXPECT_TRUE(first.fed);
    EXPECT_EQ(first.row.number, 1);
    EXPECT_EQ(first.row.stamp, QStringLiteral("2024/03/05 10:00:01"));
    (void)list.tick(sampleAt(2, 91.2), fastSettings);
    (void)list.tick(sampleAt(3, 88.0), fastSettings);
    EXPECT_EQ(list.state().ListMaxText, QStringLiteral("91.2"));

    const DataFileContents saved
        = readDataFile(list.fileContents(fastSettings(), QStringLiteral("Slow")));
    EXPECT_EQ(saved.maximumTitle, QStringLiteral("LSMax dB"));
    EXPECT_EQ(saved.maximumValue, QStringLiteral("91.2"));
    ASSERT_EQ(saved.samples.size(), 3);
    EXPECT_EQ(saved.samples.level(0), QStringLiteral("----"));
    EXPECT_EQ(saved.statisticsCells.at(10), QStringLiteral("Llpk"));

    list.close();
    EXPECT_FALSE(list.state().ListOpen);
    EXPECT_EQ(list.state().ListCount, 0);
    EXPECT_FALSE(list.tick(sampleAt(4, 90.0), fastSettings).fed);
}

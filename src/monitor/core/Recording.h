// SPDX-License-Identifier: GPL-3.0-or-later
// A real-time recording to a data file, one sample a second.
//
// The window's one-second timer calls tick(); the toolbar calls start(),
// runPause() and stop(). Nothing here waits or draws: each call returns what
// happened and the window shows it.
//
// No sample is lost to a file error: every sample line goes to the temporary
// file at once and is also kept in memory, the final file is built from the
// memory copy, and a journal beside the temporary file keeps the pauses and
// the maximum so that a recording cut short can be finalised later
// (files/RecordingRecovery.h).
#pragma once

#include "LiveSample.h"
#include "exposure/ExposureAccumulator.h"
#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"
#include "files/FlushedLineFile.h"
#include "files/RecordingJournal.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace audrel::monitor::core {

// The recording's shared state, under the names the program uses for it.
// The pause arrays hold pause k at index k - 1.
struct RecordingState
{
    bool RecordingActive = false;
    bool RecordingPaused = false;
    bool PauseRequest = false;
    bool ResumeRequest = false;
    int PauseCount = 0;
    QStringList PauseStartTime;
    QStringList PauseEndTime; // empty while pause k is open
    QList<int> PauseSeconds;
    qint64 SampleCount = 0;
    QString MaxLevelText;
    QString PeakTypeText;
    QString SaveFileName;
    // The last pause stands for seconds the meter gave no reading; it ends
    // at the next reading.
    bool UnmeasuredOpen = false;
    qint64 UnmeasuredSeconds = 0; // seconds not measured, in all
};

struct RecordingStart
{
    QString saveFileName; // the user's file, written when the recording ends
    QString temporaryPath; // the one fixed place of the temporary file
    files::SettingsPairs settings; // lines 6-12; the peak line holds PeakTypeText
    QString levelText; // the level shown now: the first MaxLevelText
};

struct FinaliseResult
{
    QByteArray fileBytes; // the final file, kept for "save elsewhere" when saving failed
    bool saved = false; // written to SaveFileName
    QString error; // why not
    exposure::HistogramLimits limits; // HistogramFirstBin / HistogramLastBin
    exposure::LnTable lnTable;
    QStringList statisticsCells;
};

// What went wrong writing the temporary file and its journal: the system's
// reasons, each given once, on the call where it happened. The recording
// goes on from memory either way.
struct FileProblems
{
    QString temporaryFile;
    QString journal;
    [[nodiscard]] bool isEmpty() const { return temporaryFile.isEmpty() && journal.isEmpty(); }
};

enum class TickKind {
    Idle, // no recording runs
    PauseOpened, // a pause request opened pause PauseCount; nothing else this second
    Paused, // a paused second, counted in PauseSeconds
    SampleAdded, // sample SampleCount added and appended
    NotMeasured, // no reading for this second: it went into a pause
};

struct TickResult
{
    TickKind kind = TickKind::Idle;
    bool pauseClosed = false; // a resume request closed the last pause
    FileProblems fileProblems;
    // Set when the 345600th sample ended the recording.
    std::optional<FinaliseResult> finished;
};

enum class RunPauseResult { Paused, Resumed, Ignored };

class Recording
{
public:
    // Save while idle: every sum, figure and counter starts from zero, the
    // header goes to the temporary file. Returns the file problems, if any;
    // the recording runs all the same. While a recording runs, nothing
    // changes (Save then stops it instead).
    [[nodiscard]] FileProblems start(const RecordingStart& start);
    // The same on devices of the caller's choosing (opened here; a null one
    // stands for the file at its usual place).
    [[nodiscard]] FileProblems start(const RecordingStart& start,
        std::unique_ptr<QIODevice> temporaryDevice, std::unique_ptr<QIODevice> journalDevice);

    // The one-second tick. A second the meter gave no reading for is no
    // sample: it goes into a pause of its own (joined with the pause before
    // it when they touch, or with the last pause when no slot is left), so
    // it counts neither in the measuring time nor in the dose.
    [[nodiscard]] TickResult tick(const LiveSample& sample);

    // RunPause: pauses a running recording or continues a paused one, from
    // the next tick on. Ignored while idle and when no pause slot is left.
    RunPauseResult runPause();
    // The two directions of RunPause on their own: each does nothing when
    // the recording is already in the state asked for.
    RunPauseResult requestPause()
    {
        return m_state.RecordingPaused ? RunPauseResult::Ignored : runPause();
    }
    RunPauseResult requestResume()
    {
        return m_state.RecordingPaused ? runPause() : RunPauseResult::Ignored;
    }

    // Save while recording (also while paused): the maximum line, the
    // percentile table and the statistics, the open pause closed at `now`,
    // and the final file written; then back to idle.
    [[nodiscard]] FinaliseResult stop(const QDateTime& now, const QString& responseText);

    [[nodiscard]] const RecordingState& state() const { return m_state; }
    [[nodiscard]] const exposure::ExposureAccumulator& accumulator() const { return m_accumulator; }
    // The temporary file's contents as written (or meant to be written).
    [[nodiscard]] const QByteArray& temporaryContents() const { return m_temporary; }

private:
    FileProblems takeFileProblems();
    bool pauseIsOpen() const;
    void countPausedSecond(const QString& time);
    void noteUnmeasured(const QString& time);

    RecordingState m_state;
    exposure::ExposureAccumulator m_accumulator;
    QByteArray m_temporary;
    files::FlushedLineFile m_temporaryFile;
    files::RecordingJournal m_journal;
};

} // namespace audrel::monitor::core

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recording.h"

#include "files/DataFileLines.h"
#include "files/DataFileSave.h"
#include "files/DataFileWriter.h"
#include "files/PrivateFiles.h"
#include "files/StatisticsRow.h"

#include <QFile>

namespace audrel::monitor::core {

FileProblems Recording::start(const RecordingStart& start)
{
    return this->start(start, nullptr, nullptr);
}

FileProblems Recording::start(const RecordingStart& start,
    std::unique_ptr<QIODevice> temporaryDevice, std::unique_ptr<QIODevice> journalDevice)
{
    if (m_state.RecordingActive)
        return {};
    // The samples are a worker's exposure: both files are made readable by
    // the user alone before they are opened, whatever the umask (opening
    // keeps that; a file that cannot be made says why when it is opened).
    if (!temporaryDevice) {
        (void)files::keepPrivate(start.temporaryPath);
        temporaryDevice = std::make_unique<QFile>(start.temporaryPath);
    }
    if (!journalDevice) {
        (void)files::keepPrivate(files::RecordingJournal::pathFor(start.temporaryPath));
        journalDevice
            = std::make_unique<QFile>(files::RecordingJournal::pathFor(start.temporaryPath));
    }
    m_temporaryFile.close();
    m_journal.close();
    m_state = RecordingState {};
    m_state.SaveFileName = start.saveFileName;
    m_state.PeakTypeText = files::settingAt(start.settings, files::Setting::Peak).value;
    m_state.MaxLevelText = start.levelText;
    m_accumulator.reset();

    m_temporary = files::recordingHeader(start.settings);
    m_temporaryFile.open(std::move(temporaryDevice));
    m_temporaryFile.write(m_temporary);
    m_journal.begin(std::move(journalDevice), start.saveFileName, start.levelText);

    m_state.RecordingActive = true;
    return takeFileProblems();
}

TickResult Recording::tick(const LiveSample& sample)
{
    TickResult result;
    if (!m_state.RecordingActive) {
        m_state.SampleCount = 0; // a new recording always numbers from 1
        return result;
    }
    const QString time = timeText(sample.now);

    if (m_state.PauseRequest) {
        m_state.PauseRequest = false;
        if (m_state.UnmeasuredOpen) {
            // The pause of the unmeasured seconds becomes the user's pause.
            m_state.UnmeasuredOpen = false;
        } else if (m_state.PauseCount < kMaxPauses) {
            ++m_state.PauseCount;
            m_state.PauseStartTime << time;
            m_state.PauseEndTime << QString();
            m_state.PauseSeconds << 1;
            m_journal.notePause(m_state.PauseCount, time);
            result.kind = TickKind::PauseOpened;
            result.fileProblems = takeFileProblems();
            return result;
        } else {
            // No slot for the pause: the recording goes on unpaused.
            m_state.RecordingPaused = false;
        }
    }

    if (m_state.ResumeRequest) {
        m_state.ResumeRequest = false;
        if (pauseIsOpen()) {
            if (sample.measured) {
                m_state.PauseEndTime.last() = time;
                m_journal.noteResume(m_state.PauseCount, time);
                result.pauseClosed = true;
            } else {
                // Continued while the meter is silent: the pause goes on
                // until the next reading.
                m_state.UnmeasuredOpen = true;
            }
        }
    }

    if (m_state.RecordingPaused) {
        if (sample.measured && isHigherLevel(sample.levelText, m_state.MaxLevelText)) {
            m_state.MaxLevelText = sample.levelText;
            m_journal.noteMaximum(sample.levelText);
        }
        countPausedSecond(time);
        result.kind = TickKind::Paused;
        result.fileProblems = takeFileProblems();
        return result;
    }

    if (!sample.measured) {
        noteUnmeasured(time);
        result.kind = TickKind::NotMeasured;
        result.fileProblems = takeFileProblems();
        return result;
    }

    if (m_state.UnmeasuredOpen) {
        // The first reading after the silence ends its pause.
        m_state.UnmeasuredOpen = false;
        m_state.PauseEndTime.last() = time;
        m_journal.noteResume(m_state.PauseCount, time);
        result.pauseClosed = true;
    }

    if (isHigherLevel(sample.levelText, m_state.MaxLevelText)) {
        m_state.MaxLevelText = sample.levelText;
        m_journal.noteMaximum(sample.levelText);
    }

    m_accumulator.addSample(sample.levelValue, sample.levelText.contains(QLatin1Char('-')),
        sample.criterionLevel, sample.thresholdLevel, sample.exchangeRate);
    m_state.SampleCount = m_accumulator.count();
    const QByteArray line
        = files::sampleLine(m_state.SampleCount, stampText(sample.now), sample.levelText);
    m_temporary.append(line);
    m_temporaryFile.write(line);
    result.kind = TickKind::SampleAdded;
    result.fileProblems = takeFileProblems();

    if (m_state.SampleCount >= kMaxSamples)
        result.finished = stop(sample.now, sample.responseText);
    return result;
}

void Recording::countPausedSecond(const QString& time)
{
    if (m_state.PauseCount == 0)
        return;
    ++m_state.PauseSeconds.last();
    m_journal.notePausedTick(m_state.PauseCount, m_state.PauseSeconds.last(), time);
}

void Recording::noteUnmeasured(const QString& time)
{
    ++m_state.UnmeasuredSeconds;
    if (m_state.UnmeasuredOpen) {
        countPausedSecond(time);
        return;
    }
    m_state.UnmeasuredOpen = true;
    if (m_state.PauseCount < kMaxPauses) {
        ++m_state.PauseCount;
        m_state.PauseStartTime << time;
        m_state.PauseEndTime << QString();
        m_state.PauseSeconds << 1;
        m_journal.notePause(m_state.PauseCount, time);
        return;
    }
    // Every slot is taken: the last pause is opened again and takes these
    // seconds too, so that no unmeasured second is ever left out of the
    // pause table.
    m_state.PauseEndTime.last().clear();
    countPausedSecond(time);
}

RunPauseResult Recording::runPause()
{
    if (!m_state.RecordingActive)
        return RunPauseResult::Ignored;
    if (!m_state.RecordingPaused) {
        if (m_state.ResumeRequest) {
            // Continued and paused again within one second: the open pause
            // simply goes on.
            m_state.ResumeRequest = false;
        } else {
            if (m_state.PauseCount + (m_state.PauseRequest ? 1 : 0) >= kMaxPauses)
                return RunPauseResult::Ignored;
            m_state.PauseRequest = true;
        }
        m_state.RecordingPaused = true;
        return RunPauseResult::Paused;
    }
    m_state.RecordingPaused = false;
    m_state.ResumeRequest = true;
    return RunPauseResult::Resumed;
}

FinaliseResult Recording::stop(const QDateTime& now, const QString& responseText)
{
    FinaliseResult result;
    if (!m_state.RecordingActive) {
        result.error = QStringLiteral("Nenhuma gravação em andamento.");
        return result;
    }

    const QByteArray maximum = files::maximumLine(responseText, m_state.MaxLevelText);
    m_temporary.append(maximum);
    m_temporaryFile.write(maximum);
    m_temporaryFile.close();

    result.limits = exposure::histogramLimits(m_accumulator.histogram().view());
    result.lnTable = exposure::percentileTable(m_accumulator.histogram().view(),
        double(m_state.SampleCount), exposure::PercentileStyle::Recording);
    result.statisticsCells
        = files::statisticsCells(m_accumulator.figures(), result.lnTable, m_state.PeakTypeText);

    // The open pause ends now. A pause asked for but not opened yet by a
    // tick leaves the earlier pauses as they are.
    if (pauseIsOpen())
        m_state.PauseEndTime.last() = timeText(now);
    QList<files::PauseLine> pauses;
    for (int k = 0; k < m_state.PauseCount; ++k) {
        pauses << files::PauseLine {
            m_state.PauseStartTime.at(k), m_state.PauseEndTime.at(k), m_state.PauseSeconds.at(k)};
    }
    result.fileBytes = files::finalDataFile(m_temporary, pauses, result.statisticsCells);

    result.saved = files::saveDataFile(m_state.SaveFileName, result.fileBytes, &result.error);
    // Only a saved recording leaves the journal finished: otherwise it can
    // still be recovered after a restart.
    if (result.saved)
        m_journal.noteFinished();
    m_journal.close();

    m_state.RecordingActive = false;
    m_state.RecordingPaused = false;
    m_state.PauseRequest = false;
    m_state.ResumeRequest = false;
    m_state.PauseCount = 0;
    m_state.SampleCount = 0;
    m_state.UnmeasuredOpen = false;
    return result;
}

bool Recording::pauseIsOpen() const
{
    return m_state.PauseCount > 0 && m_state.PauseEndTime.last().isEmpty();
}

FileProblems Recording::takeFileProblems()
{
    return FileProblems {m_temporaryFile.takeError(), m_journal.takeError()};
}

} // namespace audrel::monitor::core

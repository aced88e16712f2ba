// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingController.h"

#include "LibraryAutoAdd.h"
#include "MeterSession.h"
#include "PanelWindow.h"
#include "PresetRead.h"
#include "RecoveryOffer.h"
#include "SaveElsewhere.h"
#include "ToolbarIcons.h"
#include "files/RecordingRecovery.h"
#include "link/MeterLink.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "state/ProgramState.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStandardPaths>

namespace audrel::monitor {

namespace {
const QString kSave = QStringLiteral("Save");
const QString kRunPause = QStringLiteral("RunPause");
} // namespace

RecordingController::RecordingController(
    MeterSession& session, PanelWindow& panel, QString temporaryPath, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_panel(panel)
    , m_temporaryPath(std::move(temporaryPath))
{
    QDir().mkpath(QFileInfo(m_temporaryPath).absolutePath());
    m_monotonic.start();
    connect(&m_session.recordTimer(), &QTimer::timeout, this, &RecordingController::onRecordTimer);
    connect(&m_session.poller(), &StatusPoller::levelRead, this, &RecordingController::onLevelRead);
    m_panel.setCommand(kSave, [this] { save(); });
    m_panel.setCommand(kRunPause, [this] { runPause(); });
}

QString RecordingController::defaultTemporaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/dosi.dosi");
}

void RecordingController::onLevelRead()
{
    const auto& live = m_session.state().live;
    // The frame just read, never the text the panel showed before it.
    m_readings.add(core::LevelReading {m_monotonic.elapsed(), live.levelValue, live.levelText});
}

core::LiveSample RecordingController::liveSample(const QDateTime& now, qint64 dueMs) const
{
    const auto& state = m_session.state();
    core::LiveSample sample;
    sample.now = now;
    if (const auto reading = m_readings.forSecond(dueMs)) {
        sample.levelValue = reading->levelValue;
        sample.levelText = reading->levelText;
    } else {
        sample.measured = false;
    }
    sample.criterionLevel = state.criterionLevel;
    sample.thresholdLevel = state.thresholdLevel;
    sample.exchangeRate = state.live.exchangeRate;
    sample.responseText = state.live.responseText;
    return sample;
}

files::SettingsPairs RecordingController::panelSettings(const QString& peakType) const
{
    return files::mainWindowSettings(m_panel.panelText(QStringLiteral("PlFSI")),
        m_panel.panelText(QStringLiteral("PlAC")), m_panel.panelText(QStringLiteral("PlThreshold")),
        m_panel.panelText(QStringLiteral("PlCriterion")),
        m_panel.panelText(QStringLiteral("PlExchangeRate")), peakType,
        m_panel.panelText(QStringLiteral("PlRange")));
}

std::optional<QString> RecordingController::readPeakType()
{
    auto hold = m_session.hold();
    const auto table = readPresetAndUserTable(m_session);
    if (!table)
        return std::nullopt;
    m_session.state().presetIndex = table->presetIndex;
    return peakTypeForPreset(*table);
}

void RecordingController::onRecordTimer()
{
    const QDateTime now = m_session.clock().now();
    tickSeconds(m_seconds.take(m_monotonic.elapsed(), now.time().msec()));
    m_session.recordTimer().setInterval(core::msToMiddleOfNextSecond(m_session.clock().now()));
}

void RecordingController::tickSeconds(const core::SecondTicks::Taken& taken)
{
    // Every second that fell due gets its sample, stamped with the second it
    // belongs to however late it is taken.
    const QDateTime now = m_session.clock().now();
    const qint64 nowMs = m_monotonic.elapsed();
    for (qint64 k = taken.count - 1; k >= 0; --k) {
        const qint64 dueMs = taken.lastMs - k * core::SecondTicks::kSecondMs;
        tickAt(now.addMSecs(dueMs - nowMs), dueMs);
    }
}

void RecordingController::tick()
{
    tickAt(m_session.clock().now(), m_monotonic.elapsed());
}

void RecordingController::tickAt(const QDateTime& now, qint64 dueMs)
{
    QScopedValueRollback inTick(m_inTick, true);
    const core::LiveSample sample = liveSample(now, dueMs);
    const core::TickResult result = m_recording.tick(sample);
    showFileProblems(result.fileProblems);
    if (result.kind == core::TickKind::SampleAdded) {
        m_panel.countLabel()->setText(QString::number(m_recording.state().SampleCount));
        m_panel.recordingLabel()->setVisible(!m_panel.recordingLabel()->isVisible());
    }
    if (result.finished)
        finishRecording(*result.finished);
    if (!m_recording.state().RecordingActive) {
        m_panel.fileNameLabel()->clear();
        m_panel.countLabel()->clear();
        m_panel.recordingLabel()->setVisible(false);
    }
    showMeasuring();
    tickList(sample);
    allowSaveAgain();
}

void RecordingController::showMeasuring()
{
    const auto& state = m_recording.state();
    const bool without = state.RecordingActive && state.UnmeasuredOpen;
    m_panel.showNotMeasured(without, state.UnmeasuredSeconds);
}

void RecordingController::save()
{
    // A second press while the stopped recording is being saved, or the
    // second click of a quick double click, starts nothing.
    if (m_finishing)
        return;
    if (m_recording.state().RecordingActive)
        stopRecording(); // talks to no one: allowed whatever else is open
    else if (!m_session.state().dialogOpen)
        startRecording(); // reads the meter's preset: not while another exchange runs
}

void RecordingController::allowSaveAgain()
{
    // Save becomes "start" again at the first tick after the file is
    // written (or given up), so that presses queued during the save are
    // gone by then.
    if (!m_finishing || m_offeringUnsaved || !m_unsaved.empty())
        return;
    m_finishing = false;
    m_panel.toolbarAction(kSave)->setEnabled(true);
}

void RecordingController::startRecording()
{
    // A new recording reuses the temporary file: an unfinished one is saved
    // or kept, never overwritten unasked.
    if (!offerRecovery())
        return;
    auto& dialogs = m_session.dialogs();
    const QString fileName = dialogs.saveDataFileName(&m_panel);
    if (fileName.isEmpty())
        return;
    const auto peakType = readPeakType();
    if (!peakType)
        return; // the connection search has taken over
    m_session.state().peakTypeText = *peakType;

    QAction* runPause = m_panel.toolbarAction(kRunPause);
    runPause->setEnabled(true);
    runPause->setIcon(toolbarIcon(ToolbarImage::RunPauseRunning));
    runPause->setToolTip(QStringLiteral("Pause"));
    QAction* saveAction = m_panel.toolbarAction(kSave);
    saveAction->setIcon(toolbarIcon(ToolbarImage::SaveRecording));
    saveAction->setToolTip(QStringLiteral("Interromper registro"));
    m_panel.fileNameLabel()->setText(QFileInfo(fileName).fileName());

    if (m_recording.state().RecordingPaused) {
        // The meter still holds a pause: Enter continues it.
        auto hold = m_session.hold();
        m_session.link().send(link::Command::Enter);
    }
    core::RecordingStart start;
    start.saveFileName = fileName;
    start.temporaryPath = m_temporaryPath;
    start.settings = panelSettings(*peakType);
    start.levelText = m_panel.levelDisplayText();
    ++m_recordingNumber;
    showFileProblems(m_recording.start(start));
    m_session.state().recordingActive = true;
}

void RecordingController::stopRecording()
{
    // Seconds the timer could not deliver yet belong to the recording.
    tickSeconds(m_seconds.takeOverdue(m_monotonic.elapsed()));
    if (!m_recording.state().RecordingActive)
        return; // its last second ended it
    finishRecording(m_recording.stop(m_session.clock().now(), m_session.state().live.responseText));
}

void RecordingController::finishRecording(const core::FinaliseResult& result)
{
    m_session.state().recordingActive = false;
    showIdle();
    m_finishing = true;
    m_panel.toolbarAction(kSave)->setEnabled(false);
    if (!result.saved) {
        keepUnsaved(UnsavedFile {result.fileBytes, result.error, m_recording.state().SaveFileName,
            true, m_recordingNumber});
        return;
    }
    // The recording may end inside the tick (its last second).
    addSavedFileToLibraryLater(m_session.dialogs(), &m_panel, this, result.fileBytes);
}

void RecordingController::keepUnsaved(UnsavedFile file)
{
    m_unsaved.push_back(std::move(file));
    if (m_inTick) {
        // Asked once the tick has returned: a dialog inside it would stop it.
        QMetaObject::invokeMethod(this, &RecordingController::offerUnsaved, Qt::QueuedConnection);
    } else {
        offerUnsaved();
    }
}

void RecordingController::offerUnsaved()
{
    if (m_offeringUnsaved)
        return; // the offer in progress takes the next file when it is done
    QScopedValueRollback offering(m_offeringUnsaved, true);
    while (!m_unsaved.empty()) {
        const UnsavedFile file = std::move(m_unsaved.front());
        m_unsaved.pop_front();
        const QString saved = chooseElsewhere(
            m_session.dialogs(), &m_panel, file.bytes, file.error, file.suggested);
        // Saved elsewhere, the recording is finished: it is not offered for
        // recovery again. Given up, it stays in its journal for the next start.
        const bool sameRecording
            = file.recordingNumber == m_recordingNumber && !m_recording.state().RecordingActive;
        if (!saved.isEmpty() && file.isRecording && sameRecording)
            files::dismissUnfinishedRecording(m_temporaryPath);
        if (!saved.isEmpty())
            (void)addSavedFileToLibrary(m_session.dialogs(), &m_panel, file.bytes);
    }
}

void RecordingController::showIdle()
{
    QAction* saveAction = m_panel.toolbarAction(kSave);
    saveAction->setIcon(toolbarIcon(ToolbarImage::SaveIdle));
    saveAction->setToolTip(QStringLiteral("Salvar como"));
    QAction* runPause = m_panel.toolbarAction(kRunPause);
    runPause->setIcon(toolbarIcon(ToolbarImage::RunPauseRunning));
    runPause->setToolTip(QStringLiteral("Interromperr"));
    runPause->setEnabled(false);
    m_panel.recordingLabel()->setVisible(false);
    m_panel.countLabel()->clear();
    m_panel.fileNameLabel()->clear();
}

void RecordingController::runPause()
{
    QAction* action = m_panel.toolbarAction(kRunPause);
    switch (m_recording.runPause()) {
    case core::RunPauseResult::Paused:
        action->setIcon(toolbarIcon(ToolbarImage::RunPausePaused));
        action->setToolTip(QStringLiteral("Continuar"));
        break;
    case core::RunPauseResult::Resumed:
        action->setIcon(toolbarIcon(ToolbarImage::RunPauseRunning));
        action->setToolTip(QStringLiteral("Interromperr"));
        break;
    case core::RunPauseResult::Ignored:
        break;
    }
}

void RecordingController::showFileProblems(const core::FileProblems& problems)
{
    // Notices: the recording goes on from memory and needs no answer.
    auto& dialogs = m_session.dialogs();
    if (!problems.temporaryFile.isEmpty()) {
        dialogs.notify(&m_panel,
            QStringLiteral("Erro ao gravar o arquivo temporário (%1). A gravação continua na "
                           "memória e poderá ser salva ao terminar.")
                .arg(problems.temporaryFile),
            platform::MessageIcon::Exclamation);
    }
    if (!problems.journal.isEmpty()) {
        dialogs.notify(&m_panel,
            QStringLiteral("Erro ao gravar o diário da gravação (%1). A gravação continua, mas "
                           "não poderá ser recuperada se o programa for interrompido.")
                .arg(problems.journal),
            platform::MessageIcon::Exclamation);
    }
}

bool RecordingController::offerRecovery()
{
    return offerUnfinishedRecording(m_session.dialogs(), &m_panel, m_temporaryPath);
}

void RecordingController::openList()
{
    auto& state = m_session.state();
    if (state.listOpen || state.dialogOpen)
        return;
    const auto peakType = readPeakType();
    if (!peakType)
        return;
    state.peakTypeText = *peakType;
    m_list.open(m_panel.levelDisplayText());
    state.listOpen = true;
    Q_EMIT listOpened();
}

void RecordingController::closeList()
{
    m_list.close();
    m_session.state().listOpen = false;
}

QByteArray RecordingController::listFileContents() const
{
    return m_list.fileContents(
        panelSettings(m_session.state().peakTypeText), m_session.state().live.responseText);
}

void RecordingController::tickList(const core::LiveSample& sample)
{
    if (!m_list.state().ListOpen)
        return;
    if (m_session.state().dialogOpen) {
        closeList();
        Q_EMIT listClosed();
        return;
    }
    const core::ListTickResult result
        = m_list.tick(sample, [this] { return panelSettings(m_session.state().peakTypeText); });
    if (result.fed)
        Q_EMIT listRowAdded(result.row);
    if (result.autoSave) {
        // 96 hours of rows: saved in the current folder under the date and
        // time, then the list starts again.
        const QString path = QDir::current().filePath(result.autoSave->fileName);
        QString error;
        if (!files::saveDataFile(path, result.autoSave->bytes, &error))
            keepUnsaved(UnsavedFile {result.autoSave->bytes, error, path, false, 0});
        else
            addSavedFileToLibraryLater(m_session.dialogs(), &m_panel, this, result.autoSave->bytes);
        Q_EMIT listRestarted();
    }
}

} // namespace audrel::monitor

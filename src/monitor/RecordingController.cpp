// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingController.h"

#include "MeterSession.h"
#include "PanelWindow.h"
#include "PresetRead.h"
#include "ToolbarIcons.h"
#include "app/state/ProgramState.h"
#include "files/RecordingRecovery.h"
#include "link/MeterLink.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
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
    connect(&m_session.recordTimer(), &QTimer::timeout, this, &RecordingController::tick);
    m_panel.setCommand(kSave, [this] { save(); });
    m_panel.setCommand(kRunPause, [this] { runPause(); });
}

QString RecordingController::defaultTemporaryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/dosi.dosi");
}

core::LiveSample RecordingController::liveSample() const
{
    const auto& state = m_session.state();
    core::LiveSample sample;
    sample.now = m_session.clock().now();
    sample.levelValue = state.live.levelValue;
    sample.levelText = m_panel.levelDisplayText();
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

void RecordingController::tick()
{
    const core::LiveSample sample = liveSample();
    const core::TickResult result = m_recording.tick(sample);
    if (!result.fileError.isEmpty())
        showFileError(result.fileError);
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
    tickList(sample);
}

void RecordingController::save()
{
    if (m_recording.state().RecordingActive)
        stopRecording();
    else
        startRecording();
}

void RecordingController::startRecording()
{
    // A new recording reuses the temporary file: an unfinished one is saved
    // or given up first, never overwritten unasked.
    if (!offerRecovery())
        return;
    auto& dialogs = m_session.dialogs();
    const QString fileName = dialogs.saveFileName(&m_panel, platform::kDataFileFilter);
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
    const QString error = m_recording.start(start);
    if (!error.isEmpty())
        showFileError(error);
    m_session.state().recordingActive = true;
}

void RecordingController::stopRecording()
{
    finishRecording(m_recording.stop(m_session.clock().now(), m_session.state().live.responseText));
}

void RecordingController::finishRecording(const core::FinaliseResult& result)
{
    m_session.state().recordingActive = false;
    showIdle();
    if (!result.saved)
        saveElsewhere(result.fileBytes, result.error);
}

void RecordingController::saveElsewhere(const QByteArray& bytes, QString error)
{
    // The file could not be written where it was meant to go: nothing is
    // lost, the user picks another place until it is written or given up.
    auto& dialogs = m_session.dialogs();
    for (;;) {
        dialogs.message(&m_panel,
            QStringLiteral("Não foi possível gravar o arquivo de dados (%1). "
                           "Escolha outro local para salvá-lo.")
                .arg(error),
            platform::MessageIcon::Exclamation);
        const QString other = dialogs.saveFileName(&m_panel, platform::kDataFileFilter);
        if (other.isEmpty() || writeFile(other, bytes, &error))
            return;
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

void RecordingController::showFileError(const QString& error)
{
    m_session.dialogs().message(&m_panel,
        QStringLiteral("Erro ao gravar o arquivo temporário (%1). A gravação continua "
                       "na memória e poderá ser salva ao terminar.")
            .arg(error),
        platform::MessageIcon::Exclamation);
}

bool RecordingController::writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool RecordingController::offerRecovery()
{
    const auto unfinished = files::findUnfinishedRecording(m_temporaryPath);
    if (!unfinished)
        return true;
    auto& dialogs = m_session.dialogs();
    const QString question
        = QStringLiteral("Uma gravação anterior (%1 amostras) não foi finalizada. "
                         "Deseja salvá-la agora?")
              .arg(unfinished->sampleCount);
    if (!dialogs.confirm(&m_panel, question, platform::MessageIcon::Exclamation)) {
        files::dismissUnfinishedRecording(m_temporaryPath);
        return true;
    }
    for (;;) {
        const QString target = dialogs.saveFileName(&m_panel, platform::kDataFileFilter);
        if (target.isEmpty())
            return false; // kept, and offered again before anything overwrites it
        QSaveFile file(target);
        QString error;
        if (file.open(QIODevice::WriteOnly)
            && files::recoverRecording(m_temporaryPath, file, &error) && file.commit())
            return true;
        if (error.isEmpty())
            error = file.errorString();
        dialogs.message(&m_panel,
            QStringLiteral("Não foi possível salvar a gravação (%1).").arg(error),
            platform::MessageIcon::Exclamation);
    }
}

void RecordingController::openList()
{
    auto& state = m_session.state();
    if (state.listOpen)
        return;
    const auto peakType = readPeakType();
    if (!peakType)
        return;
    state.peakTypeText = *peakType;
    m_list.open(m_panel.levelDisplayText(), panelSettings(*peakType));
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
    return m_list.fileContents(m_session.state().live.responseText);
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
    const core::ListTickResult result = m_list.tick(sample);
    if (result.fed)
        Q_EMIT listRowAdded(result.row);
    if (result.autoSave) {
        // 96 hours of rows: saved in the current folder under the date and
        // time, then the list starts again.
        QString error;
        const QString path = QDir::current().filePath(result.autoSave->fileName);
        if (!writeFile(path, result.autoSave->bytes, &error))
            saveElsewhere(result.autoSave->bytes, path + QStringLiteral(": ") + error);
        Q_EMIT listRestarted();
    }
}

} // namespace audrel::monitor

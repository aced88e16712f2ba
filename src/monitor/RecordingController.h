// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second recording tick (`MeterSession::recordTimer`) and the
// toolbar commands Save and RunPause: a real-time recording to a data file
// and the feed of the real-time list. The recording logic itself is pure
// (monitor/core); this class times it, shows it on the main window and talks
// to the user.
//
// The tick never waits for the user: no modal dialog runs inside it. A write
// problem of the temporary file is a notice; a file that could not be saved
// (the recording ending by itself, the list saving itself) is offered for
// saving elsewhere once the tick has returned, while sampling goes on.
#pragma once

#include "core/LevelReadings.h"
#include "core/ListFeed.h"
#include "core/Recording.h"
#include "core/SecondTicks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>

namespace audrel::monitor {

class MeterSession;
class PanelWindow;

class RecordingController : public QObject
{
    Q_OBJECT

public:
    // `temporaryPath`: the one fixed place of the temporary recording file.
    RecordingController(MeterSession& session, PanelWindow& panel, QString temporaryPath,
        QObject* parent = nullptr);

    // The temporary file in the per-user data folder.
    [[nodiscard]] static QString defaultTemporaryPath();

    // A recording that was never finalised (the program was killed) is
    // offered for saving before anything can overwrite it. False while it is
    // still there (the user keeps it for later).
    bool offerRecovery();

    void save(); // toolbar "Save"
    void runPause(); // toolbar "RunPause"
    // One tick at the clock's time (what the recording tick does for each
    // second).
    void tick();

    // Seconds the running recording has had no reading for, so far.
    [[nodiscard]] qint64 unmeasuredSeconds() const { return m_recording.state().UnmeasuredSeconds; }
    // Whether the recording is without readings now.
    [[nodiscard]] bool isWithoutReadings() const { return m_recording.state().UnmeasuredOpen; }
    // Saving the stopped recording: Save does nothing until it is written.
    [[nodiscard]] bool isFinishing() const { return m_finishing; }

    // The real-time list (the List window shows what the feed produces).
    void openList(); // toolbar "List"
    void closeList();
    [[nodiscard]] const core::ListFeed& listFeed() const { return m_list; }
    // The list's file bytes, for its Save button, with the main window's
    // settings as they are now.
    [[nodiscard]] QByteArray listFileContents() const;

    [[nodiscard]] const core::Recording& recording() const { return m_recording; }
    [[nodiscard]] const QString& temporaryPath() const { return m_temporaryPath; }

Q_SIGNALS:
    void listOpened();
    void listRowAdded(const core::ListRow& row);
    void listRestarted(); // saved itself after 345600 rows and starts again
    void listClosed(); // a toolbar dialog started: the list window closes

private:
    // A data file the disk refused, waiting for the user to pick a place.
    struct UnsavedFile
    {
        QByteArray bytes;
        QString error;
        QString suggested; // where it was meant to go
        bool isRecording = false; // its journal is finished once it is saved
        quint64 recordingNumber = 0;
    };

    void onRecordTimer();
    void tickSeconds(const core::SecondTicks::Taken& taken);
    void tickAt(const QDateTime& now, qint64 dueMs);
    [[nodiscard]] core::LiveSample liveSample(const QDateTime& now, qint64 dueMs) const;
    void onLevelRead();
    void showMeasuring();
    void allowSaveAgain();
    [[nodiscard]] files::SettingsPairs panelSettings(const QString& peakType) const;
    [[nodiscard]] std::optional<QString> readPeakType();
    void startRecording();
    void stopRecording();
    void finishRecording(const core::FinaliseResult& result);
    void keepUnsaved(UnsavedFile file);
    void offerUnsaved();
    void showIdle();
    void showFileProblems(const core::FileProblems& problems);
    void tickList(const core::LiveSample& sample);

    MeterSession& m_session;
    PanelWindow& m_panel;
    QString m_temporaryPath;
    core::Recording m_recording;
    quint64 m_recordingNumber = 0; // raised by every recording start
    core::ListFeed m_list;
    core::SecondTicks m_seconds;
    core::LevelReadings m_readings;
    bool m_finishing = false;
    QElapsedTimer m_monotonic;
    bool m_inTick = false;
    std::deque<UnsavedFile> m_unsaved;
    bool m_offeringUnsaved = false;
};

} // namespace audrel::monitor

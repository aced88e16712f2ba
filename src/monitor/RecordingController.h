// SPDX-License-Identifier: GPL-3.0-or-later
// `Timer2`, the one-second recording tick, and the toolbar commands Save and
// RunPause: a real-time recording to a data file and the feed of the
// real-time list. The recording logic itself is pure (monitor/core); this
// class times it, shows it on the main window and talks to the user.
#pragma once

#include "core/ListFeed.h"
#include "core/Recording.h"

#include <QObject>
#include <QString>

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

    // At start-up: a recording that was never finalised (the program was
    // killed) is offered for saving before anything can overwrite it. False
    // while it is still there (the user has not decided).
    bool offerRecovery();

    void save(); // toolbar "Save"
    void runPause(); // toolbar "RunPause"
    void tick(); // one `Timer2` tick

    // The real-time list (the List window shows what the feed produces).
    void openList(); // toolbar "List"
    void closeList();
    [[nodiscard]] const core::ListFeed& listFeed() const { return m_list; }
    // The list's file bytes, for its Save button.
    [[nodiscard]] QByteArray listFileContents() const;

    [[nodiscard]] const core::Recording& recording() const { return m_recording; }
    [[nodiscard]] const QString& temporaryPath() const { return m_temporaryPath; }

Q_SIGNALS:
    void listOpened();
    void listRowAdded(const core::ListRow& row);
    void listRestarted(); // saved itself after 345600 rows and starts again
    void listClosed(); // a toolbar dialog started: the list window closes

private:
    [[nodiscard]] core::LiveSample liveSample() const;
    [[nodiscard]] files::SettingsPairs panelSettings(const QString& peakType) const;
    [[nodiscard]] std::optional<QString> readPeakType();
    void startRecording();
    void stopRecording();
    void finishRecording(const core::FinaliseResult& result);
    void saveElsewhere(const QByteArray& bytes, QString error);
    void showIdle();
    void showFileError(const QString& error);
    void tickList(const core::LiveSample& sample);
    bool writeFile(const QString& path, const QByteArray& bytes, QString* error);

    MeterSession& m_session;
    PanelWindow& m_panel;
    QString m_temporaryPath;
    core::Recording m_recording;
    core::ListFeed m_list;
};

} // namespace audrel::monitor

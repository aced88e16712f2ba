// SPDX-License-Identifier: GPL-3.0-or-later
// `List`, the real-time list: one row a second from the recording tick, with
// its own Save button.
#pragma once

#include <QMainWindow>

namespace audrel::monitor {
class MeterSession;
class RecordingController;
} // namespace audrel::monitor

namespace audrel::views {

class SampleColumns;

class ListWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kVisibleRows = 21;

    ListWindow(monitor::MeterSession& session, monitor::RecordingController& recording,
        QWidget* parent = nullptr);

    [[nodiscard]] SampleColumns& columns() { return *m_columns; }
    void save(); // toolbar "Save"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addRow();

    monitor::MeterSession& m_session;
    monitor::RecordingController& m_recording;
    SampleColumns* m_columns = nullptr;
};

// Installs the toolbar's "List" command: opens the list window.
void installListCommand(
    monitor::MeterSession& session, monitor::RecordingController& recording, QWidget* panel);

} // namespace audrel::views

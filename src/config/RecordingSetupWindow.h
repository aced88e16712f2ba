// SPDX-License-Identifier: GPL-3.0-or-later
// `REC`, "Opções de gravação": the data logger's programme (interval, single
// period, schedule of 16 start/stop windows with a repeat count) and the
// three ways to start logging in the meter: at once, for a single period,
// or by the schedule.
#pragma once

#include "MeterWindow.h"
#include "RecordingProgramme.h"
#include "monitor/MeterSession.h"

#include <QByteArray>
#include <QTimer>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace audrel::config {

class PickList;

// The logger programme as the meter sent it, each reply as received.
struct ProgrammeRead
{
    QByteArray schedule; // `link::Command::ScheduleRead`, 96 bytes
    QByteArray interval; // `link::Command::IntervalRead`, 1 byte
    QByteArray period; // `link::Command::PeriodRead`, 1 byte
    QByteArray repeat; // `link::Command::RepeatRead`, 1 byte
    QByteArray enable; // `link::Command::EnableRead`, 2 bytes, high first
};

class RecordingSetupWindow : public MeterWindow
{
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Opções de gravação");

    RecordingSetupWindow(monitor::MeterSession& session, ProgrammeRead programme, QWidget* parent);

    // The schedule is in use exactly while no single period is chosen.
    [[nodiscard]] bool scheduleActive() const;
    [[nodiscard]] bool programmeShown() const { return m_shown; }

    // Cells of schedule row i: "ComboStartDate", "ComboStartHour",
    // "ComboStartMin", "ComboStopDate", "ComboStopHour", "ComboStopMin".
    [[nodiscard]] PickList* cell(const QString& name, int row) const;
    [[nodiscard]] QCheckBox* enableBox(int row) const;
    [[nodiscard]] ScheduleTexts scheduleTexts() const;

    // The buttons.
    void setupProgramme(); // CmdSetup "Configurações"
    void startNow(); // CmdStartRec
    void startForPeriod(); // CmdLimit
    void startBySchedule(); // Cmd16

protected:
    void onClosing() override;

private:
    struct ScheduleRow
    {
        QCheckBox* enable = nullptr;
        std::array<PickList*, 6> cells {}; // start day, hour, minute, stop day, hour, minute
    };

    void build();
    QGroupBox* buildTimeFrame(const QString& title, const char* objectName, bool start);
    void showProgramme(); // once the window is shown (m_timer)
    void applyScheduleActive();
    void runSetupSequence();
    void sendInterval();
    void sendPeriod();

    monitor::MeterSession& m_session;
    ProgrammeRead m_read;
    QTimer m_timer; // one shot: the programme read fills the window once it shows
    bool m_shown = false;

    PickList* m_interval = nullptr;
    PickList* m_single = nullptr;
    PickList* m_total = nullptr;
    PickList* m_repeat = nullptr;
    QGroupBox* m_frmDuration = nullptr;
    QGroupBox* m_frmStart = nullptr;
    QGroupBox* m_frmStop = nullptr;
    QPushButton* m_cmdStartRec = nullptr;
    QPushButton* m_cmdLimit = nullptr;
    QPushButton* m_cmd16 = nullptr;
    QPushButton* m_cmdSetup = nullptr;
    std::array<ScheduleRow, kScheduleRows> m_rows;
};

} // namespace audrel::config

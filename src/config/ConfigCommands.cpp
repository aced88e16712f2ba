// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfigCommands.h"

#include "ClockWindow.h"
#include "KeypadWindow.h"
#include "MeterReads.h"
#include "MeterSetupWindow.h"
#include "RecordingSetupWindow.h"
#include "StandardSetupWindow.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "monitor/PresetRead.h"
#include "state/ProgramState.h"

namespace audrel::config {

namespace {

// Sets no flag, so only the dialogOpen check guards it. Among the panel's children, only a visible
// MeterSetupWindow is brought forward. A hidden one is ignored and a new window is made, preset
// from the program state.
void openMeterSetup(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    if (session.state().dialogOpen)
        return;
    for (auto* open : panel.findChildren<MeterSetupWindow*>()) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* window = new MeterSetupWindow(session, &panel);
    window->presetFromProgram();
    window->placeBeside(panel);
    window->show();
}

void openStandardSetup(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    auto& state = session.state();
    if (state.dialogOpen)
        return;
    // Set before the read so that every other guarded command is refused while the meter is being
    // read.
    state.setDialogOpen(true);
    std::optional<monitor::PresetTable> read;
    {
        // The hold lives only for this block, so the poll runs again before the window is built.
        auto hold = session.hold();
        read = monitor::readPresetAndUserTable(session);
    }
    // On failure the connection search clears `ProgramState::dialogOpen`
    // once the meter answers again.
    if (!read)
        return;
    // The meter's preset index is stored in the program state before the window shows it.
    state.presetIndex = read->presetIndex;
    auto* window = new StandardSetupWindow(session, &panel);
    window->checkPreset(read->presetIndex);
    window->showUserTable(read->userTable);
    window->placeBeside(panel);
    window->show();
}

void openRecordingSetup(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    auto& state = session.state();
    if (state.dialogOpen)
        return;
    state.setDialogOpen(true);
    std::optional<ProgrammeRead> read;
    {
        auto hold = session.hold();
        read = readRecordingProgramme(session);
    }
    // As with RecSetup, a failed read leaves dialogOpen set for the connection search to clear.
    if (!read)
        return;
    // Modal; `ProgramState::dialogOpen` stays set until it closes. The live
    // poll runs while it is open and stops only for its own exchanges.
    auto* window = new RecordingSetupWindow(session, std::move(*read), &panel);
    window->show();
}

// Nothing is read here: ClockWindow takes its own poll hold and clears dialogOpen when it closes.
void openClock(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    auto& state = session.state();
    if (state.dialogOpen)
        return;
    state.setDialogOpen(true);
    auto* window = new ClockWindow(session, &panel);
    window->placeBeside(panel);
    window->show();
}

// Guarded only by keypadOpen, which KeypadWindow sets in its constructor and clears in onClosing.
// It can open while a dialog is open, but its key presses are then refused.
void openKeypad(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    if (session.state().keypadOpen)
        return;
    auto* window = new KeypadWindow(session, &panel);
    window->placeBeside(panel);
    window->show();
}

} // namespace

void installConfigCommands(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    // The commands capture the panel and session by pointer, so both must outlive every command
    // installed on the panel.
    monitor::PanelWindow* p = &panel;
    monitor::MeterSession* s = &session;
    panel.setCommand(QStringLiteral("Setup"), [p, s] { openMeterSetup(*p, *s); });
    panel.setCommand(QStringLiteral("RecSetup"), [p, s] { openStandardSetup(*p, *s); });
    panel.setCommand(QStringLiteral("RecOption"), [p, s] { openRecordingSetup(*p, *s); });
    panel.setCommand(QStringLiteral("RTC"), [p, s] { openClock(*p, *s); });
    panel.setCommand(QStringLiteral("Btn"), [p, s] { openKeypad(*p, *s); });
}

} // namespace audrel::config

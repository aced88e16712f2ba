// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartCommand.h"

#include "RealTimeChart.h"
#include "monitor/MeterSession.h"
#include "monitor/PanelWindow.h"
#include "state/ProgramState.h"

namespace audrel::views {

namespace {

void openChart(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    auto& state = session.state();
    // Does nothing while a chart is already open or a dialog holds the meter.
    if (state.realTimeChartOpen || state.dialogOpen)
        return;
    // Set before the chart exists; only the chart's closeEvent clears it.
    state.realTimeChartOpen = true;
    // Parented to the panel; WA_DeleteOnClose destroys it when it closes.
    auto* chart = new RealTimeChart(session, &panel);
    chart->placeBeside(panel);
    chart->show();
}

} // namespace

void installChartCommand(monitor::PanelWindow& panel, monitor::MeterSession& session)
{
    // The lambda stores these addresses, so each run of the command uses this same panel and
    // session.
    monitor::PanelWindow* p = &panel;
    monitor::MeterSession* s = &session;
    panel.setCommand(QStringLiteral("Graph"), [p, s] { openChart(*p, *s); });
}

} // namespace audrel::views

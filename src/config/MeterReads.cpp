// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterReads.h"

#include "link/MeterLink.h"
#include "monitor/MeterSession.h"

namespace audrel::config {

namespace {

// One read; a reply that fails its check starts the connection search.
std::optional<QByteArray> read(monitor::MeterSession& session, link::Command command)
{
    // The reply goes back as it came; its length is not checked here.
    const link::Exchange exchange = session.link().exchange(command);
    if (!exchange.ok) {
        session.searchMeter();
        return std::nullopt;
    }
    return exchange.reply;
}

} // namespace

// Reads run in a fixed order: schedule, interval, period, repeat, enable. The first failure stops
// the sequence, so no later command is sent, and the partly filled programme is dropped.
std::optional<ProgrammeRead> readRecordingProgramme(monitor::MeterSession& session)
{
    ProgrammeRead programme;
    // Each command is paired with the field its reply fills.
    const std::pair<link::Command, QByteArray*> steps[] = {
        {link::Command::ScheduleRead, &programme.schedule},
        {link::Command::IntervalRead, &programme.interval},
        {link::Command::PeriodRead, &programme.period},
        {link::Command::RepeatRead, &programme.repeat},
        {link::Command::EnableRead, &programme.enable},
    };
    for (const auto& [command, target] : steps) {
        const auto reply = read(session, command);
        if (!reply)
            return std::nullopt;
        *target = *reply;
    }
    return programme;
}

} // namespace audrel::config

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkdayOption.h"

#include "exposure/Assessment.h"

#include <cmath>

namespace audrel::cli {

// Handles the --workday value. workdayHoursOf accepts trimmed text that converts to a finite
// number isWorkdayHours accepts, workdayProblem words a rejection, and workdayHoursText writes the
// hours back with up to ten significant digits.
std::optional<double> workdayHoursOf(const QString& text)
{
    bool ok = false;
    const double hours = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(hours) || !exposure::isWorkdayHours(hours))
        return std::nullopt;
    return hours;
}

QString workdayProblem(const QString& text)
{
    return QStringLiteral("--workday: not a number of hours above 0 and up to 24: '%1'").arg(text);
}

QString workdayHoursText(double hours)
{
    // QString::number writes "." whatever the locale.
    return QString::number(hours, 'g', 10);
}

} // namespace audrel::cli

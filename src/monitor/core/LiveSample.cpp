// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveSample.h"

#include "link/MeterCodes.h"

namespace audrel::monitor::core {

QString timeText(const QDateTime& now)
{
    return now.time().toString(QStringLiteral("hh:mm:ss"));
}

QString stampText(const QDateTime& now)
{
    // The date comes first as "yyyy/MM/dd", then a space and the "hh:mm:ss" of timeText.
    return now.date().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + timeText(now);
}

bool isHigherLevel(const QString& text, const QString& than)
{
    // Equal numbers are not higher, so a running maximum stays on the first text that reached it.
    return link::leadingNumber(text) > link::leadingNumber(than);
}

} // namespace audrel::monitor::core

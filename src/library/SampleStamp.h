// SPDX-License-Identifier: GPL-3.0-or-later
// The date and time a sample line carries: "yyyy/mm/dd hh:mm:ss", written by
// the PC clock of a recording or the real-time list, or by the meter's clock
// for a logged data set. Anything else (a damaged line, a data set whose start
// was no real date) is no stamp.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <optional>

namespace audrel::library {

// The day of a stamp; only the first ten bytes are looked at, so it is cheap
// enough for every sample of a 96-hour file.
[[nodiscard]] std::optional<QDate> stampDay(QByteArrayView dateTime);

// The stamp as "yyyy/mm/dd hh:mm:ss" when it is one (a real date and a time
// of day), else an empty text.
[[nodiscard]] QString stampText(QByteArrayView dateTime);

// "yyyy/mm/dd" of a day, as the data files write dates.
[[nodiscard]] QString dayText(const QDate& day);

} // namespace audrel::library

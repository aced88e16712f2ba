// SPDX-License-Identifier: GPL-3.0-or-later
// The system's reason for a failed file operation, as the program's messages
// say it: in Portuguese where the program knows the reason, with the system's
// own words after it, so that nothing the system said is lost:
//
//     "sem espaço no disco — No space left on device"
//
// A reason the program has no words for is shown as the system gave it.
#pragma once

#include <QString>

namespace audrel::files {

// Portuguese for a system error number (errno), or an empty text for one the
// program has no words for.
[[nodiscard]] QString portugueseReason(int errorNumber);

// "<Portuguese reason> — <system text>"; the system text alone for an error
// the program has no words for, the Portuguese reason alone when the system
// gave no text.
[[nodiscard]] QString systemErrorText(int errorNumber, const QString& systemText);

// The same for the error text of a QFileDevice: Qt gives the system's text
// without its number, so the number is the one whose text it is.
[[nodiscard]] QString systemErrorText(const QString& systemText);

} // namespace audrel::files

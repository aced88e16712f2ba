// SPDX-License-Identifier: GPL-3.0-or-later
// A recording that was never finalised (the program was killed, the PC lost
// power, the port vanished) is offered for saving at start-up, before the
// port is even opened (it needs no meter), and again before a new recording
// would overwrite its temporary file.
#pragma once

#include <QString>

class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::monitor {

// Asks whether to save the unfinished recording at `temporaryPath` now, and
// saves it where the user says (the save dialog starts on the file chosen
// when it was recorded). True when nothing unfinished is left there; false
// when the user keeps it for later: Cancel throws nothing away, the question
// comes again at the next start.
[[nodiscard]] bool offerUnfinishedRecording(
    platform::Dialogs& dialogs, QWidget* parent, const QString& temporaryPath);

} // namespace audrel::monitor

// SPDX-License-Identifier: GPL-3.0-or-later
// One program with a meter per user. Two of them would share the temporary
// recording file and its journal in the data folder: the second would offer
// the first's running recording as unfinished, or overwrite it with its own.
// The first takes a lock file in the data folder; a second one finds it
// taken, says so and ends. A lock left by a program that crashed is taken
// over (its process is gone). Windows without a meter (data files opened
// from the desktop, the library) take no lock and may run beside it.
#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace audrel::platform {
class Dialogs;
}

namespace audrel::app {

// "Audrel já está em execução..." as the second program shows it.
[[nodiscard]] QString alreadyRunningMessage();

// The lock in `folder` (created when missing), held while the result lives;
// null, after the message, when another program holds it.
[[nodiscard]] std::unique_ptr<QLockFile> takeProgramLock(
    const QString& folder, platform::Dialogs& dialogs);

// The per-user data folder, where the temporary recording file lives.
[[nodiscard]] QString programDataFolder();

} // namespace audrel::app

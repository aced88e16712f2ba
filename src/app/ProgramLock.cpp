// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramLock.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QStandardPaths>

namespace audrel::app {

QString alreadyRunningMessage()
{
    return QString::fromUtf8("O Audrel já está em execução com um medidor para este usuário. "
                             "Use a janela que já está aberta.");
}

std::unique_ptr<QLockFile> takeProgramLock(const QString& folder, platform::Dialogs& dialogs)
{
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("audrel.lock")));
    // Never stale by age: a recording runs for days. A lock whose process
    // is gone is taken over all the same.
    lock->setStaleLockTime(0);
    if (lock->tryLock())
        return lock;
    if (lock->error() == QLockFile::LockFailedError) {
        dialogs.message(nullptr, alreadyRunningMessage(), platform::MessageIcon::Exclamation);
    } else {
        // A folder that cannot hold the lock is no reason to refuse the
        // meter: the program runs, unguarded.
        return lock;
    }
    return nullptr;
}

QString programDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace audrel::app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace audrel::library {

namespace {

QString folderOf(const QString& path)
{
    // Absolute and cleaned, so a relative path and one with ".." that lead to the same folder
    // compare equal.
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

} // namespace

bool isInUserDataFolder(const DatabaseLocation& location)
{
    // Only the folder is compared, so any SQLite file in that folder counts, whatever its name.
    return location.backend == Backend::Sqlite && !location.sqlitePath.isEmpty()
        && folderOf(location.sqlitePath) == folderOf(defaultDatabasePath());
}

files::PrivateFile keepLibraryPrivate(const QString& sqlitePath, files::IfMissing ifMissing)
{
    if (ifMissing == files::IfMissing::Skip && !QFileInfo::exists(sqlitePath))
        return {};
    files::PrivateFile result = files::keepFolderPrivate(folderOf(sqlitePath));
    const QString companions[]
        = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    // The empty suffix is the database file itself, made when missing; companions are tightened
    // only when they exist. The loop stops at the first failure, sums the files tightened and
    // keeps the last file's error.
    for (const QString& suffix : companions) {
        if (!result.ok())
            break;
        const files::PrivateFile file = files::keepPrivate(sqlitePath + suffix,
            suffix.isEmpty() ? files::IfMissing::Create : files::IfMissing::Skip);
        result.tightened += file.tightened;
        result.error = file.error;
    }
    return result;
}

} // namespace audrel::library

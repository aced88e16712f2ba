// SPDX-License-Identifier: GPL-3.0-or-later
// The library in the user's own data folder holds workers' names, companies
// and noise exposure: it is readable by its owner alone (files/PrivateFiles.h),
// and so are the files SQLite keeps beside it while it runs (the "-wal" log,
// the "-shm" index, a "-journal"). SQLite gives those the database file's
// own permissions when it makes them, so a private database keeps them
// private; older ones are tightened here.
//
// A library the user put elsewhere (--db /shared/equipe.sqlite) keeps the
// permissions the user gave it: a team's shared file is the team's decision.
// A PostgreSQL server has its own access control.
#pragma once

#include "DatabaseLocation.h"
#include "files/PrivateFiles.h"

#include <QString>

namespace audrel::library {

// An SQLite file in the folder of defaultDatabasePath().
[[nodiscard]] bool isInUserDataFolder(const DatabaseLocation& location);

// The folder (files::keepFolderPrivate()), the database file (made when
// missing with IfMissing::Create) and those of its companions that exist
// (files::keepPrivate()); with IfMissing::Skip nothing at all is done for a
// library that does not exist.
[[nodiscard]] files::PrivateFile keepLibraryPrivate(
    const QString& sqlitePath, files::IfMissing ifMissing);

} // namespace audrel::library

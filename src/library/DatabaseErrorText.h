// SPDX-License-Identifier: GPL-3.0-or-later
// The library's messages about a database that refused or failed. They name
// the library (its file, or its URL without anything secret) and give the
// database's own English words after a dash, as the program's file messages
// give the system's (files/SystemErrorText.h):
//
//     biblioteca /srv/equipe.sqlite: não é uma base de dados SQLite — file is not a database
//     library /srv/equipe.sqlite: file is not a database                   (audrel-cli)
//
// A code the program has no words for keeps the database's words alone.
#pragma once

#include "DatabaseLocation.h"
#include "LibraryError.h"

#include <QSqlError>
#include <QString>

namespace audrel::library {

// Portuguese for a database's error code (SQLite's result code, extended or
// not; PostgreSQL's SQLSTATE), or an empty text for one the program has no
// words for.
[[nodiscard]] QString portugueseDatabaseReason(Backend backend, const QString& code);

// A failed statement: the database's words and code, with messages that do
// not name the library yet.
[[nodiscard]] LibraryError databaseError(const QSqlError& error);

// `error` (problem Database) said of the library at `where`; any other
// problem stays as it is.
[[nodiscard]] LibraryError namedDatabaseError(
    const DatabaseLocation& where, const LibraryError& error);

// A library that could not be opened: "cannot open the library WHERE: ...".
[[nodiscard]] LibraryError cannotOpenError(const DatabaseLocation& where, const QSqlError& error);

} // namespace audrel::library

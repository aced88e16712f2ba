// SPDX-License-Identifier: GPL-3.0-or-later
// Where the library of measurements lives: an SQLite file on this computer
// (the default, in the user's data folder, or a path given by the user) or a
// PostgreSQL database shared by a team.
//
//     (empty)                                  the default SQLite file
//     /home/ana/levantamentos.sqlite           another SQLite file
//     postgresql://ana@servidor:5432/ruido     a PostgreSQL server over TCP
//     postgresql:///ruido?host=/run/postgresql a server on a Unix socket
//
// A PostgreSQL URL also takes `user`, `port` and `sslmode` after the "?".
// It never holds a password: libpq takes it from the password file
// (~/.pgpass, or the file PGPASSFILE names) or from PGPASSWORD, so the
// program neither stores nor shows it. A URL with a password is refused.
#pragma once

#include "LibraryError.h"

#include <QString>

#include <optional>

namespace audrel::library {

enum class Backend { Sqlite, Postgres };

struct DatabaseLocation
{
    Backend backend = Backend::Sqlite;
    QString sqlitePath; // SQLite: the database file
    // PostgreSQL: a host name, or the folder of the server's Unix socket (it
    // starts with "/"); empty leaves it to libpq (PGHOST, then its default
    // socket folder).
    QString host;
    int port = -1; // -1: libpq's default (PGPORT, then 5432)
    QString user; // empty: libpq's default (PGUSER, then the login name)
    QString database;
    QString sslMode; // empty: libpq's default

    // For messages: the file, or the URL without anything secret (a URL
    // with a password is never accepted).
    [[nodiscard]] QString displayName() const;
};

// The SQLite file used when no database is named: "biblioteca.sqlite" in the
// application's per-user data folder (QStandardPaths::AppDataLocation, which
// follows the application and organisation names set on QCoreApplication).
[[nodiscard]] QString defaultDatabasePath();

// Reads what the user wrote. An empty text is the default file; a text that
// starts with "postgresql://" or "postgres://" is a PostgreSQL URL; any other
// "scheme://" is refused; everything else is the path of an SQLite file.
[[nodiscard]] std::optional<DatabaseLocation> parseDatabaseLocation(
    const QString& text, LibraryError* error = nullptr);

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
// The library's tables and their forward migrations.
//
// Each migration has a number and the statements that bring a database from
// the number before it; `schema_version` records every number applied. A
// migration is applied once, in a transaction of its own together with its
// record, so a database is always at one whole version. A program that finds
// a version newer than it knows leaves the database alone.
//
// To change the tables, add a migration at the end (never edit one that has
// shipped): its SQLite and PostgreSQL statements, with the same meaning.
#pragma once

#include "DatabaseLocation.h"
#include "LibraryError.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

namespace audrel::library {

class SqlTransaction;

struct Migration
{
    int version = 0;
    QStringList sqlite;
    QStringList postgres;
    // What the statements cannot do, run after them in the same transaction
    // (figures worked out again from the kept files); none when empty.
    std::function<bool(SqlTransaction&, LibraryError*)> afterStatements;
};

[[nodiscard]] const QList<Migration>& migrations();
[[nodiscard]] int latestSchemaVersion();

// Applies the migrations the database has not had yet. Safe when several
// programs open a new database at once: on SQLite the write lock, on
// PostgreSQL an advisory lock, lets one of them apply each migration while
// the others wait and then find it applied.
[[nodiscard]] bool migrate(QSqlDatabase& db, Backend backend, LibraryError* error);

// The highest version applied; 0 for a database without the library's tables.
[[nodiscard]] std::optional<int> schemaVersion(QSqlDatabase& db, LibraryError* error);

} // namespace audrel::library

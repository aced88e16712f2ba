// SPDX-License-Identifier: GPL-3.0-or-later
// What the library does on a PostgreSQL connection beyond Qt's driver,
// through the libpq connection the driver keeps (QSqlDriver::handle()).
//
// - A file's bytes go to the server as COPY data in its binary format, a
//   piece at a time, and come back as one binary value. Qt's driver writes a
//   bytea value into the text of its statement, escaped (twice the bytes),
//   as UTF-16 (twice again) and copied into the statement and its UTF-8: an
//   11.6 MB file took 190 MB to import. Streamed, an import holds the file
//   once, and reading it back holds it twice (libpq's result and the copy).
// - The server's notices are kept off the user's terminal: libpq prints
//   them on stderr unless it is told otherwise ("NOTICE: relation ...
//   already exists", and the FATAL a server sends an idle connection as it
//   shuts down).
// - Whether the connection is still there: a server that restarted has
//   ended it (SQLSTATE 57P01), and libpq then says so.
#pragma once

#include "LibraryError.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <optional>

namespace audrel::library::postgres {

// Whether `db` is an open connection of Qt's PostgreSQL driver.
[[nodiscard]] bool isPostgres(const QSqlDatabase& db);

// From now on the server's notices on `db` go nowhere.
void keepNoticesQuiet(const QSqlDatabase& db);

// The connection has ended (the server went away, or closed it).
[[nodiscard]] bool connectionLost(const QSqlDatabase& db);

// The socket of the connection, -1 when there is none.
[[nodiscard]] int socketOf(const QSqlDatabase& db);

// Reads what the server has sent (notifications are then the driver's to
// hand out); false when that finds the connection ended.
[[nodiscard]] bool readWhatArrived(const QSqlDatabase& db);

// INSERT of measurement `id`'s file as COPY data, in pieces; false with
// `error` set when the server refuses. Runs in the caller's transaction.
[[nodiscard]] bool copyFileBytes(
    const QSqlDatabase& db, qint64 id, const QByteArray& bytes, LibraryError* error);

// Measurement `id`'s file as one binary value; no value with `error` set
// when the server refuses, and with `found` false when there is no such
// file.
[[nodiscard]] std::optional<QByteArray> selectFileBytes(
    const QSqlDatabase& db, qint64 id, bool* found, LibraryError* error);

} // namespace audrel::library::postgres

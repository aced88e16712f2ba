// SPDX-License-Identifier: GPL-3.0-or-later
// What the library does on an SQLite connection beyond Qt's driver, through
// the connection the driver keeps (QSqlDriver::handle()) and the libsqlite3
// it loaded (DriverSymbols.h).
//
// A file's bytes are written into their row a piece at a time (SQLite's
// incremental blob I/O into a blob of zeros the size of the file): bound
// as one value, SQLite builds the whole row in memory first, a second copy
// of the file. An import then holds the file once.
#pragma once

#include "LibraryError.h"

#include <QByteArray>
#include <QSqlDatabase>

namespace audrel::library::sqlite {

// Whether writeFileBytes() can be used on `db` (an SQLite connection whose
// SQLite library is the system's one the driver loaded).
[[nodiscard]] bool canWritePieces(const QSqlDatabase& db);

// Writes `bytes` over the blob of zeros of the same size already in column
// `bytes` of measurement_file's row `id`; false with `error` set when SQLite
// refuses (a full disk). Runs in the caller's transaction.
[[nodiscard]] bool writeFileBytes(
    const QSqlDatabase& db, qint64 id, const QByteArray& bytes, LibraryError* error);

} // namespace audrel::library::sqlite

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqliteLink.h"

#include "DatabaseErrorText.h"
#include "DriverSymbols.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <sqlite3.h>

namespace audrel::library::sqlite {

namespace {

// Debian's libsqlite3, which Qt's SQLite driver links.
constexpr char kLibSqlite[] = "libsqlite3.so.0";
// A piece of the file: SQLite writes it page by page through its cache.
constexpr qsizetype kPieceBytes = 256 * 1024;

// Holds pointers to the five libsqlite3 functions writeFileBytes() needs, each looked up by name
// in kLibSqlite whenever a LibSqlite is constructed; ok() treats any null pointer as the library
// being unavailable.
struct LibSqlite
{
// Declares a member named after the SQLite function whose type is taken from that function's
// declaration in sqlite3.h, so the loaded pointer is always called with the header's signature.
#define AUDREL_SQLITE(name)                                                                        \
    decltype(&::name) name = loadedFunction<decltype(&::name)>(kLibSqlite, #name)
    AUDREL_SQLITE(sqlite3_blob_open);
    AUDREL_SQLITE(sqlite3_blob_write);
    AUDREL_SQLITE(sqlite3_blob_close);
    AUDREL_SQLITE(sqlite3_errmsg);
    AUDREL_SQLITE(sqlite3_extended_errcode);
#undef AUDREL_SQLITE

    [[nodiscard]] bool ok() const
    {
        return sqlite3_blob_open && sqlite3_blob_write && sqlite3_blob_close && sqlite3_errmsg
            && sqlite3_extended_errcode;
    }
};

struct Link
{
    LibSqlite api;
    sqlite3* connection = nullptr;

    // The connection stays null, and the Link tests false, unless db has a QSQLITE driver and all
    // five functions were found.
    explicit Link(const QSqlDatabase& db)
    {
        if (!db.isValid() || !db.driver() || db.driverName() != QLatin1String("QSQLITE")
            || !api.ok())
            return;
        const QVariant handle = db.driver()->handle();
        // The driver's handle is a QVariant holding the sqlite3 pointer; the size check comes
        // before reading the pointer out of constData(), so a handle of another size is never read
        // as one.
        if (handle.isValid() && handle.metaType().sizeOf() == sizeof(sqlite3*))
            connection = *static_cast<sqlite3* const*>(handle.constData());
    }
    explicit operator bool() const { return connection != nullptr; }
};

LibraryError refused(const Link& link)
{
    return databaseError(QSqlError(QStringLiteral("QSQLITE"),
        QString::fromUtf8(link.api.sqlite3_errmsg(link.connection)), QSqlError::StatementError,
        QString::number(link.api.sqlite3_extended_errcode(link.connection))));
}

} // namespace

bool canWritePieces(const QSqlDatabase& db)
{
    return bool(Link(db));
}

bool writeFileBytes(const QSqlDatabase& db, qint64 id, const QByteArray& bytes, LibraryError* error)
{
    const Link link(db);
    if (!link) {
        if (error)
            *error = databaseError(QSqlError(QStringLiteral("QSQLITE"),
                QStringLiteral("the SQLite connection cannot be reached"),
                QSqlError::ConnectionError));
        return false;
    }
    sqlite3_blob* blob = nullptr;
    // Opens column bytes of the row whose rowid is id, for writing (flag 1). Incremental blob I/O
    // cannot change a blob's size, so the row must already hold a blob at least bytes.size() long.
    if (link.api.sqlite3_blob_open(link.connection, "main", "measurement_file", "bytes", id,
            /* to write */ 1, &blob)
        != SQLITE_OK) {
        if (error)
            *error = refused(link);
        if (blob)
            link.api.sqlite3_blob_close(blob);
        return false;
    }
    bool ok = true;
    // Example: 614400 bytes go out as 262144 at offset 0, 262144 at 262144 and 90112 at 524288.
    // The loop stops at the first refused piece, and an empty array writes nothing but still opens
    // and closes the blob.
    for (qsizetype at = 0; ok && at < bytes.size(); at += kPieceBytes) {
        const qsizetype piece = std::min(kPieceBytes, bytes.size() - at);
        ok = link.api.sqlite3_blob_write(blob, bytes.constData() + at, int(piece), int(at))
            == SQLITE_OK;
    }
    // The message is taken before the close, which can set an error of its own, so it describes
    // the refused write.
    if (!ok && error)
        *error = refused(link);
    // The handle is closed on every path after a successful open. A failing close is reported only
    // when every write passed, so error keeps the first refusal.
    const bool closed = link.api.sqlite3_blob_close(blob) == SQLITE_OK;
    if (ok && !closed && error)
        *error = refused(link);
    return ok && closed;
}

} // namespace audrel::library::sqlite

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostgresLink.h"

#include "DatabaseErrorText.h"
#include "DriverSymbols.h"

#include <QSqlDriver>
#include <QVariant>
#include <QtEndian>

#include <algorithm>
#include <libpq-fe.h>

namespace audrel::library::postgres {

namespace {

// Debian's libpq, which Qt's PostgreSQL driver links.
constexpr char kLibPq[] = "libpq.so.5";
// A piece of a file on its way to the server: libpq sends one before it
// takes the next, so its buffer stays this small whatever the file.
constexpr qsizetype kPieceBytes = 256 * 1024;
// The type of the parameter that names a measurement: PostgreSQL's bigint
// (its object id in the server's catalogue, the same in every version).
constexpr Oid kBigintType = 20;

// The libpq functions used here, from the libpq the driver loaded.
struct LibPq
{
#define AUDREL_LIBPQ(name) decltype(&::name) name = loadedFunction<decltype(&::name)>(kLibPq, #name)
    AUDREL_LIBPQ(PQstatus);
    AUDREL_LIBPQ(PQsocket);
    AUDREL_LIBPQ(PQconsumeInput);
    AUDREL_LIBPQ(PQsetNoticeProcessor);
    AUDREL_LIBPQ(PQexec);
    AUDREL_LIBPQ(PQexecParams);
    AUDREL_LIBPQ(PQresultStatus);
    AUDREL_LIBPQ(PQresultErrorMessage);
    AUDREL_LIBPQ(PQresultErrorField);
    AUDREL_LIBPQ(PQerrorMessage);
    AUDREL_LIBPQ(PQputCopyData);
    AUDREL_LIBPQ(PQputCopyEnd);
    AUDREL_LIBPQ(PQgetResult);
    AUDREL_LIBPQ(PQclear);
    AUDREL_LIBPQ(PQntuples);
    AUDREL_LIBPQ(PQgetvalue);
    AUDREL_LIBPQ(PQgetlength);
#undef AUDREL_LIBPQ

    [[nodiscard]] bool ok() const
    {
        return PQstatus && PQsocket && PQconsumeInput && PQsetNoticeProcessor && PQexec
            && PQexecParams && PQresultStatus && PQresultErrorMessage && PQresultErrorField
            && PQerrorMessage && PQputCopyData && PQputCopyEnd && PQgetResult && PQclear
            && PQntuples && PQgetvalue && PQgetlength;
    }
};

// The connection and the functions to use on it: null unless `db` is a
// connection of Qt's PostgreSQL driver and its libpq is found.
struct Link
{
    LibPq pq;
    PGconn* connection = nullptr;

    explicit Link(const QSqlDatabase& db)
    {
        if (!db.isValid() || !db.driver() || db.driverName() != QLatin1String("QPSQL") || !pq.ok())
            return;
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && handle.metaType().sizeOf() == sizeof(PGconn*))
            connection = *static_cast<PGconn* const*>(handle.constData());
    }
    explicit operator bool() const { return connection != nullptr; }
};

// Frees a result when it goes.
class Result
{
public:
    Result(const LibPq& pq, PGresult* result)
        : m_pq(pq)
        , m_result(result)
    { }
    ~Result()
    {
        if (m_result)
            m_pq.PQclear(m_result);
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    [[nodiscard]] PGresult* get() const { return m_result; }

private:
    const LibPq& m_pq;
    PGresult* m_result;
};

void noticeIgnored(void*, const char*) { }

LibraryError noLink()
{
    return databaseError(QSqlError(QStringLiteral("QPSQL"),
        QStringLiteral("the PostgreSQL connection cannot be reached through libpq"),
        QSqlError::ConnectionError));
}

// The server's or libpq's words, with the SQLSTATE of a result.
LibraryError refused(const Link& link, const PGresult* result)
{
    const QString words = QString::fromUtf8(
        result ? link.pq.PQresultErrorMessage(result) : link.pq.PQerrorMessage(link.connection));
    const char* state = result ? link.pq.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return databaseError(QSqlError(QStringLiteral("QPSQL"), words.simplified(),
        QSqlError::StatementError, state ? QString::fromLatin1(state) : QString()));
}

void append16(QByteArray& out, qint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void append32(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void append64(QByteArray& out, qint64 value)
{
    char bytes[8];
    qToBigEndian(value, bytes);
    out.append(bytes, 8);
}

} // namespace

bool isPostgres(const QSqlDatabase& db)
{
    return bool(Link(db));
}

void keepNoticesQuiet(const QSqlDatabase& db)
{
    if (const Link link(db); link)
        link.pq.PQsetNoticeProcessor(link.connection, &noticeIgnored, nullptr);
}

bool connectionLost(const QSqlDatabase& db)
{
    const Link link(db);
    return !link || link.pq.PQstatus(link.connection) != CONNECTION_OK;
}

int socketOf(const QSqlDatabase& db)
{
    const Link link(db);
    return link ? link.pq.PQsocket(link.connection) : -1;
}

bool readWhatArrived(const QSqlDatabase& db)
{
    const Link link(db);
    return link && link.pq.PQconsumeInput(link.connection) != 0
        && link.pq.PQstatus(link.connection) == CONNECTION_OK;
}

bool copyFileBytes(const QSqlDatabase& db, qint64 id, const QByteArray& bytes, LibraryError* error)
{
    const Link link(db);
    if (!link) {
        if (error)
            *error = noLink();
        return false;
    }
    const LibPq& pq = link.pq;
    {
        const Result start(pq,
            pq.PQexec(link.connection,
                "COPY measurement_file (measurement_id, bytes) FROM STDIN WITH (FORMAT binary)"));
        if (pq.PQresultStatus(start.get()) != PGRES_COPY_IN) {
            if (error)
                *error = refused(link, start.get());
            return false;
        }
    }
    // COPY's binary format: the signature, no flags, no header extension;
    // one row of two fields, each its length and then its bytes, numbers
    // big-endian; the end mark.
    QByteArray head("PGCOPY\n\377\r\n\0", 11);
    append32(head, 0);
    append32(head, 0);
    append16(head, 2);
    append32(head, 8);
    append64(head, id);
    append32(head, qint32(bytes.size()));
    bool sent = pq.PQputCopyData(link.connection, head.constData(), int(head.size())) == 1;
    for (qsizetype at = 0; sent && at < bytes.size(); at += kPieceBytes) {
        const qsizetype piece = std::min(kPieceBytes, bytes.size() - at);
        sent = pq.PQputCopyData(link.connection, bytes.constData() + at, int(piece)) == 1;
    }
    QByteArray end;
    append16(end, -1);
    sent = sent && pq.PQputCopyData(link.connection, end.constData(), int(end.size())) == 1;
    // A copy cut short is ended with a reason: the server then refuses it
    // whole, and the transaction with it.
    const bool ended
        = pq.PQputCopyEnd(link.connection, sent ? nullptr : "the file was not sent whole") == 1;
    bool ok = sent && ended;
    std::optional<LibraryError> why;
    if (!ok)
        why = refused(link, nullptr);
    while (PGresult* raw = pq.PQgetResult(link.connection)) {
        const Result result(pq, raw);
        if (pq.PQresultStatus(raw) != PGRES_COMMAND_OK) {
            ok = false;
            if (!why || why->code.isEmpty())
                why = refused(link, raw);
        }
    }
    if (!ok && error)
        *error = why ? *why : refused(link, nullptr);
    return ok;
}

std::optional<QByteArray> selectFileBytes(
    const QSqlDatabase& db, qint64 id, bool* found, LibraryError* error)
{
    *found = false;
    const Link link(db);
    if (!link) {
        if (error)
            *error = noLink();
        return std::nullopt;
    }
    const LibPq& pq = link.pq;
    const QByteArray idText = QByteArray::number(id);
    const char* values[] = {idText.constData()};
    const Oid types[] = {kBigintType};
    const Result result(pq,
        pq.PQexecParams(link.connection,
            "SELECT bytes FROM measurement_file WHERE measurement_id = $1", 1, types, values,
            nullptr, nullptr, /* the result in binary */ 1));
    if (pq.PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        if (error)
            *error = refused(link, result.get());
        return std::nullopt;
    }
    if (pq.PQntuples(result.get()) < 1)
        return QByteArray();
    *found = true;
    return QByteArray(pq.PQgetvalue(result.get(), 0, 0), pq.PQgetlength(result.get(), 0, 0));
}

} // namespace audrel::library::postgres

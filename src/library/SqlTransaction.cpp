// SPDX-License-Identifier: GPL-3.0-or-later
#include "SqlTransaction.h"

#include <QSqlError>

namespace audrel::library {

bool runQuery(QSqlQuery& query, LibraryError* error)
{
    if (query.exec())
        return true;
    if (error)
        *error = databaseError(query.lastError());
    return false;
}

bool runStatement(QSqlDatabase& db, const QString& sql, LibraryError* error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = databaseError(query.lastError());
    return false;
}

namespace {

QString beginStatement(Backend backend, SqlTransaction::Intent intent)
{
    if (backend == Backend::Sqlite) {
        return intent == SqlTransaction::Intent::Write ? QStringLiteral("BEGIN IMMEDIATE")
                                                       : QStringLiteral("BEGIN");
    }
    // A reader sees one snapshot for all its statements, as on SQLite.
    return intent == SqlTransaction::Intent::Write
        ? QStringLiteral("BEGIN")
        : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

} // namespace

SqlTransaction::SqlTransaction(
    QSqlDatabase& db, Backend backend, Intent intent, LibraryError* error)
    : m_db(db)
    , m_error(error)
{
    m_open = runStatement(m_db, beginStatement(backend, intent), m_error);
}

SqlTransaction::~SqlTransaction()
{
    rollback();
    // Released only now, outside the transaction.
    m_queries.clear();
}

void SqlTransaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // A connection that is gone has ended the transaction with it (and Qt
    // would complain on stderr of a statement on a closed connection).
    if (!m_db.isOpen())
        return;
    // Nothing to report: the caller already has the error that ended the
    // transaction early.
    (void)runStatement(m_db, QStringLiteral("ROLLBACK"), nullptr);
}

QSqlQuery& SqlTransaction::query()
{
    return m_queries.emplace_back(m_db);
}

bool SqlTransaction::commit()
{
    if (!m_open)
        return false;
    if (runStatement(m_db, QStringLiteral("COMMIT"), m_error)) {
        m_open = false;
        return true;
    }
    rollback();
    return false;
}

} // namespace audrel::library

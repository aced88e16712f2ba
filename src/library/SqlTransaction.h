// SPDX-License-Identifier: GPL-3.0-or-later
// One transaction on a library connection, rolled back unless committed, so
// that a change that fails part way (a refused statement, a full disk, an
// early return) leaves nothing of itself behind.
//
// The queries a transaction runs come from query(): they live until the
// transaction has ended. On PostgreSQL a prepared statement is released when
// its query goes, which the server refuses inside a transaction that a
// failed statement has spoiled (and Qt complains on stderr); ending the
// transaction first lets every release succeed.
//
// On SQLite a writing transaction takes the write lock at its start (BEGIN
// IMMEDIATE): two programs that both read and then write would otherwise
// each hold a read snapshot, and the second to write would be refused at
// once instead of waiting for the first.
#pragma once

#include "DatabaseErrorText.h"
#include "DatabaseLocation.h"
#include "LibraryError.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <list>

namespace audrel::library {

// Runs a prepared (and bound) query; on failure sets `error`.
[[nodiscard]] bool runQuery(QSqlQuery& query, LibraryError* error);
// Runs one statement without values.
[[nodiscard]] bool runStatement(QSqlDatabase& db, const QString& sql, LibraryError* error);

class SqlTransaction
{
public:
    enum class Intent { Read, Write };

    SqlTransaction(QSqlDatabase& db, Backend backend, Intent intent, LibraryError* error);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    // False when the transaction could not begin (`error` says why).
    [[nodiscard]] bool ok() const { return m_open; }
    // Makes the changes lasting; false (and rolled back) when the database
    // refuses.
    [[nodiscard]] bool commit();

    // A new query on the transaction's connection, kept until the
    // transaction has ended.
    [[nodiscard]] QSqlQuery& query();

private:
    void rollback();

    QSqlDatabase& m_db;
    LibraryError* m_error;
    bool m_open = false;
    std::list<QSqlQuery> m_queries; // a list: references to them stay valid
};

} // namespace audrel::library

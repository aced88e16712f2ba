// SPDX-License-Identifier: GPL-3.0-or-later
// The library tests run once on an SQLite file and once on a throw-away
// PostgreSQL server (skipped, saying why, where there is none), and can look
// into the database through a connection of their own.
#pragma once

#include "library/DatabaseLocation.h"
#include "library/Library.h"
#include "support/NeededPart.h"
#include "support/PostgresServer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

namespace audrel::library::test {

enum class Store { Sqlite, Postgres };

inline std::string storeName(const ::testing::TestParamInfo<Store>& info)
{
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

// A second connection to the library's database, for what the library
// itself does not offer: counting rows, installing a failure.
class RawDatabase
{
public:
    explicit RawDatabase(const QString& where)
        : m_name(QUuid::createUuid().toString(QUuid::Id128))
    {
        const std::optional<DatabaseLocation> location = parseDatabaseLocation(where);
        if (!location)
            return;
        m_backend = location->backend;
        QSqlDatabase db;
        if (location->backend == Backend::Sqlite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(location->sqlitePath);
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
            db.setHostName(location->host);
            db.setUserName(location->user);
            db.setDatabaseName(location->database);
        }
        db.open();
    }
    ~RawDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    [[nodiscard]] Backend backend() const { return m_backend; }

    bool exec(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(sql))
            return true;
        m_error = query.lastError().text();
        return false;
    }

    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(sql)) {
            m_error = query.lastError().text();
            return {};
        }
        return query.next() ? query.value(0) : QVariant();
    }

    // Rows of each table the library writes, in one text ("3 3 21 12").
    QString rowCounts()
    {
        QStringList counts;
        for (const char* table :
            {"measurement", "measurement_file", "measurement_setting", "measurement_level"}) {
            counts
                << value(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toString();
        }
        return counts.join(QLatin1Char(' '));
    }

    [[nodiscard]] const QString& error() const { return m_error; }

private:
    QString m_name;
    Backend m_backend = Backend::Sqlite;
    QString m_error;
};

class StoreTest : public ::testing::TestWithParam<Store>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Store::Postgres) {
            testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
            AUDREL_NEEDS(server.isRunning(),
                "no PostgreSQL server for the tests: " << server.whyNot().toStdString());
            m_where = server.createDatabase();
            ASSERT_FALSE(m_where.isEmpty()) << server.whyNot().toStdString();
        } else {
            ASSERT_TRUE(m_dir.isValid());
            m_where = m_dir.filePath(QStringLiteral("biblioteca.sqlite"));
        }
        ASSERT_TRUE(m_library.open(m_where)) << m_library.lastError().inEnglish.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_where;
    Library m_library;
};

} // namespace audrel::library::test

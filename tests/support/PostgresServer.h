// SPDX-License-Identifier: GPL-3.0-or-later
// A throw-away PostgreSQL server for the tests: a new cluster in a temporary
// folder (initdb), started with pg_ctl, listening only on a Unix socket in
// that folder, stopped and removed with the object.
//
// PostgreSQL refuses to run as root: when the tests run as root the server
// runs as `nobody` (through runuser), which owns the folder. Without the
// server programs (Debian's postgresql package) or Qt's PostgreSQL driver,
// start() is false and whyNot() says what is missing, for the tests to skip.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace audrel::testsupport {

class PostgresServer
{
public:
    PostgresServer() = default;
    ~PostgresServer() { stop(); }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Makes and starts the cluster (a second or two); false with whyNot().
    bool start()
    {
        if (m_running)
            return true;
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            return notStarted(QStringLiteral("Qt's PostgreSQL driver is not installed "
                                             "(libqt6sql6-psql)"));
        m_bin = serverBinFolder();
        if (m_bin.isEmpty())
            return notStarted(QStringLiteral("PostgreSQL is not installed (no initdb, "
                                             "Debian package postgresql)"));
        if (!m_dir.isValid())
            return notStarted(QStringLiteral("no temporary folder"));
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody)
                return notStarted(QStringLiteral("running as root and there is no user nobody"));
            if (::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid)
                != 0)
                return notStarted(QStringLiteral("cannot give the folder to nobody"));
            m_asUser = QStringLiteral("nobody");
        }
        const QString data = dataFolder();
        if (!runTool(QStringLiteral("initdb"),
                {QStringLiteral("-D"), data, QStringLiteral("-U"), user(), QStringLiteral("-A"),
                    QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                    QStringLiteral("--no-locale"), QStringLiteral("--no-sync")}))
            return false;
        // Only the socket in our folder; no disk syncs: the cluster dies
        // with the test.
        QFile conf(data + QStringLiteral("/postgresql.conf"));
        if (!conf.open(QIODevice::Append))
            return notStarted(QStringLiteral("cannot write postgresql.conf"));
        conf.write("\nlisten_addresses = ''\nunix_socket_directories = '"
            + QFile::encodeName(m_dir.path())
            + "'\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
              "max_connections = 40\n");
        conf.close();
        // One role must give its password (from the password file or
        // PGPASSWORD, through libpq); every other role is trusted.
        QFile hba(data + QStringLiteral("/pg_hba.conf"));
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return notStarted(QStringLiteral("cannot write pg_hba.conf"));
        hba.write(
            "local all " + passwordUser().toLatin1() + " scram-sha-256\nlocal all all trust\n");
        hba.close();
        if (!runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), data, QStringLiteral("-l"), m_dir.filePath("server.log"),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("start")}))
            return false;
        m_running = true;
        return true;
    }

    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] const QString& whyNot() const { return m_whyNot; }
    [[nodiscard]] QString socketFolder() const { return m_dir.path(); }
    [[nodiscard]] static QString user() { return QStringLiteral("audrel"); }
    // The role that logs in with a password only; a test makes it.
    [[nodiscard]] static QString passwordUser() { return QStringLiteral("audrel_senha"); }

    // The URL of a database by that name on this server.
    [[nodiscard]] QString url(const QString& database) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&user=%3")
            .arg(database, m_dir.path(), user());
    }

    // A new empty database; its URL, or an empty text (and whyNot()).
    QString createDatabase()
    {
        const QString name = QStringLiteral("t%1").arg(++m_databases);
        const QString connection = QUuid::createUuid().toString(QUuid::Id128);
        bool made = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            db.setHostName(m_dir.path());
            db.setUserName(user());
            db.setDatabaseName(QStringLiteral("postgres"));
            if (db.open()) {
                QSqlQuery query(db);
                // The name is ours ("t" and a number), not the user's.
                made = query.exec(QStringLiteral("CREATE DATABASE ") + name);
                if (!made)
                    m_whyNot = query.lastError().text();
            } else {
                m_whyNot = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return made ? url(name) : QString();
    }

    // Restarts the server as an administrator does (pg_ctl restart, fast):
    // every connection is ended (SQLSTATE 57P01) and new ones are taken.
    bool restart()
    {
        return m_running
            && runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                    m_dir.filePath("server.log"), QStringLiteral("-m"), QStringLiteral("fast"),
                    QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("restart")});
    }

    // Stops the server for a while (fast, as an administrator does) and
    // starts it again, with every database as it was.
    bool pause()
    {
        return m_running
            && runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("fast"),
                    QStringLiteral("-w"), QStringLiteral("stop")});
    }
    bool resume()
    {
        return m_running
            && runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataFolder(), QStringLiteral("-l"),
                    m_dir.filePath("server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
                    QStringLiteral("60"), QStringLiteral("start")});
    }

    void stop()
    {
        if (!m_running)
            return;
        m_running = false;
        (void)runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), dataFolder(), QStringLiteral("-m"), QStringLiteral("immediate"),
                QStringLiteral("-w"), QStringLiteral("stop")});
    }

private:
    [[nodiscard]] QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

    // The folder of initdb and pg_ctl: on the PATH, or the newest of
    // Debian's /usr/lib/postgresql/<version>/bin.
    static QString serverBinFolder()
    {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("initdb"));
        if (!onPath.isEmpty())
            return QFileInfo(onPath).absolutePath();
        QDir versions(QStringLiteral("/usr/lib/postgresql"));
        QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(found.begin(), found.end(),
            [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& version : found) {
            const QString bin = versions.filePath(version + QStringLiteral("/bin"));
            if (QFileInfo::exists(bin + QStringLiteral("/initdb")))
                return bin;
        }
        return {};
    }

    bool notStarted(const QString& why)
    {
        m_whyNot = why;
        return false;
    }

    // Runs one of the server's programs, as nobody when we are root.
    bool runTool(const QString& tool, const QStringList& args)
    {
        QString program = m_bin + QLatin1Char('/') + tool;
        QStringList arguments = args;
        if (!m_asUser.isEmpty()) {
            arguments = QStringList {QStringLiteral("-u"), m_asUser, QStringLiteral("--"), program}
                + args;
            program = QStringLiteral("runuser");
        }
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(m_dir.path());
        process.start(program, arguments);
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return notStarted(tool + QStringLiteral(" did not finish"));
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            return notStarted(tool + QStringLiteral(" failed: ")
                + QString::fromLocal8Bit(process.readAll()).simplified().right(400));
        }
        return true;
    }

    QTemporaryDir m_dir {QDir::tempPath() + QStringLiteral("/audrel-pg-XXXXXX")};
    QString m_bin;
    QString m_asUser;
    QString m_whyNot;
    bool m_running = false;
    int m_databases = 0;
};

// One server for a whole test program, started on first use.
inline PostgresServer& sharedPostgresServer()
{
    static PostgresServer server;
    static const bool started = server.start();
    (void)started;
    return server;
}

} // namespace audrel::testsupport

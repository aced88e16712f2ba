// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChangeWatch.h"

#include "PostgresLink.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QSqlDriver>
#include <QTimer>

namespace audrel::library {

namespace {

// An import writes the log many times; the look comes once they pause.
constexpr std::chrono::milliseconds kSettle {150};

} // namespace

ChangeWatch::ChangeWatch(Hooks hooks)
    : m_hooks(std::move(hooks))
{
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettle);
    connect(m_settle, &QTimer::timeout, this, [this] {
        if (m_hooks.lookAgain && m_hooks.lookAgain() && m_hooks.changed)
            m_hooks.changed();
    });
}

ChangeWatch::~ChangeWatch() = default;

bool ChangeWatch::attach(const QSqlDatabase& db, const DatabaseLocation& where)
{
    detach();
    m_db = db;
    if (where.backend == Backend::Sqlite) {
        watchFiles(where.sqlitePath);
        return true;
    }
    QSqlDriver* driver = m_db.driver();
    if (!driver || !driver->subscribeToNotification(QLatin1String(kChangeChannel)))
        return false;
    connect(driver, &QSqlDriver::notification, this,
        [this](const QString& name, QSqlDriver::NotificationSource source, const QVariant&) {
            // This connection's own changes are known to whoever made them.
            if (name == QLatin1String(kChangeChannel) && source == QSqlDriver::OtherSource
                && m_hooks.changed)
                m_hooks.changed();
        });
    const int socket = postgres::socketOf(m_db);
    if (socket >= 0) {
        m_socket = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        connect(m_socket.get(), &QSocketNotifier::activated, this, [this] {
            // The driver reads the notifications on its own notifier; this
            // one only finds out, in the same turn, that the server ended
            // the connection and its socket is closed.
            if (!postgres::readWhatArrived(m_db)) {
                if (m_hooks.lost)
                    m_hooks.lost();
            }
        });
    }
    return true;
}

void ChangeWatch::detach()
{
    if (m_socket) {
        m_socket->setEnabled(false);
        // Deleted at the next detach or with the watch: this may run inside
        // its own handler.
        m_retired = std::move(m_socket);
    }
    if (m_db.isValid() && m_db.driver())
        disconnect(m_db.driver(), nullptr, this, nullptr);
    m_db = QSqlDatabase();
    m_files.reset();
    m_settle->stop();
    m_path.clear();
}

void ChangeWatch::later(std::chrono::milliseconds delay, std::function<void()> retry)
{
    QTimer::singleShot(delay, this, std::move(retry));
}

void ChangeWatch::watchFiles(const QString& path)
{
    m_path = path;
    m_files = std::make_unique<QFileSystemWatcher>();
    // The folder too: the log comes and goes with the connections.
    m_files->addPath(QFileInfo(path).absolutePath());
    connect(m_files.get(), &QFileSystemWatcher::fileChanged, this, &ChangeWatch::filesChanged);
    connect(m_files.get(), &QFileSystemWatcher::directoryChanged, this, &ChangeWatch::filesChanged);
    filesChanged();
    m_settle->stop();
}

void ChangeWatch::filesChanged()
{
    if (!m_files)
        return;
    // A file that was replaced or made since is watched (again).
    const QStringList watched = m_files->files();
    for (const QString& file : {m_path, m_path + QStringLiteral("-wal")}) {
        if (!watched.contains(file) && QFileInfo::exists(file))
            m_files->addPath(file);
    }
    m_settle->start();
}

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
// Hearing that someone else changed the library: another window of the
// program, another program, another PC of the team. A Library that watches
// (Library::watchChanges()) owns one of these for its connection.
//
// - PostgreSQL: every change sends a notification on kChangeChannel in its
//   own transaction (the server delivers it at the commit); the watching
//   connection listens (QSqlDriver::subscribeToNotification()) and hears the
//   other connections' ones. Its socket is watched as well: a server that
//   goes away (a restart) ends the connection, which is then closed at once
//   (a socket notifier left on a closed socket complains on every turn of
//   the event loop) and made again later by the library (lost()).
// - SQLite: the file and its write-ahead log are watched; a moment after
//   they change, the library looks whether another connection committed
//   (lookAgain(), with PRAGMA data_version, which the connection's own
//   changes leave alone).
//
// Runs on the thread of the library's connection, which must turn an event
// loop (a LibraryThread does between its calls).
#pragma once

#include "DatabaseLocation.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QFileSystemWatcher;
class QSocketNotifier;
class QTimer;

namespace audrel::library {

// The PostgreSQL notification channel of the library's changes.
inline constexpr char kChangeChannel[] = "audrel_library";

class ChangeWatch final : public QObject
{
public:
    struct Hooks
    {
        std::function<void()> changed; // another connection changed the library
        std::function<bool()> lookAgain; // SQLite: whether another connection committed
        std::function<void()> lost; // PostgreSQL: the connection has ended
    };

    explicit ChangeWatch(Hooks hooks);
    ~ChangeWatch() override;
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    // Starts watching the open connection `db` to the library at `where`;
    // false when the server refuses to notify.
    [[nodiscard]] bool attach(const QSqlDatabase& db, const DatabaseLocation& where);
    // Stops (the connection is being closed). Safe inside the watch's own
    // handlers.
    void detach();

    // Runs `retry` once, `delay` from now, on this thread.
    void later(std::chrono::milliseconds delay, std::function<void()> retry);

private:
    void watchFiles(const QString& path);
    void filesChanged();

    Hooks m_hooks;
    QSqlDatabase m_db;
    std::unique_ptr<QSocketNotifier> m_socket;
    std::unique_ptr<QSocketNotifier> m_retired; // disabled in its own handler
    std::unique_ptr<QFileSystemWatcher> m_files;
    QTimer* m_settle = nullptr; // a burst of writes is looked at once
    QString m_path;
};

} // namespace audrel::library

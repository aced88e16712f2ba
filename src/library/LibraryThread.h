// SPDX-License-Identifier: GPL-3.0-or-later
// Library calls that never hold up the thread that asks for them. A library
// can keep a caller waiting for long: a PostgreSQL server that accepts and
// never answers holds the connection for its connect timeout (10 s), an
// SQLite file another program is writing for kBusyTimeout (30 s). A window,
// the recording tick and the status poll cannot wait that long, so the calls
// run one after another on a thread of their own, with a connection of their
// own (a Library is used only from the thread that opened it), and each
// answer comes back as a queued call on the thread that made the
// LibraryThread:
//
//     library::LibraryThread worker;
//     worker.ask<QList<library::MeasurementSummary>>(where,
//         [filter](library::Library& library) { return library.list(filter); },
//         [this](const library::LibraryAnswer<QList<library::MeasurementSummary>>& answer) {
//             if (answer.value) show(*answer.value); else complain(answer.error);
//         });
//
// The first call opens the library at `where` (as Library::open() reads it);
// after a failure to open, the next call tries again.
//
// Between calls the thread turns an event loop, so that a watched library
// (watchChanges()) hears another connection's changes as they happen.
//
// Destroying a LibraryThread never waits: the calls not started are dropped,
// the one running ends by itself (within the connect or busy timeout at
// most) with no answer, and the thread then closes its connection and ends.
// A thread still waiting when the program ends is left to end with the
// process: nothing of it is delivered, and a change cut short that way is
// not in the database (every change is one transaction).
#pragma once

#include "Library.h"
#include "LibraryError.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace audrel::library {

template<typename T> struct LibraryAnswer
{
    std::optional<T> value; // no value: failed (error says why) or skipped
    LibraryError error;
    bool skipped = false; // no longer wanted when its turn came
    bool opened = false; // the library was open: the call ran
    // Paths the opening made readable by their owner alone (told once).
    QStringList tightened;
};

class LibraryThread final : public QObject
{
public:
    explicit LibraryThread(QObject* parent = nullptr);
    // Drops what has not started; never waits for the call that runs.
    ~LibraryThread() override;
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    // Runs `work` on the library thread once the calls asked before are done,
    // the library at `where` open; then `done` with its answer on this
    // object's thread, unless this object is gone by then. A call whose
    // `wanted` (checked on the library thread as it starts) is false by
    // then does nothing and answers `skipped`.
    template<typename T>
    void ask(const QString& where, std::function<std::optional<T>(Library&)> work,
        std::function<void(const LibraryAnswer<T>&)> done, std::function<bool()> wanted = {})
    {
        post(where, std::move(wanted),
            [work = std::move(work), done = std::move(done)](Library* library) {
                auto answer = std::make_shared<LibraryAnswer<T>>();
                if (!library)
                    answer->skipped = true;
                else if ((answer->opened = library->isOpen()))
                    answer->value = work(*library);
                if (library && !answer->value)
                    answer->error = library->lastError();
                if (library)
                    answer->tightened = library->takeTightenedPaths();
                return std::function<void()>([done, answer] { done(*answer); });
            });
    }

    // From now on `changed` runs on this object's thread whenever another
    // connection (another window, program or PC) changes the library at
    // `where`, and after a connection the server ended has been made again
    // (Library::watchChanges()). Opens the library when it is not open.
    void watchChanges(const QString& where, std::function<void()> changed);

    // Calls asked whose answer has not come back yet.
    [[nodiscard]] int pending() const { return m_pending; }

private:
    // Runs on the library thread with its library (open, or not when opening
    // failed), or with none when the call is no longer wanted; gives back
    // what to run on this object's thread.
    using Job = std::function<std::function<void()>(Library*)>;
    struct Queue;

    void post(const QString& where, std::function<bool()> wanted, Job job);

    std::shared_ptr<Queue> m_queue;
    int m_pending = 0;
};

} // namespace audrel::library

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryThread.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <deque>
#include <utility>

namespace audrel::library {

// Shared by the LibraryThread and its thread, which may outlive it.
struct LibraryThread::Queue
{
    struct Call
    {
        QString where;
        std::function<bool()> wanted;
        Job job;
    };

    QMutex mutex;
    std::deque<Call> calls;
    // Where answers go; null once the LibraryThread is gone. Read and
    // cleared under `mutex`, so an answer is never posted to an object
    // being destroyed.
    QObject* front = nullptr;
    // The library thread's event dispatcher while it serves, woken when a
    // call is asked or the front goes.
    QAbstractEventDispatcher* dispatcher = nullptr;

    void wake()
    {
        if (dispatcher)
            dispatcher->wakeUp();
    }

    // Runs `work` on the front's thread, unless the front is gone.
    void tellFront(std::function<void()> work)
    {
        QMutexLocker lock(&mutex);
        if (front)
            QMetaObject::invokeMethod(front, std::move(work), Qt::QueuedConnection);
    }

    // The thread's loop: one call after another until the front is gone;
    // in between, the events of the library's connection (notifications,
    // files that changed, timers).
    void serve()
    {
        QEventLoop events; // makes sure the thread has its dispatcher
        {
            QMutexLocker lock(&mutex);
            dispatcher = QAbstractEventDispatcher::instance();
        }
        {
            // The connection is opened, used and closed on this thread only.
            Library library;
            for (;;) {
                Call call;
                {
                    QMutexLocker lock(&mutex);
                    if (!front)
                        break;
                    if (calls.empty()) {
                        lock.unlock();
                        // A call asked meanwhile has woken the dispatcher,
                        // which then does not wait.
                        events.processEvents(QEventLoop::WaitForMoreEvents);
                        continue;
                    }
                    call = std::move(calls.front());
                    calls.pop_front();
                }
                std::function<void()> answer;
                if (call.wanted && !call.wanted()) {
                    answer = call.job(nullptr);
                } else {
                    if (!library.isOpen())
                        (void)library.open(call.where);
                    answer = call.job(&library);
                }
                tellFront(std::move(answer));
            }
        }
        QMutexLocker lock(&mutex);
        dispatcher = nullptr;
    }
};

LibraryThread::LibraryThread(QObject* parent)
    : QObject(parent)
    , m_queue(std::make_shared<Queue>())
{
    m_queue->front = this;
    // The thread holds the queue and deletes itself once it has ended, so
    // that dropping this object never waits for a call that hangs.
    QThread* thread = QThread::create([queue = m_queue] { queue->serve(); });
    thread->setObjectName(QStringLiteral("LibraryThread"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

LibraryThread::~LibraryThread()
{
    QMutexLocker lock(&m_queue->mutex);
    m_queue->front = nullptr;
    m_queue->calls.clear();
    m_queue->wake();
}

void LibraryThread::post(const QString& where, std::function<bool()> wanted, Job job)
{
    ++m_pending;
    // The answer counts itself back before it runs: `done` may ask again.
    Job counted = [job = std::move(job), this](Library* library) {
        std::function<void()> answer = job(library);
        return std::function<void()>([this, answer = std::move(answer)] {
            --m_pending;
            answer();
        });
    };
    QMutexLocker lock(&m_queue->mutex);
    m_queue->calls.push_back(Queue::Call {where, std::move(wanted), std::move(counted)});
    m_queue->wake();
}

void LibraryThread::watchChanges(const QString& where, std::function<void()> changed)
{
    // The library calls back on its thread; the call is passed on to this
    // one while this object lives (the queue outlives it).
    std::weak_ptr<Queue> queue = m_queue;
    auto tell = [queue, changed = std::move(changed)] {
        if (const std::shared_ptr<Queue> alive = queue.lock())
            alive->tellFront(changed);
    };
    ask<bool>(
        where, [tell](Library& library) { return std::optional<bool>(library.watchChanges(tell)); },
        [](const LibraryAnswer<bool>&) {});
}

} // namespace audrel::library

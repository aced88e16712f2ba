// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibraryThread.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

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
    QWaitCondition callAsked;
    std::deque<Call> calls;
    // Where answers go; null once the LibraryThread is gone. Read and
    // cleared under `mutex`, so an answer is never posted to an object
    // being destroyed.
    QObject* front = nullptr;

    // The thread's loop: one call after another until the front is gone.
    void serve()
    {
        // The connection is opened, used and closed on this thread only.
        Library library;
        for (;;) {
            Call call;
            {
                QMutexLocker lock(&mutex);
                while (calls.empty() && front)
                    callAsked.wait(&mutex);
                if (!front)
                    return;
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
            QMutexLocker lock(&mutex);
            if (front)
                QMetaObject::invokeMethod(front, std::move(answer), Qt::QueuedConnection);
        }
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
    m_queue->callAsked.wakeAll();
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
    m_queue->callAsked.wakeOne();
}

} // namespace audrel::library

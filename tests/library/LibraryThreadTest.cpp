// SPDX-License-Identifier: GPL-3.0-or-later
// Library calls on a thread of their own: each runs off the asking thread
// with the library open, the answers come back on the asking thread in the
// order asked, a call no longer wanted does nothing, a library that cannot
// open says why and is tried again, and dropping the LibraryThread neither
// waits for the call that runs nor lets it answer.
#include "library/LibraryThread.h"

#include "library/MeasurementFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace audrel::library;

namespace {

// Each test gets a fresh temporary folder, so its database file does not exist until a call opens
// it.
struct LibraryThreadTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Answers are queued calls: they need an event loop on this thread.
        if (!QCoreApplication::instance()) {
            // Qt needs argc and argv to stay valid for as long as the application exists, so they
            // are static, like the application, which then lives until the process ends.
            static int argc = 1;
            static char name[] = "library_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    QTemporaryDir dir;
    QString database() const { return dir.filePath(QStringLiteral("biblioteca.sqlite")); }

    // Runs the event loop until `done` or 10 s.
    static bool waitFor(const std::function<bool()>& done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // The short sleep keeps the loop from spinning while the worker thread runs. The final
            // check, not the loop, decides the result, so a timeout shows up as a failed ASSERT.
            QThread::msleep(1);
        }
        return done();
    }
};

} // namespace

TEST_F(LibraryThreadTest, CallsRunOffTheAskingThreadAndAnswerOnItInOrder)
{
    LibraryThread worker;
    QThread* const asking = QThread::currentThread();
    std::vector<int> order;
    // Atomic because it is written on the worker thread and read here.
    std::atomic<bool> ranElsewhere {true};
    for (int n = 0; n < 3; ++n) {
        worker.ask<int>(
            database(),
            [n, asking, &ranElsewhere](Library& library) -> std::optional<int> {
                ranElsewhere = ranElsewhere && QThread::currentThread() != asking;
                if (!library.importBytes(
                        audrel::library::test::recording(test::at(2026, 3, 2 + n, 8), 60, u"85.0")))
                    return std::nullopt;
                return int(library.list()->size());
            },
            [n, asking, &order](const LibraryAnswer<int>& answer) {
                EXPECT_EQ(QThread::currentThread(), asking);
                ASSERT_TRUE(answer.value) << qPrintable(answer.error.inEnglish);
                EXPECT_TRUE(answer.opened);
                // Each call imports one more file into the same database, so the counts 1, 2 and 3
                // only come out if calls run one at a time in the order asked.
                EXPECT_EQ(*answer.value, n + 1) << "one file more at each call";
                order.push_back(n);
            });
    }
    // All three are still pending, since answers can only arrive once this thread runs its event
    // loop.
    EXPECT_EQ(worker.pending(), 3);
    ASSERT_TRUE(waitFor([&] { return worker.pending() == 0; }));
    EXPECT_EQ(order, (std::vector<int> {0, 1, 2}));
    EXPECT_TRUE(ranElsewhere);
}

TEST_F(LibraryThreadTest, ACallNoLongerWantedDoesNothing)
{
    LibraryThread worker;
    bool ran = false;
    std::optional<LibraryAnswer<int>> got;
    worker.ask<int>(
        database(),
        [&ran](Library&) -> std::optional<int> {
            ran = true;
            return 1;
        },
        [&got](const LibraryAnswer<int>& answer) { got = answer; }, [] { return false; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_TRUE(got->skipped);
    EXPECT_FALSE(got->value);
    EXPECT_FALSE(ran);
    // The database file was never created, so a skipped call does not even open the library.
    EXPECT_FALSE(QFile::exists(database())) << "not even opened";
}

TEST_F(LibraryThreadTest, ALibraryThatCannotOpenSaysWhyAndIsTriedAgain)
{
    const QString notADatabase = dir.filePath(QStringLiteral("texto.sqlite"));
    {
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4096 bytes of text form a file that is no SQLite database, so opening it fails.
        file.write(QByteArray(4096, 'x'));
    }
    LibraryThread worker;
    std::vector<LibraryAnswer<bool>> answers;
    const auto work = [](Library& library) { return std::optional<bool>(library.isOpen()); };
    const auto keep = [&answers](const LibraryAnswer<bool>& answer) { answers.push_back(answer); };
    worker.ask<bool>(notADatabase, work, keep);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    // Made a database meanwhile: the next call opens it.
    ASSERT_TRUE(QFile::remove(notADatabase));
    worker.ask<bool>(notADatabase, work, keep);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));

    EXPECT_FALSE(answers[0].value);
    EXPECT_FALSE(answers[0].opened);
    EXPECT_FALSE(answers[0].skipped);
    EXPECT_EQ(answers[0].error.problem, LibraryProblem::Database);
    EXPECT_FALSE(answers[0].error.inPortuguese.isEmpty());
    ASSERT_TRUE(answers[1].value);
    EXPECT_TRUE(*answers[1].value);
}

TEST_F(LibraryThreadTest, DroppedWhileACallRunsItNeitherWaitsNorAnswers)
{
    // The semaphores and the flag are shared pointers captured by value, so they stay alive for
    // the work function after the LibraryThread is gone.
    auto release = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    bool answered = false;
    auto worker = std::make_unique<LibraryThread>();
    worker->ask<int>(
        database(),
        [release, started, ended](Library&) -> std::optional<int> {
            started->release();
            release->acquire(); // a library that keeps the call waiting
            *ended = true;
            return 1;
        },
        [&answered](const LibraryAnswer<int>&) { answered = true; });
    // Queued behind the blocked call; it must not run or answer either once the worker is dropped.
    worker->ask<int>(
        database(), [](Library&) -> std::optional<int> { return 2; },
        [&answered](const LibraryAnswer<int>&) { answered = true; });
    ASSERT_TRUE(started->tryAcquire(1, 10000));

    QElapsedTimer clock;
    clock.start();
    // Destroying the worker while the first call is still blocked must return at once.
    worker.reset();
    EXPECT_LT(clock.elapsed(), 100) << "dropping it does not wait for the call";
    // Lets the running call finish; its answer must still not arrive.
    release->release();
    ASSERT_TRUE(waitFor([&] { return ended->load(); }));
    // Processes events twice around a pause to give any stray queued answer a chance to arrive
    // before checking that none did.
    QCoreApplication::processEvents();
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

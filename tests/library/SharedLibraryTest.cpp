// SPDX-License-Identifier: GPL-3.0-or-later
// A library shared by several connections: a watching connection hears the
// others' changes and not its own; a PostgreSQL server that restarts is made
// good once (the call is tried again) and a server that stays away is
// reported naming the library; a watching connection comes back after a
// restart by itself; files of every byte value go in and out unchanged, in
// pieces.
#include "MeasurementFiles.h"
#include "StoreFixture.h"
#include "library/LibraryThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;
using namespace audrel::library::test;

namespace {

void needApplication()
{
    // Answers and notifications come as queued calls: they need an event
    // loop on this thread.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "library_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

// Turns the event loop until `done` or `seconds`.
bool waitFor(const std::function<bool()>& done, double seconds = 20.0)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < qint64(seconds * 1000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// Qt's warnings while it lives (from any thread).
class QtWarnings
{
public:
    QtWarnings()
    {
        instance() = this;
        m_previous = qInstallMessageHandler(&collect);
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList all()
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    static QtWarnings*& instance()
    {
        static QtWarnings* current = nullptr;
        return current;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (QtWarnings* self = instance()) {
            QMutexLocker lock(&self->m_mutex);
            self->m_messages << message;
        }
    }

    QtMessageHandler m_previous = nullptr;
    QMutex m_mutex;
    QStringList m_messages;
};

class SharedLibrary : public StoreTest
{
protected:
    void SetUp() override
    {
        needApplication();
        StoreTest::SetUp();
    }
};

// A recording whose first settings line holds every byte value but the
// three that shape a data file (TAB, CR, LF), long enough to go in several
// pieces.
QByteArray everyByteFile()
{
    QByteArray bytes = recording(at(2024, 3, 5, 8), 30000, u"86.5");
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\t' && b != '\r' && b != '\n')
            all += char(b);
    }
    const qsizetype at = bytes.indexOf("Slow");
    bytes.insert(at, all);
    return bytes;
}

} // namespace

TEST_P(SharedLibrary, AWatchHearsOtherConnectionsAndNotItsOwn)
{
    LibraryThread watching;
    int heard = 0;
    watching.watchChanges(m_where, [&heard] { ++heard; });
    ASSERT_TRUE(waitFor([&] { return watching.pending() == 0; }));

    // Its own change, through its own connection: the window that made it
    // knows.
    watching.ask<ImportResult>(
        m_where,
        [](Library& library) { return library.importBytes(recording(at(2024, 3, 5, 8), 60)); },
        [](const LibraryAnswer<ImportResult>& answer) { ASSERT_TRUE(answer.value); });
    ASSERT_TRUE(waitFor([&] { return watching.pending() == 0; }));
    (void)waitFor([] { return false; }, 0.8);
    EXPECT_EQ(heard, 0);

    // Another connection's import, update and removal.
    const auto imported = m_library.importBytes(recording(at(2024, 3, 6, 8), 60));
    ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
    ASSERT_TRUE(waitFor([&] { return heard > 0; })) << "the import was not heard";
    heard = 0;
    ASSERT_TRUE(m_library.update(imported->id, {"Ana", "ACME", "", ""}));
    ASSERT_TRUE(waitFor([&] { return heard > 0; })) << "the update was not heard";
    heard = 0;
    ASSERT_TRUE(m_library.remove(imported->id));
    ASSERT_TRUE(waitFor([&] { return heard > 0; })) << "the removal was not heard";
}

TEST_P(SharedLibrary, FilesOfEveryByteValueGoInAndOutUnchanged)
{
    const QByteArray bytes = everyByteFile();
    ASSERT_GT(bytes.size(), 3 * 256 * 1024) << "more than a few pieces";
    const auto imported = m_library.importBytes(bytes, {"Ana", "", "", ""});
    ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
    EXPECT_EQ(*m_library.fileBytes(imported->id), bytes);
    const auto again = m_library.importBytes(bytes);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->isNew);
    RawDatabase raw(m_where);
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM measurement_file").toInt(), 1);
    EXPECT_EQ(raw.value("SELECT file_size FROM measurement").toLongLong(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SharedLibrary, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

namespace {

struct RestartedServer : ::testing::Test
{
    void SetUp() override
    {
        needApplication();
        testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
        AUDREL_NEEDS(server.isRunning(),
            "no PostgreSQL server for the tests: " << server.whyNot().toStdString());
        where = server.createDatabase();
        ASSERT_FALSE(where.isEmpty()) << server.whyNot().toStdString();
    }
    // The server runs again whatever the test found.
    void TearDown() override
    {
        testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
        if (paused) {
            EXPECT_TRUE(server.resume());
        }
    }
    bool pause()
    {
        paused = testsupport::sharedPostgresServer().pause();
        return paused;
    }
    bool resume()
    {
        paused = !testsupport::sharedPostgresServer().resume();
        return !paused;
    }

    QString where;
    bool paused = false;
};

} // namespace

TEST_F(RestartedServer, TheFirstCallAfterARestartIsMadeGoodAndAServerAwayIsReported)
{
    testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
    Library library;
    ASSERT_TRUE(library.open(where)) << library.lastError().inEnglish.toStdString();
    ASSERT_TRUE(library.importBytes(recording(at(2024, 3, 5, 8), 60)));

    // Every connection the server had is ended (57P01): the call makes its
    // connection again and is tried once more.
    ASSERT_TRUE(server.restart()) << server.whyNot().toStdString();
    const auto rows = library.list();
    ASSERT_TRUE(rows) << library.lastError().inEnglish.toStdString();
    EXPECT_EQ(rows->size(), 1);
    ASSERT_TRUE(server.restart()) << server.whyNot().toStdString();
    const auto imported = library.importBytes(recording(at(2024, 3, 6, 8), 60));
    ASSERT_TRUE(imported) << library.lastError().inEnglish.toStdString();
    EXPECT_TRUE(imported->isNew);

    // A server that stays away: one failure that names the library.
    ASSERT_TRUE(pause()) << server.whyNot().toStdString();
    EXPECT_FALSE(library.list());
    EXPECT_EQ(library.lastError().problem, LibraryProblem::Database);
    const QString name = parseDatabaseLocation(where)->displayName();
    EXPECT_TRUE(library.lastError().inEnglish.contains(name))
        << library.lastError().inEnglish.toStdString();
    EXPECT_TRUE(library.lastError().inPortuguese.contains(name))
        << library.lastError().inPortuguese.toStdString();
    ASSERT_TRUE(resume()) << server.whyNot().toStdString();
    const auto back = library.list();
    ASSERT_TRUE(back) << library.lastError().inEnglish.toStdString();
    EXPECT_EQ(back->size(), 2);
}

TEST_F(RestartedServer, AWatchingConnectionComesBackByItselfAndQuietly)
{
    testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
    QtWarnings warnings;
    LibraryThread watching;
    int heard = 0;
    watching.watchChanges(where, [&heard] { ++heard; });
    ASSERT_TRUE(waitFor([&] { return watching.pending() == 0; }));

    ASSERT_TRUE(server.restart()) << server.whyNot().toStdString();
    // Made again without being asked, and told: changes may have been missed.
    ASSERT_TRUE(waitFor([&] { return heard > 0; })) << "no word after the restart";
    heard = 0;
    Library other;
    ASSERT_TRUE(other.open(where)) << other.lastError().inEnglish.toStdString();
    ASSERT_TRUE(other.importBytes(recording(at(2024, 3, 5, 8), 60)));
    ASSERT_TRUE(waitFor([&] { return heard > 0; })) << "not listening again";
    for (const QString& warning : warnings.all()) {
        EXPECT_FALSE(warning.contains(QLatin1String("QSocketNotifier"))) << warning.toStdString();
        EXPECT_FALSE(warning.startsWith(QLatin1String("QSql"))) << warning.toStdString();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli library, run as the user runs it, on an SQLite file and on a
// throw-away PostgreSQL server.
#include "MeasurementFiles.h"
#include "StoreFixture.h"
#include "support/NeededPart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace audrel;
using namespace audrel::library::test;

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run that has not ended by then is stuck: it is killed and reported as
// exit code -2, so a test never hangs on it.
constexpr int kStuckAfterMs = 60000;

QProcess* startCli(QProcess& process, const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("library")} + args);
    return &process;
}

CliRun finish(QProcess& process)
{
    if (!process.waitForFinished(kStuckAfterMs)) {
        process.kill();
        process.waitForFinished();
        return CliRun {-2, {}, {}};
    }
    return CliRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardOutput(), process.readAllStandardError()};
}

CliRun cli(const QStringList& args,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    startCli(process, args, environment);
    return finish(process);
}

QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> all = text.split('\n');
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

class LibraryCommand : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The command opens the library itself.
        m_library.close();
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    CliRun run(const QString& command, const QStringList& args)
    {
        return cli(QStringList {command} + args + QStringList {QStringLiteral("--db"), m_where});
    }
};

QByteArray statisticsOfFile(const QByteArray& bytes, int column)
{
    return files::readDataFile(bytes).statisticsCells.at(column).toLatin1();
}

} // namespace

TEST_P(LibraryCommand, ImportListGetAndDaily)
{
    // Ana: one hour at 90.0 dB from 08:00 and one at 85.0 dB from 23:30 on
    // 5 March; Rui: ten minutes at 80.0 dB from 12:00.
    const QByteArray morning = recording(at(2024, 3, 5, 8), 3600, u"90.0");
    const QByteArray night = recording(at(2024, 3, 5, 23, 30), 3600, u"85.0");
    const QByteArray rui = recording(at(2024, 3, 5, 12), 600, u"80.0");
    const QString morningPath = write("manha.dosi", morning);
    const QString nightPath = write("noite.dosi", night);
    const QString ruiPath = write("rui.dosi", rui);

    CliRun r = run("import",
        {morningPath, nightPath, "--worker", "Ana", "--company", "ACME", "--department", "Prensas",
            "--note", "turno A"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out),
        QList<QByteArray>({"1\tnew\t" + morningPath.toUtf8(), "2\tnew\t" + nightPath.toUtf8()}));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    r = run("import", {ruiPath, morningPath, "--worker", "Rui", "--company", "ACME"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out),
        QList<QByteArray>({"3\tnew\t" + ruiPath.toUtf8(), "1\tknown\t" + morningPath.toUtf8()}));

    r = run("list", {});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    const auto row = [](const char* head, const QByteArray& bytes, const char* tail) {
        return QByteArray(head) + statisticsOfFile(bytes, 1) + '\t' + statisticsOfFile(bytes, 0)
            + '\t' + statisticsOfFile(bytes, 11) + '\t' + tail;
    };
    EXPECT_EQ(lines(r.out),
        QList<QByteArray>({"id\tstart\tseconds\tworker\tcompany\tdepartment\tLeq\tDose\tTWA\tkind",
            row("1\t2024/03/05 08:00:00\t3600\tAna\tACME\tPrensas\t", morning, "Real Time Data"),
            row("3\t2024/03/05 12:00:00\t600\tRui\tACME\t\t", rui, "Real Time Data"),
            row("2\t2024/03/05 23:30:00\t3600\tAna\tACME\tPrensas\t", night, "Real Time Data")}));
    EXPECT_EQ(statisticsOfFile(morning, 1), "90.0");

    r = run("list",
        {"--worker", "Ana", "--from", "2024/03/05", "--to", "2024/03/05", "--min-leq", "86"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    ASSERT_EQ(lines(r.out).size(), 2);
    EXPECT_TRUE(lines(r.out).at(1).startsWith("1\t"));

    const QString out = m_dir.filePath("de-volta.dosi");
    r = run("get", {"2", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QFile back(out);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), night);

    // By hand: Ana on 5 March, 3600 s at 90 dB and 1800 s at 85 dB:
    // Leq 10 log10((3600e9 + 1800e8.5) / 5400) = 88.88, LEPd 81.61,
    // dose (3600 x 2^(5/3) + 1800) / 288 = 45.94 %; on 6 March 1800 s at
    // 85 dB: LEPd 85 + 10 log10(1800 / 28800) = 72.96, dose 6.25 %.
    r = run("daily", {});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out),
        QList<QByteArray>({"worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose",
            "Ana\t2024/03/05\t2\t5400\t88.9\t81.6\t45.94",
            "Ana\t2024/03/06\t1\t1800\t85.0\t73.0\t6.25",
            "Rui\t2024/03/05\t1\t600\t80.0\t63.2\t0.66"}));
    r = run("daily", {"--worker", "Rui"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out).size(), 2);
}

// Ana's 5 March under NR-15 and NHO-01, worked by hand: 2 h at 86 dB(A)
// recorded under 85 dB / 3 dB and 2 h under 90 dB / 5 dB (so the day's own
// dose does not add up) are 4 h at 86 under each rule. NHO-01: w = 2^(1/3)
// = 1.259921, D_m = 14400 x 1.259921 / 28800 = 63.00 %, D = 125.99 % for
// 8 h, NEN 86.0; for 12 h D = 188.99 %, NEN = 85 + 10 log10 1.889882 = 87.8.
// NR-15: w = 2^(1/5) = 1.148698, D = 114.87 %. Rui's 10 minutes at 80 dB(A):
// NR-15 w = 0.5, D = 600 x 0.5 / 600 = 50.00 %, at the action level.
TEST_P(LibraryCommand, DailyUnderTheRules)
{
    const QString morning = write("manha.dosi", recording(at(2024, 3, 5, 8), 7200, u"86.0"));
    const QString afternoon = write(
        "tarde.dosi", recording(at(2024, 3, 5, 13), 7200, u"86.0", Exposure {"90", "80", "5"}));
    const QString rui = write("rui.dosi", recording(at(2024, 3, 5, 12), 600, u"80.0"));
    ASSERT_EQ(run("import", {morning, afternoon, "--worker", "Ana"}).exitCode, 0);
    ASSERT_EQ(run("import", {rui, "--worker", "Rui"}).exitCode, 0);

    const struct
    {
        QStringList options;
        QList<QByteArray> expected;
    } cases[] = {
        {{"--standard", "NHO-01"},
            {"worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose\tdose_workday\tnen\tverdict",
                "Ana\t2024/03/05\t2\t14400\t86.0\t83.0\t----\t125.99\t86.0\tabove_limit",
                // Rui: w = 2^(-5/3) = 0.314980, D = 31.50 %, NEN 80.0.
                "Rui\t2024/03/05\t1\t600\t80.0\t63.2\t0.66\t31.50\t80.0\tbelow_action"}},
        {{"--standard", "NHO-01", "--workday", "12"},
            {"worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose\tdose_workday\tnen\tverdict",
                "Ana\t2024/03/05\t2\t14400\t86.0\t83.0\t----\t188.99\t87.8\tabove_limit",
                "Rui\t2024/03/05\t1\t600\t80.0\t63.2\t0.66\t47.25\t81.7\tbelow_action"}},
        {{"--standard", "nr-15", "--worker", "Ana"},
            {"worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose\tdose_workday\tverdict",
                "Ana\t2024/03/05\t2\t14400\t86.0\t83.0\t----\t114.87\tabove_limit"}},
        {{"--standard", "NR-15", "--worker", "Rui"},
            {"worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose\tdose_workday\tverdict",
                "Rui\t2024/03/05\t1\t600\t80.0\t63.2\t0.66\t50.00\tabove_action"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const CliRun r = run("daily", c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(lines(r.out), c.expected);
    }
}

TEST_P(LibraryCommand, ImportGoesOnPastFilesThatCannotBeRead)
{
    const QString good = write("boa.dosi", recording(at(2024, 3, 5, 8), 60));
    const QString text = write("texto.dosi", "hello, world\n");
    const QString cut = write("cortada.dosi", recording(at(2024, 3, 5, 9), 60).left(900));
    const QString missing = m_dir.filePath("nao-existe.dosi");
    const QString other = write("outra.dosi", recording(at(2024, 3, 5, 10), 60));
    const CliRun r = run("import", {good, text, missing, m_dir.path(), cut, other});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        lines(r.out), QList<QByteArray>({"1\tnew\t" + good.toUtf8(), "2\tnew\t" + other.toUtf8()}));
    const QList<QByteArray> messages = lines(r.err);
    ASSERT_EQ(messages.size(), 4) << r.err.constData();
    const QString named[] = {text, missing, m_dir.path(), cut};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(messages.at(i).startsWith("audrel-cli library: " + named[i].toUtf8() + ": "))
            << messages.at(i).constData();
    EXPECT_TRUE(messages.at(0).contains("not a data file"));
    EXPECT_TRUE(messages.at(3).contains("incomplete"));
}

TEST_P(LibraryCommand, GetWritesNothingOnFailure)
{
    ASSERT_EQ(run("import", {write("a.dosi", recording(at(2024, 3, 5, 8), 60))}).exitCode, 0);
    const QString out = m_dir.filePath("saida.dosi");
    CliRun r = run("get", {"7", "-o", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        lines(r.err), QList<QByteArray>({"audrel-cli library: no measurement 7 in the library"}));
    EXPECT_FALSE(QFile::exists(out));
    r = run("get", {"1", "-o", m_dir.filePath("nao/existe/saida.dosi")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.err).size(), 1) << r.err.constData();
}

// Two programs take files into one library at once, some files in both:
// every file ends up kept once, and the one that comes second hears
// "known" with the same id.
TEST_P(LibraryCommand, TwoProgramsImportingAtOnceLoseNothing)
{
    constexpr int kFiles = 40;
    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        paths << write(QStringLiteral("f%1.dosi").arg(i),
            recording(at(2024, 3, 1 + i % 28, 6 + i / 28), 3600, u"88.0"));
    }
    // 0..24 and 15..39: fifteen files go to both programs.
    const QStringList first = paths.mid(0, 25);
    const QStringList second = paths.mid(15);
    QProcess a;
    QProcess b;
    startCli(a, QStringList {"import"} + first + QStringList {"--db", m_where});
    startCli(b, QStringList {"import"} + second + QStringList {"--db", m_where});
    const CliRun ra = finish(a);
    const CliRun rb = finish(b);
    ASSERT_EQ(ra.exitCode, 0) << ra.err.constData();
    ASSERT_EQ(rb.exitCode, 0) << rb.err.constData();

    QHash<QByteArray, QList<QByteArray>> seen; // path -> "id new|known" from each program
    for (const QByteArray& line : lines(ra.out) + lines(rb.out)) {
        const QList<QByteArray> cells = line.split('\t');
        ASSERT_EQ(cells.size(), 3) << line.constData();
        seen[cells.at(2)] << cells.at(0) + ' ' + cells.at(1);
    }
    ASSERT_EQ(seen.size(), kFiles);
    QSet<QByteArray> ids;
    for (int i = 0; i < kFiles; ++i) {
        const QList<QByteArray>& answers = seen.value(paths.at(i).toUtf8());
        const bool inBoth = i >= 15 && i < 25;
        ASSERT_EQ(answers.size(), inBoth ? 2 : 1) << i;
        const QByteArray id = answers.first().split(' ').first();
        ids << id;
        int fresh = 0;
        for (const QByteArray& answer : answers) {
            EXPECT_EQ(answer.split(' ').first(), id) << i;
            fresh += answer.endsWith(" new") ? 1 : 0;
        }
        EXPECT_EQ(fresh, 1) << i;
    }
    EXPECT_EQ(ids.size(), kFiles);

    const CliRun list = run("list", {});
    ASSERT_EQ(list.exitCode, 0) << list.err.constData();
    EXPECT_EQ(lines(list.out).size(), 1 + kFiles);
    RawDatabase raw(m_where);
    EXPECT_EQ(raw.rowCounts(),
        QStringLiteral("%1 %1 %2 %1").arg(kFiles).arg(kFiles * files::kSettingsCount));
}

// --db before the library command, the form scripts were written in, and
// among its options.
TEST_P(LibraryCommand, DbComesBeforeTheCommandOrAmongItsOptions)
{
    const QByteArray bytes = recording(at(2024, 3, 5, 8), 60);
    const QString file = write("a.dosi", bytes);
    CliRun r = cli({"--db", m_where, "import", file, "--worker", "Ana"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out), QList<QByteArray>({"1\tnew\t" + file.toUtf8()}));
    const CliRun before = cli({"--db", m_where, "list"});
    const CliRun after = cli({"list", "--db", m_where});
    ASSERT_EQ(before.exitCode, 0) << before.err.constData();
    EXPECT_EQ(lines(before.out).size(), 2);
    EXPECT_EQ(before.out, after.out);
    r = cli({"--db", m_where, "daily", "--worker", "Ana"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out).size(), 2);
    const QString out = m_dir.filePath("de-volta.dosi");
    r = cli({"--db", m_where, "get", "1", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QFile back(out);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
}

// The filters of the window "Biblioteca": list by department, the daily
// summary by company and days.
TEST_P(LibraryCommand, ListAndDailyFilterAsTheWindowDoes)
{
    ASSERT_EQ(run("import",
                  {write("a.dosi", recording(at(2024, 3, 5, 8), 3600, u"90.0")), "--worker", "Ana",
                      "--company", "ACME", "--department", "Prensas"})
                  .exitCode,
        0);
    ASSERT_EQ(run("import",
                  {write("b.dosi", recording(at(2024, 3, 6, 8), 3600, u"85.0")), "--worker", "Ana",
                      "--company", "ACME", "--department", "Pintura"})
                  .exitCode,
        0);
    ASSERT_EQ(run("import",
                  {write("c.dosi", recording(at(2024, 3, 5, 12), 600, u"80.0")), "--worker", "Rui",
                      "--company", "Outra", "--department", "Prensas"})
                  .exitCode,
        0);

    CliRun r = run("list", {"--department", "Prensas"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QList<QByteArray> rows = lines(r.out);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(1).startsWith("1\t2024/03/05 08:00:00\t3600\tAna\tACME\tPrensas\t"));
    EXPECT_TRUE(rows.at(2).startsWith("3\t2024/03/05 12:00:00\t600\tRui\tOutra\tPrensas\t"));

    // By hand (criterion 85, exchange rate 3): one hour at 90 dB is LEPd
    // 90 + 10 lg(3600 / 28800) = 80.97 and dose 12.5 x 2^(5/3) = 39.69 %;
    // one hour at 85 dB LEPd 75.97, dose 12.50 %; ten minutes at 80 dB
    // LEPd 63.19, dose 600 x 2^(-5/3) / 288 = 0.66 %.
    const QByteArray heading = "worker\tday\tmeasurements\tseconds\tLeq\tLEPd\tDose";
    const QByteArray ana5 = "Ana\t2024/03/05\t1\t3600\t90.0\t81.0\t39.69";
    const QByteArray ana6 = "Ana\t2024/03/06\t1\t3600\t85.0\t76.0\t12.50";
    const QByteArray rui5 = "Rui\t2024/03/05\t1\t600\t80.0\t63.2\t0.66";
    const struct
    {
        QStringList args;
        QList<QByteArray> rows;
    } cases[] = {
        {{}, {heading, ana5, ana6, rui5}},
        {{"--company", "ACME"}, {heading, ana5, ana6}},
        {{"--from", "2024/03/06"}, {heading, ana6}},
        {{"--to", "2024/03/05"}, {heading, ana5, rui5}},
        {{"--company", "ACME", "--from", "2024/03/05", "--to", "2024/03/05"}, {heading, ana5}},
        {{"--worker", "Rui", "--company", "ACME"}, {heading}},
    };
    for (const auto& c : cases) {
        r = run("daily", c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(lines(r.out), c.rows) << c.args.join(' ').toStdString();
    }
}

// list, get and daily only read: where there is no library they say so,
// and make neither the file nor its folder nor the tables.
TEST_P(LibraryCommand, ReadingMakesNoLibrary)
{
    QString fresh;
    if (GetParam() == Store::Sqlite) {
        fresh = m_dir.filePath("nova/biblioteca.sqlite");
    } else {
        fresh = testsupport::sharedPostgresServer().createDatabase();
        ASSERT_FALSE(fresh.isEmpty());
    }
    const QString out = m_dir.filePath("saida.dosi");
    const QStringList commands[] = {{"list"}, {"daily"}, {"get", "1", "-o", out}};
    for (const QStringList& command : commands) {
        const CliRun r = cli(QStringList {"--db", fresh} + command);
        EXPECT_EQ(r.exitCode, 1) << command.first().toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        ASSERT_EQ(lines(r.err).size(), 1) << r.err.constData();
        EXPECT_TRUE(r.err.contains("no library")) << r.err.constData();
        EXPECT_TRUE(r.err.contains(library::parseDatabaseLocation(fresh)->displayName().toUtf8()))
            << r.err.constData();
    }
    EXPECT_FALSE(QFile::exists(out));
    if (GetParam() == Store::Sqlite) {
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("nova")));
    } else {
        RawDatabase raw(fresh);
        EXPECT_EQ(raw.value("SELECT COUNT(*) FROM information_schema.tables"
                            " WHERE table_schema = 'public'")
                      .toInt(),
            0);
    }
}

// Several programs making a new library at once: their terminals show their
// rows and nothing else (no server notice, no Qt warning).
TEST_P(LibraryCommand, ProgramsMakingANewLibraryAtOncePrintOnlyTheirRows)
{
    QString fresh;
    if (GetParam() == Store::Sqlite) {
        fresh = m_dir.filePath("nova.sqlite");
    } else {
        fresh = testsupport::sharedPostgresServer().createDatabase();
        ASSERT_FALSE(fresh.isEmpty());
    }
    constexpr int kPrograms = 3;
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < kPrograms; ++i) {
        const QString file
            = write(QStringLiteral("p%1.dosi").arg(i), recording(at(2024, 3, 1 + i, 8), 60));
        programs.push_back(std::make_unique<QProcess>());
        startCli(*programs.back(), {"--db", fresh, "import", file});
    }
    for (auto& program : programs) {
        const CliRun r = finish(*program);
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        EXPECT_EQ(lines(r.out).size(), 1);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, LibraryCommand, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

// A value is what the user wrote, also when it starts with "-": a script
// that imports for a worker called "-h" never gets the help instead.
TEST(LibraryCommandOptions, AValueThatLooksLikeAnOptionIsAValue)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("b.sqlite");
    const auto writeFile = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString file = writeFile("a.dosi", recording(at(2024, 3, 5, 8), 60));
    CliRun r = cli(
        {"import", file, "--worker", "-h", "--note", "--help", "--company", "--db", "--db", db});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out), QList<QByteArray>({"1\tnew\t" + file.toUtf8()}));
    // A file whose name starts with "-", after "--".
    const QString dashed = writeFile("-h.dosi", recording(at(2024, 3, 6, 8), 60));
    QProcess process;
    process.setWorkingDirectory(dir.path());
    startCli(process, {"import", "--db", db, "--worker", "Rui", "--", "-h.dosi"});
    r = finish(process);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out), QList<QByteArray>({"2\tnew\t-h.dosi"}));
    (void)dashed;

    library::Library kept;
    ASSERT_TRUE(kept.open(db));
    const auto first = kept.get(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->summary.fields, (library::DescriptiveFields {"-h", "--db", "", "--help"}));
    EXPECT_EQ(kept.get(2)->summary.fields.worker, "Rui");
    // Where help is asked for, it is given.
    r = cli({"import", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("usage:"));
    r = cli({"--db", db, "-h"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("usage:"));
}

// Another program's SQLite file is refused before anything in it changes;
// the message names the file.
TEST(LibraryCommandOptions, AnotherProgramsFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("outro.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("CREATE TABLE measurement (id INTEGER PRIMARY KEY, place TEXT)"));
        ASSERT_TRUE(query.exec("INSERT INTO measurement (place) VALUES ('sala 2')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QFile recordingFile(dir.filePath("a.dosi"));
    ASSERT_TRUE(recordingFile.open(QIODevice::WriteOnly));
    recordingFile.write(recording(at(2024, 3, 5, 8), 60));
    recordingFile.close();
    for (const QStringList& command :
        {QStringList {"list"}, QStringList {"import", recordingFile.fileName()}}) {
        const CliRun r = cli(QStringList {"--db", path} + command);
        EXPECT_EQ(r.exitCode, 1);
        ASSERT_EQ(lines(r.err).size(), 1) << r.err.constData();
        EXPECT_TRUE(r.err.contains(path.toUtf8())) << r.err.constData();
        EXPECT_TRUE(r.err.contains("not a library")) << r.err.constData();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "unchanged byte for byte";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.dosi", "outro.sqlite"}));
}

// A library in a folder the user may read and not write (another account's,
// here as the user nobody when the tests run as root, else through the
// permissions): listed, read and summed up as usual; a change says the
// library can only be read; nothing in the folder changes.
TEST(LibraryCommandOptions, ALibraryThatCannotBeWrittenIsReadAsAnotherUser)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("equipe");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/biblioteca.sqlite";
    const QByteArray kept = recording(at(2024, 3, 5, 8), 60);
    {
        library::Library library;
        ASSERT_TRUE(library.open(path));
        ASSERT_TRUE(library.importBytes(kept, {"Ana", "ACME", "", ""}));
        ASSERT_TRUE(library.importBytes(recording(at(2024, 3, 6, 8), 60), {"Rui", "", "", ""}));
    }
    ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList {"biblioteca.sqlite"})
        << "the log is folded in when the library closes";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Everything the other account needs: the program, folders it may enter,
    // a place of its own to write to.
    QString program = QStringLiteral(AUDREL_CLI);
    QStringList prefix;
    const QString outFolder = dir.filePath("saida");
    ASSERT_TRUE(QDir().mkpath(outFolder));
    if (::geteuid() == 0) {
        AUDREL_NEEDS(::getpwnam("nobody") && !QStandardPaths::findExecutable("runuser").isEmpty(),
            "no user nobody or no runuser");
        program = dir.filePath("audrel-cli");
        ASSERT_TRUE(QFile::copy(QStringLiteral(AUDREL_CLI), program));
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(outFolder).constData(), 0777), 0);
        prefix = QStringList {"-u", "nobody", "--", program};
        program = QStandardPaths::findExecutable("runuser");
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }
    const auto asOther = [&](const QStringList& args) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", outFolder);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(outFolder);
        process.start(program, prefix + QStringList {"library", "--db", path} + args);
        return finish(process);
    };

    CliRun r = asOther({"list"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out).size(), 3);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    r = asOther({"daily"});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(lines(r.out).size(), 3);
    const QString out = outFolder + "/de-volta.dosi";
    r = asOther({"get", "1", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    QFile back(out);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), kept);

    QFile another(outFolder + "/b.dosi");
    ASSERT_TRUE(another.open(QIODevice::WriteOnly));
    another.write(recording(at(2024, 3, 7, 8), 60));
    another.close();
    r = asOther({"import", another.fileName()});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(lines(r.err).size(), 1) << r.err.constData();
    EXPECT_TRUE(r.err.contains("can only be read")) << r.err.constData();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "unchanged byte for byte";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList {"biblioteca.sqlite"});
    // Left as the temporary folder can remove it.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST(LibraryCommandUsage, BadUsageIsExitTwoWithOneLine)
{
    const QStringList cases[] = {
        {},
        {"shelve"},
        {"import"},
        {"import", "a.dosi", "--worker"},
        {"import", "a.dosi", "--colour", "blue"},
        {"list", "extra"},
        {"list", "--from", "05/03/2024"},
        {"list", "--to", "2024/02/30"},
        {"list", "--min-leq", "loud"},
        {"list", "--worker", "Ana", "--worker", "Rui"},
        {"get", "1"},
        {"get", "-o", "x.dosi"},
        {"get", "first", "-o", "x.dosi"},
        {"get", "0", "-o", "x.dosi"},
        {"daily", "--department", "Prensas"},
        {"daily", "--from", "2024-03-05"},
        {"list", "--department"},
        {"--colour", "blue", "list"},
        {"--db"},
        {"--db", "a.sqlite"},
        {"--db", "a.sqlite", "list", "--db", "b.sqlite"},
        {"daily", "--standard", "ISO85"},
        {"daily", "--workday", "12"},
        {"daily", "--standard", "NHO-01", "--workday", "0"},
    };
    for (const QStringList& args : cases) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_EQ(lines(r.err).size(), 1) << r.err.constData();
        EXPECT_TRUE(r.err.startsWith("audrel-cli library: ")) << r.err.constData();
    }
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("postgresql://"));
}

TEST(LibraryCommandUsage, DatabaseProblemsAreExitOneWithOneLine)
{
    QTemporaryDir dir;
    QFile notes(dir.filePath("notas.sqlite"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(8192, 'x'));
    notes.close();
    const QString cases[] = {
        "postgresql://ana:s3gredo@localhost/ruido",
        "mysql://localhost/ruido",
        dir.path(),
        notes.fileName(),
        dir.filePath("nao/existe/biblioteca.sqlite"),
    };
    for (const QString& db : cases) {
        const CliRun r = cli({"list", "--db", db});
        EXPECT_EQ(r.exitCode, 1) << db.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << db.toStdString();
        EXPECT_EQ(lines(r.err).size(), 1) << r.err.constData();
        EXPECT_FALSE(r.err.contains("s3gredo")) << r.err.constData();
    }
}

TEST(LibraryCommandUsage, DefaultLibraryIsInTheUserDataFolder)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("dados"));
    // Reading before anything was taken in makes neither the library nor
    // its folders.
    for (const QStringList& reading :
        {QStringList {"get", "99", "-o", home.filePath("x.dosi")}, QStringList {"list"}}) {
        const CliRun nothing = cli(reading, environment);
        EXPECT_EQ(nothing.exitCode, 1);
        EXPECT_TRUE(nothing.err.contains("no library")) << nothing.err.constData();
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath("dados")));
    const QString file = home.filePath("a.dosi");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(recording(at(2024, 3, 5, 8), 60));
    out.close();
    const CliRun r = cli({"import", file}, environment);
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    // The program's organisation and application are both "audrel".
    EXPECT_TRUE(QFile::exists(home.filePath("dados/audrel/audrel/biblioteca.sqlite")));
    const CliRun list = cli({"list"}, environment);
    EXPECT_EQ(lines(list.out).size(), 2);
}

// The default library is readable by the user alone; one that an older
// version left open to others is tightened, and stderr says so once.
TEST(LibraryCommandUsage, DefaultLibraryIsTheUsersAlone)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("dados"));
    // The umask of a usual desktop session, which the command inherits.
    const mode_t oldMask = ::umask(022);
    const QString folder = home.filePath("dados/audrel/audrel");
    const QString database = folder + "/biblioteca.sqlite";
    const QString file = home.filePath("a.dosi");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(recording(at(2024, 3, 5, 8), 60));
    out.close();

    const CliRun made = cli({"import", file}, environment);
    EXPECT_EQ(made.exitCode, 0) << made.err.constData();
    EXPECT_TRUE(made.err.isEmpty()) << made.err.constData();
    const auto modeOf = [](const QString& path) {
        struct stat status
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &status) == 0
            ? int(status.st_mode & 07777)
            : -1;
    };
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(database), 0600);

    // As an older version left them: drwxr-xr-x and -rw-r--r--.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0644), 0);
    const CliRun first = cli({"list"}, environment);
    EXPECT_EQ(first.exitCode, 0) << first.err.constData();
    EXPECT_EQ(lines(first.out).size(), 2);
    ASSERT_EQ(lines(first.err).size(), 1) << first.err.constData();
    EXPECT_TRUE(first.err.contains("could be read by other accounts")) << first.err.constData();
    EXPECT_TRUE(first.err.contains(QFile::encodeName(folder + ", "))) << first.err.constData();
    EXPECT_TRUE(first.err.contains(QFile::encodeName(database))) << first.err.constData();
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(database), 0600);

    const CliRun second = cli({"list"}, environment);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.isEmpty()) << second.err.constData();

    // A library the user names elsewhere keeps the usual permissions.
    const CliRun shared
        = cli({"import", file, "--db", home.filePath("equipe.sqlite")}, environment);
    EXPECT_EQ(shared.exitCode, 0) << shared.err.constData();
    EXPECT_EQ(modeOf(home.filePath("equipe.sqlite")), 0644);
    ::umask(oldMask);
}

// A server that asks for a password gets it through libpq from the password
// file PGPASSFILE names, or from PGPASSWORD; the command never asks for one
// and never shows it.
TEST(LibraryCommandPassword, ComesFromThePasswordFileOrTheEnvironment)
{
    testsupport::PostgresServer& server = testsupport::sharedPostgresServer();
    AUDREL_NEEDS(server.isRunning(),
        "no PostgreSQL server for the tests: " << server.whyNot().toStdString());
    const QString trusted = server.createDatabase();
    ASSERT_FALSE(trusted.isEmpty()) << server.whyNot().toStdString();
    const QString database = library::parseDatabaseLocation(trusted)->database;
    const QString user = testsupport::PostgresServer::passwordUser();
    const QString password = QStringLiteral("s3gredo-do-teste");
    {
        RawDatabase raw(trusted);
        // The role lives as long as the server: it may be there already.
        (void)raw.exec("CREATE ROLE " + user + " LOGIN");
        ASSERT_TRUE(raw.exec("ALTER ROLE " + user + " PASSWORD '" + password + "'"))
            << raw.error().toStdString();
        ASSERT_TRUE(raw.exec("ALTER DATABASE " + database + " OWNER TO " + user))
            << raw.error().toStdString();
    }
    const QString url = QStringLiteral("postgresql:///%1?host=%2&user=%3")
                            .arg(database, server.socketFolder(), user);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("PGPASSWORD");
    environment.remove("PGPASSFILE");
    environment.insert("HOME", home.path());
    CliRun r = cli({"list", "--db", url}, environment);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.err).size(), 1) << r.err.constData();
    EXPECT_TRUE(r.err.contains("password")) << r.err.constData();

    const QString passwordFile = home.filePath("senhas");
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("*:*:*:" + user + ":" + password + "\n").toUtf8());
    file.close();
    // libpq ignores a password file that others may read.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QProcessEnvironment withFile = environment;
    withFile.insert("PGPASSFILE", passwordFile);
    r = cli({"import", "--db", url, home.filePath("none.dosi")}, withFile);
    EXPECT_EQ(r.exitCode, 1); // the file is missing, the library opened
    EXPECT_TRUE(r.err.contains("none.dosi")) << r.err.constData();
    r = cli({"list", "--db", url}, withFile);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_FALSE(r.out.contains(password.toUtf8()));

    QProcessEnvironment withVariable = environment;
    withVariable.insert("PGPASSWORD", password);
    r = cli({"daily", "--db", url}, withVariable);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_FALSE(r.err.contains(password.toUtf8()));
}

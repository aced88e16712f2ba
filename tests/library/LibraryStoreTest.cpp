// SPDX-License-Identifier: GPL-3.0-or-later
// The library on a real database: SQLite, and PostgreSQL where a server can
// be started.
#include "MeasurementFiles.h"
#include "StoreFixture.h"
#include "exposure/LevelDistribution.h"
#include "library/MeasurementFacts.h"
#include "library/Migrations.h"

#include <QFile>

#include <functional>
#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;
using namespace audrel::library::test;

namespace {

// Writes the bytes under `name` in the test's temporary folder and returns that path even when the
// file could not be opened, so the caller's import is what reports any failure.
QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Keeps the ids in the order the rows came, so comparing against an expected list checks both
// which measurements were picked and their order.
QList<qint64> idsOf(const QList<MeasurementSummary>& rows)
{
    QList<qint64> ids;
    for (const MeasurementSummary& row : rows)
        ids << row.id;
    return ids;
}

using StoreIO = StoreTest;

// A filter with some of its fields set, for tables of cases.
ListFilter filterWith(const std::function<void(ListFilter&)>& set)
{
    // Starts from a default-built filter, so only the fields that `set` touches differ from an
    // unfiltered listing.
    ListFilter filter;
    set(filter);
    return filter;
}

} // namespace

TEST_P(StoreIO, ImportKeepsTheFileAndWhatListsNeed)
{
    // 10 s at 85.0 dB then 5 s under range.
    QByteArray bytes = recording(at(2024, 3, 5, 8), 15);
    // Samples 11 to 15 carry stamps 08:00:10 to 08:00:14, one second behind their number, so each
    // exact line can be found and its level turned into "----", leaving ten seconds in range and
    // five under range.
    for (int n = 11; n <= 15; ++n) {
        const QByteArray line = QByteArray::number(n)
            + "\t2024/03/05 08:00:" + QByteArray::number(n - 1) + "\t85.0\t";
        // Replaces in the whole file the sample line with the same line whose level text is
        // swapped.
        bytes.replace(line, QByteArray(line).replace("85.0", "----"));
    }
    const QString path = writeFile(m_dir, "ana.dosi", bytes);
    const DescriptiveFields fields {
        QString::fromUtf8("Ana Conceição"), "ACME", "Prensas", "Protetor auricular"};

    const auto imported = m_library.importFile(path, fields);
    ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
    EXPECT_TRUE(imported->isNew);

    const auto m = m_library.get(imported->id);
    ASSERT_TRUE(m) << m_library.lastError().inEnglish.toStdString();
    EXPECT_EQ(m->summary.id, imported->id);
    EXPECT_EQ(m->summary.kind, MeasurementKind::Recording);
    EXPECT_EQ(m->summary.start, "2024/03/05 08:00:00");
    EXPECT_EQ(m->summary.seconds, 15);
    EXPECT_EQ(m->summary.fields, fields);
    EXPECT_EQ(m->sha256, sha256Of(bytes));
    EXPECT_EQ(m->fileSize, bytes.size());
    const files::DataFileContents contents = files::readDataFile(bytes);
    EXPECT_EQ(m->settings, contents.settings);
    EXPECT_EQ(m->statisticsCells, contents.statisticsCells);
    // In the statistics row the helpers build, cell 0 is the dose, cell 1 the Leq and cell 11 the
    // TWA, so the summary must take exactly those cells.
    EXPECT_EQ(m->summary.dose, contents.statisticsCells.at(0));
    EXPECT_EQ(m->summary.leq, contents.statisticsCells.at(1));
    EXPECT_EQ(m->summary.twa, contents.statisticsCells.at(11));
    // The file view's 1 dB histogram: ten seconds at 85 dB, five at 55.
    exposure::LevelDistribution::WholeDbCounts expected {};
    expected[85] = 10;
    expected[55] = 5;
    EXPECT_EQ(m->wholeDb, expected);

    // The stored file must come back byte for byte, not rebuilt from the parsed contents.
    const auto kept = m_library.fileBytes(imported->id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, bytes);
}

TEST_P(StoreIO, SameBytesAreOneMeasurement)
{
    const QByteArray bytes = recording(at(2024, 3, 5, 8), 60);
    const auto first = m_library.importBytes(bytes, {"Ana", "ACME", "", ""});
    ASSERT_TRUE(first) << m_library.lastError().inEnglish.toStdString();
    // Taken in again, from a file and with other fields: the same
    // measurement, its fields as they were.
    const auto again
        = m_library.importFile(writeFile(m_dir, "copy.dosi", bytes), {"Rui", "", "", ""});
    ASSERT_TRUE(again) << m_library.lastError().inEnglish.toStdString();
    // Same bytes give the same id and isNew false, and the first import's fields are kept; the
    // list check below sees "Ana", not "Rui".
    EXPECT_EQ(again->id, first->id);
    EXPECT_FALSE(again->isNew);
    // One sample more is another file.
    const auto other = m_library.importBytes(recording(at(2024, 3, 5, 8), 61));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isNew);
    EXPECT_NE(other->id, first->id);

    const auto rows = m_library.list();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2);
    EXPECT_EQ(rows->at(0).fields.worker, "Ana");
    RawDatabase raw(m_where);
    // Each measurement adds 1, 1, 7 and 1 rows to the four counted tables, as the counts after a
    // removal in UpdateAndRemove show. A repeated import that wrote any row would change this
    // string.
    EXPECT_EQ(raw.rowCounts(), "2 2 14 2");
}

TEST_P(StoreIO, EachKindOfDataFile)
{
    const struct
    {
        QByteArray bytes;
        MeasurementKind kind;
        const char* start;
    } cases[] = {
        {recording(at(2024, 3, 5, 8), 30), MeasurementKind::Recording, "2024/03/05 08:00:00"},
        {realTimeList(at(2024, 3, 6, 9), 30), MeasurementKind::RealTimeList, "2024/03/06 09:00:00"},
        {dataLogger(at(2024, 3, 7, 10), 30), MeasurementKind::DataLogger, "2024/03/07 10:00:00"},
    };
    for (const auto& c : cases) {
        // Each kind goes through the same import; the kind and the start must come from the file's
        // own content.
        const auto imported = m_library.importBytes(c.bytes);
        ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
        const auto m = m_library.get(imported->id);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->summary.kind, c.kind) << c.start;
        EXPECT_EQ(m->summary.start, c.start);
        EXPECT_EQ(m->summary.seconds, 30);
        // The stored settings must match what the file reader itself parses from the same bytes.
        EXPECT_EQ(m->settings, files::readDataFile(c.bytes).settings) << c.start;
    }
}

TEST_P(StoreIO, RefusesWhatIsNoCompleteDataFile)
{
    const QByteArray whole = recording(at(2024, 3, 5, 8), 20);
    // The statistics header's offset; cutting the file there leaves header and samples but no
    // statistics.
    const qsizetype statistics = whole.indexOf("Dose\tLeq");
    const struct
    {
        const char* name;
        QByteArray bytes;
        LibraryProblem problem;
    } cases[] = {
        {"text", "hello, world\r\n", LibraryProblem::NotADataFile},
        {"empty", QByteArray(), LibraryProblem::NotADataFile},
        {"no statistics", whole.left(statistics), LibraryProblem::IncompleteDataFile},
        {"no samples", whole.left(whole.indexOf("1\t2024/03/05")),
            LibraryProblem::IncompleteDataFile},
        {"cut in the samples", whole.left(whole.indexOf("LSMax")),
            LibraryProblem::IncompleteDataFile},
    };
    // Each refusal must set a problem code, a one-line English message and a non-empty Portuguese
    // one, so callers can show either language.
    for (const auto& c : cases) {
        EXPECT_FALSE(m_library.importBytes(c.bytes)) << c.name;
        EXPECT_EQ(m_library.lastError().problem, c.problem) << c.name;
        EXPECT_FALSE(m_library.lastError().inEnglish.contains(QLatin1Char('\n'))) << c.name;
        EXPECT_FALSE(m_library.lastError().inPortuguese.isEmpty()) << c.name;
    }
    // Files that cannot be read say why in the reader's words.
    for (const QString& path : {m_dir.filePath("missing.dosi"), m_dir.path()}) {
        EXPECT_FALSE(m_library.importFile(path));
        EXPECT_EQ(m_library.lastError().problem, LibraryProblem::FileUnreadable);
        EXPECT_FALSE(m_library.lastError().inEnglish.isEmpty());
    }
    // None of the refused imports may leave a row behind.
    const auto rows = m_library.list();
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->isEmpty());
}

TEST_P(StoreIO, FiltersPickTheMeasurements)
{
    // id 1: Ana, ACME, 5 March, 90 dB; id 2: Ana, ACME, 6 March, 80 dB;
    // id 3: Rui, ACME, 6 March, 95 dB; id 4: Rui, Beta, 7 March, 85 dB;
    // id 5: nobody named, 4 March. Taken in out of time order.
    const struct
    {
        QDateTime start;
        const char* level;
        DescriptiveFields fields;
    } files[] = {
        {at(2024, 3, 6, 8), "80.0", {"Ana", "ACME", "Prensas", ""}},
        {at(2024, 3, 5, 8), "90.0", {"Ana", "ACME", "Prensas", ""}},
        {at(2024, 3, 6, 7), "95.0", {"Rui", "ACME", "Caldeiraria", ""}},
        {at(2024, 3, 7, 23, 59, 59), "85.0", {"Rui", "Beta", "", ""}},
        {at(2024, 3, 4, 0), "70.0", {}},
    };
    QList<qint64> id;
    for (const auto& f : files) {
        const auto imported
            = m_library.importBytes(recording(f.start, 60, QString::fromLatin1(f.level)), f.fields);
        ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
        id << imported->id;
    }
    // Oldest first.
    const QList<qint64> all {id[4], id[1], id[2], id[0], id[3]};
    const struct
    {
        const char* what;
        ListFilter filter;
        QList<qint64> expected;
    } cases[] = {
        {"everything", {}, all},
        {"worker", filterWith([](ListFilter& f) { f.worker = "Ana"; }), {id[1], id[0]}},
        {"no worker", filterWith([](ListFilter& f) { f.worker = ""; }), {id[4]}},
        {"company", filterWith([](ListFilter& f) { f.company = "ACME"; }), {id[1], id[2], id[0]}},
        {"department", filterWith([](ListFilter& f) { f.department = "Caldeiraria"; }), {id[2]}},
        {"from", filterWith([](ListFilter& f) { f.from = QDate(2024, 3, 6); }),
            {id[2], id[0], id[3]}},
        {"to, the whole last day", filterWith([](ListFilter& f) { f.to = QDate(2024, 3, 7); }),
            all},
        {"one day", filterWith([](ListFilter& f) {
             f.from = QDate(2024, 3, 6);
             f.to = QDate(2024, 3, 6);
         }),
            {id[2], id[0]}},
        {"company above 85 dB", filterWith([](ListFilter& f) {
             f.company = "ACME";
             f.minimumLeq = 85.0;
         }),
            {id[1], id[2]}},
        {"at 85 dB counts", filterWith([](ListFilter& f) { f.minimumLeq = 85.0; }),
            {id[1], id[2], id[3]}},
        {"nothing", filterWith([](ListFilter& f) {
             f.worker = "Ana";
             f.company = "Beta";
         }),
            {}},
    };
    for (const auto& c : cases) {
        const auto rows = m_library.list(c.filter);
        ASSERT_TRUE(rows) << m_library.lastError().inEnglish.toStdString();
        EXPECT_EQ(idsOf(*rows), c.expected) << c.what;
    }
}

TEST_P(StoreIO, UpdateAndRemove)
{
    const QByteArray bytes = recording(at(2024, 3, 5, 8), 60);
    const auto first = m_library.importBytes(bytes, {"Ana", "ACME", "", ""});
    const auto second = m_library.importBytes(recording(at(2024, 3, 6, 8), 60));
    ASSERT_TRUE(first && second);

    // Fields may hold non-ASCII text and a line break; both must be stored and read back
    // unchanged.
    const DescriptiveFields fields {"Ana Souza", "ACME Ltda", "Prensas", "Linha 2\nturno da noite"};
    ASSERT_TRUE(m_library.update(first->id, fields))
        << m_library.lastError().inEnglish.toStdString();
    EXPECT_EQ(m_library.get(first->id)->summary.fields, fields);
    // Updating one measurement leaves the other's fields empty.
    EXPECT_EQ(m_library.get(second->id)->summary.fields, DescriptiveFields {});

    // Only two ids exist in this fresh library, so this one cannot name a measurement.
    const qint64 missing = second->id + 100;
    EXPECT_FALSE(m_library.update(missing, fields));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::NotFound);

    ASSERT_TRUE(m_library.remove(first->id)) << m_library.lastError().inEnglish.toStdString();
    EXPECT_EQ(idsOf(*m_library.list()), QList<qint64> {second->id});
    EXPECT_FALSE(m_library.get(first->id));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::NotFound);
    // Removal also drops the stored file, not just the listing row.
    EXPECT_FALSE(m_library.fileBytes(first->id));
    EXPECT_FALSE(m_library.remove(first->id));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::NotFound);
    RawDatabase raw(m_where);
    // Half the counts seen in SameBytesAreOneMeasurement: the removed measurement's rows are gone
    // from every counted table.
    EXPECT_EQ(raw.rowCounts(), "1 1 7 1");

    // Taken in again after its removal, the file gets a new id: an id
    // written down somewhere never comes to mean another measurement.
    const auto back = m_library.importBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isNew);
    // A greater id than the newest one shows that removed ids are not handed out again.
    EXPECT_GT(back->id, second->id);
}

TEST_P(StoreIO, SavedFileIsTheSameBytes)
{
    // Bytes the program never writes (cp1252 text, a lone CR, NUL) come back
    // unchanged.
    QByteArray bytes = recording(at(2024, 3, 5, 8), 60);
    // The explicit length of 8 keeps the embedded NUL and the CR that follows it; built from the
    // literal alone, the array would stop at the NUL.
    bytes.replace(QByteArray("Escala"), QByteArray("Esc\xe1la\0\r", 8));
    const auto imported = m_library.importBytes(bytes);
    ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
    const QString out = m_dir.filePath("back.dosi");
    ASSERT_TRUE(m_library.saveFile(imported->id, out))
        << m_library.lastError().inEnglish.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    // Nothing is written for a measurement that is not there, nor where no
    // file can be made.
    const QString none = m_dir.filePath("none.dosi");
    // Only one measurement exists, so id + 1 is absent and the save must fail before creating the
    // file.
    EXPECT_FALSE(m_library.saveFile(imported->id + 1, none));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::NotFound);
    EXPECT_FALSE(QFile::exists(none));
    // A path inside folders that do not exist cannot be opened for writing, which is reported as
    // WriteFailed rather than NotFound.
    EXPECT_FALSE(m_library.saveFile(imported->id, m_dir.filePath("no/such/folder/x.dosi")));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::WriteFailed);
}

TEST_P(StoreIO, DailySummaryOfTwoRecordingsOneCrossingMidnight)
{
    // Ana on 5 March: one hour at 90.0 dB from 08:00, and one hour at 85.0 dB
    // from 23:30 whose second half falls on 6 March. Rui: 10 minutes at
    // 80.0 dB on 5 March. Criterion 85 dB, threshold 80 dB, exchange rate 3.
    ASSERT_TRUE(
        m_library.importBytes(recording(at(2024, 3, 5, 8), 3600, u"90.0"), {"Ana", "", "", ""}));
    ASSERT_TRUE(m_library.importBytes(
        recording(at(2024, 3, 5, 23, 30), 3600, u"85.0"), {"Ana", "", "", ""}));
    ASSERT_TRUE(
        m_library.importBytes(recording(at(2024, 3, 5, 12), 600, u"80.0"), {"Rui", "", "", ""}));

    const auto rows = m_library.dailySummary();
    ASSERT_TRUE(rows) << m_library.lastError().inEnglish.toStdString();
    // Rows come per worker and day: Ana on 5 March, Ana on 6 March, then Rui. The recording that
    // crosses midnight is split between two of them.
    ASSERT_EQ(rows->size(), 3);
    const DailyRow& ana5 = rows->at(0);
    EXPECT_EQ(ana5.worker, "Ana");
    EXPECT_EQ(ana5.day, QDate(2024, 3, 5));
    EXPECT_EQ(ana5.measurements, 2);
    EXPECT_EQ(ana5.seconds, 5400);
    // Energy 3600 x 10^9 + 1800 x 10^8.5 = 4.1692e12 over 5400 s:
    // Leq = 10 log10(7.7208e8) = 88.877 dB; over 28800 s, LEPd = 81.607 dB.
    EXPECT_NEAR(ana5.leq, 88.8766, 1e-3);
    EXPECT_NEAR(ana5.lepd, 81.6066, 1e-3);
    // Dose: (3600 x 2^(5/3) + 1800 x 1) / 288 = 45.935 %.
    ASSERT_TRUE(ana5.dose);
    EXPECT_NEAR(*ana5.dose, 45.9350, 1e-3);
    EXPECT_TRUE(ana5.doseProblem.isEmpty());

    const DailyRow& ana6 = rows->at(1);
    EXPECT_EQ(ana6.day, QDate(2024, 3, 6));
    EXPECT_EQ(ana6.measurements, 1);
    EXPECT_EQ(ana6.seconds, 1800);
    // 1800 s at 85 dB: Leq 85.0, LEPd 85 + 10 log10(1800 / 28800) = 72.959,
    // dose 1800 / 288 = 6.25 %.
    EXPECT_NEAR(ana6.leq, 85.0, 1e-9);
    EXPECT_NEAR(ana6.lepd, 72.9588, 1e-3);
    EXPECT_NEAR(*ana6.dose, 6.25, 1e-9);

    const DailyRow& rui = rows->at(2);
    EXPECT_EQ(rui.worker, "Rui");
    EXPECT_EQ(rui.seconds, 600);
    // At the threshold: 2^(-5/3) per second, 600 x 0.31498 / 288 = 0.656 %.
    EXPECT_NEAR(*rui.dose, 0.65622, 1e-4);

    // Worker and start date together leave only Ana's 6 March row, which must equal the one from
    // the unfiltered summary.
    DailyFilter onlyAna;
    onlyAna.worker = "Ana";
    onlyAna.from = QDate(2024, 3, 6);
    const auto filtered = m_library.dailySummary(onlyAna);
    ASSERT_TRUE(filtered);
    ASSERT_EQ(filtered->size(), 1);
    EXPECT_EQ(filtered->at(0), ana6);
}

TEST_P(StoreIO, DailyDoseOnlyUnderOneCriterion)
{
    // The same criterion with exchange rate 5 instead of the default 3 gives a second recording
    // that cannot share a dose with the first.
    Exposure other;
    other.exchangeRate = "5";
    ASSERT_TRUE(
        m_library.importBytes(recording(at(2024, 3, 5, 8), 600, u"90.0"), {"Ana", "", "", ""}));
    ASSERT_TRUE(m_library.importBytes(
        recording(at(2024, 3, 5, 9), 600, u"90.0", other), {"Ana", "", "", ""}));
    const auto rows = m_library.dailySummary();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    // Seconds and Leq still pool both recordings (1200 s, 90 dB); only the dose is withheld, and
    // the problem text names both criterion and exchange-rate pairs.
    EXPECT_EQ(rows->at(0).seconds, 1200);
    EXPECT_NEAR(rows->at(0).leq, 90.0, 1e-9);
    EXPECT_FALSE(rows->at(0).dose);
    EXPECT_TRUE(rows->at(0).doseProblem.contains("85 dB e 3 dB; 85 dB e 5 dB"))
        << rows->at(0).doseProblem.toStdString();
}

TEST_P(StoreIO, ImportRefusedHalfWayLeavesNoRow)
{
    ASSERT_TRUE(m_library.importBytes(recording(at(2024, 3, 5, 8), 60)));
    RawDatabase raw(m_where);
    // Row counts of every table before the failing import; the same string afterwards shows the
    // rows already written were rolled back.
    const QString before = raw.rowCounts();
    // The database itself refuses the last statements of an import: the
    // measurement row, its file and settings are already written by then.
    if (raw.backend() == Backend::Sqlite) {
        ASSERT_TRUE(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON measurement_level"
                             " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"))
            << raw.error().toStdString();
    } else {
        // PostgreSQL triggers need a separate function to raise the error; SQLite raises it inside
        // the trigger body.
        ASSERT_TRUE(raw.exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS"
                             " $$ BEGIN RAISE EXCEPTION 'refused by the test'; END $$"))
            << raw.error().toStdString();
        ASSERT_TRUE(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON measurement_level"
                             " FOR EACH ROW EXECUTE FUNCTION refuse()"))
            << raw.error().toStdString();
    }
    const QByteArray bytes = recording(at(2024, 3, 6, 8), 60);
    EXPECT_FALSE(m_library.importBytes(bytes, {"Ana", "", "", ""}));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::Database);
    EXPECT_TRUE(m_library.lastError().inEnglish.contains("refused by the test"));
    // Nothing of the refused import remains in any table, and the library still lists only the
    // first measurement.
    EXPECT_EQ(raw.rowCounts(), before);
    EXPECT_EQ(m_library.list()->size(), 1);

    // Once the database takes rows again, the same file goes in whole.
    ASSERT_TRUE(raw.exec("DROP TRIGGER refuse"
        + QString(raw.backend() == Backend::Postgres ? " ON measurement_level" : "")));
    const auto imported = m_library.importBytes(bytes, {"Ana", "", "", ""});
    ASSERT_TRUE(imported) << m_library.lastError().inEnglish.toStdString();
    // The earlier failed attempt left no trace that would make this import count as a duplicate.
    EXPECT_TRUE(imported->isNew);
    EXPECT_EQ(*m_library.fileBytes(imported->id), bytes);
}

TEST_P(StoreIO, ReopenedLibraryKeepsEverythingAndMigratesOnce)
{
    const auto imported
        = m_library.importBytes(recording(at(2024, 3, 5, 8), 60), {"Ana", "", "", ""});
    ASSERT_TRUE(imported);
    m_library.close();
    EXPECT_FALSE(m_library.isOpen());
    // Once closed, calls fail instead of reaching a database.
    EXPECT_FALSE(m_library.list());

    Library again;
    ASSERT_TRUE(again.open(m_where)) << again.lastError().inEnglish.toStdString();
    const auto rows = again.list();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).fields.worker, "Ana");
    RawDatabase raw(m_where);
    // One schema_version row per version up to the latest means reopening ran no migration a
    // second time.
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM schema_version").toInt(), latestSchemaVersion());
    EXPECT_EQ(raw.value("SELECT MAX(version) FROM schema_version").toInt(), latestSchemaVersion());
}

TEST_P(StoreIO, LoggedSetsCountTheirInterval)
{
    // Ana on 5 March: four hours logged a minute apart (240 samples) and one
    // hour recorded, all at 90.0 dB under C = 90, Lt = 80, q = 5.
    Exposure c90;
    c90.criterion = "90";
    c90.exchangeRate = "5";
    const auto logged = m_library.importBytes(
        dataLogger(at(2024, 3, 5, 8, 1), 240, u"90.0", 60, c90), {"Ana", "", "", ""});
    ASSERT_TRUE(logged) << m_library.lastError().inEnglish.toStdString();
    ASSERT_TRUE(m_library.importBytes(
        recording(at(2024, 3, 5, 13), 3600, u"90.0", c90), {"Ana", "", "", ""}));

    const auto m = m_library.get(logged->id);
    ASSERT_TRUE(m);
    // 240 samples 60 s apart count as 14400 s, not 240.
    EXPECT_EQ(m->summary.seconds, 4 * 3600);
    EXPECT_EQ(m->summary.sampleSeconds, 60);
    // The 1 dB histogram also counts seconds, so each logged sample adds 60 at 90 dB.
    EXPECT_EQ(m->wholeDb[90], 4u * 3600u);
    // The logged set starts at 08:01, before the 13:00 recording, so it comes first in the list.
    EXPECT_EQ(m_library.list()->at(0).seconds, 4 * 3600);

    // Five hours at 90 dB: Leq 90.0, dose 5 x 12.5 = 62.5 %, LEPd 90 +
    // 10 lg(18000 / 28800) = 87.959 dB.
    const auto rows = m_library.dailySummary();
    ASSERT_TRUE(rows) << m_library.lastError().inEnglish.toStdString();
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).measurements, 2);
    EXPECT_EQ(rows->at(0).seconds, 5 * 3600);
    EXPECT_NEAR(rows->at(0).leq, 90.0, 1e-9);
    EXPECT_NEAR(rows->at(0).lepd, 87.9588, 1e-3);
    ASSERT_TRUE(rows->at(0).dose);
    EXPECT_NEAR(*rows->at(0).dose, 62.5, 1e-9);
}

TEST_P(StoreIO, AnOlderLibraryCountsItsLoggedSetsAgain)
{
    // A library of the version that counted every sample as a second: a
    // logged data set of 480 samples a minute apart kept as 480 seconds.
    const auto logged = m_library.importBytes(
        dataLogger(at(2024, 3, 5, 8, 1), 480, u"90.0", 60), {"Ana", "", "", ""});
    const auto recorded
        = m_library.importBytes(recording(at(2024, 3, 6, 8), 60), {"Ana", "", "", ""});
    ASSERT_TRUE(logged && recorded);
    m_library.close();
    {
        RawDatabase raw(m_where);
        // Rebuilds the older layout: no sample_seconds column, the logged set and its 90 dB level
        // row both kept as 480 seconds, and only version 1 recorded as applied, so reopening runs
        // every later migration.
        for (const char* sql : {"ALTER TABLE measurement DROP COLUMN sample_seconds",
                 "UPDATE measurement SET seconds = 480 WHERE kind = 'Data Logger vOZ'",
                 "UPDATE measurement_level SET seconds = 480 WHERE level_db = 90"
                 " AND measurement_id IN (SELECT id FROM measurement"
                 " WHERE kind = 'Data Logger vOZ')",
                 "DELETE FROM schema_version WHERE version > 1"})
            ASSERT_TRUE(raw.exec(QLatin1String(sql))) << raw.error().toStdString();
    }

    ASSERT_TRUE(m_library.open(m_where)) << m_library.lastError().inEnglish.toStdString();
    const auto m = m_library.get(logged->id);
    ASSERT_TRUE(m);
    // The migration recounts the set as 480 × 60 = 28800 s, eight hours, in the measurement and in
    // its histogram.
    EXPECT_EQ(m->summary.seconds, 8 * 3600);
    EXPECT_EQ(m->summary.sampleSeconds, 60);
    EXPECT_EQ(m->wholeDb[90], 8u * 3600u);
    const auto r = m_library.get(recorded->id);
    ASSERT_TRUE(r);
    // A recording keeps its 60 s and gets one second per sample.
    EXPECT_EQ(r->summary.seconds, 60);
    EXPECT_EQ(r->summary.sampleSeconds, 1);
    RawDatabase raw(m_where);
    EXPECT_EQ(raw.value("SELECT MAX(version) FROM schema_version").toInt(), latestSchemaVersion());
}

TEST_P(StoreIO, NewerSchemaIsLeftAlone)
{
    m_library.close();
    {
        RawDatabase raw(m_where);
        // Version 99 lies above any version this build knows.
        ASSERT_TRUE(raw.exec("INSERT INTO schema_version (version, applied_at) VALUES (99, 'x')"));
    }
    // The library refuses to open rather than run on a schema it does not know, and stays closed.
    EXPECT_FALSE(m_library.open(m_where));
    EXPECT_EQ(m_library.lastError().problem, LibraryProblem::NewerSchema);
    EXPECT_FALSE(m_library.isOpen());
}

// Every StoreIO test runs once per backend; storeName gives each instance its name in the test
// output.
INSTANTIATE_TEST_SUITE_P(
    Backends, StoreIO, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli report, run as the user runs it: a PDF without a display, and
// nothing written when the file, the options or the place are wrong.
#include "support/NeededPart.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Upper limit in milliseconds for each CLI run. report() treats a run that passes it as stuck: it
// kills the run and returns exit code -2, so the test fails instead of hanging.
constexpr int kStuckAfterMs = 60000;
// AUDREL_TEST_DATA is joined to the path as adjacent string literals at compile time. Every test
// that does not build its own recording with recording() reads this file.
const QString kFixture = QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi");

// The units of the 15 statistics, as the report prints them.
const char* const kUnits[]
    = {"%", "dB", "Pa²·h", "dB", "dB", "dB", "dB", "dB", "dB", "dB", "", "dB", "dB", "dB", "%"};

// A recording as the program writes it, without pauses in its table:
// `levels` one a second from `start`, except that after sample `gapAt` (when
// not 0) the clock jumps `gapSeconds` ahead. The statistics row is
// `statistics` as given.
QByteArray recording(const QList<double>& levels, const QDateTime& start,
    const QByteArray& statistics, int gapAt = 0, int gapSeconds = 0)
{
    // Every line, the last one included, ends in CR LF, because the lambda appends "\r\n" after
    // each text.
    QByteArray b;
    auto line = [&b](const QByteArray& text) { b += text + "\r\n"; };
    line("Real Time Data");
    // These four empty lines put the settings block at the sixth line, right after the title.
    for (int i = 0; i < 4; ++i)
        line("");
    line("Pondera\xe7\xe3o de tempo:Fast");
    line("Pondera\xe7\xe3o de frequ\xeancia:A");
    line("N\xedvel de Limiar:80");
    line("N\xedvel de crit\xe9rio:85");
    line("Taxa de troca:3");
    line("Peak Type:Llpk");
    line("Escala:70-140");
    line("");
    // The pause table's header comes next with no rows under it. Any pause in these recordings can
    // only come from a jump in the sample clock.
    line(" 0 ");
    line("No.s\tPausa\tRetorno\tper\xedodo");
    line("Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)"
         "\tLEPd\tSEL\tPeak\tTWA\tPTWA\tLAvg\tPDose");
    // Written exactly as given and never checked. Its tab-separated fields line up by position
    // with the 15 names in the header line above.
    line(statistics);
    line("No.s\t      Data  Hora    \tdB");
    QDateTime stamp = start;
    // Sample numbers start at 1. Each row holds the number, the timestamp, the level to one
    // decimal place and a trailing tab.
    for (qsizetype i = 0; i < levels.size(); ++i) {
        line(QByteArray::number(i + 1) + '\t'
            + stamp.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")).toLatin1() + '\t'
            + QByteArray::number(levels.at(i), 'f', 1) + '\t');
        // With gapAt 0 the jump never happens, because i + 1 is at least 1. Example: starting at
        // 08:00:00 with gapAt 3600 and gapSeconds 3600, sample 3600 is stamped 08:59:59. The step
        // after it is 3601 s, so sample 3601 is stamped 10:00:00.
        stamp = stamp.addSecs(i + 1 == gapAt ? gapSeconds + 1 : 1);
    }
    // This trailer value is fixed and does not depend on `levels`.
    line("LFMax dB:89.0");
    return b;
}

// Returns the full path, or an empty string if the open fails or fewer bytes are written. Callers
// assert that the result is not empty before they use it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// True when pdftotext is on the PATH. Tests check this only after the exit code, so a missing tool
// skips the text checks but not the run.
bool havePdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}
// The result of one report run, as filled in by report().
struct CliRun
{
    // The child's exit code. It is -1 when the child did not exit normally and -2 when it was
    // killed as stuck.
    int exitCode = -1;
    // Everything the child wrote to stderr. It is left empty after a timeout.
    QByteArray err;
};

// Without a display: no X, no Wayland, no platform chosen.
CliRun report(const QStringList& args)
{
    // The child inherits the rest of the test's environment. QT_QPA_PLATFORM is removed as well as
    // the display variables, so a platform set for the test run cannot hide a report that needs a
    // display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    // "report" always comes first. The remaining arguments follow in the order the test gives
    // them, so malformed argument lists reach the CLI unchanged.
    process.start(QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("report")} + args);
    // waitForFinished also returns false when the binary cannot be started, so a launch failure
    // shows up as -2 too. The second wait uses Qt's default limit.
    if (!process.waitForFinished(kStuckAfterMs)) {
        process.kill();
        process.waitForFinished();
        return CliRun {-2, {}};
    }
    // Only a normal exit passes its code through. A crash gives -1, which no case expects.
    return CliRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardError()};
}

// The -layout option and the "-" output path make pdftotext write the text to stdout. simplified()
// then turns every run of whitespace, line breaks included, into one space, which is why the
// expected strings run across lines and table cells with single spaces. Returns an empty string if
// the tool is missing. The result of the wait is ignored.
QString pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

} // namespace

// One run without options must succeed silently and write a real PDF. A second run with --samples
// must add the sample list.
TEST(ReportCommand, WritesThePdfWithoutADisplay)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    const CliRun run = report({kFixture, QStringLiteral("-o"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The first five bytes must be the PDF signature. This is checked before pdftotext is needed.
    EXPECT_EQ(file.read(5), "%PDF-");
    AUDREL_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext is not installed");
    const QString text = pdfText(out);
    // Worked from the fixture: the clock runs 10:00:01 to 10:00:08, so Duração is 8 − 1 + 1 = 8 s.
    // Tempo medido counts the 5 samples, one second each.
    for (const char* expected : {"Relatório de medição — recording-two-pauses.dosi",
             "Ponderação de tempo : Fast", "Valor de pico : Llpk", "LFMax dB : 97.0",
             "Dose % 0.05 Leq dB 89.8 SE Pa²·h 0.0005 L(10) dB 95.5 L(50) dB 80.0 L(90) dB ---- "
             "L(95) dB ---- L(99) dB ---- LEPd dB 52.2 SEL dB 96.8 Peak Llpk TWA dB 52.2 PTWA dB "
             "14.7 LAvg dB 89.7 PDose % 296.07",
             // Samples at 10:00:01 .. 10:00:03 and 10:00:07 .. 10:00:08.
             "Data : 2024/03/05 Início : 10:00:01 Fim : 10:00:08 Duração : 00:00:08 Tempo medido "
             ": 00:00:05 Amostras : 5",
             "1 10:00:04 10:00:07 3 2 10:00:09 10:00:11 2", "L(00) 95.5", "Hora", "Página 1 de 2",
             "Página 2 de 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // Without --samples the sample list must not appear.
    EXPECT_FALSE(text.contains(QStringLiteral("Lista de amostras")));

    // The second file has a name of its own, so the first PDF stays in place. Rows 4 and 5 are the
    // two samples after the first pause.
    const QString listed = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_EQ(
        report({kFixture, QStringLiteral("--samples"), QStringLiteral("-o"), listed}).exitCode, 0);
    const QString withList = pdfText(listed);
    EXPECT_TRUE(withList.contains(QStringLiteral("Lista de amostras")));
    EXPECT_TRUE(
        withList.contains(QStringLiteral("4 2024/03/05 10:00:07 80.0 5 2024/03/05 10:00:08 79.9")))
        << withList.toStdString();
}

// The report's recomputed column must equal, figure by figure, what the stats subcommand prints
// for the same options.
TEST(ReportCommand, ReanalysisOptionsAddTheRecomputedRowUnderItsLabel)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    // The options mix the separate-value form and the "=" form, so the report must accept both
    // spellings.
    const QStringList options {QStringLiteral("--criterion"), QStringLiteral("90"),
        QStringLiteral("--exchange-rate=5"), QStringLiteral("--exclude"),
        QStringLiteral("10:00:02-10:00:03")};
    const CliRun run = report(QStringList {kFixture, QStringLiteral("-o"), out} + options);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    AUDREL_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext is not installed");

    // The row is the one stats computes with the same options.
    QProcess stats;
    // The test reads the output of stats as three tab-separated lines: the names, the stored row
    // and the recomputed row.
    stats.start(
        QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("stats"), kFixture} + options);
    ASSERT_TRUE(stats.waitForFinished(kStuckAfterMs));
    const QList<QByteArray> lines = stats.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 3);
    const QStringList names = QString::fromUtf8(lines.at(0)).split(QLatin1Char('\t'));
    const QStringList stored = QString::fromUtf8(lines.at(1)).split(QLatin1Char('\t'));
    const QStringList row = QString::fromUtf8(lines.at(2)).split(QLatin1Char('\t'));
    // Only the recomputed row's length is asserted. The loop below reads names and stored at the
    // same 15 positions.
    ASSERT_EQ(row.size(), 15);
    const QString text = pdfText(out);
    // contains() is given one continuous string: the label, the column heads, a 50-dash rule, then
    // all 15 figures. The whole table must appear in that order with nothing in between.
    QString expected = QStringLiteral("Recalculado: critério 90.0 dB, limiar 80.0 dB, taxa "
                                      "de troca 5 dB; trechos excluídos: "
                                      "2024/03/05 10:00:02 a 2024/03/05 10:00:03 "
                                      "Grandeza Unidade No arquivo Recalculado ")
        + QString(50, QLatin1Char('-'));
    // Each figure on its own line: name, unit, the file's value, the new one.
    for (int c = 0; c < 15; ++c) {
        // The unit at position 10 is empty, so that figure gets no unit word and the spacing stays
        // single, as in "Peak Llpk Llpk" below.
        expected += QLatin1Char(' ') + names.at(c)
            + (kUnits[c][0] != '\0' ? QLatin1Char(' ') + QString::fromUtf8(kUnits[c]) : QString())
            + QLatin1Char(' ') + stored.at(c) + QLatin1Char(' ') + row.at(c);
    }
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Each bad call must exit with 1 for bad data or a bad place, or 2 for bad usage. It must print
// exactly one stderr line with the command prefix and create nothing in the directory.
TEST(ReportCommand, FailuresSayOneLineAndWriteNothing)
{
    QTemporaryDir dir;
    // A file with the data extension but content that is not a recording.
    QFile notData(dir.filePath(QStringLiteral("nota.dosi")));
    ASSERT_TRUE(notData.open(QIODevice::WriteOnly));
    notData.write("just some text\r\n");
    notData.close();
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    struct Case
    {
        QStringList args;
        int exitCode;
    };
    // Giving the data file itself as the output is a usage error (2). As input, the same file
    // gives 1. So that check must run before the file is read.
    const Case cases[] = {
        {{kFixture, "-o", dir.filePath(QStringLiteral("missing/r.pdf"))}, 1},
        {{dir.filePath(QStringLiteral("none.dosi")), "-o", out}, 1},
        {{notData.fileName(), "-o", out}, 1}, {{dir.path(), "-o", out}, 1}, // a folder
        {{kFixture}, 2}, {{kFixture, "-o"}, 2}, {{"-o", out}, 2},
        {{kFixture, "-o", out, "--landscape"}, 2}, {{kFixture, kFixture, "-o", out}, 2},
        {{kFixture, "-o", out, "--criterion", "loud"}, 2},
        {{kFixture, "-o", out, "--exclude", "10:00"}, 2},
        {{notData.fileName(), "-o", notData.fileName()}, 2}, // the data file itself
    };
    // Every case's out path is in the same directory, so the listing check after each case also
    // catches files left behind by earlier cases.
    for (const Case& c : cases) {
        const CliRun run = report(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli report: ")) << run.err.constData();
        // Listing folders as well as files catches a "missing" folder created for the first case,
        // not only a stray r.pdf.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("nota.dosi")})
            << c.args.join(' ').toStdString();
    }
}

// The stored row, whose Leq 95.4 and SE 131.9046 once ran together
// as "95.4131.9046", over 20 samples at 70.0 .. 89.0 dB (sample k at 69 + k
// dB, stamped 10:00:k-1). With 10:00:15 .. 10:00:19 (85.0 .. 89.0 dB) left
// out, 15 samples at 70.0 .. 84.0 dB are kept; entry k-1 of the percentile
// table is the level reached by 15 / 100 x k of them from the loudest:
// L(10) the 2nd (1.65), 83.0; L(11) .. L(12) too; L(13) the 3rd (2.1),
// 82.0; L(50) the 8th (7.65), 77.0; L(90) .. L(92) the 14th (13.65 ..
// 13.95), 71.0; L(93) .. L(99) the 15th, 70.0. Over all 20 samples L(10)
// would be the 3rd loudest, 87.0.
TEST(ReportCommand, FiguresStandApartAndTheTableFollowsTheReanalysis)
{
    // Sample k is at 69 + k dB and stamped 10:00:(k−1). Excluding 10:00:15 to 10:00:19 drops
    // samples 16 to 20.
    QTemporaryDir dir;
    QList<double> levels;
    for (int k = 1; k <= 20; ++k)
        levels << 69.0 + k;
    // Each expected pair below puts the stored value first and the recomputed one second. So the
    // stored row must come through unchanged.
    const QString data = writeFile(dir, QStringLiteral("vinte.dosi"),
        recording(levels, QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)),
            "95.41\t95.4\t131.9046\t101.8\t88.0\t80.0\t78.0\t75.0\t95.0\t139.4\tLlpk\t84.8\t"
            "84.8\t85.0\t95.41"));
    ASSERT_FALSE(data.isEmpty());
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    const CliRun run = report({data, QStringLiteral("-o"), out, QStringLiteral("--exclude"),
        QStringLiteral("10:00:15-10:00:19")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The skip comes after the exit code check, so without pdftotext the run itself is still
    // tested.
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(out);
    EXPECT_FALSE(text.contains(QStringLiteral("95.4131.9046")));
    // Peak holds the text Llpk in both columns, because it is passed through and not recomputed.
    // The percentile rows read L(10) to L(13) and L(90) to L(99) across.
    for (const char* expected : {"Dose % 95.41 ", "Leq dB 95.4 ", "SE Pa²·h 131.9046 ",
             "L(10) dB 101.8 83.0 ", "L(50) dB 88.0 77.0 ", "L(90) dB 80.0 71.0 ",
             "L(95) dB 78.0 70.0 ", "L(99) dB 75.0 70.0 ", "Peak Llpk Llpk ",
             "Níveis percentis Ln (amostras mantidas na reanálise)", "L(00) 84.0 ",
             "L(10) 83.0 83.0 83.0 82.0 ", "L(50) 77.0 ",
             "L(90) 71.0 71.0 71.0 70.0 70.0 70.0 70.0 70.0 70.0 70.0 ",
             "Faixas sombreadas: trechos excluídos na reanálise (5 amostras)",
             "Histograma (1 dB, amostras mantidas na reanálise)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

// Two hours of samples, 08:00:00 .. 08:59:59 and 10:00:00 .. 10:59:59: the
// graph's axis is time, so the hour without samples takes its room and the
// round times 09:00 and 09:30 stand over the gap. (Over sample positions the
// ticks were 08:00, 08:30, 10:00, 10:30.)
TEST(ReportCommand, TheGraphRunsOnTimeAndAPauseIsAGap)
{
    QTemporaryDir dir;
    // 7200 samples at a constant level. The gap after sample 3600 splits them into two hours.
    const QList<double> levels(7200, 80.0);
    const QString data = writeFile(dir, QStringLiteral("pausa.dosi"),
        recording(levels, QDateTime(QDate(2024, 3, 5), QTime(8, 0, 0)),
            "25.00\t80.0\t0.0800\t80.0\t80.0\t80.0\t80.0\t80.0\t74.0\t118.6\tLlpk\t75.0\t"
            "75.0\t80.0\t100.00",
            3600, 3600));
    ASSERT_FALSE(data.isEmpty());
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    const CliRun run = report({data, QStringLiteral("-o"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString text = pdfText(out);
    // A tick every 30 minutes, including 09:00 and 09:30, which fall in the hour with no samples.
    EXPECT_TRUE(text.contains(QStringLiteral("08:00 08:30 09:00 09:30 10:00 10:30 Hora")))
        << text.toStdString();
    // Duração is 10:59:59 − 08:00:00 + 1 s = 3 h, while Tempo medido counts only the 7200 samples.
    EXPECT_TRUE(text.contains(QStringLiteral("Início : 08:00:00 Fim : 10:59:59 Duração : 03:00:00 "
                                             "Tempo medido : 02:00:00 Amostras : 7200")));
}

// The header's names: from the library that holds the file, replaced by
// the options; a file the library does not hold has them empty.
TEST(ReportCommand, NamesComeFromTheLibraryOrTheOptions)
{
    QTemporaryDir dir;
    // A library database local to this test, so no library outside the temporary directory is
    // used.
    const QString database = dir.filePath(QStringLiteral("biblioteca.sqlite"));
    const QString copy = dir.filePath(QStringLiteral("copia.dosi"));
    // The report runs on the copy, so a match in the library cannot come from the file's path.
    ASSERT_TRUE(QFile::copy(kFixture, copy)); // the library knows it by its bytes
    // The original fixture is imported with four names. These are the values that later runs can
    // replace.
    QProcess import;
    import.start(QStringLiteral(AUDREL_CLI),
        {QStringLiteral("library"), QStringLiteral("import"), kFixture, QStringLiteral("--worker"),
            QStringLiteral("Ana Souza"), QStringLiteral("--company"), QStringLiteral("ACME"),
            QStringLiteral("--department"), QStringLiteral("Prensas"), QStringLiteral("--note"),
            QStringLiteral("turno A"), QStringLiteral("--db"), database});
    ASSERT_TRUE(import.waitForFinished(kStuckAfterMs));
    ASSERT_EQ(import.exitCode(), 0) << import.readAllStandardError().constData();

    struct Case
    {
        QStringList options;
        const char* expected;
    };
    // In the second case, an empty --note replaces the stored note. "Observação :" is then
    // followed directly by the next header label, "Data".
    const Case cases[] = {
        {{QStringLiteral("--db"), database},
            "Nome : Ana Souza Departamento : Prensas Empresa : ACME Observação : turno A"},
        {{QStringLiteral("--db"), database, QStringLiteral("--worker"), QStringLiteral("Bia"),
             QStringLiteral("--note"), QStringLiteral("")},
            "Nome : Bia Departamento : Prensas Empresa : ACME Observação : Data"},
        {{QStringLiteral("--worker"), QStringLiteral("Caio"), QStringLiteral("--company"),
             QStringLiteral("Beta"), QStringLiteral("--department"), QStringLiteral("Solda"),
             QStringLiteral("--note"), QStringLiteral("sem protetor")},
            "Nome : Caio Departamento : Solda Empresa : Beta Observação : sem protetor"},
        // A value is taken as given, even when it reads like an option.
        {{QStringLiteral("--worker"), QStringLiteral("-h"), QStringLiteral("--company"),
             QStringLiteral("--samples"), QStringLiteral("--department"), QStringLiteral("-o"),
             QStringLiteral("--note"), QStringLiteral("--help")},
            "Nome : -h Departamento : -o Empresa : --samples Observação : --help"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Names r1.pdf to r4.pdf keep each case's output apart.
        const QString out = dir.filePath(QStringLiteral("r%1.pdf").arg(++n));
        const CliRun run = report(QStringList {copy, QStringLiteral("-o"), out} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        // GTEST_SKIP leaves the whole test. Without pdftotext only the first case runs, and the
        // repeated-option check is never reached.
        if (!havePdfText())
            GTEST_SKIP() << "pdftotext is not installed";
        const QString text = pdfText(out);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << c.expected << "\n"
                                                                  << text.toStdString();
    }
    // Giving --worker twice is a usage error, exit code 2.
    const CliRun twice = report({copy, QStringLiteral("-o"), dir.filePath(QStringLiteral("x.pdf")),
        QStringLiteral("--worker"), QStringLiteral("a"), QStringLiteral("--worker"),
        QStringLiteral("b")});
    EXPECT_EQ(twice.exitCode, 2);
}

// --standard NHO-01 or NR-15 adds the "Avaliação" block, worked by hand: 4 h
// at 86 dB(A) (a gap of an hour in the clock between two 2-hour runs is no
// measured time) under NHO-01: w = 2^(1/3) = 1.259921 a second, D_m =
// 14400 x 1.259921 / 28800 = 63.00 %, D = 125.99 %, NE = NEN = 85 + 10 log10
// 1.259921 = 86.0. Under NR-15 on a 12-hour shift: w = 2^(1/5) = 1.148698,
// D_m = 57.43 %, D = 57.43 % x 12 h / 4 h = 172.30 %, Lavg = 86.0.
TEST(ReportCommand, TheRulesAddTheAssessment)
{
    QTemporaryDir dir;
    // 4 h of samples from 07:00:00: two runs of 7200 samples with an hour's jump in the clock
    // between them.
    const QList<double> levels(14400, 86.0);
    const QString data = writeFile(dir, QStringLiteral("turno.dosi"),
        recording(levels, QDateTime(QDate(2024, 3, 5), QTime(7, 0, 0)),
            "63.00\t86.0\t0.6369\t86.0\t86.0\t86.0\t86.0\t86.0\t83.0\t128.2\tLlpk\t83.0\t"
            "80.0\t86.0\t125.99",
            7200, 3600));
    ASSERT_FALSE(data.isEmpty());
    const QString nho = dir.filePath(QStringLiteral("nho.pdf"));
    // All three reports are written before the pdftotext check, so their exit codes are tested
    // even without the tool.
    CliRun run = report(
        {data, QStringLiteral("-o"), nho, QStringLiteral("--standard"), QStringLiteral("NHO-01")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString nr = dir.filePath(QStringLiteral("nr.pdf"));
    run = report({data, QStringLiteral("-o"), nr, QStringLiteral("--standard"),
        QStringLiteral("NR-15"), QStringLiteral("--workday"), QStringLiteral("12")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // ISO85 takes the path that recomputes the row without assessing it.
    const QString plain = dir.filePath(QStringLiteral("iso.pdf"));
    run = report(
        {data, QStringLiteral("-o"), plain, QStringLiteral("--standard"), QStringLiteral("ISO85")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The tool check comes after all three exit code checks.
    AUDREL_NEEDS(havePdfText(), "pdftotext is not installed");

    const QString nhoText = pdfText(nho);
    for (const char* expected :
        {"Avaliação Norma : NHO-01 (Fundacentro): critério 85 dB(A), limiar 80 dB(A), q = 3 dB",
            "Jornada : 8 h (480 min)", "Tempo medido : 04:00:00", "Dose medida : 63.00 %",
            "Dose projetada para a jornada : 125.99 %", "NE (nível de exposição) : 86.0 dB(A)",
            "NEN (nível de exposição normalizado) : 86.0 dB(A)", "Nível de ação : NEN de 82 dB(A)",
            "Limite de exposição : NEN de 85 dB(A)", "Resultado : acima do limite de exposição",
            "NEN de 86.0 dB(A) na jornada de 8 h: acima do limite de exposição."})
        EXPECT_TRUE(nhoText.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << nhoText.toStdString();

    const QString nrText = pdfText(nr);
    for (const char* expected :
        {"Avaliação Norma : NR-15, Anexo 1: critério 85 dB(A), limiar 80 dB(A), q = 5 dB",
            "Jornada : 12 h (720 min)", "Tempo medido : 04:00:00", "Dose medida : 57.43 %",
            "Dose projetada para a jornada : 172.30 %", "Nível médio (Lavg) : 86.0 dB(A)",
            "Nível de ação : dose de 50 %", "Limite de exposição : dose de 100 %",
            "Dose de 172.30 % na jornada de 12 h: acima do limite de exposição."})
        EXPECT_TRUE(nrText.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << nrText.toStdString();
    // The NR-15 block assesses by dose and Lavg, so NEN must not appear anywhere in it.
    EXPECT_FALSE(nrText.contains(QStringLiteral("NEN")));

    // A standard of the meter's own recomputes the row but assesses nothing.
    const QString isoText = pdfText(plain);
    // The recomputed label shows the criterion and threshold that ISO85 sets.
    EXPECT_TRUE(isoText.contains(QStringLiteral("Recalculado: critério 85.0 dB, limiar 70.0 dB")));
    EXPECT_FALSE(isoText.contains(QStringLiteral("Avaliação")));
}

TEST(ReportCommand, TheWorkdayGoesWithARuleAndItsOwnSettings)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    // Every case must fail, print one prefixed stderr line containing `says`, and leave no output
    // file.
    const struct
    {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{kFixture, "-o", out, "--workday", "12"}, 2, "--workday goes with --standard"},
        {{kFixture, "-o", out, "--standard", "ACGIH", "--workday", "12"}, 2, "--workday goes"},
        {{kFixture, "-o", out, "--standard", "NHO-01", "--workday", "0"}, 2, "--workday"},
        {{kFixture, "-o", out, "--standard", "NHO-01", "--workday", "24.5"}, 2, "--workday"},
        {{kFixture, "-o", out, "--standard", "NHO-01", "--criterion", "90"}, 2,
            "--standard NHO-01 assesses with its own criterion"},
        {{kFixture, "-o", out, "--standard", "NR-15", "--exclude", "09:00:00-11:00:00"}, 1,
            "no measured time"},
    };
    // Order of cases: --workday without --standard, then with a standard that does not assess,
    // then workday values 0 and 24.5, then a criterion that conflicts with NHO-01's own. Last
    // comes an exclusion from 09:00:00 to 11:00:00 that covers every fixture sample, leaving no
    // measured time (exit code 1).
    for (const auto& c : cases) {
        const CliRun run = report(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli report: ")) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
        // All cases share one out path, so a file written by any case fails that case here.
        EXPECT_FALSE(QFile::exists(out));
    }
}

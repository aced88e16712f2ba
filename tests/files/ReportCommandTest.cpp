// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli report, run as the user runs it: a PDF without a display, and
// nothing written when the file, the options or the place are wrong.
#include "support/NeededPart.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kStuckAfterMs = 60000;
const QString kFixture = QStringLiteral(AUDREL_TEST_DATA "/files/recording-two-pauses.dosi");

struct CliRun
{
    int exitCode = -1;
    QByteArray err;
};

// Without a display: no X, no Wayland, no platform chosen.
CliRun report(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("report")} + args);
    if (!process.waitForFinished(kStuckAfterMs)) {
        process.kill();
        process.waitForFinished();
        return CliRun {-2, {}};
    }
    return CliRun {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        process.readAllStandardError()};
}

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

TEST(ReportCommand, WritesThePdfWithoutADisplay)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    const CliRun run = report({kFixture, QStringLiteral("-o"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), "%PDF-");
    AUDREL_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext is not installed");
    const QString text = pdfText(out);
    for (const char* expected : {"Relatório de medição — recording-two-pauses.dosi",
             "Ponderação de tempo : Fast", "Valor de pico : Llpk", "LFMax dB : 97.0",
             "0.05 89.8 0.0005 95.5 80.0 ---- ---- ---- 52.2 96.8 Llpk 52.2 14.7 89.7 296.07",
             "1 10:00:04 10:00:07 3 2 10:00:09 10:00:11 2", "L(00) 95.5", "Hora", "Página 1 de 2",
             "Página 2 de 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lista de amostras")));

    const QString listed = dir.filePath(QStringLiteral("lista.pdf"));
    ASSERT_EQ(
        report({kFixture, QStringLiteral("--samples"), QStringLiteral("-o"), listed}).exitCode, 0);
    const QString withList = pdfText(listed);
    EXPECT_TRUE(withList.contains(QStringLiteral("Lista de amostras")));
    EXPECT_TRUE(
        withList.contains(QStringLiteral("4 2024/03/05 10:00:07 80.0 5 2024/03/05 10:00:08 79.9")))
        << withList.toStdString();
}

TEST(ReportCommand, ReanalysisOptionsAddTheRecomputedRowUnderItsLabel)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.pdf"));
    const QStringList options {QStringLiteral("--criterion"), QStringLiteral("90"),
        QStringLiteral("--exchange-rate=5"), QStringLiteral("--exclude"),
        QStringLiteral("10:00:02-10:00:03")};
    const CliRun run = report(QStringList {kFixture, QStringLiteral("-o"), out} + options);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    AUDREL_NEEDS(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
        "pdftotext is not installed");

    // The row is the one stats computes with the same options.
    QProcess stats;
    stats.start(
        QStringLiteral(AUDREL_CLI), QStringList {QStringLiteral("stats"), kFixture} + options);
    ASSERT_TRUE(stats.waitForFinished(kStuckAfterMs));
    const QList<QByteArray> lines = stats.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 3);
    const QString row
        = QString::fromUtf8(lines.at(2)).split(QLatin1Char('\t')).join(QLatin1Char(' '));
    const QString text = pdfText(out);
    const QString expected = QStringLiteral("Recalculado: critério 90.0 dB, limiar 80.0 dB, taxa "
                                            "de troca 5 dB; trechos excluídos: "
                                            "2024/03/05 10:00:02 a 2024/03/05 10:00:03 ")
        + row;
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST(ReportCommand, FailuresSayOneLineAndWriteNothing)
{
    QTemporaryDir dir;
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
    for (const Case& c : cases) {
        const CliRun run = report(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("audrel-cli report: ")) << run.err.constData();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("nota.dosi")})
            << c.args.join(' ').toStdString();
    }
}

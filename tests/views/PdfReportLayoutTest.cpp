// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF report composed as pages: the blocks and their texts, the
// recomputed row, the sample list only when asked, the cut into numbered
// pages.
#include "files/report/PdfReportLayout.h"

#include <gtest/gtest.h>

using namespace audrel;
using files::PdfLineKind;

namespace {

files::SampleTable samples(int count)
{
    files::SampleTable table;
    for (int i = 0; i < count; ++i) {
        table.append(i + 1,
            QStringLiteral("2024/03/05 10:%1:%2")
                .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                .arg(i % 60, 2, 10, QLatin1Char('0')),
            i == 3 ? QStringLiteral("----") : QStringLiteral("%1.0").arg(70 + i % 20));
    }
    return table;
}

files::PdfReportInput input(bool withPauses)
{
    files::PdfReportInput in;
    in.title = QStringLiteral("ruido.dosi");
    in.identification = {{QStringLiteral("Nome"), QStringLiteral("Ana")}};
    in.settings = {{QStringLiteral("Ponderação de tempo"), QStringLiteral("Fast")},
        {QStringLiteral("Escala"), QStringLiteral("70-140")},
        {QStringLiteral("LFMax dB"), QStringLiteral("94.2")}};
    in.statisticsHeadings = QStringList {"Dose", "Leq", "SE", "L(10)", "L(50)", "L(90)", "L(95)",
        "L(99)", "LEPd", "SEL", "Peak", "TWA", "PTWA", "LAvg", "PDose"};
    in.statisticsValues = QStringList {"12.34", "84.1", "0.1234", "90.1", "84.0", "70.2", "----",
        "----", "80.5", "114.0", "Llpk", "80.0", "85.0", "84.1", "98.76"};
    in.pauseHeadings = QStringList {"No.s", "Pausa", "Retorno", "período"};
    if (withPauses)
        in.pauseRows = {{"1", "10:00:02", "10:00:05", "3"}};
    return in;
}

// Every text line of every page, in order.
QStringList allText(const files::PdfReport& report)
{
    QStringList lines;
    for (const files::PdfPage& page : report.pages) {
        for (const files::PdfLine& line : page.lines)
            lines << line.text;
    }
    return lines;
}

bool hasLine(const QStringList& lines, const QString& wanted)
{
    return lines.contains(wanted);
}

} // namespace

TEST(PdfReportLayout, HoldsEveryBlockInOrder)
{
    const files::PdfReport report = files::composePdfReport(input(true), samples(12), 90);
    const QStringList text = allText(report);
    EXPECT_EQ(text.value(0), QStringLiteral("Relatório de medição — ruido.dosi"));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Nome : Ana")));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Ponderação de tempo : Fast")));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Escala              : 70-140")));
    EXPECT_TRUE(hasLine(text,
        QStringLiteral("   12.34   84.1  0.1234   90.1   84.0   70.2   ----   ----   80.5  114.0"
                       "   Llpk   80.0   85.0   84.1   98.76")));
    EXPECT_TRUE(hasLine(text, QStringLiteral("           1    10:00:02    10:00:05           3")));
    // The percentile table: 12 samples from 70 to 81 dB, one under range at
    // 55.0; the loudest 10 % reached at 81.0 dB.
    EXPECT_TRUE(hasLine(text,
        QStringLiteral(
            "    Ln      0      1      2      3      4      5      6      7      8      9")));
    qsizetype l00 = 0;
    while (l00 < text.size() && !text.at(l00).startsWith(QStringLiteral(" L(00)")))
        ++l00;
    ASSERT_LT(l00 + 9, text.size());
    EXPECT_TRUE(text.at(l00).startsWith(QStringLiteral(" L(00)   81.0   81.0")))
        << text.at(l00).toStdString();
    EXPECT_TRUE(text.at(l00 + 9).startsWith(QStringLiteral(" L(90)")));
    EXPECT_TRUE(text.at(l00 + 9).endsWith(QStringLiteral("   55.0")));

    QList<PdfLineKind> kinds;
    for (const files::PdfPage& page : report.pages) {
        for (const files::PdfLine& line : page.lines) {
            if (line.kind == PdfLineKind::Graph || line.kind == PdfLineKind::Histogram)
                kinds << line.kind;
        }
    }
    EXPECT_EQ(kinds, (QList<PdfLineKind> {PdfLineKind::Graph, PdfLineKind::Histogram}));
    EXPECT_FALSE(hasLine(text, QStringLiteral("Lista de amostras")));
    EXPECT_FALSE(text.join(QLatin1Char('\n')).contains(QStringLiteral("2024/03/05 10:00:01")));
}

TEST(PdfReportLayout, SampleListOnlyWhenAskedThreeToALine)
{
    files::PdfReportInput in = input(false);
    in.includeSamples = true;
    const QStringList text = allText(files::composePdfReport(in, samples(7), 90));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Sem pausas")));
    const qsizetype heading = text.indexOf(QStringLiteral("Lista de amostras"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1),
        QStringLiteral("   No.s          Data  Hora     dB      No.s          Data  Hora     dB"
                       "      No.s          Data  Hora     dB"));
    EXPECT_EQ(text.value(heading + 2),
        QStringLiteral("      1 2024/03/05 10:00:00   70.0         2 2024/03/05 10:00:01   71.0"
                       "         3 2024/03/05 10:00:02   72.0"));
    EXPECT_EQ(
        text.value(heading + 3).mid(0, 34), QStringLiteral("      4 2024/03/05 10:00:03   ----"));
    EXPECT_EQ(text.value(heading + 4), QStringLiteral("      7 2024/03/05 10:00:06   76.0"));
    EXPECT_EQ(text.size(), heading + 5);
    for (const QString& line : text)
        EXPECT_LE(line.size(), files::kPdfWidestLine) << line.toStdString();
}

TEST(PdfReportLayout, RecomputedRowFollowsTheStoredOneUnderItsLabel)
{
    files::PdfReportInput in = input(false);
    in.recomputed = files::RecomputedRow {
        files::recomputedLabel(90.0, 0.0, 5.0,
            {QStringLiteral("2024/03/05 10:00:00 a 2024/03/05 10:05:00"),
                QStringLiteral("2024/03/05 12:00:00 a 2024/03/05 12:30:00"),
                QStringLiteral("2024/03/05 15:00:00 a 2024/03/05 15:10:00")}),
        QStringList {"50.00", "90.0"}};
    const QStringList text = allText(files::composePdfReport(in, samples(3), 90));
    const qsizetype stored = text.indexOf(QStringLiteral("Gravadas no arquivo:"));
    ASSERT_GE(stored, 0);
    // The label is longer than a line: it goes on as many as it needs.
    EXPECT_EQ(text.value(stored + 2),
        QStringLiteral("Recalculado: critério 90.0 dB, limiar 0.0 dB, taxa de troca 5 dB; trechos "
                       "excluídos: 2024/03/05 10:00:00 a"));
    EXPECT_TRUE(text.value(stored + 3).endsWith(QStringLiteral("2024/03/05 15:10:00")));
    EXPECT_TRUE(text.value(stored + 4).startsWith(QStringLiteral("   50.00   90.0       ")));
    EXPECT_EQ(text.value(stored + 4).trimmed(), QStringLiteral("50.00   90.0"));
    EXPECT_EQ(files::recomputedLabel(85.0, 80.0, 3.0, {}),
        QStringLiteral("Recalculado: critério 85.0 dB, limiar 80.0 dB, taxa de troca 3 dB; "
                       "nenhum trecho excluído"));
}

TEST(PdfReportLayout, PagesAreNumberedAndNeverEndOnAHeading)
{
    files::PdfReportInput in = input(true);
    in.includeSamples = true;
    const int linesPerPage = 70;
    const files::PdfReport report = files::composePdfReport(in, samples(900), linesPerPage);
    const int count = int(report.pages.size());
    ASSERT_GE(count, 5); // 300 list lines and the blocks before them
    for (int i = 0; i < count; ++i) {
        const files::PdfPage& page = report.pages.at(i);
        EXPECT_EQ(page.number, i + 1);
        EXPECT_EQ(page.foot, QStringLiteral("Página %1 de %2").arg(i + 1).arg(count));
        int used = 0;
        for (const files::PdfLine& line : page.lines)
            used += line.height;
        EXPECT_LE(used, linesPerPage) << "page " << i + 1;
        ASSERT_FALSE(page.lines.isEmpty());
        EXPECT_NE(page.lines.last().kind, PdfLineKind::Heading) << "page " << i + 1;
    }
    // Every sample is listed once.
    const QStringList text = allText(report);
    EXPECT_EQ(text.filter(QStringLiteral("2024/03/05 ")).size(), 300);
    EXPECT_TRUE(text.last().contains(QStringLiteral("  900 2024/03/05 10:14:59")));
}

TEST(PdfReportLayout, InputFromAFileUsesTheViewCaptions)
{
    files::DataFileContents file;
    file.settings[0] = {QStringLiteral("Ponderação de tempo"), QStringLiteral("Slow")};
    file.settings[5] = {QStringLiteral("Peak Type"), QStringLiteral("Lcpk")};
    file.maximumTitle = QStringLiteral("LSMax dB");
    file.maximumValue = QStringLiteral("101.3");
    file.statisticsCells = QStringList {"1.00"};
    file.pauseRows = {{"1", "a", "b", "2"}};
    const files::PdfReportInput in = files::pdfReportInput(file, QStringLiteral("x.dosi"));
    ASSERT_EQ(in.settings.size(), 8);
    EXPECT_EQ(in.settings.at(0).text, QStringLiteral("Slow"));
    EXPECT_EQ(in.settings.at(5).caption, QStringLiteral("Valor de pico"));
    EXPECT_EQ(in.settings.at(5).text, QStringLiteral("Lcpk"));
    EXPECT_EQ(in.settings.at(7).caption, QStringLiteral("LSMax dB"));
    EXPECT_EQ(in.settings.at(7).text, QStringLiteral("101.3"));
    EXPECT_EQ(in.statisticsHeadings.size(), 15);
    EXPECT_EQ(in.pauseRows.size(), 1);
    EXPECT_TRUE(in.identification.isEmpty());
}

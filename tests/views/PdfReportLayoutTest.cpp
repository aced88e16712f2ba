// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF report composed as pages: the blocks and their texts, the
// recomputed row, the sample list only when asked, the cut into numbered
// pages.
#include "files/report/PdfReportLayout.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace audrel;
using files::PdfLineKind;

namespace {

// Samples are numbered from 1. Sample i is stamped i seconds after 10:00:00, with the minute as i
// / 60 mod 60. Its level is 70 + i mod 20, and index 3 is the under-range text "----". For
// example, i = 75 is stamped 10:01:15 at 85.0.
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

// The report input has only the name filled in among the identification fields. It has three
// settings and fifteen statistics, with "----" for L(95) and L(99). It has one pause row only when
// withPauses is true.
files::PdfReportInput input(bool withPauses)
{
    files::PdfReportInput in;
    in.title = QStringLiteral("ruido.dosi");
    in.identification = files::identificationPairs(QStringLiteral("Ana"), {}, {}, {});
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
    // The wanted text must match a whole line exactly, not appear as part of a line.
    return lines.contains(wanted);
}

// The lines with their runs of blanks shortened, as a reader sees them.
QStringList simplified(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.simplified();
    return out;
}

} // namespace

TEST(PdfReportLayout, HoldsEveryBlockInOrder)
{
    // The report is composed at 90 lines per page. The 12 samples give the percentile table and
    // identification figures checked below.
    const files::PdfReport report = files::composePdfReport(input(true), samples(12), 90);
    const QStringList text = allText(report);
    EXPECT_EQ(text.value(0), QStringLiteral("Relatório de medição — ruido.dosi"));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Ponderação de tempo : Fast")));
    // Setting captions are padded to the longest caption, which is 19 characters here, so every
    // colon lines up.
    EXPECT_TRUE(hasLine(text, QStringLiteral("Escala              : 70-140")));
    // One figure to a line, its name, unit and value apart.
    const QStringList plain = simplified(text);
    for (const char* figure : {"Grandeza Unidade No arquivo", "Dose % 12.34", "Leq dB 84.1",
             "SE Pa²·h 0.1234", "L(10) dB 90.1", "L(50) dB 84.0", "L(90) dB 70.2", "L(95) dB ----",
             "L(99) dB ----", "LEPd dB 80.5", "SEL dB 114.0", "Peak Llpk", "TWA dB 80.0",
             "PTWA dB 85.0", "LAvg dB 84.1", "PDose % 98.76"})
        EXPECT_TRUE(hasLine(plain, QString::fromUtf8(figure))) << figure;
    // This checks the raw spacing: name, unit and value each sit in fixed-width columns.
    EXPECT_TRUE(hasLine(text, QStringLiteral("Leq       dB                  84.1")));
    // The identification, all four fields even when empty, and when the
    // samples were taken: 12 samples, 10:00:00 to 10:00:11.
    for (const char* pair : {"Nome : Ana", "Departamento :", "Empresa :", "Observação :",
             "Data : 2024/03/05", "Início : 10:00:00", "Fim : 10:00:11", "Duração : 00:00:12",
             "Tempo medido : 00:00:12", "Amostras : 12"})
        EXPECT_TRUE(hasLine(plain, QString::fromUtf8(pair))) << pair;
    // In the pause row, each cell is right-aligned in its own fixed-width column.
    EXPECT_TRUE(hasLine(text, QStringLiteral("           1    10:00:02    10:00:05           3")));
    // The percentile table: 12 samples from 70 to 81 dB, one under range at
    // 55.0; the loudest 10 % reached at 81.0 dB.
    EXPECT_TRUE(hasLine(text,
        QStringLiteral(
            "    Ln      0      1      2      3      4      5      6      7      8      9")));
    // The ten rows L(00) to L(90) follow one another, each with columns 0 to 9. Entry n is
    // therefore in row n / 10 at column n mod 10, and L(99) is the last cell of the L(90) row.
    qsizetype l00 = 0;
    while (l00 < text.size() && !text.at(l00).startsWith(QStringLiteral(" L(00)")))
        ++l00;
    ASSERT_LT(l00 + 9, text.size());
    EXPECT_TRUE(text.at(l00).startsWith(QStringLiteral(" L(00)   81.0   81.0")))
        << text.at(l00).toStdString();
    EXPECT_TRUE(text.at(l00 + 9).startsWith(QStringLiteral(" L(90)")));
    EXPECT_TRUE(text.at(l00 + 9).endsWith(QStringLiteral("   55.0")));

    // Only graph and histogram lines are collected here. The graph must come before the histogram,
    // and each must appear once.
    QList<PdfLineKind> kinds;
    for (const files::PdfPage& page : report.pages) {
        for (const files::PdfLine& line : page.lines) {
            if (line.kind == PdfLineKind::Graph || line.kind == PdfLineKind::Histogram)
                kinds << line.kind;
        }
    }
    EXPECT_EQ(kinds, (QList<PdfLineKind> {PdfLineKind::Graph, PdfLineKind::Histogram}));
    // Without includeSamples, there is neither the list heading nor any stamped sample row, such
    // as the one at 10:00:01.
    EXPECT_FALSE(hasLine(text, QStringLiteral("Lista de amostras")));
    EXPECT_FALSE(text.join(QLatin1Char('\n')).contains(QStringLiteral("2024/03/05 10:00:01")));
}

// With no pauses, the line "Sem pausas" stands in for the pause table. The sample list prints
// three samples per row, under a single column-heading row.
TEST(PdfReportLayout, SampleListOnlyWhenAskedThreeToALine)
{
    files::PdfReportInput in = input(false);
    in.includeSamples = true;
    const QStringList text = allText(files::composePdfReport(in, samples(7), 90));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Sem pausas")));
    const qsizetype heading = text.indexOf(QStringLiteral("Lista de amostras"));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(text.value(heading + 1),
        QStringLiteral("   No.s          Data  Hora    dB       No.s          Data  Hora    dB "
                       "      No.s          Data  Hora    dB "));
    EXPECT_EQ(text.value(heading + 2),
        QStringLiteral("      1 2024/03/05 10:00:00  70.0          2 2024/03/05 10:00:01  71.0 "
                       "         3 2024/03/05 10:00:02  72.0 "));
    EXPECT_EQ(
        text.value(heading + 3).mid(0, 34), QStringLiteral("      4 2024/03/05 10:00:03  ---- "));
    EXPECT_EQ(text.value(heading + 4), QStringLiteral("      7 2024/03/05 10:00:06  76.0 "));
    // The text ends at the list heading, the column-heading row and three sample rows, since seven
    // samples make three rows. The last row holds only sample 7.
    EXPECT_EQ(text.size(), heading + 5);
    for (const QString& line : text)
        EXPECT_LE(line.size(), files::kPdfWidestLine) << line.toStdString();
}

TEST(PdfReportLayout, RecomputedColumnBesideTheStoredOneUnderItsLabel)
{
    files::PdfReportInput in = input(false);
    in.recomputed = files::RecomputedRow {
        files::recomputedLabel(90.0, 0.0, 5.0,
            {QStringLiteral("2024/03/05 10:00:00 a 2024/03/05 10:05:00"),
                QStringLiteral("2024/03/05 12:00:00 a 2024/03/05 12:30:00"),
                QStringLiteral("2024/03/05 15:00:00 a 2024/03/05 15:10:00")}),
        QStringList {"50.00", "90.0"}, {}};
    const QStringList text = allText(files::composePdfReport(in, samples(3), 90));
    // The label is the line just after "Estatísticas". If that heading were missing, indexOf would
    // give -1 + 1 = 0, which fails the check below.
    const qsizetype label = text.indexOf(QStringLiteral("Estatísticas")) + 1;
    ASSERT_GE(label, 1);
    // The label is longer than a line: it goes on as many as it needs.
    EXPECT_EQ(text.value(label),
        QStringLiteral("Recalculado: critério 90.0 dB, limiar 0.0 dB, taxa de troca 5 dB; trechos "
                       "excluídos: 2024/03/05 10:00:00 a"));
    EXPECT_TRUE(text.value(label + 1).endsWith(QStringLiteral("2024/03/05 15:10:00")));
    const QStringList plain = simplified(text);
    EXPECT_TRUE(hasLine(plain, QStringLiteral("Grandeza Unidade No arquivo Recalculado")));
    EXPECT_TRUE(hasLine(plain, QStringLiteral("Dose % 12.34 50.00")));
    EXPECT_TRUE(hasLine(plain, QStringLiteral("Leq dB 84.1 90.0")));
    EXPECT_TRUE(hasLine(plain, QStringLiteral("SE Pa²·h 0.1234"))) << "a cell it lacks is blank";
    // The criterion and threshold are printed with one decimal and the exchange rate with none. An
    // empty list of stretches gives the "nenhum trecho excluído" ending.
    EXPECT_EQ(files::recomputedLabel(85.0, 80.0, 3.0, {}),
        QStringLiteral("Recalculado: critério 85.0 dB, limiar 80.0 dB, taxa de troca 3 dB; "
                       "nenhum trecho excluído"));
}

// With a re-analysis, everything below its row counts what it kept: 20
// samples at 70.0 .. 89.0 dB (sample k at 69 + k dB, stamped 10:00:k-1),
// of which 10:00:15 .. 10:00:19 (85.0 .. 89.0 dB) are left out. Over the 15
// kept (70.0 .. 84.0), entry k-1 of the table is the level reached by
// 15 / 100 x k samples from the loudest: L(00) the 1st, 84.0; L(10) the
// 2nd (1.65), 83.0; L(50) the 8th (7.65), 77.0; L(90) the 14th (13.65),
// 71.0; L(95) and L(99) the 15th, 70.0.
// The "Avaliação" block follows the statistics when the recomputed row
// carries an assessment: 2 h with a measured NHO-01 dose of 25 % on an 8-hour
// workday, D = 25 % x 8 / 2 = 100 %, NEN = 85 + 10 log10 1 = 85.0, at the
// limit and not above it; NE = 85 + 10 log10(0.25 x 28800 / 7200) = 85.0.
TEST(PdfReportLayout, AnAssessmentFollowsTheStatistics)
{
    files::PdfReportInput in = input(false);
    // The expected lines below show that rule entry 1 has a criterion of 85, a threshold of 80 and
    // q = 3. The assessment is for a 25 % dose measured over 7200 s.
    in.recomputed = files::RecomputedRow {QStringLiteral("Recalculado"), QStringList(), {},
        exposure::assess(exposure::kAssessmentRules[1], 25.0, 7200)};
    ASSERT_TRUE(in.recomputed->assessment);
    const QStringList text = allText(files::composePdfReport(in, samples(3), 90));
    // The assessment block must sit after the statistics and before the percentile heading for the
    // kept samples.
    const qsizetype heading = text.indexOf(QStringLiteral("Avaliação"));
    ASSERT_GT(heading, text.indexOf(QStringLiteral("Estatísticas")));
    EXPECT_LT(heading,
        text.indexOf(QStringLiteral("Níveis percentis Ln (amostras mantidas na "
                                    "reanálise)")));
    // The twelve lines after the heading are read with their runs of blanks shortened. They
    // include one empty line before the closing sentence.
    const QStringList plain = simplified(text.mid(heading + 1, 12));
    EXPECT_EQ(plain,
        QStringList({"Norma : NHO-01 (Fundacentro): critério 85 dB(A), limiar 80 dB(A), q = 3 dB",
            "Jornada : 8 h (480 min)", "Tempo medido : 02:00:00", "Dose medida : 25.00 %",
            "Dose projetada para a jornada : 100.00 %", "NE (nível de exposição) : 85.0 dB(A)",
            "NEN (nível de exposição normalizado) : 85.0 dB(A)", "Nível de ação : NEN de 82 dB(A)",
            "Limite de exposição : NEN de 85 dB(A)", "Resultado : acima do nível de ação", "",
            "NEN de 85.0 dB(A) na jornada de 8 h: acima do nível de ação."}));
    for (const QString& line : text)
        EXPECT_LE(line.size(), files::kPdfWidestLine) << line.toStdString();

    // A recomputed row without one has no such block.
    in.recomputed->assessment.reset();
    EXPECT_FALSE(
        allText(files::composePdfReport(in, samples(3), 90)).contains(QStringLiteral("Avaliação")));
}

// Sample k is stamped k - 1 seconds after 10:00:00 at 69 + k dB. The excluded stretch from
// 10:00:15 to 10:00:19 covers samples 16 to 20.
TEST(PdfReportLayout, ARecomputedRowMakesTheFiguresCountTheKeptSamples)
{
    files::SampleTable table;
    for (int k = 1; k <= 20; ++k) {
        table.append(k, QStringLiteral("2024/03/05 10:00:%1").arg(k - 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1.0").arg(69 + k));
    }
    files::PdfReportInput in = input(false);
    in.includeSamples = true;
    in.recomputed = files::RecomputedRow {QStringLiteral("Recalculado"), QStringList(),
        {files::ExcludedStretch {QDateTime(QDate(2024, 3, 5), QTime(10, 0, 15)),
            QDateTime(QDate(2024, 3, 5), QTime(10, 0, 19))}}};
    // The report is composed at 200 lines per page. The figures themselves come only from the kept
    // samples.
    const files::PdfReport report = files::composePdfReport(in, table, 200);
    const files::PdfFigures& figures = report.figures;
    EXPECT_EQ(figures.percentiles.at(0), "84.0");
    EXPECT_EQ(figures.percentiles.at(10), "83.0");
    EXPECT_EQ(figures.percentiles.at(50), "77.0");
    EXPECT_EQ(figures.percentiles.at(90), "71.0");
    EXPECT_EQ(figures.percentiles.at(95), "70.0");
    EXPECT_EQ(figures.percentiles.at(99), "70.0");
    // The 1 dB histogram: one sample at each of 70 .. 84 dB, none above.
    for (int d = 70; d <= 84; ++d)
        EXPECT_EQ(figures.wholeDb[std::size_t(d)], 1u) << d;
    for (int d = 85; d <= 89; ++d)
        EXPECT_EQ(figures.wholeDb[std::size_t(d)], 0u) << d;
    // The excluded run {15, 19} counts zero-based table positions: the sample stamped 10:00:15 is
    // sample 16, at index 15.
    EXPECT_EQ(figures.excludedRows, (QList<files::RowRun> {{15, 19}}));
    // excludedCount counts samples, not runs: 19 - 15 + 1 = 5.
    EXPECT_EQ(figures.excludedCount, 5);

    const QStringList text = allText(report);
    EXPECT_TRUE(
        hasLine(text, QStringLiteral("Níveis percentis Ln (amostras mantidas na reanálise)")));
    EXPECT_TRUE(hasLine(text, QStringLiteral("Histograma (1 dB, amostras mantidas na reanálise)")));
    EXPECT_TRUE(hasLine(
        text, QStringLiteral("Faixas sombreadas: trechos excluídos na reanálise (5 amostras)")));
    EXPECT_TRUE(hasLine(text, QStringLiteral("* amostra excluída na reanálise")));
    // The cell after each level holds "*" for an excluded sample and a blank for a kept one. This
    // keeps every list column the same width.
    const QString list = text.join(QLatin1Char('\n'));
    EXPECT_TRUE(list.contains(QStringLiteral("15 2024/03/05 10:00:14  84.0 ")));
    EXPECT_TRUE(list.contains(QStringLiteral("16 2024/03/05 10:00:15  85.0*")));
    EXPECT_TRUE(list.contains(QStringLiteral("20 2024/03/05 10:00:19  89.0*")));
}

TEST(PdfReportLayout, PeriodFromTheStampsWithPausesAndLoggedSteps)
{
    files::SampleTable recording;
    recording.append(1, QStringLiteral("2024/03/05 11:59:58"), QStringLiteral("80.0"));
    recording.append(2, QStringLiteral("2024/03/05 11:59:59"), QStringLiteral("80.0"));
    recording.append(3, QStringLiteral("2024/03/05 13:00:00"), QStringLiteral("80.0")); // a pause
    // The duration is the last stamp minus the first, plus one step. From 11:59:58 to 13:00:00 is
    // 3602 s, and adding the step of 1 s gives 01:00:03. The step comes out as the 1 s spacing,
    // not the gap of the pause.
    const files::MeasurementPeriod shift = files::measurementPeriod(recording);
    EXPECT_TRUE(shift.valid);
    EXPECT_EQ(shift.date, QStringLiteral("2024/03/05"));
    EXPECT_EQ(shift.start, QStringLiteral("11:59:58"));
    EXPECT_EQ(shift.end, QStringLiteral("13:00:00"));
    EXPECT_EQ(shift.duration, QStringLiteral("01:00:03"));
    EXPECT_EQ(shift.step, 1);

    files::SampleTable logged; // a data set logged once a minute, across midnight
    logged.append(1, QStringLiteral("2024/03/05 23:59:00"), QStringLiteral("80.0"));
    logged.append(2, QStringLiteral("2024/03/06 00:00:00"), QStringLiteral("80.0"));
    logged.append(3, QStringLiteral("2024/03/06 00:01:00"), QStringLiteral("80.0"));
    // From 23:59:00 to 00:01:00 the next day is 120 s, and adding the 60 s step gives 00:03:00. A
    // period that spans two days lists both dates, joined by "a".
    const files::MeasurementPeriod night = files::measurementPeriod(logged);
    EXPECT_EQ(night.date, QStringLiteral("2024/03/05 a 2024/03/06"));
    EXPECT_EQ(night.duration, QStringLiteral("00:03:00"));
    EXPECT_EQ(night.step, 60);

    files::SampleTable undated;
    undated.append(1, QStringLiteral("sem data"), QStringLiteral("80.0"));
    // A stamp that cannot be read as a date and time makes the period invalid.
    EXPECT_FALSE(files::measurementPeriod(undated).valid);
}

TEST(PdfReportLayout, PagesAreNumberedAndNeverEndOnAHeading)
{
    files::PdfReportInput in = input(true);
    in.includeSamples = true;
    const int linesPerPage = 70;
    // 900 samples at three per row give 300 list rows, which is enough to spread the report over
    // several pages of 70 lines.
    const files::PdfReport report = files::composePdfReport(in, samples(900), linesPerPage);
    const int count = int(report.pages.size());
    ASSERT_GE(count, 5); // 300 list lines and the blocks before them
    for (int i = 0; i < count; ++i) {
        const files::PdfPage& page = report.pages.at(i);
        EXPECT_EQ(page.number, i + 1);
        // The footer needs the total page count, so it is written only after all the pages are
        // cut.
        EXPECT_EQ(page.foot, QStringLiteral("Página %1 de %2").arg(i + 1).arg(count));
        int used = 0;
        for (const files::PdfLine& line : page.lines)
            used += line.height;
        // The heights of a page's lines, not their count, must fit within linesPerPage.
        EXPECT_LE(used, linesPerPage) << "page " << i + 1;
        ASSERT_FALSE(page.lines.isEmpty());
        // A heading is never left as the last line of a page, apart from the rows it introduces.
        EXPECT_NE(page.lines.last().kind, PdfLineKind::Heading) << "page " << i + 1;
    }
    // Every sample is listed once; each page of the list starts with its
    // column headings.
    const QStringList text = allText(report);
    // filter counts matching lines, not matches. Each row holds three samples but counts once,
    // which gives 300.
    EXPECT_EQ(text.filter(QStringLiteral("2024/03/05 10:")).size(), 300);
    // Sample 900 is i = 899, which is stamped 10:14:59 (899 / 60 = 14 and 899 mod 60 = 59). It is
    // the last line of the report.
    EXPECT_TRUE(text.last().contains(QStringLiteral("  900 2024/03/05 10:14:59")));
    int listPages = 0;
    for (const files::PdfPage& page : report.pages) {
        bool hasRows = false;
        for (const files::PdfLine& line : page.lines)
            hasRows = hasRows || line.kind == PdfLineKind::ListRow;
        if (!hasRows)
            continue;
        ++listPages;
        // The first list row on each list page must follow a ListHeading line that begins with the
        // "No.s" column. In other words, the column headings repeat on every page that continues
        // the list.
        qsizetype firstRow = 0;
        while (page.lines.at(firstRow).kind != PdfLineKind::ListRow)
            ++firstRow;
        ASSERT_GE(firstRow, 1);
        EXPECT_EQ(page.lines.at(firstRow - 1).kind, PdfLineKind::ListHeading);
        EXPECT_TRUE(page.lines.at(firstRow - 1).text.startsWith(QStringLiteral("   No.s")));
    }
    EXPECT_GE(listPages, 4);
}

TEST(PdfReportLayout, TheHistogramTakesTheRestOfItsPage)
{
    files::PdfReportInput in = input(true);
    in.includeSamples = true;
    const int linesPerPage = 90;
    const files::PdfReport report = files::composePdfReport(in, samples(30), linesPerPage);
    for (const files::PdfPage& page : report.pages) {
        for (qsizetype i = 0; i < page.lines.size(); ++i) {
            if (page.lines.at(i).kind != PdfLineKind::Histogram)
                continue;
            // The histogram grows past kPdfHistogramHeight to fill its page. It is the last line
            // there, and the page's heights add up to exactly linesPerPage.
            EXPECT_GT(page.lines.at(i).height, files::kPdfHistogramHeight);
            EXPECT_EQ(i, page.lines.size() - 1) << "the histogram ends its page";
            int used = 0;
            for (const files::PdfLine& line : page.lines)
                used += line.height;
            EXPECT_EQ(used, linesPerPage);
        }
    }
}

TEST(PdfReportLayout, InputFromAFileUsesTheViewCaptions)
{
    files::DataFileContents file;
    // Only entries 0 and 5 of the file's settings are filled in. The rest are left
    // default-constructed.
    file.settings[0] = {QStringLiteral("Ponderação de tempo"), QStringLiteral("Slow")};
    file.settings[5] = {QStringLiteral("Peak Type"), QStringLiteral("Lcpk")};
    file.maximumTitle = QStringLiteral("LSMax dB");
    file.maximumValue = QStringLiteral("101.3");
    file.statisticsCells = QStringList {"1.00"};
    file.pauseRows = {{"1", "a", "b", "2"}};
    const files::PdfReportInput in = files::pdfReportInput(file, QStringLiteral("x.dosi"));
    // The report always gets eight settings. Entry 5 keeps the file's text but takes the caption
    // "Valor de pico" in place of the file's. The last entry is built from the maximum's title and
    // value.
    ASSERT_EQ(in.settings.size(), 8);
    EXPECT_EQ(in.settings.at(0).text, QStringLiteral("Slow"));
    EXPECT_EQ(in.settings.at(5).caption, QStringLiteral("Valor de pico"));
    EXPECT_EQ(in.settings.at(5).text, QStringLiteral("Lcpk"));
    EXPECT_EQ(in.settings.at(7).caption, QStringLiteral("LSMax dB"));
    EXPECT_EQ(in.settings.at(7).text, QStringLiteral("101.3"));
    // There are always fifteen statistics headings, even though the file supplies only one cell.
    EXPECT_EQ(in.statisticsHeadings.size(), 15);
    EXPECT_EQ(in.pauseRows.size(), 1);
    // The four fields, empty, for the hygienist to fill in.
    ASSERT_EQ(in.identification.size(), 4);
    EXPECT_EQ(in.identification.at(0).caption, QStringLiteral("Nome"));
    EXPECT_EQ(in.identification.at(3).caption, QString::fromUtf8("Observação"));
    EXPECT_TRUE(in.identification.at(0).text.isEmpty());
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The printed report as text: the blocks in order, right-aligned columns,
// the list packed k samples to a row, page breaks with their numbers.
#include "files/report/ReportComposer.h"

#include <gtest/gtest.h>

using namespace audrel;
using files::ReportContents;

namespace {

// Builds twelve samples one second apart. Sample 7 reads "----" and each other sample reads "7",
// then the last digit of its number, then ".5", so sample 10 gives "70.5" and sample 11 gives
// "71.5".
files::SampleTable twelveSamples()
{
    files::SampleTable table;
    for (int i = 1; i <= 12; ++i) {
        // The seconds are zero-padded to two digits, giving 10:00:01 through 10:00:12.
        table.append(i, QStringLiteral("2024/03/05 10:00:%1").arg(i, 2, 10, QLatin1Char('0')),
            i == 7 ? QStringLiteral("----") : QStringLiteral("7%1.5").arg(i % 10));
    }
    return table;
}

// withPauses sets both the pausesShown flag and whether the one pause row exists; the pause
// headings are filled either way.
ReportContents contents(bool withPauses)
{
    ReportContents c;
    // Entries with empty values still print their label followed by " : ", as the expected lines
    // below show.
    c.identification = {{QStringLiteral("Nome"), QStringLiteral("Ana")},
        {QStringLiteral("Departamento"), QString()},
        {QStringLiteral("Empresa"), QStringLiteral("ACME")},
        {QStringLiteral("Observação"), QString()}};
    c.settings = {{QStringLiteral("Ponderação de tempo"), QStringLiteral("Fast")},
        {QStringLiteral("Ponderação de frequência"), QStringLiteral("A")},
        {QStringLiteral("Nível de Limiar"), QStringLiteral("80")},
        {QStringLiteral("Nível de critério"), QStringLiteral("85")},
        {QStringLiteral("Taxa de troca"), QStringLiteral("3")},
        {QStringLiteral("Valor de pico"), QStringLiteral("Llpk")},
        {QStringLiteral("Escala"), QStringLiteral("70-140")},
        {QStringLiteral("LFMax dB"), QStringLiteral("94.2")}};
    c.statisticsHeadings = QStringList {"Dose", "Leq", "SE", "L(10)", "L(50)", "L(90)", "L(95)",
        "L(99)", "LEPd", "SEL", "Peak", "TWA", "PTWA", "LAvg", "PDose"};
    c.statisticsValues = QStringList {"12.34", "84.1", "0.1234", "90.1", "84.0", "70.2", "----",
        "----", "75.3", "119.7", "Llpk", "----", "70.1", "80.0", "123.45"};
    c.pausesShown = withPauses;
    c.pauseHeadings = QStringList {"No.s", "Pausa", "Retorno", "período"};
    if (withPauses)
        c.pauseRows = {{"1", "10:00:05", "10:00:09", "4"}};
    // The expected output prints this "dB" heading as "(dB)".
    c.sampleHeadings = QStringList {"No.s", "     Data  Hora    ", "dB"};
    return c;
}

} // namespace

// rightAligned pads on the left up to the width. Longer text comes back whole, and an empty string
// becomes width spaces.
TEST(ReportComposer, RightAlignsAndNeverCuts)
{
    EXPECT_EQ(files::rightAligned(QStringLiteral("72.4"), 8), QStringLiteral("    72.4"));
    EXPECT_EQ(files::rightAligned(QStringLiteral("123456789"), 8), QStringLiteral("123456789"));
    EXPECT_EQ(files::rightAligned(QString(), 3), QStringLiteral("   "));
}

// The table fixes which answers give a count from 1 to 5 and which give 0: leading space and
// trailing text still count, "2.7" gives 2, while "5.5", "6", "-1", letters and an empty answer
// all give 0.
TEST(ReportComposer, RecordsPerRowAnswers)
{
    const struct
    {
        const char* answer;
        int k;
    } cases[] = {{"1", 1}, {"5", 5}, {" 3", 3}, {"2.7", 2}, {"4x", 4}, {"0", 0}, {"6", 0},
        {"5.5", 0}, {"-1", 0}, {"abc", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(files::recordsPerRowFromAnswer(QString::fromLatin1(c.answer)), c.k) << c.answer;
}

TEST(ReportComposer, HeaderSettingsStatisticsAndPauses)
{
    // With one record per row, each sample gets its own line.
    const QStringList lines = files::reportLines(contents(true), twelveSamples(), 1);
    // In the statistics block, Dose, SE and PDose are 8 wide and the other twelve columns are 7,
    // so 8+8+8+12×7 = 108, the rule's length. Pause columns are 12 each, making 48. The sample
    // rule is 8+21+8×5 = 69: the number, then the time, then room for five values whatever k is.
    const QStringList expectedStart {
        " ",
        " ",
        " ",
        " ",
        "-         Nome : Ana",
        "-         Departamento : ",
        "-         Empresa : ACME",
        "-         Observação : ",
        "-",
        "-",
        "-         Ponderação de tempo : Fast",
        "-         Ponderação de frequência : A",
        "-         Nível de Limiar : 80",
        "-         Nível de critério : 85",
        "-         Taxa de troca : 3",
        "-         Valor de pico : Llpk",
        "-         Escala : 70-140",
        "-         LFMax dB : 94.2",
        "-",
        "    Dose    Leq      SE  L(10)  L(50)  L(90)  L(95)  L(99)   LEPd    SEL   Peak"
        "    TWA   PTWA   LAvg   PDose",
        QString(108, QLatin1Char('-')),
        "   12.34   84.1  0.1234   90.1   84.0   70.2   ----   ----   75.3  119.7   Llpk"
        "   ----   70.1   80.0  123.45",
        "-",
        "-",
        "-",
        "-",
        "        No.s       Pausa     Retorno     período",
        QString(48, QLatin1Char('-')),
        "           1    10:00:05    10:00:09           4",
        "-",
        "-",
        "-",
        "-",
        "    No.s       Data  Hora        (dB)",
        QString(69, QLatin1Char('-')),
        "       1  2024/03/05 10:00:01    71.5",
    };
    // Only the first sample row is listed, so the full report is this prefix plus the eleven
    // remaining rows.
    ASSERT_GE(lines.size(), expectedStart.size());
    for (qsizetype i = 0; i < expectedStart.size(); ++i)
        EXPECT_EQ(lines.at(i), expectedStart.at(i)) << "line " << i;
    EXPECT_EQ(lines.at(19).size(), 108);
    EXPECT_EQ(lines.size(), expectedStart.size() - 1 + 12);
    EXPECT_EQ(lines.last(), QStringLiteral("      12  2024/03/05 10:00:12    72.5"));
    // Prefix size minus 1 plus 6 is the seventh sample row. Its "----" value prints unchanged,
    // right-aligned to eight.
    EXPECT_EQ(lines.at(expectedStart.size() - 1 + 6),
        QStringLiteral("       7  2024/03/05 10:00:07    ----"));
}

TEST(ReportComposer, FileWithoutPausesPrintsNoPauseBlock)
{
    const QStringList with = files::reportLines(contents(true), twelveSamples(), 1);
    const QStringList without = files::reportLines(contents(false), twelveSamples(), 1);
    EXPECT_FALSE(without.contains(QString(48, QLatin1Char('-'))));
    // The pause block is its heading, its rule, one row and four "-" lines.
    EXPECT_EQ(with.size() - without.size(), 3 + 4);
    // Without pauses, the statistics value row follows the 108 rule directly. The four "-" lines
    // then lead straight into the sample heading.
    const qsizetype rule = without.indexOf(QString(108, QLatin1Char('-')));
    ASSERT_GT(rule, 0);
    EXPECT_EQ(without.mid(rule + 2, 5),
        (QStringList {"-", "-", "-", "-", "    No.s       Data  Hora        (dB)"}));
}

TEST(ReportComposer, FiveRecordsPerRowPacksTwelveSamplesIntoThreeRows)
{
    const QStringList lines = files::reportLines(contents(false), twelveSamples(), 5);
    const qsizetype rule = lines.indexOf(QString(69, QLatin1Char('-')));
    ASSERT_GT(rule, 0);
    // Everything after the 69-wide rule is sample rows. Twelve samples at five per row take
    // ceil(12/5) = 3 rows.
    const QStringList rows = lines.mid(rule + 1);
    ASSERT_EQ(rows.size(), 3);
    // Each row opens with the number and time of its first sample, followed by up to five values.
    EXPECT_EQ(rows.at(0),
        QStringLiteral("       1  2024/03/05 10:00:01    71.5    72.5    73.5"
                       "    74.5    75.5"));
    EXPECT_EQ(rows.at(1),
        QStringLiteral("       6  2024/03/05 10:00:06    76.5    ----    78.5"
                       "    79.5    70.5"));
    EXPECT_EQ(rows.at(2), QStringLiteral("      11  2024/03/05 10:00:11    71.5    72.5"));
}

TEST(ReportComposer, RecordsPerRowOutsideOneToFiveIsKeptInside)
{
    // A count below 1 behaves as 1, and one above 5 behaves as 5.
    EXPECT_EQ(files::reportLines(contents(false), twelveSamples(), 0),
        files::reportLines(contents(false), twelveSamples(), 1));
    EXPECT_EQ(files::reportLines(contents(false), twelveSamples(), 9),
        files::reportLines(contents(false), twelveSamples(), 5));
}

TEST(ReportComposer, PagesBreakWithNumbersAndThreeBlankLines)
{
    files::SampleTable many;
    for (int i = 1; i <= 200; ++i)
        many.append(i, QStringLiteral("2024/03/05 10:00:00"), QStringLiteral("80.0"));
    // reportLines gives the unpaged text that the pages must add up to.
    const QStringList all = files::reportLines(contents(true), many, 2);
    constexpr int kPerPage = 30;
    // Thirty lines per page, with the three blank lines of later pages counted inside that limit.
    const files::ReportDocument document = files::composeReport(contents(true), many, 2, kPerPage);

    ASSERT_GT(document.pages.size(), 3);
    QStringList joined;
    for (qsizetype p = 0; p < document.pages.size(); ++p) {
        const files::ReportPage& page = document.pages.at(p);
        EXPECT_EQ(page.number, p + 1);
        EXPECT_LE(page.lines.size(), kPerPage + 0);
        QStringList lines = page.lines;
        // Every page after the first opens with three " " lines. Stripping them and joining the
        // pages must reproduce reportLines line for line.
        if (p > 0) {
            ASSERT_GE(lines.size(), 4) << "a new page holds more than its blank lines";
            EXPECT_EQ(lines.mid(0, 3), (QStringList {" ", " ", " "}));
            lines = lines.mid(3);
        }
        joined << lines;
    }
    // Full pages hold exactly their share; nothing is lost or repeated.
    for (qsizetype p = 0; p + 1 < document.pages.size(); ++p)
        EXPECT_EQ(document.pages.at(p).lines.size(), kPerPage);
    EXPECT_EQ(joined, all);
    // The last page's progress is the first sample of the last row.
    EXPECT_EQ(document.pages.last().lastSample, 199);
}

TEST(ReportComposer, ShortReportIsOnePageNumberedOne)
{
    // With no samples and a page far larger than the report, there is one page and lastSample is
    // 0. The text ends at the 69-wide sample rule, with no rows after it.
    const files::ReportDocument document = files::composeReport(contents(false), {}, 1, 1000);
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_EQ(document.pages.first().number, 1);
    EXPECT_EQ(document.pages.first().lastSample, 0);
    EXPECT_EQ(document.pages.first().lines.last(), QString(69, QLatin1Char('-')));
}

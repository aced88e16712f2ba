// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário" as the window shows it and as its CSV file goes to a
// spreadsheet, in both dialects, written out by hand.
#include "library/DailySummaryTable.h"

#include "library/DailyAssessment.h"

#include <gtest/gtest.h>

using namespace audrel;
using namespace audrel::library;

namespace {

const QString kMixed = QString::fromUtf8("As medições do dia não têm o mesmo nível de critério e a "
                                         "mesma taxa de troca (85 dB e 3 dB; 85 dB e 5 dB): as "
                                         "doses não se somam.");

QList<DailyRow> threeDays()
{
    DailyRow ana;
    ana.worker = "Ana";
    ana.day = QDate(2026, 3, 2);
    ana.measurements = 2;
    ana.seconds = 5400;
    ana.leq = 89.24;
    ana.lepd = 81.97;
    ana.dose = 50.0;
    DailyRow bruno;
    bruno.worker = "Bruno, Jr.";
    bruno.day = QDate(2026, 3, 2);
    bruno.measurements = 2;
    bruno.seconds = 1800;
    bruno.leq = 92.4;
    bruno.lepd = 80.36;
    bruno.doseGap = DoseGap::MixedCriteria;
    bruno.doseProblem = kMixed;
    DailyRow rui;
    rui.worker = QString::fromUtf8("Rui \"Ruivo\"");
    rui.day = QDate(2026, 3, 3);
    rui.measurements = 1;
    rui.seconds = 90061; // more than a day: two recordings at once
    rui.leq = 79.96;
    rui.lepd = 65.0;
    rui.doseGap = DoseGap::NoExchangeRate;
    rui.doseProblem = "Sem taxa de troca, 7.";
    return {ana, bruno, rui};
}

} // namespace

TEST(DailySummaryTable, CellsCarryUnitsInTheHeadingsAndTheReasonWhereNoDose)
{
    EXPECT_EQ(dailyHeadings(),
        QStringList({"Nome", "Dia", QString::fromUtf8("Medições"), "Tempo medido hh:mm:ss",
            "Leq dB", "LEPd dB", "Dose %"}));
    const QList<DailyRow> rows = threeDays();
    EXPECT_EQ(dailyCells(rows[0]),
        QStringList({"Ana", "2026/03/02", "2", "01:30:00", "89.2", "82.0", "50.00"}));
    EXPECT_EQ(dailyCells(rows[1]).last(), QString::fromUtf8("não somável (critérios diferentes)"));
    EXPECT_EQ(dailyCells(rows[2]).at(3), "25:01:01");
    EXPECT_EQ(dailyCells(rows[2]).last(), QString::fromUtf8("sem taxa de troca válida"));
}

TEST(DailySummaryTable, CsvInBothDialects)
{
    const QList<DailyRow> rows = threeDays();
    const QByteArray comma = "Nome,Dia,Medi\xC3\xA7\xC3\xB5"
                             "es,Tempo medido (hh:mm:ss),Leq (dB),LEPd (dB),Dose (%),"
                             "Sem dose porque\r\n"
                             "Ana,2026-03-02,2,01:30:00,89.2,82.0,50.00,\r\n"
                             "\"Bruno, Jr.\",2026-03-02,2,00:30:00,92.4,80.4,,"
        + kMixed.toUtf8()
        + "\r\n"
          "\"Rui \"\"Ruivo\"\"\",2026-03-03,1,25:01:01,80.0,65.0,,\"Sem taxa de troca, 7.\"\r\n";
    EXPECT_EQ(dailySummaryCsv(rows, files::CsvDialect::Comma), comma);
    const QByteArray spreadsheet = "\xEF\xBB\xBF"
                                   "Nome;Dia;Medi\xC3\xA7\xC3\xB5"
                                   "es;Tempo medido (hh:mm:ss);Leq (dB);LEPd (dB);Dose (%);"
                                   "Sem dose porque\r\n"
                                   "Ana;2026-03-02;2;01:30:00;89,2;82,0;50,00;\r\n"
                                   "Bruno, Jr.;2026-03-02;2;00:30:00;92,4;80,4;;\""
        + kMixed.toUtf8()
        + "\"\r\n"
          "\"Rui \"\"Ruivo\"\"\";2026-03-03;1;25:01:01;80,0;65,0;;Sem taxa de troca, 7.\r\n";
    EXPECT_EQ(dailySummaryCsv(rows, files::CsvDialect::Spreadsheet), spreadsheet);
}

// The day's assessment in the window's and the CSV's columns. Ana's 4 hours
// at 86 dB(A): under NR-15 w = 2^(1/5) = 1.148698, D_m = 14400 x 1.148698 /
// 28800 = 57.43 %, D = 114.87 % for 8 hours; under NHO-01 w = 2^(1/3) =
// 1.259921, D_m = 63.00 %, D = 125.99 %, NEN = 85 + 10 log10 1.259921 = 86.0.
// Rui's day reached no threshold: no NEN, below the action level.
TEST(DailySummaryTable, TheDaysAssessment)
{
    QList<DailyRow> rows = threeDays();
    rows[0].seconds = 14400;
    rows[0].ruleDoses = {57.434918, 62.996052};
    rows.removeAt(1);
    const DailyAssessmentChoice nho {&exposure::kAssessmentRules[1], 8.0};
    const DailyAssessmentChoice nr {&exposure::kAssessmentRules[0], 8.0};
    EXPECT_EQ(dailyAssessmentHeadings(*nho.rule),
        QStringList({"NEN dB", QString::fromUtf8("Avaliação")}));
    EXPECT_EQ(dailyAssessmentHeadings(*nr.rule),
        QStringList({"Dose da jornada %", QString::fromUtf8("Avaliação")}));
    EXPECT_EQ(dailyAssessmentCells(rows[0], nho),
        QStringList({"86.0", QString::fromUtf8("acima do limite de exposição")}));
    EXPECT_EQ(dailyAssessmentCells(rows[0], nr),
        QStringList({"114.87", QString::fromUtf8("acima do limite de exposição")}));
    EXPECT_EQ(dailyAssessmentCells(rows[1], nho),
        QStringList({"----", QString::fromUtf8("abaixo do nível de ação")}));
    DailyRow nothing;
    EXPECT_EQ(dailyAssessmentCells(nothing, nho), QStringList({"----", "----"}));

    const QByteArray spreadsheet = "\xEF\xBB\xBF"
                                   "Nome;Dia;Medi\xC3\xA7\xC3\xB5"
                                   "es;Tempo medido (hh:mm:ss);Leq (dB);LEPd (dB);Dose (%);"
                                   "NEN (dB);Avalia\xC3\xA7\xC3\xA3o;Sem dose porque\r\n"
                                   "Ana;2026-03-02;2;04:00:00;89,2;82,0;50,00;86,0;"
                                   "acima do limite de exposi\xC3\xA7\xC3\xA3o;\r\n"
                                   "\"Rui \"\"Ruivo\"\"\";2026-03-03;1;25:01:01;80,0;65,0;;;"
                                   "abaixo do n\xC3\xADvel de a\xC3\xA7\xC3\xA3o;"
                                   "Sem taxa de troca, 7.\r\n";
    EXPECT_EQ(dailySummaryCsv(rows, files::CsvDialect::Spreadsheet, nho), spreadsheet);
    const QByteArray comma = "Nome,Dia,Medi\xC3\xA7\xC3\xB5"
                             "es,Tempo medido (hh:mm:ss),Leq (dB),LEPd (dB),Dose (%),"
                             "Dose da jornada (%),Avalia\xC3\xA7\xC3\xA3o,Sem dose porque\r\n"
                             "Ana,2026-03-02,2,04:00:00,89.2,82.0,50.00,114.87,"
                             "acima do limite de exposi\xC3\xA7\xC3\xA3o,\r\n"
                             "\"Rui \"\"Ruivo\"\"\",2026-03-03,1,25:01:01,80.0,65.0,,0.00,"
                             "abaixo do n\xC3\xADvel de a\xC3\xA7\xC3\xA3o,"
                             "\"Sem taxa de troca, 7.\"\r\n";
    EXPECT_EQ(dailySummaryCsv(rows, files::CsvDialect::Comma, nr), comma);
}

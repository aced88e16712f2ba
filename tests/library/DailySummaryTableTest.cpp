// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário" as the window shows it and as its CSV file goes to a
// spreadsheet, in both dialects, written out by hand.
#include "library/DailySummaryTable.h"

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

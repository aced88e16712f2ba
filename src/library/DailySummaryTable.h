// SPDX-License-Identifier: GPL-3.0-or-later
// "Resumo diário" as texts: the cells the window shows and prints, and the
// CSV file it exports for a spreadsheet, in the two dialects of the
// program's other CSV exports (files/CsvExport.h).
//
// A day without a dose says why in its cell ("não somável (critérios
// diferentes)"), and in the CSV leaves the dose cell empty, so that a
// spreadsheet's sums do not take it for 0 %, with the whole reason in the
// last column.
#pragma once

#include "DailyAssessment.h"
#include "Measurement.h"
#include "files/CsvExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace audrel::library {

// The columns, with their units: "Nome", "Dia", "Medições", "Tempo medido
// hh:mm:ss", "Leq dB", "LEPd dB", "Dose %".
[[nodiscard]] QStringList dailyHeadings();
// One row's cells under those headings: the day as "yyyy/mm/dd", levels
// with one decimal and the dose with two ("." whatever the locale), or the
// short reason there is no dose.
[[nodiscard]] QStringList dailyCells(const DailyRow& row);
// Why a day has no dose, in a few words for its cell; empty with a dose.
[[nodiscard]] QString doseGapText(DoseGap gap);

// "hh:mm:ss" of a number of seconds; the hours go past 24.
[[nodiscard]] QString durationText(qint64 seconds);

// The rows as a CSV file: a heading row, then one row per worker and day
// (the day as ISO "yyyy-mm-dd", the time measured as "hh:mm:ss", the
// numbers with the dialect's decimal sign), CR LF, UTF-8. With a rule in
// `assessment`, the day's NEN or workday dose and its verdict go before the
// reason there is no dose (both empty for a day without one).
[[nodiscard]] QByteArray dailySummaryCsv(const QList<DailyRow>& rows, files::CsvDialect dialect,
    const DailyAssessmentChoice& assessment = {});

} // namespace audrel::library

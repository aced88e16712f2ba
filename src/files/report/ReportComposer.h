// SPDX-License-Identifier: GPL-3.0-or-later
// The printed report of a data file as fixed-pitch text: the surveyor's
// identification, the settings, the statistics, the pauses and the sample
// list packed 1 to 5 samples to a row, in right-aligned columns of spaces,
// cut into pages with a page number at the foot of each.
#pragma once

#include "files/SampleTable.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace audrel::files {

// A caption and the text beside it: "Nome" and what the user typed, or a
// title panel and its value panel.
struct ReportPair
{
    QString caption;
    QString text;
};

// What the file view shows, as the report reads it.
struct ReportContents
{
    QList<ReportPair> identification; // "Nome", "Departamento", "Empresa", "Observação"
    // Time weighting, frequency weighting, threshold, criterion, exchange
    // rate, peak, range, maximum.
    QList<ReportPair> settings;
    QStringList statisticsHeadings; // `GridSummary` row 0
    QStringList statisticsValues; // `GridSummary` row 1
    bool pausesShown = false; // the pause block is printed only when shown
    QStringList pauseHeadings; // `GridPause` row 0
    QList<QStringList> pauseRows; // its rows 1..
    QStringList sampleHeadings; // the headers of `GridN`(0..2)
};

// Records per printed row: the answer must lie from 1 to 5.
inline constexpr int kMinRecordsPerRow = 1;
inline constexpr int kMaxRecordsPerRow = 5;

// Column widths of the report.
inline constexpr int kStatisticsWideColumn = 8; // "Dose", "SE", "PDose"
inline constexpr int kStatisticsColumn = 7;
inline constexpr int kPauseColumn = 12;
inline constexpr int kSampleNumberColumn = 8;
inline constexpr int kSampleDateColumn = 21;
inline constexpr int kSampleLevelColumn = 8;
inline constexpr int kLevelHeadingWidth = 6; // spaces before "(dB)"
inline constexpr int kStatisticsRule = 108; // dashes under the statistics heading
inline constexpr int kPauseRule = 48;
inline constexpr int kSampleRule = 69;

// One printed page: its lines from the top, and the number printed at its
// foot.
struct ReportPage
{
    QStringList lines;
    int number = 0;
    // The last sample row on the page (1-based first sample of that row), 0
    // before the list starts: the progress the print shows.
    qsizetype lastSample = 0;
};

struct ReportDocument
{
    QList<ReportPage> pages;
};

// `text` preceded by as many spaces as `width` minus its length (none when
// it is as long or longer).
[[nodiscard]] QString rightAligned(const QString& text, int width);

// The records-per-row answer: its leading number's whole part when it lies
// from 1 to 5, otherwise nothing (the question is asked again).
[[nodiscard]] int recordsPerRowFromAnswer(const QString& answer);

// Every line of one copy, in order, without page breaks.
[[nodiscard]] QStringList reportLines(
    const ReportContents& contents, const SampleTable& samples, int recordsPerRow);

// The copy cut into pages. A page is full once `linesPerPage` lines are on
// it (the printer's 15/16 of the printable height); the next line then
// starts a new page, which begins with three lines holding one space. Pages
// are numbered from 1. `recordsPerRow` is kept within 1..5 and
// `linesPerPage` at no fewer than four lines, so every page carries text.
[[nodiscard]] ReportDocument composeReport(const ReportContents& contents,
    const SampleTable& samples, int recordsPerRow, int linesPerPage);

} // namespace audrel::files

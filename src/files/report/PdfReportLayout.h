// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF report of a data file composed as pages of lines: the title, the
// surveyor's identification, the settings, the statistics row (stored, and
// a recomputed one when there is one), the percentile table, the pauses,
// the graph and the 1 dB histogram (places of a fixed height that the views
// draw into), and the sample list when asked for; each page numbered
// "Página N de M". Pure: the views draw the lines and the figures.
#pragma once

#include "ReportComposer.h"
#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"
#include "files/DataFileReader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace audrel::files {

// A statistics row computed again from the samples with other settings:
// `label` says how (criterion, threshold, exchange rate, excluded
// stretches) and `cells` are the 15 values in the order of the stored row.
struct RecomputedRow
{
    QString label;
    QStringList cells;
};

struct PdfReportInput
{
    QString title; // the file's name without its folder
    QList<ReportPair> identification; // "Nome" .. "Observação"; none in audrel-cli
    // Time weighting .. range, then the maximum.
    QList<ReportPair> settings;
    QStringList statisticsHeadings;
    QStringList statisticsValues;
    std::optional<RecomputedRow> recomputed;
    QStringList pauseHeadings;
    QList<QStringList> pauseRows; // no rows: "Sem pausas"
    bool includeSamples = false;
};

// What goes on a line of a page.
enum class PdfLineKind {
    Title, // the report's title, larger
    Heading, // a block's heading, bold
    Text, // fixed-pitch text, columns aligned with spaces
    Graph, // the place of the level-versus-time graph
    Histogram, // the place of the 1 dB histogram
};

struct PdfLine
{
    PdfLineKind kind = PdfLineKind::Text;
    QString text;
    // Height in text lines: 1 for text, more for the title, a heading (its
    // space above included) and the figures.
    int height = 1;
};

struct PdfPage
{
    QList<PdfLine> lines;
    int number = 0;
    QString foot; // "Página N de M"
};

// The figures the views draw, computed once from the samples.
struct PdfFigures
{
    exposure::LnTable percentiles; // over the 0.1 dB counters, as the file view shows them
    std::array<std::uint32_t, exposure::kWholeDbSize> wholeDb {}; // the 1 dB histogram
    exposure::HistogramLimits wholeDbLimits;
};

struct PdfReport
{
    QList<PdfPage> pages;
    PdfFigures figures;
};

// Heights, in text lines.
inline constexpr int kPdfTitleHeight = 3;
inline constexpr int kPdfHeadingHeight = 2;
inline constexpr int kPdfGraphHeight = 34;
inline constexpr int kPdfHistogramHeight = 30;
// The widest text line: the statistics row.
inline constexpr int kPdfWidestLine = kStatisticsRule;
// Samples side by side on a line of the list.
inline constexpr int kPdfSamplesPerLine = 3;

inline const QString kPdfReportTitle = QStringLiteral("Relatório de medição");

// "Página N de M".
[[nodiscard]] QString pdfPageFoot(int number, int count);

// How a recomputed row was made, in the report's words: "Recalculado:
// critério 85.0 dB, limiar 80.0 dB, taxa de troca 3 dB; trechos excluídos:
// 10:00:00 a 10:05:00". An empty `excluded` says "nenhum trecho excluído".
[[nodiscard]] QString recomputedLabel(
    double criterion, double threshold, double exchangeRate, const QStringList& excluded);

// The report's input read from a data file as audrel-cli has it: the
// settings with the file view's captions, the maximum, the statistics and
// pause rows.
[[nodiscard]] PdfReportInput pdfReportInput(const DataFileContents& file, const QString& title);

// The percentile table and the 1 dB histogram of the samples.
[[nodiscard]] PdfFigures pdfFigures(const SampleTable& samples);

// Every line of the report, in order, before it is cut into pages.
[[nodiscard]] QList<PdfLine> pdfReportLines(
    const PdfReportInput& input, const PdfFigures& figures, const SampleTable& samples);

// The report cut into pages of `linesPerPage` text lines (at least the
// tallest figure plus a heading). A heading never ends a page; a figure
// that does not fit starts the next one.
[[nodiscard]] PdfReport composePdfReport(
    const PdfReportInput& input, const SampleTable& samples, int linesPerPage);

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF report of a data file composed as pages of lines: the title, the
// surveyor's identification and when the samples were taken, the settings,
// the statistics (each figure on its own line with its unit: stored, and
// recomputed when there is a re-analysis), the percentile table, the pauses,
// the graph and the 1 dB histogram (places of a fixed height that the views
// draw into), and the sample list when asked for; each page numbered
// "Página N de M". Pure: the views draw the lines and the figures.
#pragma once

#include "ReportComposer.h"
#include "exposure/Assessment.h"
#include "exposure/LevelHistogram.h"
#include "exposure/LnTable.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "files/StretchRows.h"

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
// The percentile table, the histogram and the sample list then count only
// the samples the re-analysis kept, and the graph shades the stretches it
// left out. Under NR-15 or NHO-01 the row also carries the assessment of
// the kept samples, which the report shows as its "Avaliação" block.
struct RecomputedRow
{
    QString label;
    QStringList cells;
    QList<ExcludedStretch> excluded;
    std::optional<exposure::Assessment> assessment = std::nullopt;
};

struct PdfReportInput
{
    QString title; // the file's name without its folder
    // "Nome", "Departamento", "Empresa", "Observação" (identificationPairs()):
    // printed even when empty, for the hygienist to fill in by hand.
    QList<ReportPair> identification;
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
    ListHeading, // the sample list's column headings, again atop each page
    ListRow, // a line of the sample list
};

struct PdfLine
{
    PdfLineKind kind = PdfLineKind::Text;
    QString text;
    // Height in text lines: 1 for text, more for the title, a heading (its
    // space above included) and the figures (the histogram's as composed,
    // grown to the rest of its page).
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
    // Over the 0.1 dB counters: as the file view shows them, or with a
    // recomputed row as the re-analysis counts them (over the kept samples,
    // "----" at or below 55.0 dB), so that its L(10) .. L(99) are the row's.
    exposure::LnTable percentiles;
    std::array<std::uint32_t, exposure::kWholeDbSize> wholeDb {}; // the 1 dB histogram
    exposure::HistogramLimits wholeDbLimits;
    // The rows the re-analysis left out (0-based runs, in order).
    QList<RowRun> excludedRows;
    qsizetype excludedCount = 0;
    bool followsReanalysis = false;
};

// When the samples were taken, from their stamps.
struct MeasurementPeriod
{
    bool valid = false; // false when no sample has a readable stamp
    QString date; // "2024/03/05", or "2024/03/05 a 2024/03/06"
    QString start; // "10:00:00", the first sample's
    QString end; // the last sample's
    // From the first stamp to the last plus one sample step: the time the
    // samples cover, pauses included.
    QString duration;
    qint64 step = 1; // seconds between samples: the smallest step between two stamps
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
// The widest text line: a line of the sample list.
inline constexpr int kPdfWidestLine = 108;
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

// The identification block's pairs in the file view's order: "Nome",
// "Departamento", "Empresa", "Observação".
[[nodiscard]] QList<ReportPair> identificationPairs(
    const QString& worker, const QString& company, const QString& department, const QString& note);

// The samples' date, start, end and duration.
[[nodiscard]] MeasurementPeriod measurementPeriod(const SampleTable& samples);

// The report's input read from a data file as audrel-cli has it: the
// settings with the file view's captions, the maximum, the statistics and
// pause rows.
[[nodiscard]] PdfReportInput pdfReportInput(const DataFileContents& file, const QString& title);

// The percentile table and the 1 dB histogram of the samples, of those a
// re-analysis kept when `recomputed` is given.
[[nodiscard]] PdfFigures pdfFigures(
    const SampleTable& samples, const std::optional<RecomputedRow>& recomputed = std::nullopt);

// Every line of the report, in order, before it is cut into pages.
[[nodiscard]] QList<PdfLine> pdfReportLines(
    const PdfReportInput& input, const PdfFigures& figures, const SampleTable& samples);

// The report cut into pages of `linesPerPage` text lines (at least the
// tallest figure plus a heading). A heading never ends a page; a figure
// that does not fit starts the next one; the histogram grows to fill the
// rest of its page; a page that goes on with the sample list starts with its
// column headings.
[[nodiscard]] PdfReport composePdfReport(
    const PdfReportInput& input, const SampleTable& samples, int linesPerPage);

} // namespace audrel::files

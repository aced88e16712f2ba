// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportComposer.h"

#include "exposure/NumberText.h"

#include <cmath>

namespace audrel::files {

namespace {

// Spaces between the leading "-" and the caption of a caption line, so pairLine() gives "-" plus
// nine spaces, then the caption, " : " and the text.
constexpr int kIdentificationIndent = 9;
constexpr int kBlankLinesAtTop = 4;
constexpr int kBlankLinesOnNewPage = 3;
// A new page opens with three blank lines before the line that needed room. With at least four
// lines a page, that line always fits within the limit, and every page carries text.
constexpr int kMinLinesPerPage = kBlankLinesOnNewPage + 1;

// Columns 0, 2 and 14 are 8 wide and the other twelve are 7. Fifteen columns then give 3 × 8 + 12
// × 7 = 108, the length of the rule drawn under the headings.
int statisticsWidth(int column)
{
    return column == 0 || column == 2 || column == 14 ? kStatisticsWideColumn : kStatisticsColumn;
}

// A row shorter than its column count yields empty cells, which print as spaces, instead of
// indexing past its end.
QString cellAt(const QStringList& cells, int index)
{
    return index < cells.size() ? cells.at(index) : QString();
}

QString pairLine(const ReportPair& pair)
{
    return QLatin1Char('-') + QString(kIdentificationIndent, QLatin1Char(' ')) + pair.caption
        + QStringLiteral(" : ") + pair.text;
}

// Always lays out exactly fifteen columns: missing cells become padding and cells past the
// fifteenth are dropped.
QString statisticsLine(const QStringList& cells)
{
    constexpr int kColumns = 15;
    QString line;
    for (int c = 0; c < kColumns; ++c)
        line += rightAligned(cellAt(cells, c), statisticsWidth(c));
    return line;
}

// Four columns of 12 make 48, the length of the rule under the pause headings.
QString pauseLine(const QStringList& cells)
{
    constexpr int kColumns = 4;
    QString line;
    for (int c = 0; c < kColumns; ++c)
        line += rightAligned(cellAt(cells, c), kPauseColumn);
    return line;
}

// Calls `out(line, sample)` for every line of one copy; `sample` is the
// first sample of a list row (1-based), 0 for the lines before the list.
template<typename Emit>
void forEachLine(
    const ReportContents& contents, const SampleTable& samples, int recordsPerRow, Emit&& out)
{
    const QString dash = QStringLiteral("-");
    const QString blank = QStringLiteral(" ");
    // Separator lines are a single "-" each, not rules; `count` of them are emitted in a row.
    auto dashes = [&](int count) {
        for (int i = 0; i < count; ++i)
            out(dash, 0);
    };

    for (int i = 0; i < kBlankLinesAtTop; ++i)
        out(blank, 0);
    for (const ReportPair& pair : contents.identification)
        out(pairLine(pair), 0);
    dashes(2);
    for (const ReportPair& pair : contents.settings)
        out(pairLine(pair), 0);
    dashes(1);

    out(statisticsLine(contents.statisticsHeadings), 0);
    out(QString(kStatisticsRule, QLatin1Char('-')), 0);
    out(statisticsLine(contents.statisticsValues), 0);
    dashes(4);

    if (contents.pausesShown) {
        out(pauseLine(contents.pauseHeadings), 0);
        out(QString(kPauseRule, QLatin1Char('-')), 0);
        for (const QStringList& row : contents.pauseRows)
            out(pauseLine(row), 0);
        dashes(4);
    }

    // The third heading is printed in parentheses after enough spaces to fill six columns: a
    // two-letter heading gets four spaces. A heading of six or more letters gets none, since qMax
    // keeps the count from going negative.
    const QString levelHeading = cellAt(contents.sampleHeadings, 2);
    out(rightAligned(cellAt(contents.sampleHeadings, 0), kSampleNumberColumn)
            + rightAligned(cellAt(contents.sampleHeadings, 1), kSampleDateColumn)
            + QString(
                qMax<qsizetype>(0, kLevelHeadingWidth - levelHeading.size()), QLatin1Char(' '))
            + QLatin1Char('(') + levelHeading + QLatin1Char(')'),
        0);
    out(QString(kSampleRule, QLatin1Char('-')), 0);

    // Out-of-range requests are clamped instead of rejected: 0 prints one sample a row and 9
    // prints five.
    const int k = qBound(kMinRecordsPerRow, recordsPerRow, kMaxRecordsPerRow);
    const qsizetype n = samples.size();
    // Each row shows the number and date of its first sample, then the levels of up to k samples.
    // With 12 samples and k = 5, rows start at i = 0, 5 and 10, and the last holds two levels. 8 +
    // 21 + 5 × 8 = 69 matches the rule above.
    for (qsizetype i = 0; i < n; i += k) {
        const qsizetype last = qMin(i + k, n);
        QString line = rightAligned(QString::number(samples.number(i)), kSampleNumberColumn)
            + rightAligned(samples.dateTime(i), kSampleDateColumn);
        for (qsizetype r = i; r < last; ++r)
            line += rightAligned(samples.level(r), kSampleLevelColumn);
        // Passed 1-based so that 0 stays free to mark the lines before the list.
        out(line, i + 1);
    }
}

} // namespace

QString rightAligned(const QString& text, int width)
{
    // A negative or zero pad returns the text whole, so an overlong cell pushes the following
    // columns right rather than being cut.
    const qsizetype pad = width - text.size();
    return pad > 0 ? QString(pad, QLatin1Char(' ')) + text : text;
}

int recordsPerRowFromAnswer(const QString& answer)
{
    const QByteArray latin = answer.toLatin1();
    const double value
        = exposure::leadingNumber(std::string_view(latin.constData(), std::size_t(latin.size())));
    // Written as a negation so that a NaN also fails. For example, "3.7" gives 3, while "0.5" and
    // "6" give 0.
    if (!(value >= kMinRecordsPerRow && value <= kMaxRecordsPerRow))
        return 0;
    return int(std::floor(value));
}

QStringList reportLines(
    const ReportContents& contents, const SampleTable& samples, int recordsPerRow)
{
    QStringList lines;
    forEachLine(
        contents, samples, recordsPerRow, [&](const QString& line, qsizetype) { lines << line; });
    return lines;
}

ReportDocument composeReport(
    const ReportContents& contents, const SampleTable& samples, int recordsPerRow, int linesPerPage)
{
    // Requests below four lines are raised to four; see kMinLinesPerPage.
    const int perPage = qMax(kMinLinesPerPage, linesPerPage);
    ReportDocument document;
    // The first page gets no leading blank lines of its own, since forEachLine() starts every copy
    // with four.
    document.pages.append(ReportPage {{}, 1, 0});
    forEachLine(contents, samples, recordsPerRow, [&](const QString& line, qsizetype sample) {
        // A full page is closed only when another line needs room, so a
        // report never ends on a page holding nothing but blank lines.
        if (document.pages.last().lines.size() >= perPage) {
            const ReportPage& full = document.pages.last();
            // The new page inherits the full page's lastSample. A page without list rows therefore
            // still reports the progress reached so far.
            ReportPage next {{}, full.number + 1, full.lastSample};
            for (int i = 0; i < kBlankLinesOnNewPage; ++i)
                next.lines << QStringLiteral(" ");
            document.pages.append(std::move(next));
        }
        ReportPage& page = document.pages.last();
        page.lines << line;
        // Only list rows move the progress; header lines pass 0 and leave it alone.
        if (sample > 0)
            page.lastSample = sample;
    });
    return document;
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfReportLayout.h"

#include "AssessmentText.h"
#include "SampleClock.h"
#include "exposure/LevelDistribution.h"
#include "exposure/NumberText.h"
#include "files/ExcludedStretches.h"
#include "files/ReanalysisPass.h"
#include "files/StatisticsRow.h"

#include <algorithm>

namespace audrel::files {

namespace {

// The file view's captions of the seven settings, in file order.
const char* const kSettingCaptions[kSettingsCount]
    = {"Ponderação de tempo", "Ponderação de frequência", "Nível de Limiar", "Nível de critério",
        "Taxa de troca", "Valor de pico", "Escala"};

// Column widths in characters used by rightAligned and the justification calls to line up the
// fixed-pitch text.
constexpr int kPercentileLabelColumn = 6; // "L(90)"
constexpr int kPercentileColumn = 7;
constexpr int kListNumberColumn = 7;
constexpr int kListDateColumn = 20;
// One list group is 7 + 20 + 6 characters plus a one-character mark, 34 in all. Three groups
// joined by two three-space gaps make 108 characters, which equals kPdfWidestLine.
constexpr int kListLevelColumn = 6; // and one more for the excluded mark
const QString kListGap = QStringLiteral("   ");
const QString kExcludedMark = QStringLiteral("*");

// The statistics, one figure to a line: its name, its unit, the value the
// file holds and the recomputed one.
constexpr int kFigureNameColumn = 10;
// A name or unit longer than its column is not cut by leftJustified; it pushes the later columns
// to the right.
constexpr int kFigureUnitColumn = 8;
constexpr int kFigureValueColumn = 16;

// These captions are listed in display order; identificationPairs reorders its arguments to match
// them.
const char* const kIdentificationCaptions[] = {"Nome", "Departamento", "Empresa", "Observação"};

// The view points at the same bytes without copying, so it stays valid only while the sample
// table's bytes live; each call site uses it at once.
std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

QString cellAt(const QStringList& cells, int index)
{
    // A missing cell reads as an empty text, so short rows print blank columns instead of failing.
    return index < cells.size() ? cells.at(index) : QString();
}

// The unit of each statistics column, in the file's order: "Dose" .. "PDose".
QString unitOf(int column)
{
    // Columns 0 and 14 are percentages, column 2 is sound exposure, and the peak type column has
    // no unit. Every other column is in dB.
    switch (column) {
    case 0: // Dose
    case 14: // PDose
        return QStringLiteral("%");
    case 2: // SE
        return QStringLiteral("Pa²·h");
    case kPeakColumn: // the peak type, a text
        return QString();
    default:
        return QStringLiteral("dB");
    }
}

QString figureLine(const QString& name, const QString& unit, const QString& stored,
    const std::optional<QString>& recomputed)
{
    // The fourth column appears only when a recomputed value is given. The heading line and each
    // figure row pass the same presence, so their widths match.
    QString line = name.leftJustified(kFigureNameColumn) + unit.leftJustified(kFigureUnitColumn)
        + rightAligned(stored, kFigureValueColumn);
    if (recomputed)
        line += rightAligned(*recomputed, kFigureValueColumn);
    return line;
}

QString pauseLine(const QStringList& cells)
{
    // Only the first four cells are printed; cells missing from a row are blank.
    constexpr int kColumns = 4;
    QString line;
    for (int c = 0; c < kColumns; ++c)
        line += rightAligned(cellAt(cells, c), kPauseColumn);
    return line;
}

QString listGroup(
    const QString& number, const QString& dateTime, const QString& level, bool excluded = false)
{
    return rightAligned(number, kListNumberColumn) + rightAligned(dateTime, kListDateColumn)
        + rightAligned(level, kListLevelColumn) + (excluded ? kExcludedMark : QStringLiteral(" "));
}

// `text` cut at spaces into lines of at most `width` characters (a word
// longer than that is cut where it must be).
QStringList wrapped(const QString& text, int width)
{
    // Example with width 10 and "abc defghijklmno": "abc" is started, the 12-character word does
    // not fit the remaining 6, so "abc" is closed. The long word is then cut into "defghijklm" and
    // "no", giving three lines. An empty text gives no lines.
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = word;
        while (!rest.isEmpty()) {
            // One character is reserved for the space that joins the word to a line already begun.
            const int room = line.isEmpty() ? width : width - int(line.size()) - 1;
            if (rest.size() <= room) {
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
                rest.clear();
            } else if (!line.isEmpty()) {
                lines << line;
                line.clear();
            } else {
                lines << rest.left(width);
                rest = rest.mid(width);
            }
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Collects the report's lines in order, each with its height in text lines, for composePdfReport
// to cut into pages.
class LineList
{
public:
    void title(const QString& text) { m_lines.append({PdfLineKind::Title, text, kPdfTitleHeight}); }
    void heading(const QString& text)
    {
        m_lines.append({PdfLineKind::Heading, text, kPdfHeadingHeight});
    }
    void text(const QString& text, PdfLineKind kind = PdfLineKind::Text)
    {
        m_lines.append({kind, text, 1});
    }
    void figure(PdfLineKind kind, int height) { m_lines.append({kind, QString(), height}); }
    void pairs(const QList<ReportPair>& pairs)
    {
        // Captions are padded to the longest one so every " : " lines up; "Nome" beside
        // "Departamento" is padded to 12 characters.
        qsizetype width = 0;
        for (const ReportPair& pair : pairs)
            width = std::max(width, pair.caption.size());
        for (const ReportPair& pair : pairs)
            text(pair.caption.leftJustified(width) + QStringLiteral(" : ") + pair.text);
    }
    // Moves the lines out, leaving the list moved-from, so it is called once, at the end.
    QList<PdfLine> take() { return std::move(m_lines); }

private:
    QList<PdfLine> m_lines;
};

} // namespace

QString pdfPageFoot(int number, int count)
{
    return QStringLiteral("Página %1 de %2").arg(number).arg(count);
}

QString recomputedLabel(
    double criterion, double threshold, double exchangeRate, const QStringList& excluded)
{
    auto decibels
        = [](double value) { return QString::fromStdString(exposure::formatFixed(value, 1)); };
    // The criterion and threshold are fixed to one decimal, while the exchange rate uses 'g' form,
    // so 3 prints as "3" and 85 as "85.0".
    QString label
        = QStringLiteral("Recalculado: critério %1 dB, limiar %2 dB, taxa de troca %3 dB; ")
              .arg(decibels(criterion), decibels(threshold), QString::number(exchangeRate, 'g', 6));
    if (excluded.isEmpty())
        return label + QStringLiteral("nenhum trecho excluído");
    return label + QStringLiteral("trechos excluídos: ") + excluded.join(QStringLiteral(", "));
}

QList<ReportPair> identificationPairs(
    const QString& worker, const QString& company, const QString& department, const QString& note)
{
    // The arguments arrive as worker, company, department, note and are reordered here to follow
    // the caption order, which puts Departamento before Empresa.
    const QString texts[] = {worker, department, company, note};
    QList<ReportPair> pairs;
    for (int i = 0; i < 4; ++i)
        pairs.append(ReportPair {QString::fromUtf8(kIdentificationCaptions[i]), texts[i]});
    return pairs;
}

MeasurementPeriod measurementPeriod(const SampleTable& samples)
{
    MeasurementPeriod period;
    std::optional<qint64> first;
    std::optional<qint64> last;
    std::optional<qint64> step;
    // Stamps that cannot be read are skipped. `last` follows each readable stamp, even one that
    // does not move forward.
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const std::optional<qint64> seconds = stampSeconds(samples.dateTimeBytes(i));
        if (!seconds)
            continue;
        // Only a forward move sets the step, and the smallest one wins. Stamps 10:00:00, 10:00:02
        // and 10:00:03 give a step of 1.
        if (last && *seconds > *last)
            step = step ? std::min(*step, *seconds - *last) : *seconds - *last;
        if (!first)
            first = seconds;
        last = seconds;
    }
    if (!first)
        return period;
    period.valid = true;
    // A single readable stamp leaves no step, so a step of one second is assumed.
    period.step = step.value_or(1);
    const QString from = stampText(*first);
    const QString to = stampText(*last);
    // The first ten characters of stampText are taken as the date and the characters after the
    // eleventh as the time. Two dates are joined with " a " when the samples cross midnight.
    period.date = from.left(10) == to.left(10)
        ? from.left(10)
        : from.left(10) + QStringLiteral(" a ") + to.left(10);
    period.start = from.mid(11);
    period.end = to.mid(11);
    // Adding one step counts the last sample's own span: stamps 10:00:00 to 10:00:02 at a 1 s step
    // cover 3 s.
    period.duration = durationText(*last - *first + period.step);
    return period;
}

PdfReportInput pdfReportInput(const DataFileContents& file, const QString& title)
{
    PdfReportInput input;
    input.title = title;
    // The identification pairs are left blank here but still listed, so that they print for
    // filling in by hand.
    input.identification = identificationPairs({}, {}, {}, {});
    for (int i = 0; i < kSettingsCount; ++i) {
        input.settings.append(ReportPair {
            QString::fromUtf8(kSettingCaptions[i]), file.settings[std::size_t(i)].value});
    }
    input.settings.append(ReportPair {file.maximumTitle, file.maximumValue});
    input.statisticsHeadings = statisticsColumnNames();
    input.statisticsValues = file.statisticsCells;
    input.pauseHeadings = QStringList {QStringLiteral("No.s"), QStringLiteral("Pausa"),
        QStringLiteral("Retorno"), QStringLiteral("período")};
    input.pauseRows = file.pauseRows;
    return input;
}

PdfFigures pdfFigures(const SampleTable& samples, const std::optional<RecomputedRow>& recomputed)
{
    exposure::LevelDistribution distribution;
    PdfFigures figures;
    const qsizetype n = samples.size();
    if (!recomputed) {
        for (qsizetype i = 0; i < n; ++i)
            distribution.addLevelText(asStringView(samples.levelBytes(i)));
        // With no re-analysis every sample counts, and the total n is given as the sample count.
        figures.percentiles = exposure::percentileTable(
            distribution.tenths().view(), double(n), exposure::PercentileStyle::FileView);
    } else {
        // The samples the re-analysis keeps, decided and counted as it
        // decides and counts them (the exposure settings do not change
        // which samples are kept, nor their levels).
        figures.followsReanalysis = true;
        // The pass receives every sample and makes its own decision. The local ExcludedStretches
        // repeats that decision only to count the excluded samples and to record their rows for
        // shading and marking.
        ReanalysisSettings settings;
        settings.excluded = recomputed->excluded;
        const ExcludedStretches excluded(settings.excluded);
        ReanalysisPass pass(settings);
        for (qsizetype i = 0; i < n; ++i) {
            const QByteArrayView dateTime = samples.dateTimeBytes(i);
            const QByteArrayView level = samples.levelBytes(i);
            pass.add(dateTime, level);
            if (!excluded.isEmpty() && excluded.stretchOf(dateTime) >= 0) {
                ++figures.excludedCount;
                // Consecutive excluded rows extend the last run. Rows 4, 5, 6 and 9 become the
                // runs {4, 6} and {9, 9}.
                if (!figures.excludedRows.isEmpty() && figures.excludedRows.last().last == i - 1)
                    figures.excludedRows.last().last = i;
                else
                    figures.excludedRows.append(RowRun {i, i});
                continue;
            }
            distribution.addLevelText(asStringView(level));
        }
        // In this branch the percentiles come from the pass itself; the local distribution feeds
        // only the histogram.
        figures.percentiles = pass.finish(DataFileContents()).percentiles;
    }
    // The histogram and its limits come from whichever samples went into the distribution: all of
    // them, or only the kept ones.
    figures.wholeDb = distribution.wholeDb();
    figures.wholeDbLimits
        = exposure::histogramLimits(std::span<const std::uint32_t>(figures.wholeDb));
    return figures;
}

QList<PdfLine> pdfReportLines(
    const PdfReportInput& input, const PdfFigures& figures, const SampleTable& samples)
{
    LineList out;
    out.title(input.title.isEmpty() ? kPdfReportTitle
                                    : kPdfReportTitle + QStringLiteral(" — ") + input.title);

    out.heading(QStringLiteral("Identificação"));
    QList<ReportPair> header = input.identification;
    const MeasurementPeriod period = measurementPeriod(samples);
    header.append({QStringLiteral("Data"), period.date});
    header.append({QStringLiteral("Início"), period.start});
    header.append({QStringLiteral("Fim"), period.end});
    header.append({QStringLiteral("Duração"), period.duration});
    // Measured time is the sample count times the step, so pauses are left out. Duration, by
    // contrast, spans the first to the last stamp.
    header.append({QStringLiteral("Tempo medido"),
        period.valid ? durationText(samples.size() * period.step) : QString()});
    header.append({QStringLiteral("Amostras"),
        period.valid && period.step != 1
            ? QStringLiteral("%1, uma a cada %2 s").arg(samples.size()).arg(period.step)
            : QString::number(samples.size())});
    out.pairs(header);

    out.heading(QStringLiteral("Configurações da medição"));
    out.pairs(input.settings);

    out.heading(QStringLiteral("Estatísticas"));
    if (input.recomputed) {
        // The recomputed label is wrapped to the widest line and followed by a blank line before
        // the table.
        for (const QString& line : wrapped(input.recomputed->label, kPdfWidestLine))
            out.text(line);
        out.text(QString());
    }
    // One optional serves the heading and every row, so a fourth column appears throughout or not
    // at all.
    const std::optional<QString> recomputedHeading
        = input.recomputed ? std::optional<QString>(QStringLiteral("Recalculado")) : std::nullopt;
    const QString headingLine = figureLine(QStringLiteral("Grandeza"), QStringLiteral("Unidade"),
        QStringLiteral("No arquivo"), recomputedHeading);
    out.text(headingLine);
    out.text(QString(headingLine.size(), QLatin1Char('-')));
    for (int c = 0; c < kStatisticsColumnCount; ++c) {
        const QString name = cellAt(input.statisticsHeadings, c);
        // A blank or missing stored heading falls back to the standard column name for that index.
        out.text(figureLine(name.isEmpty() ? statisticsColumnNames().at(c) : name, unitOf(c),
            cellAt(input.statisticsValues, c),
            input.recomputed ? std::optional<QString>(cellAt(input.recomputed->cells, c))
                             : std::nullopt));
    }

    // The assessment block appears only when a recomputed row carries an assessment.
    if (input.recomputed && input.recomputed->assessment) {
        const exposure::Assessment& assessment = *input.recomputed->assessment;
        out.heading(kAssessmentHeading);
        out.pairs(assessmentPairs(assessment));
        out.text(QString());
        for (const QString& line : wrapped(verdictSentence(assessment), kPdfWidestLine))
            out.text(line);
    }

    out.heading(figures.followsReanalysis
            ? QStringLiteral("Níveis percentis Ln (amostras mantidas na reanálise)")
            : QStringLiteral("Níveis percentis Ln"));
    // The table is 10 by 10: row r and column c show entry r*10+c, so row "L(90)" and column 5
    // show L(95). Rows are labelled "L(00)" to "L(90)", and the table needs 100 entries.
    QString header10 = rightAligned(QStringLiteral("Ln"), kPercentileLabelColumn);
    for (int c = 0; c < 10; ++c)
        header10 += rightAligned(QString::number(c), kPercentileColumn);
    out.text(header10);
    for (int r = 0; r < 10; ++r) {
        QString row = rightAligned(
            QStringLiteral("L(%1)").arg(r * 10, 2, 10, QLatin1Char('0')), kPercentileLabelColumn);
        for (int c = 0; c < 10; ++c) {
            row += rightAligned(
                QString::fromStdString(figures.percentiles.at(r * 10 + c)), kPercentileColumn);
        }
        out.text(row);
    }

    out.heading(QStringLiteral("Pausas"));
    // An empty pause list prints "Sem pausas" instead of the headings and rule.
    if (input.pauseRows.isEmpty()) {
        out.text(QStringLiteral("Sem pausas"));
    } else {
        out.text(pauseLine(input.pauseHeadings));
        out.text(QString(kPauseRule, QLatin1Char('-')));
        for (const QStringList& row : input.pauseRows)
            out.text(pauseLine(row));
    }

    out.heading(QStringLiteral("Gráfico do nível"));
    // This line reserves a fixed-height place that the view fills with the graph.
    out.figure(PdfLineKind::Graph, kPdfGraphHeight);
    if (figures.excludedCount > 0) {
        out.text(QStringLiteral("Faixas sombreadas: trechos excluídos na reanálise (%1 amostras)")
                     .arg(figures.excludedCount));
    }
    out.heading(figures.followsReanalysis
            ? QStringLiteral("Histograma (1 dB, amostras mantidas na reanálise)")
            : QStringLiteral("Histograma (1 dB)"));
    out.figure(PdfLineKind::Histogram, kPdfHistogramHeight);

    if (input.includeSamples) {
        out.heading(QStringLiteral("Lista de amostras"));
        // The note explaining the mark is printed only when the mark can appear.
        if (figures.excludedCount > 0)
            out.text(kExcludedMark + QStringLiteral(" amostra excluída na reanálise"));
        const QString group
            = listGroup(QStringLiteral("No.s"), QStringLiteral("Data  Hora"), QStringLiteral("dB"));
        QStringList groups;
        for (int i = 0; i < kPdfSamplesPerLine; ++i)
            groups << group;
        out.text(groups.join(kListGap), PdfLineKind::ListHeading);
        const qsizetype n = samples.size();
        // `run` only moves forward, so rows must be asked about in increasing order, as the loop
        // below does. This keeps the whole scan linear in the number of rows and runs.
        qsizetype run = 0; // the first excluded run that may hold the rows to come
        const auto isExcluded = [&figures, &run](qsizetype row) {
            while (run < figures.excludedRows.size() && figures.excludedRows.at(run).last < row)
                ++run;
            return run < figures.excludedRows.size() && figures.excludedRows.at(run).first <= row;
        };
        // Three samples are placed on each list line; the last line may hold fewer.
        for (qsizetype i = 0; i < n; i += kPdfSamplesPerLine) {
            QString line;
            for (qsizetype j = i; j < std::min(n, i + kPdfSamplesPerLine); ++j) {
                if (j > i)
                    line += kListGap;
                line += listGroup(QString::number(samples.number(j)), samples.dateTime(j),
                    samples.level(j), isExcluded(j));
            }
            out.text(line, PdfLineKind::ListRow);
        }
    }
    return out.take();
}

PdfReport composePdfReport(
    const PdfReportInput& input, const SampleTable& samples, int linesPerPage)
{
    // The capacity is raised to at least a heading plus the tallest figure, 2 + 34 = 36 lines, so
    // a figure with its heading always fits on an empty page.
    const int capacity = std::max(
        linesPerPage, kPdfHeadingHeight + std::max(kPdfGraphHeight, kPdfHistogramHeight));
    PdfReport report;
    report.figures = pdfFigures(samples, input.recomputed);
    const QList<PdfLine> lines = pdfReportLines(input, report.figures, samples);

    PdfPage page;
    int used = 0;
    std::optional<PdfLine> listHeading;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PdfLine& line = lines.at(i);
        // The latest list heading is remembered so it can be repeated atop each page the list
        // continues on.
        if (line.kind == PdfLineKind::ListHeading)
            listHeading = line;
        // A heading stays with the line that follows it.
        const int needed = line.height
            + (line.kind == PdfLineKind::Heading && i + 1 < lines.size() ? lines.at(i + 1).height
                                                                         : 0);
        // A line is never pushed off an empty page, so a line taller than the capacity still lands
        // somewhere instead of producing endless empty pages.
        if (used > 0 && used + needed > capacity) {
            report.pages.append(std::move(page));
            page = PdfPage();
            used = 0;
            // The list goes on under its column headings.
            if (line.kind == PdfLineKind::ListRow && listHeading) {
                page.lines.append(*listHeading);
                used += listHeading->height;
            }
        }
        page.lines.append(line);
        used += line.height;
        // The histogram takes the rest of its page, and what follows it
        // (the sample list) starts on the next one.
        if (line.kind == PdfLineKind::Histogram && used < capacity) {
            page.lines.last().height += capacity - used;
            used = capacity;
        }
    }
    // The page being filled is appended at the end, so the report always ends with that last page.
    report.pages.append(std::move(page));

    // Numbering waits until every page exists, because each foot names the total page count.
    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        report.pages[i].number = i + 1;
        report.pages[i].foot = pdfPageFoot(i + 1, count);
    }
    return report;
}

} // namespace audrel::files

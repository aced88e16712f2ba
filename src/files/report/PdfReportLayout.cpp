// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfReportLayout.h"

#include "exposure/LevelDistribution.h"
#include "exposure/NumberText.h"
#include "files/StatisticsRow.h"

#include <algorithm>

namespace audrel::files {

namespace {

// The file view's captions of the seven settings, in file order.
const char* const kSettingCaptions[kSettingsCount]
    = {"Ponderação de tempo", "Ponderação de frequência", "Nível de Limiar", "Nível de critério",
        "Taxa de troca", "Valor de pico", "Escala"};

constexpr int kPercentileLabelColumn = 6; // "L(90)"
constexpr int kPercentileColumn = 7;
constexpr int kListNumberColumn = 7;
constexpr int kListDateColumn = 20;
constexpr int kListLevelColumn = 7;
const QString kListGap = QStringLiteral("   ");

std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

QString cellAt(const QStringList& cells, int index)
{
    return index < cells.size() ? cells.at(index) : QString();
}

int statisticsWidth(int column)
{
    return column == 0 || column == 2 || column == 14 ? kStatisticsWideColumn : kStatisticsColumn;
}

QString statisticsLine(const QStringList& cells)
{
    QString line;
    for (int c = 0; c < kStatisticsColumnCount; ++c)
        line += rightAligned(cellAt(cells, c), statisticsWidth(c));
    return line;
}

QString pauseLine(const QStringList& cells)
{
    constexpr int kColumns = 4;
    QString line;
    for (int c = 0; c < kColumns; ++c)
        line += rightAligned(cellAt(cells, c), kPauseColumn);
    return line;
}

QString listGroup(const QString& number, const QString& dateTime, const QString& level)
{
    return rightAligned(number, kListNumberColumn) + rightAligned(dateTime, kListDateColumn)
        + rightAligned(level, kListLevelColumn);
}

// `text` cut at spaces into lines of at most `width` characters (a word
// longer than that is cut where it must be).
QStringList wrapped(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = word;
        while (!rest.isEmpty()) {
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

class LineList
{
public:
    void title(const QString& text) { m_lines.append({PdfLineKind::Title, text, kPdfTitleHeight}); }
    void heading(const QString& text)
    {
        m_lines.append({PdfLineKind::Heading, text, kPdfHeadingHeight});
    }
    void text(const QString& text) { m_lines.append({PdfLineKind::Text, text, 1}); }
    void figure(PdfLineKind kind, int height) { m_lines.append({kind, QString(), height}); }
    void pairs(const QList<ReportPair>& pairs)
    {
        qsizetype width = 0;
        for (const ReportPair& pair : pairs)
            width = std::max(width, pair.caption.size());
        for (const ReportPair& pair : pairs)
            text(pair.caption.leftJustified(width) + QStringLiteral(" : ") + pair.text);
    }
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
    QString label
        = QStringLiteral("Recalculado: critério %1 dB, limiar %2 dB, taxa de troca %3 dB; ")
              .arg(decibels(criterion), decibels(threshold), QString::number(exchangeRate, 'g', 6));
    if (excluded.isEmpty())
        return label + QStringLiteral("nenhum trecho excluído");
    return label + QStringLiteral("trechos excluídos: ") + excluded.join(QStringLiteral(", "));
}

PdfReportInput pdfReportInput(const DataFileContents& file, const QString& title)
{
    PdfReportInput input;
    input.title = title;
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

PdfFigures pdfFigures(const SampleTable& samples)
{
    exposure::LevelDistribution distribution;
    const qsizetype n = samples.size();
    for (qsizetype i = 0; i < n; ++i)
        distribution.addLevelText(asStringView(samples.levelBytes(i)));
    PdfFigures figures;
    figures.percentiles = exposure::percentileTable(
        distribution.tenths().view(), double(n), exposure::PercentileStyle::FileView);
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

    if (!input.identification.isEmpty()) {
        out.heading(QStringLiteral("Identificação"));
        out.pairs(input.identification);
    }

    out.heading(QStringLiteral("Configurações da medição"));
    out.pairs(input.settings);

    out.heading(QStringLiteral("Estatísticas"));
    out.text(statisticsLine(input.statisticsHeadings));
    out.text(QString(kStatisticsRule, QLatin1Char('-')));
    out.text(QStringLiteral("Gravadas no arquivo:"));
    out.text(statisticsLine(input.statisticsValues));
    if (input.recomputed) {
        for (const QString& line : wrapped(input.recomputed->label, kPdfWidestLine))
            out.text(line);
        out.text(statisticsLine(input.recomputed->cells));
    }

    out.heading(QStringLiteral("Níveis percentis Ln"));
    QString header = rightAligned(QStringLiteral("Ln"), kPercentileLabelColumn);
    for (int c = 0; c < 10; ++c)
        header += rightAligned(QString::number(c), kPercentileColumn);
    out.text(header);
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
    if (input.pauseRows.isEmpty()) {
        out.text(QStringLiteral("Sem pausas"));
    } else {
        out.text(pauseLine(input.pauseHeadings));
        out.text(QString(kPauseRule, QLatin1Char('-')));
        for (const QStringList& row : input.pauseRows)
            out.text(pauseLine(row));
    }

    out.heading(QStringLiteral("Gráfico do nível"));
    out.figure(PdfLineKind::Graph, kPdfGraphHeight);
    out.heading(QStringLiteral("Histograma (1 dB)"));
    out.figure(PdfLineKind::Histogram, kPdfHistogramHeight);

    if (input.includeSamples) {
        out.heading(QStringLiteral("Lista de amostras"));
        const QString group
            = listGroup(QStringLiteral("No.s"), QStringLiteral("Data  Hora"), QStringLiteral("dB"));
        QStringList groups;
        for (int i = 0; i < kPdfSamplesPerLine; ++i)
            groups << group;
        out.text(groups.join(kListGap));
        const qsizetype n = samples.size();
        for (qsizetype i = 0; i < n; i += kPdfSamplesPerLine) {
            QString line;
            for (qsizetype j = i; j < std::min(n, i + kPdfSamplesPerLine); ++j) {
                if (j > i)
                    line += kListGap;
                line += listGroup(
                    QString::number(samples.number(j)), samples.dateTime(j), samples.level(j));
            }
            out.text(line);
        }
    }
    return out.take();
}

PdfReport composePdfReport(
    const PdfReportInput& input, const SampleTable& samples, int linesPerPage)
{
    const int capacity = std::max(
        linesPerPage, kPdfHeadingHeight + std::max(kPdfGraphHeight, kPdfHistogramHeight));
    PdfReport report;
    report.figures = pdfFigures(samples);
    const QList<PdfLine> lines = pdfReportLines(input, report.figures, samples);

    PdfPage page;
    int used = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PdfLine& line = lines.at(i);
        // A heading stays with the line that follows it.
        const int needed = line.height
            + (line.kind == PdfLineKind::Heading && i + 1 < lines.size() ? lines.at(i + 1).height
                                                                         : 0);
        if (used > 0 && used + needed > capacity) {
            report.pages.append(std::move(page));
            page = PdfPage();
            used = 0;
        }
        page.lines.append(line);
        used += line.height;
    }
    report.pages.append(std::move(page));

    const int count = int(report.pages.size());
    for (int i = 0; i < count; ++i) {
        report.pages[i].number = i + 1;
        report.pages[i].foot = pdfPageFoot(i + 1, count);
    }
    return report;
}

} // namespace audrel::files

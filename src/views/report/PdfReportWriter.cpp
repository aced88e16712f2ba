// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfReportWriter.h"

#include "TimeTicker.h"
#include "exposure/NumberText.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace audrel::views {

namespace {

// Fine enough for text and lines, small enough to keep the numbers of a
// page's coordinates short.
constexpr int kResolution = 600;
const QMarginsF kMarginsMm(15.0, 12.0, 15.0, 12.0);
constexpr double kTextPointSize = 8.0;
constexpr double kSmallestPointSize = 5.0;
// Lines kept free at the foot of each page for its number.
constexpr int kFootLines = 2;
// The figures are laid out at this width in their own pixels, then scaled
// to the page: their texts keep the size they have on screen relative to
// the graph.
constexpr int kFigureWidth = 1000;
// The graph's Y axis spans the meter's 70 dB measuring range below the
// range top; 140 dB is the larger range, for a file that names none.
constexpr double kMeasuringSpan = 70.0;
constexpr double kDefaultRangeTop = 140.0;
// The file view's graph shades excluded stretches in the same colour.
const QColor kExcludedShade(240, 150, 60, 70);

std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

// The system's fixed-pitch font at 8 points, smaller when the widest line
// would not fit the page.
QFont textFont(QPaintDevice& device, double width)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(kTextPointSize);
    const QFontMetricsF metrics(font, &device);
    const double needed
        = metrics.horizontalAdvance(QString(files::kPdfWidestLine, QLatin1Char('0')));
    if (needed > width && needed > 0.0)
        font.setPointSizeF(std::max(kSmallestPointSize, font.pointSizeF() * width / needed * 0.98));
    return font;
}

void whiteAxes(QCustomPlot& plot)
{
    plot.setBackground(Qt::white);
    plot.axisRect()->setBackground(Qt::white);
}

// Records what `plot` draws at `width` x `height` of its own pixels.
QPicture recorded(QCustomPlot& plot, int width, int height)
{
    QPicture picture;
    QCPPainter painter(&picture);
    plot.toPainter(&painter, width, height);
    painter.end();
    return picture;
}

// Keys of the samples on the graph's X axis: seconds from the first one on
// their own clock, a missing value after each pause so that the trace stops
// there; sample positions when no sample carries a readable stamp.
struct TimeKeys
{
    QVector<double> keys; // one per sample
    qint64 origin = 0;
    double step = 1.0; // between two samples, on the axis
    bool clock = false;
};

TimeKeys timeKeys(const files::SampleTable& samples, const files::SampleClock& clock)
{
    TimeKeys result;
    const qsizetype n = samples.size();
    result.keys.resize(n);
    if (!clock.isValid()) {
        for (qsizetype i = 0; i < n; ++i)
            result.keys[i] = double(i + 1);
        return result;
    }
    result.clock = true;
    result.origin = clock.secondsAt(1);
    qint64 smallest = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 seconds = clock.secondsAt(double(i + 1));
        result.keys[i] = double(seconds - result.origin);
        if (i > 0) {
            const qint64 step = seconds - clock.secondsAt(double(i));
            if (step > 0 && (smallest == 0 || step < smallest))
                smallest = step;
        }
    }
    result.step = smallest > 0 ? double(smallest) : 1.0;
    return result;
}

QPicture graphPicture(const files::SampleTable& samples, const files::PdfFigures& figures,
    double rangeTop, QSize size)
{
    QCustomPlot plot;
    whiteAxes(plot);
    const qsizetype n = samples.size();
    files::SampleClock clock(samples);
    const TimeKeys time = timeKeys(samples, clock);
    QVector<double> keys;
    QVector<double> values;
    keys.reserve(n + 16);
    values.reserve(n + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const double key = time.keys[i];
        // Time passed without samples (a pause, the meter off): the trace
        // breaks instead of drawing a line across it.
        if (i > 0 && key - time.keys[i - 1] > time.step) {
            keys.append(time.keys[i - 1] + time.step);
            values.append(std::numeric_limits<double>::quiet_NaN());
        }
        keys.append(key);
        values.append(exposure::leadingNumber(asStringView(samples.levelBytes(i))));
    }
    QCPGraph* graph = plot.addGraph();
    graph->setPen(QPen(QColor(0, 70, 190), 1));
    graph->setAdaptiveSampling(true);
    graph->setData(keys, values, true);

    // The stretches a re-analysis left out, shaded behind the trace: half a
    // step beyond each end, so a single sample is a band as wide as its step.
    for (const files::RowRun& run : figures.excludedRows) {
        if (run.first < 0 || run.last >= n || run.last < run.first)
            continue;
        auto* shade = new QCPItemRect(&plot); // owned by the plot
        shade->setPen(Qt::NoPen);
        shade->setBrush(kExcludedShade);
        shade->setLayer(QStringLiteral("background"));
        for (QCPItemPosition* corner : {shade->topLeft, shade->bottomRight}) {
            corner->setTypeX(QCPItemPosition::ptPlotCoords);
            corner->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        shade->topLeft->setCoords(time.keys[run.first] - time.step / 2.0, 0.0);
        shade->bottomRight->setCoords(time.keys[run.last] + time.step / 2.0, 1.0);
        shade->setClipToAxisRect(true);
    }

    double lastKey = n > 0 ? time.keys[n - 1] : 1.0;
    if (time.clock) {
        plot.xAxis->setTicker(QSharedPointer<TimeTicker>::create(clock, time.origin));
        plot.xAxis->setLabel(QStringLiteral("Hora"));
        plot.xAxis->setRange(0.0, std::max(lastKey + time.step, 1.0));
    } else {
        plot.xAxis->setLabel(QStringLiteral("Posições"));
        plot.xAxis->setRange(1.0, std::max(2.0, lastKey));
    }
    plot.yAxis->setLabel(QStringLiteral("dB"));
    const double top = rangeTop > 0.0 ? rangeTop : kDefaultRangeTop;
    plot.yAxis->setRange(top - kMeasuringSpan, top);
    return recorded(plot, size.width(), size.height());
}

QPicture histogramPicture(const files::PdfFigures& figures, QSize size)
{
    QCustomPlot plot;
    whiteAxes(plot);
    auto* bars = new QCPBars(plot.xAxis, plot.yAxis); // owned by the plot
    bars->setWidth(1.0);
    bars->setPen(QPen(QColor(40, 40, 40), 1));
    bars->setBrush(QColor(110, 110, 110));
    QVector<double> keys;
    QVector<double> counts;
    std::uint32_t highest = 0;
    for (std::size_t d = 0; d < figures.wholeDb.size(); ++d) {
        if (figures.wholeDb[d] == 0)
            continue;
        // The bar of d dB covers the levels d.0 to d.9.
        keys.append(double(d) + 0.5);
        counts.append(double(figures.wholeDb[d]));
        highest = std::max(highest, figures.wholeDb[d]);
    }
    bars->setData(keys, counts, true);
    plot.xAxis->setLabel(QStringLiteral("dB"));
    plot.yAxis->setLabel(QStringLiteral("FREQÜÊNCIA"));
    plot.xAxis->setRange(
        figures.wholeDbLimits.HistogramFirstBin, figures.wholeDbLimits.HistogramLastBin + 1);
    plot.yAxis->setRange(0.0, std::max(1.0, highest * 1.1));
    return recorded(plot, size.width(), size.height());
}

// The histogram's height as composed: it fills the rest of its page.
int histogramHeight(const files::PdfReport& report)
{
    for (const files::PdfPage& page : report.pages) {
        for (const files::PdfLine& line : page.lines) {
            if (line.kind == files::PdfLineKind::Histogram)
                return line.height;
        }
    }
    return files::kPdfHistogramHeight;
}

class PageDrawer
{
public:
    PageDrawer(QPainter& painter, QPdfWriter& writer, const QRectF& area)
        : m_painter(painter)
        , m_writer(writer)
        , m_area(area)
        , m_text(textFont(writer, area.width()))
        , m_line(QFontMetricsF(m_text, &writer).lineSpacing())
    {
        m_heading = QFont(m_text);
        m_heading.setBold(true);
        m_title = QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        m_title.setPointSizeF(m_text.pointSizeF() * 1.75);
        m_title.setBold(true);
    }

    [[nodiscard]] int linesPerPage() const
    {
        return std::max(1, int(std::floor(m_area.height() / m_line)) - kFootLines);
    }

    void setFigures(QPicture graph, QPicture histogram)
    {
        m_graph = std::move(graph);
        m_histogram = std::move(histogram);
    }

    // The size, in the figures' own pixels, of a figure `lines` text
    // lines high across the page.
    [[nodiscard]] QSize figureSize(int lines) const
    {
        const double height = lines * m_line;
        return QSize(kFigureWidth, int(std::lround(kFigureWidth * height / m_area.width())));
    }

    void draw(const files::PdfPage& page)
    {
        double y = 0.0;
        for (const files::PdfLine& line : page.lines) {
            const double height = line.height * m_line;
            switch (line.kind) {
            case files::PdfLineKind::Title:
                textAt(m_title, line.text, y + height * 0.75, Qt::AlignLeft);
                break;
            case files::PdfLineKind::Heading:
                textAt(m_heading, line.text, y + height - m_line, Qt::AlignLeft);
                break;
            case files::PdfLineKind::Text:
            case files::PdfLineKind::ListHeading:
            case files::PdfLineKind::ListRow:
                textAt(m_text, line.text, y, Qt::AlignLeft);
                break;
            case files::PdfLineKind::Graph:
                figure(m_graph, QRectF(0.0, y, m_area.width(), height));
                break;
            case files::PdfLineKind::Histogram:
                figure(m_histogram, QRectF(0.0, y, m_area.width(), height));
                break;
            }
            y += height;
        }
        textAt(m_text, page.foot, m_area.height() - m_line, Qt::AlignHCenter);
    }

private:
    // `text` with its line's top at `top`.
    void textAt(const QFont& font, const QString& text, double top, Qt::Alignment alignment)
    {
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, &m_writer);
        double x = 0.0;
        if (alignment & Qt::AlignHCenter)
            x = (m_area.width() - metrics.horizontalAdvance(text)) / 2.0;
        m_painter.drawText(QPointF(x, top + metrics.ascent()), text);
    }

    void figure(const QPicture& picture, const QRectF& place)
    {
        // Drawing a picture on a device of another resolution already scales
        // it by the ratio of the two; the fit to the place comes on top.
        const double resolution = double(m_writer.logicalDpiX()) / picture.logicalDpiX();
        const double width = kFigureWidth * resolution;
        if (width <= 0.0)
            return;
        m_painter.save();
        m_painter.translate(place.topLeft());
        const double scale = place.width() / width;
        m_painter.scale(scale, scale);
        m_painter.drawPicture(QPointF(0.0, 0.0), picture);
        m_painter.restore();
    }

    QPainter& m_painter;
    QPdfWriter& m_writer;
    QRectF m_area;
    QFont m_text;
    QFont m_heading;
    QFont m_title;
    double m_line;
    QPicture m_graph;
    QPicture m_histogram;
};

} // namespace

PdfRender renderPdfReport(const files::PdfReportInput& input, const files::SampleTable& samples,
    double rangeTop, const PdfProgress& progress)
{
    PdfRender result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
        writer.setTitle(input.title.isEmpty()
                ? files::kPdfReportTitle
                : files::kPdfReportTitle + QStringLiteral(" — ") + input.title);
        writer.setCreator(QStringLiteral("Audrel"));

        QPainter painter;
        if (!painter.begin(&writer)) {
            result.error = QStringLiteral("não foi possível começar o documento PDF");
            return result;
        }
        const QRectF area(0.0, 0.0, writer.width(), writer.height());
        PageDrawer drawer(painter, writer, area);
        const files::PdfReport report
            = files::composePdfReport(input, samples, drawer.linesPerPage());
        drawer.setFigures(graphPicture(samples, report.figures, rangeTop,
                              drawer.figureSize(files::kPdfGraphHeight)),
            histogramPicture(report.figures, drawer.figureSize(histogramHeight(report))));

        const int total = int(report.pages.size());
        for (int i = 0; i < total; ++i) {
            if (i > 0 && !writer.newPage()) {
                result.error = QStringLiteral("não foi possível começar a página %1").arg(i + 1);
                return result;
            }
            drawer.draw(report.pages.at(i));
            if (progress && !progress(i + 1, total)) {
                result.cancelled = true;
                painter.end();
                result.bytes.clear();
                return result;
            }
        }
        if (!painter.end()) {
            result.error = QStringLiteral("não foi possível terminar o documento PDF");
            return result;
        }
    }
    return result;
}

} // namespace audrel::views

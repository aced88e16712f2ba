// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for the windows that show a 96-hour recording (345,600 samples):
// opening it into the file view, building its distributions and percentile
// table, redrawing its graph after a zoom, and the re-analysis window's
// recomputation beside the core's own.
#include "exposure/LevelDistribution.h"
#include "exposure/LnTable.h"
#include "files/DataFileReader.h"
#include "files/Reanalysis.h"
#include "link/MeterLink.h"
#include "monitor/MeterSession.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SerialPort.h"
#include "state/ProgramState.h"
#include "views/FileListWindow.h"
#include "views/GraphControl.h"
#include "views/OpenCommand.h"
#include "views/PlotWindow.h"
#include "views/ReanalysisWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace audrel;

namespace {

// Not const: a count given as the first argument replaces it, kept at 1 or more. The file builder,
// the sample-count checks and the whole-recording zoom all read it.
int kSamples = 345'600;
// Each figure is the median of this many runs, which is the third fastest of five.
constexpr int kRuns = 5;

// A port that is never there: the benchmark talks to no meter.
class NoPort final : public platform::SerialPort
{
public:
    // Opening always fails, and the error string is left untouched, so the link built on this port
    // never reaches a meter.
    bool open(const QString&, QString*) override { return false; }
    void close() override { }
    bool isOpen() const override { return false; }
    bool write(QByteArrayView) override { return false; }
    QByteArray readAll() override { return {}; }
    qint64 bytesAvailable() const override { return 0; }
};

// Builds, in memory, a data file in the layout the reader parses. It has header lines with the
// settings, a pause table, one summary row, then one tab-separated line per sample, and ends with
// the LSMax line. Every line ends in CRLF.
QByteArray recording()
{
    QByteArray b;
    // Reserves about 32 bytes per sample line plus room for the header, so appending the 345,600
    // lines rarely has to grow the buffer.
    b.reserve(kSamples * 32 + 1024);
    auto line = [&b](const QByteArray& text) { b += text + "\r\n"; };
    line("Real Time Data");
    for (int i = 0; i < 4; ++i)
        line("");
    line("Pondera\xe7\xe3o de tempo:Slow");
    line("Pondera\xe7\xe3o de frequ\xeancia:A");
    line("N\xedvel de Limiar:80");
    line("N\xedvel de crit\xe9rio:85");
    line("Taxa de troca:3");
    line("Peak Type:Llpk");
    line("Escala:70-140");
    line("");
    line(" 1 ");
    line("No.s\tPausa\tRetorno\tper\xedodo");
    line("1\t12:00:00\t12:30:00\t1800");
    line("Dose\tLeq\tSE\tL(10)\tL(50)\tL(90)\tL(95)\tL(99)"
         "\tLEPd\tSEL\tPeak\tTWA\tPTWA\tLAvg\tPDose");
    line("512.34\t91.2\t12.3456\t95.0\t90.1\t82.3\t80.0\t----\t97.0\t141.2\tLlpk\t96.1\t96.1\t"
         "90.0\t128.09");
    line("No.s\t      Data  Hora    \tdB");
    char buffer[64];
    for (int i = 0; i < kSamples; ++i) {
        // t is the second within the day, and the day starts at 5. For example, i = 90,061 gives t
        // = 3,661, which is 2024/03/06 01:01:01.
        const int t = i % 86400;
        // The level is a sine of amplitude 12 dB around 78 dB, with a period of about 5,655
        // samples (2π·900). On top of it is a term from 0.0 to 9.6 dB that scatters the values, so
        // levels stay roughly between 66.0 and 99.6 dB.
        const double level = 78.0 + 12.0 * std::sin(i / 900.0) + (qint64(i) * 7919 % 97) / 10.0;
        const int day = 5 + i / 86400;
        // Samples 18, 5,018, 10,018 and so on get ---- in place of a level. The reader, the
        // distributions and the re-analysis all meet such lines.
        if (i % 5000 == 17) {
            std::snprintf(buffer, sizeof buffer, "%d\t2024/03/%02d %02d:%02d:%02d\t----\t", i + 1,
                day, t / 3600, t / 60 % 60, t % 60);
        } else {
            std::snprintf(buffer, sizeof buffer, "%d\t2024/03/%02d %02d:%02d:%02d\t%.1f\t", i + 1,
                day, t / 3600, t / 60 % 60, t % 60, level);
        }
        line(QByteArray(buffer));
    }
    line("LSMax dB:119.6");
    return b;
}

// Takes a copy and sorts it. For an even count it returns the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is built, so this must come first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Line-buffered stdout makes each figure appear as soon as it is printed, even when the output
    // is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A smaller count for a quick look: bench_views 20000.
    if (argc > 1)
        kSamples = std::max(1, std::atoi(argv[1]));

    // The port, link and session are declared before the opener, so they outlive it; locals are
    // destroyed in reverse order.
    NoPort port;
    state::ProgramState state;
    link::MeterLink link(port);
    platform::QtDialogs dialogs;
    platform::SystemClock clock;
    monitor::MeterSession session(state, link, dialogs, clock);
    QWidget owner;
    views::OpenCommand opener(session, owner);

    // The directory and the generated file are removed when it goes out of scope at the end of
    // main.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("96h.dosi"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(recording()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("96-hour file: %d samples, %lld bytes\n", kSamples,
        static_cast<long long>(QFile(path).size()));

    // Reading the bytes and counting the lines: the floor any reader stands on.
    std::vector<double> baseline;
    // The floor: only the raw read and a count of newlines. It must find at least one line per
    // sample.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        const qsizetype lines = bytes.count('\n');
        baseline.push_back(timer.nsecsElapsed() / 1e6);
        if (lines < kSamples)
            return 1;
    }

    // The reader alone, for the share of the view.
    std::vector<double> parsing;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        const files::DataFileContents contents = files::readDataFile(bytes);
        parsing.push_back(timer.nsecsElapsed() / 1e6);
        // The run ends with exit code 1 unless the reader yields exactly one sample per sample
        // line, the ---- lines included.
        if (contents.samples.size() != kSamples)
            return 1;
    }

    std::vector<double> opening;
    views::FileListWindow* view = nullptr;
    // Each run opens a fresh view. processEvents lets it lay out and paint inside the timing. The
    // posted DeferredDelete events are then delivered outside the timing, before the next run.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        view = opener.open(path);
        QCoreApplication::processEvents(); // laid out and painted
        opening.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only the view from the last run is kept and checked; all later figures use it.
    if (!view || view->body().sampleCount() != kSamples)
        return 1;
    const double open = median(opening);
    const double read = median(baseline);
    std::printf("read bytes and count lines:      %8.1f ms\n", read);
    std::printf("read and parse (the reader):     %8.1f ms\n", median(parsing));
    // The second ratio compares the view with the plain read, against the 5x goal.
    std::printf("open into the file view, shown:  %8.1f ms  (goal < 1000 ms, %.1fx the read; "
                "goal <= 5x)\n",
        open, open / read);

    // Both distributions and the percentile table, as the resolution
    // buttons build them.
    const files::SampleTable& samples = view->body().samples();
    std::vector<double> building;
    exposure::LnTable table;
    // Builds both distributions from the raw level bytes, as the file view stores them. The table
    // from the last run is kept only to print its L(50).
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        exposure::LevelDistribution distribution;
        for (qsizetype i = 0; i < samples.size(); ++i) {
            const QByteArrayView level = samples.levelBytes(i);
            distribution.addLevelText(std::string_view(level.data(), std::size_t(level.size())));
        }
        const auto tenthsLimits = exposure::histogramLimits(distribution.tenths().view());
        const auto wholeLimits
            = exposure::histogramLimits(std::span<const std::uint32_t>(distribution.wholeDb()));
        table = exposure::percentileTable(distribution.tenths().view(), double(samples.size()),
            exposure::PercentileStyle::FileView);
        building.push_back(timer.nsecsElapsed() / 1e6);
        // A first tenths bin or a last whole-dB bin of 0 is taken as a failed build.
        if (tenthsLimits.HistogramFirstBin == 0 || wholeLimits.HistogramLastBin == 0)
            return 1;
    }
    std::printf("distributions + percentile table: %7.1f ms  (goal < 200 ms; L(50) %s)\n",
        median(building), table.at(50).c_str());

    std::vector<double> windowed;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The same work done through the view, so window creation and painting are included.
        view->showDistribution(views::Resolution::Tenths);
        QCoreApplication::processEvents();
        windowed.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf(
        "  the same through Cmd01dB with its histogram window: %.1f ms\n", median(windowed));

    // The graph: built once, then redrawn after zooms.
    QElapsedTimer plotTimer;
    plotTimer.start();
    view->showPlot();
    views::PlotWindow* plot = view->plotWindow();
    plot->resize(1200, 800);
    QCoreApplication::processEvents();
    std::printf(
        "Plot: copy the column and build the data set: %.1f ms\n", plotTimer.nsecsElapsed() / 1e6);

    views::GraphControl& graph = plot->graph();
    const struct
    {
        const char* name;
        double from;
        double to;
    } zooms[] = {{"whole recording", 1, kSamples}, {"zoom to a day", 100'000, 186'400},
        {"zoom to an hour", 200'000, 203'600}, {"zoom to a minute", 300'000, 300'060}};
    for (const auto& zoom : zooms) {
        std::vector<double> replots;
        for (int run = 0; run < kRuns; ++run) {
            // The range is set before the timer starts, so only the redraw is measured.
            // rpImmediateRefresh repaints at once instead of queueing a repaint.
            graph.xAxis->setRange(zoom.from, zoom.to);
            QElapsedTimer timer;
            timer.start();
            graph.replot(QCustomPlot::rpImmediateRefresh);
            replots.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::printf("replot, %-16s %8.1f ms  (goal < 50 ms)\n", zoom.name, median(replots));
    }

    // Re-analysis: the core alone over the whole file (the floor), then the
    // window's answer to a changed criterion (core, rows, percentile grid)
    // and to a new stretch (also the rows left out, counted and shaded).
    const files::DataFileContents contents = view->fileContents();
    files::ReanalysisSettings settings = files::recordedSettings(contents);
    // 08:00 to 09:00 on 6 March covers sample indices from 115,200 (86,400 + 28,800) to about
    // 118,800. The check below needs at least one of them excluded.
    settings.excluded
        = {{QDateTime(QDate(2024, 3, 6), QTime(8, 0)), QDateTime(QDate(2024, 3, 6), QTime(9, 0))}};
    std::vector<double> core;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const files::Reanalysis result = files::reanalyse(contents, settings);
        core.push_back(timer.nsecsElapsed() / 1e6);
        if (result.excludedSamples == 0)
            return 1;
    }
    QElapsedTimer openTimer;
    openTimer.start();
    view->showReanalysis();
    views::ReanalysisWindow* window = view->reanalysisWindow();
    QCoreApplication::processEvents();
    const double windowOpen = openTimer.nsecsElapsed() / 1e6;
    std::vector<double> criterion;
    std::vector<double> stretch;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The value alternates 90, 85, 90 and so on. Run 0 already differs from the criterion of
        // 85 written in the file.
        window->setCriterion(run % 2 ? 85.0 : 90.0);
        QCoreApplication::processEvents();
        criterion.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        // Each run adds a different half hour, from 08:00–08:30 up to 12:00–12:30 on 6 March. The
        // restart above keeps this timing apart from the criterion's.
        window->addStretch({QDateTime(QDate(2024, 3, 6), QTime(8 + run, 0)),
            QDateTime(QDate(2024, 3, 6), QTime(8 + run, 30))});
        QCoreApplication::processEvents();
        stretch.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The median of the core alone is the divisor for both window ratios below.
    const double floor = median(core);
    std::printf("re-analysis, the core alone:     %8.1f ms  (goal < 50 ms)\n", floor);
    std::printf("  the window opened:              %8.1f ms\n", windowOpen);
    std::printf("  a changed criterion, shown:     %8.1f ms  (%.1fx the core; goal < 100 ms)\n",
        median(criterion), median(criterion) / floor);
    std::printf("  one more stretch, shown/shaded: %8.1f ms  (%.1fx the core; goal < 200 ms)\n",
        median(stretch), median(stretch) / floor);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF report of a 96-hour recording (345,600 samples) without the sample
// list, as the user runs it: `audrel-cli report FILE -o OUT.pdf`, a whole
// process each time. Beside it, floors from the same run: the process start
// (`audrel-cli --version`) and reading and computing the same file
// (`audrel-cli stats FILE`). Goal: the report under 2 s. Then one run with
// the sample list, for the record.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int kSamples = 345'600;
constexpr int kRuns = 5;

QByteArray recording()
{
    QByteArray b;
    b.reserve(qsizetype(kSamples) * 32 + 1024);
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
        const int t = i % 86400;
        const double level = 78.0 + 12.0 * std::sin(i / 900.0) + (qint64(i) * 7919 % 97) / 10.0;
        std::snprintf(buffer, sizeof buffer, "%d\t2024/03/%02d %02d:%02d:%02d\t%.1f\t", i + 1,
            5 + i / 86400, t / 3600, t / 60 % 60, t % 60, level);
        line(QByteArray(buffer));
    }
    line("LSMax dB:119.6");
    return b;
}

// Seconds a run of audrel-cli takes; exits when it fails.
double run(const QStringList& args)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(AUDREL_CLI), args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "audrel-cli %s failed: %s\n", qPrintable(args.join(' ')),
            process.readAllStandardError().constData());
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e9;
}

struct Figures
{
    double first = 0.0;
    double median = 0.0;
};

Figures timed(const QStringList& args)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i)
        times.push_back(run(args));
    const double first = times.front();
    std::sort(times.begin(), times.end());
    return {first, times[times.size() / 2]};
}

void print(const char* what, const Figures& f)
{
    std::printf("%-44s first %7.3f s   median of %d %7.3f s\n", what, f.first, kRuns, f.median);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A smaller count for a quick look: bench_report 20000.
    if (argc > 1)
        kSamples = std::max(1, std::atoi(argv[1]));
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s", load.readAll().constData());

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("96h.dosi"));
    const QString pdf = dir.filePath(QStringLiteral("96h.pdf"));
    {
        QFile file(data);
        if (!file.open(QIODevice::WriteOnly) || file.write(recording()) < 0)
            return 1;
    }
    std::printf("data file: %d samples, %.1f MB\n", kSamples, QFileInfo(data).size() / 1e6);

    const Figures start = timed({QStringLiteral("--version")});
    const Figures stats = timed({QStringLiteral("stats"), data});
    const Figures report = timed({QStringLiteral("report"), data, QStringLiteral("-o"), pdf});
    print("floor: audrel-cli --version", start);
    print("floor: audrel-cli stats FILE", stats);
    print("audrel-cli report FILE -o OUT.pdf", report);
    std::printf("PDF: %.0f kB; report / stats (median) = %.1f; goal under 2 s: %s\n",
        QFileInfo(pdf).size() / 1e3, report.median / stats.median,
        report.median < 2.0 ? "met" : "NOT met");
    // The sample list is a choice of the user's, with no goal: one run, for
    // the record.
    const QString listed = dir.filePath(QStringLiteral("96h-list.pdf"));
    const double withList = run({QStringLiteral("report"), data, QStringLiteral("--samples"),
        QStringLiteral("-o"), listed});
    std::printf("audrel-cli report --samples (one run)          %7.3f s, PDF %.1f MB\n", withList,
        QFileInfo(listed).size() / 1e6);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli stats: a data file's stored statistics beside the same figures
// computed again from its samples.
#include "CliCommands.h"
#include "CliDataFile.h"
#include "ReanalysisOptions.h"
#include "files/FileRead.h"
#include "files/Reanalysis.h"
#include "files/SampleStatistics.h"
#include "files/StatisticsRow.h"

#include <cstdio>

namespace audrel::cli {

namespace {

// The help names the cap.
static_assert(files::kMaxDataFileBytes == qint64(512) * 1024 * 1024);

void printStatsHelp()
{
    std::fputs("usage: audrel-cli stats FILE.dosi [re-analysis options]\n"
               "\n"
               "Prints three TAB-separated lines: the 15 statistics column names, the\n"
               "statistics row stored in the data file, and the same row computed again\n"
               "from the file's samples with the file's criterion level, threshold level\n"
               "and exchange rate, one sample per second, in the file's number formats\n"
               "(Dose and PDose 0.00, SE 0.0000, levels 0.0, percentile levels as a\n"
               "recording writes them). The Peak column repeats the file's own text.\n"
               "With re-analysis options, the third line is computed with them, over\n"
               "the samples they keep.\n"
               "\n"
               "A file keeps level texts only. A sample stored as \"----\" (under range,\n"
               "its level lost) is counted as an under-range second: it counts in the\n"
               "number of samples and in the level histogram at 55.0 dB (so it reads\n"
               "\"----\" in the percentile levels), but, having no level, it adds no\n"
               "energy, exposure or dose. A level text that is not a number is counted\n"
               "the same way. The recording itself added an under-range sample's\n"
               "measured level, so Leq, SE, SEL and LEPd may differ slightly.\n"
               "\n"
               "FILE must be a regular file of at most 512 MB (a 96-hour recording is\n"
               "about 11 MB); a folder, device or FIFO is refused without being opened.\n"
               "\n"
               "Exit status: 0 on success, 1 when the file cannot be read or is not a\n"
               "complete data file, 2 on bad usage.\n"
               "\n",
        stdout);
    std::fputs(reanalysisOptionsHelp(), stdout);
}

int usage(const QString& problem = {})
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "audrel-cli stats: %s\n", qPrintable(problem));
    else
        std::fputs("usage: audrel-cli stats FILE.dosi (see audrel-cli stats --help)\n", stderr);
    return 2;
}

int fail(const QString& path, const QString& message)
{
    std::fprintf(stderr, "audrel-cli stats: %s: %s\n", qPrintable(path), qPrintable(message));
    return 1;
}

void printLine(const QStringList& cells)
{
    const QByteArray line = cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

} // namespace

int runStats(const QStringList& args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printStatsHelp();
        return 0;
    }
    QString path;
    ReanalysisOptions options;
    for (qsizetype i = 0; i < args.size();) {
        QString problem;
        switch (takeReanalysisOption(args, i, options, &problem)) {
        case OptionTake::Taken:
            continue;
        case OptionTake::Bad:
            return usage(problem);
        case OptionTake::NotMine:
            break;
        }
        if (!path.isEmpty() || args.at(i).startsWith(QLatin1Char('-')))
            return usage();
        path = args.at(i++);
    }
    if (path.isEmpty())
        return usage();

    QString error;
    const std::optional<files::DataFileContents> read
        = readDataFileAt(path, Completeness::Complete, &error);
    if (!read)
        return fail(path, error);
    const files::DataFileContents& contents = *read;
    const std::optional<files::ExposureSettings> settings
        = files::exposureSettingsOf(contents.settings);
    if (!settings && !options.setsExchangeRate())
        return fail(path, QStringLiteral("the exchange rate in the file is not a positive number"));

    QStringList computed;
    if (options.isEmpty()) {
        const QString peak = contents.statisticsCells.size() > files::kPeakColumn
            ? contents.statisticsCells.at(files::kPeakColumn)
            : files::settingAt(contents.settings, files::Setting::Peak).value;
        computed = files::recomputedStatistics(contents.samples, *settings, peak);
    } else {
        const std::optional<files::ReanalysisSettings> chosen
            = settingsFor(options, contents, &error);
        if (!chosen)
            return fail(path, error);
        computed = files::reanalyse(contents, *chosen).statisticsCells;
        if (computed.isEmpty())
            return fail(path, QStringLiteral("the settings cannot be used"));
    }
    printLine(files::statisticsColumnNames());
    printLine(contents.statisticsCells);
    printLine(computed);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace audrel::cli

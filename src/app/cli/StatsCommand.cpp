// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli stats: a data file's stored statistics beside the same figures
// computed again from its samples.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "StreamedCount.h"
#include "files/Reanalysis.h"
#include "files/StatisticsRow.h"

#include <cstdio>

namespace audrel::cli {

namespace {

// The help names the cap.
static_assert(files::kMaxDataFileBytes == qint64(512) * 1024 * 1024);

// Compares a data file's stored statistics with the same figures computed again. runCommand parses
// the arguments (this command takes only the shared re-analysis options) and calls
// printStatistics. That function has countStreamed read the file in one pass without keeping its
// samples, using settings chosen from the file's head and, when needed, the date of its first
// stamp. Without re-analysis options settingsFor returns the recorded settings, so the third line
// recomputes with the file's own criterion, threshold and exchange rate. Failures are printed
// inside countStreamed, and printStatistics only returns kFailed.
constexpr CommandDeclaration kCommand {
    "stats",
    "usage: audrel-cli stats FILE.dosi [re-analysis options]\n",
    "Prints three TAB-separated lines: the 15 statistics column names, the\n"
    "statistics row stored in the data file, and the same row computed again\n"
    "from the file's samples with the file's criterion level, threshold level\n"
    "and exchange rate, in the file's number formats\n"
    "(Dose and PDose 0.00, SE 0.0000, levels 0.0, percentile levels as a\n"
    "recording writes them). The Peak column repeats the file's own text.\n"
    "With re-analysis options, the third line is computed with them, over\n"
    "the samples they keep.\n"
    "\n"
    "A recording and a real-time list hold one sample per second. A logged\n"
    "data set holds one sample per logging interval, which its file does not\n"
    "state: it is the step met most often between consecutive sample stamps\n"
    "(the smaller of two met equally often; one second when there is no\n"
    "step), and each sample counts for that time.\n"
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
    "complete data file, 2 on bad usage.\n",
    {},
    true,
    Output::None,
};

// Cells are joined by TAB, encoded as UTF-8 and written straight to stdout; a cell that holds a
// TAB is not escaped.
void printLine(const QStringList& cells)
{
    const QByteArray line = cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

// A pass over the file that keeps no sample table: each sample is counted
// as it is read.
int printStatistics(CommandRun& run)
{
    const ReanalysisOptions& options = run.reanalysis();
    // The first day is looked up only when a stretch end is a time alone, which spares that lookup
    // otherwise. The lambda holds options by reference, which is sound because countStreamed calls
    // it before it returns.
    const std::optional<StreamedCount> count = countStreamed(
        run, options.needsFirstDay(), [&](const files::FileOutline& outline, QString* error) {
            return settingsFor(
                options, files::recordedSettings(outline.head), outline.firstDay, error);
        });
    if (!count)
        return kFailed;
    // Nothing is printed until the whole file has been counted, so a failed run leaves stdout
    // empty.
    printLine(files::statisticsColumnNames());
    printLine(count->contents.statisticsCells);
    printLine(count->counted.statisticsCells);
    return kSucceeded;
}

} // namespace

int runStats(const QStringList& args)
{
    return runCommand(kCommand, printStatistics, args);
}

} // namespace audrel::cli

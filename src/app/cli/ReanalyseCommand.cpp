// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli reanalyse: a new data file with the samples counted again under
// other settings, stretches left out as pauses.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "files/Reanalysis.h"

namespace audrel::cli {

namespace {

constexpr CommandSpec kSpec {
    "reanalyse",
    "usage: audrel-cli reanalyse FILE.dosi -o OUT.dosi [re-analysis options]\n",
    "Writes a data file of the same kind as FILE whose criterion, threshold\n"
    "and exchange-rate lines hold the chosen settings and whose statistics\n"
    "row is computed with them over the kept samples. The kept sample lines\n"
    "are numbered again from 1; each excluded stretch that leaves out samples\n"
    "becomes a pause (the time of its first left-out sample, one sample\n"
    "interval after its last, and the time left out), in time order among the\n"
    "file's own pauses; a data file holds at most 255 pauses. The maximum line\n"
    "holds the highest kept sample when samples are left out (\"----\" when\n"
    "none is kept). FILE itself is never changed and OUT may not be FILE. OUT\n"
    "is written whole or not at all; an OUT that is no regular file (a device,\n"
    "a FIFO) is refused, never replaced.\n"
    "\n"
    "Exit status: 0 on success, 1 when FILE cannot be read or OUT cannot be\n"
    "made or written, 2 on bad usage.\n",
    {},
    true,
    Output::File,
};

int reanalyse(CommandRun& run)
{
    const std::optional<files::DataFileContents> file = run.contents(Completeness::Complete);
    if (!file)
        return kFailed;
    QString error;
    const std::optional<files::ReanalysisSettings> settings
        = settingsFor(run.reanalysis(), *file, &error);
    if (!settings)
        return run.failFile(error);
    if (!(settings->exchangeRate > 0.0))
        return run.failFile(
            QStringLiteral("the exchange rate in the file is not a positive number"));
    const qsizetype pauses = files::reanalysedPauseCount(*file, *settings);
    if (pauses > files::kMaxReanalysedPauses)
        return run.failFile(
            QStringLiteral("the re-analysed file would hold %1 pauses (the file's own and "
                           "the excluded stretches); a data file holds at most %2")
                .arg(pauses)
                .arg(files::kMaxReanalysedPauses));
    const std::optional<QByteArray> bytes = files::reanalysedFile(*file, *settings, &error);
    if (!bytes)
        return run.failFile(QStringLiteral("the re-analysed file cannot be made"));
    return run.writeOut(*bytes) ? kSucceeded : kFailed;
}

} // namespace

int runReanalyse(const QStringList& args)
{
    return runCommand(kSpec, reanalyse, args);
}

} // namespace audrel::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli reanalyse: a new data file with the samples counted again under
// other settings, stretches left out as pauses.
#include "CliCommands.h"
#include "CliDataFile.h"
#include "ReanalysisOptions.h"
#include "files/Reanalysis.h"

#include <cstdio>

namespace audrel::cli {

namespace {

constexpr auto kUsage = "usage: audrel-cli reanalyse FILE.dosi -o OUT.dosi [re-analysis options]\n";

void printHelp()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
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
               "made or written, 2 on bad usage.\n"
               "\n",
        stdout);
    std::fputs(reanalysisOptionsHelp(), stdout);
}

int usage(const QString& problem)
{
    std::fprintf(stderr, "audrel-cli reanalyse: %s (see audrel-cli reanalyse --help)\n",
        qPrintable(problem));
    return 2;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "audrel-cli reanalyse: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int runReanalyse(const QStringList& args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printHelp();
        return 0;
    }
    QString path;
    QString out;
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
        const QString& a = args.at(i++);
        if (a == QLatin1String("-o")) {
            if (i >= args.size())
                return usage(QStringLiteral("-o needs a file name"));
            out = args.at(i++);
        } else if (a.startsWith(QLatin1Char('-'))) {
            return usage(QStringLiteral("unknown option '%1'").arg(a));
        } else if (path.isEmpty()) {
            path = a;
        } else {
            return usage(QStringLiteral("one data file at a time"));
        }
    }
    if (path.isEmpty())
        return usage(QStringLiteral("no data file given"));
    if (out.isEmpty() || out == QLatin1String("-"))
        return usage(QStringLiteral("no output file given: -o OUT.dosi"));
    if (isSameFile(path, out))
        return usage(QStringLiteral("the output would replace the data file itself"));

    QString error;
    const std::optional<files::DataFileContents> file
        = readDataFileAt(path, Completeness::Complete, &error);
    if (!file)
        return fail(path + QStringLiteral(": ") + error);
    const std::optional<files::ReanalysisSettings> settings = settingsFor(options, *file, &error);
    if (!settings)
        return fail(path + QStringLiteral(": ") + error);
    if (!(settings->exchangeRate > 0.0))
        return fail(
            path + QStringLiteral(": the exchange rate in the file is not a positive number"));
    const qsizetype pauses = files::reanalysedPauseCount(*file, *settings);
    if (pauses > files::kMaxReanalysedPauses)
        return fail(path
            + QStringLiteral(": the re-analysed file would hold %1 pauses (the file's own and "
                             "the excluded stretches); a data file holds at most %2")
                  .arg(pauses)
                  .arg(files::kMaxReanalysedPauses));
    const std::optional<QByteArray> bytes = files::reanalysedFile(*file, *settings, &error);
    if (!bytes)
        return fail(path + QStringLiteral(": the re-analysed file cannot be made"));
    if (!writeOutput(out, *bytes, &error))
        return fail(error);
    return 0;
}

} // namespace audrel::cli

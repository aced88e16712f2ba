// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli: batch work over the same core as the program (no widgets).
#include "AudrelVersion.h"
#include "CliCommands.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Dispatches audrel-cli. main handles --version or -v and --help or -h when they are the first
// argument. Otherwise it takes the first argument as a command name, finds it in kCommands and
// passes the rest to that command's function. An unknown name, or no argument at all, prints the
// usage to stderr and exits 2. "report" maps to startReport, which hands the run to another
// program instead of running it here.
void printUsage(FILE* out)
{
    std::fputs("usage: audrel-cli stats FILE.dosi [re-analysis options]\n"
               "       audrel-cli export FILE.dosi -o OUT.csv [--excel]\n"
               "       audrel-cli reanalyse FILE.dosi -o OUT.dosi [re-analysis options]\n"
               "       audrel-cli assess FILE.dosi --standard NR-15|NHO-01 [--workday HOURS]\n"
               "                                   [--exclude FROM-TO ...]\n"
               "       audrel-cli decode IMAGE [--set N] [--range-top 140|130]\n"
               "                               [--criterion-before 80|84|85|90]\n"
               "       audrel-cli library import|list|get|daily ... [--db URL]\n"
               "       audrel-cli report FILE.dosi -o OUT.pdf [--samples] [--workday HOURS]\n"
               "                                [re-analysis options]\n"
               "       audrel-cli COMMAND --help\n",
        out);
}

// Each command and the function that runs it.
struct Command
{
    const char* name;
    int (*run)(const QStringList& args);
};

// The first name that matches wins; the names are all distinct.
constexpr Command kCommands[] = {
    {"stats", audrel::cli::runStats},
    {"export", audrel::cli::runExport},
    {"reanalyse", audrel::cli::runReanalyse},
    {"assess", audrel::cli::runAssess},
    {"decode", audrel::cli::runDecode},
    {"library", audrel::cli::runLibrary},
    {"report", audrel::cli::startReport},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    // Only the first argument is checked, so "stats --version" goes to the command.
    if (!args.isEmpty()
        && (args.first() == QLatin1String("--version") || args.first() == QLatin1String("-v"))) {
        std::printf("audrel-cli %s\n", audrel::kVersion);
        return 0;
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help")
        || args.first() == QLatin1String("-h")) {
        // No argument at all is bad usage, so the usage goes to stderr with exit 2; an explicit
        // --help goes to stdout with exit 0.
        printUsage(args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    for (const Command& known : kCommands) {
        if (command == QLatin1String(known.name))
            return known.run(args);
    }
    std::fprintf(stderr, "audrel-cli: unknown command '%s'\n", qPrintable(command));
    printUsage(stderr);
    return 2;
}

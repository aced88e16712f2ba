// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli export: a data file's samples as a CSV table.
#include "CliCommands.h"
#include "CliDataFile.h"
#include "files/CsvExport.h"

#include <cstdio>

namespace audrel::cli {

namespace {

constexpr auto kUsage = "usage: audrel-cli export FILE.dosi -o OUT.csv [--excel]\n";

void printHelp()
{
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Writes one row per sample of the data file (a recording, a real-time list\n"
               "or a logged data set): its number, date (yyyy-mm-dd), time (HH:MM:SS) and\n"
               "level in dB, under the heading row \"N\xc2\xba\", \"Data\", \"Hora\", "
               "\"N\xc3\xadvel (dB)\".\n"
               "An under-range sample (\"----\") has an empty level; a date and time that\n"
               "is no stamp goes whole into the date column.\n"
               "\n"
               "Without --excel: RFC 4180 (commas, \".\" as the decimal point, double\n"
               "quotes around a text that needs them, CR LF), UTF-8.\n"
               "With --excel: the form spreadsheets set to Portuguese open directly\n"
               "(semicolons, \",\" as the decimal point, CR LF), UTF-8 with a byte order\n"
               "mark.\n"
               "\n"
               "OUT \"-\" writes to standard output. OUT is written whole or not at all:\n"
               "a file that stood there is left as it was when the new one cannot be\n"
               "written. An OUT that is no regular file (a device, a FIFO) is refused,\n"
               "never replaced.\n"
               "\n"
               "Exit status: 0 on success, 1 when FILE cannot be read or OUT cannot be\n"
               "written, 2 on bad usage.\n",
        stdout);
}

int usage(const QString& problem)
{
    std::fprintf(
        stderr, "audrel-cli export: %s (see audrel-cli export --help)\n", qPrintable(problem));
    return 2;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "audrel-cli export: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int runExport(const QStringList& args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printHelp();
        return 0;
    }
    QString path;
    QString out;
    bool excel = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("-o")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("-o needs a file name"));
            out = args.at(++i);
        } else if (a == QLatin1String("--excel")) {
            excel = true;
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
    if (out.isEmpty())
        return usage(QStringLiteral("no output given: -o OUT.csv, or -o - for standard output"));
    if (out != QLatin1String("-") && isSameFile(path, out))
        return usage(QStringLiteral("the output would replace the data file itself"));

    QString error;
    const std::optional<files::DataFileContents> file
        = readDataFileAt(path, Completeness::KnownKind, &error);
    if (!file)
        return fail(path + QStringLiteral(": ") + error);
    const QByteArray csv = files::samplesCsv(
        file->samples, excel ? files::CsvDialect::Spreadsheet : files::CsvDialect::Comma);
    if (!writeOutput(out, csv, &error))
        return fail(error);
    return 0;
}

} // namespace audrel::cli

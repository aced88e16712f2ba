// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli decode: lists the data sets of a logger memory image, or one
// data set as the list window shows it.
//
// stdout carries only the listing (UTF-8, TAB-separated); messages go to
// stderr. A malformed image prints what was decoded before the fault and
// exits with 1.
#include "CliCommands.h"
#include "files/FileRead.h"
#include "link/Frames.h"
#include "link/MeterCodes.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "logger/LoggerLayout.h"

#include <cstdio>
#include <optional>

namespace audrel::cli {

namespace {

// Printed to stdout for --help and to stderr after every usage error.
constexpr auto kUsage = "usage: audrel-cli decode IMAGE [--set N] [--range-top 140|130]\n"
                        "                               [--criterion-before 80|84|85|90]\n"
                        "  IMAGE is the logger memory as the dump command returns it (a regular\n"
                        "  file of at most 16 MB, the meter's whole address space).\n"
                        "  Without --set: one line per data set (number, start, interval,\n"
                        "  records). With --set N: data set N as the data list shows it;\n"
                        "  --range-top is the live readout's range for the \"----\" of the\n"
                        "  list (default 140).\n"
                        "  --criterion-before is the criterion level (dB) taken by a data set\n"
                        "  whose criterion code is unknown when no data set before it gave one\n"
                        "  (a later one takes the criterion of the data set before it). The\n"
                        "  program downloads with the criterion its live readout last decoded,\n"
                        "  80 once the meter has answered a status request (default 80); the\n"
                        "  criterion level of the measurement setup plays no part.\n";

// The usage names the cap.
static_assert(logger::kMaxDumpFileBytes == std::int64_t(16) * 1024 * 1024);

// Without --set, every data set is listed. The criterion's default comes from the status frame,
// and a given value is accepted only when the link code table knows it.
struct Options
{
    QString image;
    std::optional<int> set;
    int rangeTop = 140;
    int criterionBefore = link::statusFrameCriterion();
};

// The text is written as UTF-8 bytes, one listing line per call.
void writeLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void complain(const QString& message)
{
    std::fprintf(stderr, "audrel-cli decode: %s\n", message.toUtf8().constData());
}

// Exit 2 follows the message and the full usage text.
int usageError(const QString& message)
{
    complain(message);
    std::fputs(kUsage, stderr);
    return 2;
}

// Reads the value of an option that takes one; returns the exit code to end
// with, or nothing.
std::optional<int> parseValue(const QString& option, const QString& text, Options& options)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (option == QLatin1String("--set")) {
        if (!ok || value < 1)
            return usageError(QStringLiteral("--set takes a data set number from 1"));
        options.set = value;
    } else if (option == QLatin1String("--range-top")) {
        if (!ok || (value != 140 && value != 130))
            return usageError(QStringLiteral("--range-top is 140 or 130"));
        options.rangeTop = value;
    } else {
        if (!ok || !link::criterionCodeFromLevel(value))
            return usageError(QStringLiteral("--criterion-before is 80, 84, 85 or 90"));
        options.criterionBefore = value;
    }
    return std::nullopt;
}

// Parses the arguments; returns the exit code to end with, or nothing.
std::optional<int> parse(const QStringList& args, Options& options)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == QLatin1String("--set") || arg == QLatin1String("--range-top")
            || arg == QLatin1String("--criterion-before")) {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            // The pre-increment consumes the value, so the loop's own increment moves past it.
            if (const auto exit = parseValue(arg, args.at(++i), options))
                return exit;
            continue;
        }
        if (arg.startsWith(QLatin1String("--")) || !options.image.isEmpty())
            return usageError(QStringLiteral("unexpected argument '%1'").arg(arg));
        options.image = arg;
    }
    if (options.image.isEmpty())
        return usageError(QStringLiteral("no IMAGE given"));
    return std::nullopt;
}

// A data set that cannot be decoded prints the scan's fault first, when there is one. Otherwise
// the head lines and every row are printed before any problem, so a fault still leaves the decoded
// part on stdout with exit 1.
int listDataSet(const logger::ScanResult& scan, int number, int rangeTop)
{
    const auto view = logger::decodeDataSet(scan, number, rangeTop);
    if (!view) {
        if (!scan.ok())
            complain(scan.message());
        complain(QStringLiteral("the image holds no data set %1").arg(number));
        return 1;
    }
    for (const QString& line : logger::dataSetHeadLines(*view))
        writeLine(line);
    for (qsizetype i = 0; i < view->rowCount(); ++i)
        writeLine(view->rowText(i));
    int status = 0;
    if (!view->problem().isEmpty()) {
        complain(view->problem());
        status = 1;
    }
    if (!scan.ok()) {
        complain(scan.message());
        status = 1;
    }
    return status;
}

} // namespace

int runDecode(const QStringList& args)
{
    Options options;
    if (const auto exit = parse(args, options))
        return *exit;

    // The cap is the meter's whole address space, as the usage states; a larger or unreadable file
    // exits 1.
    const files::FileBytes file = files::readFileCapped(options.image, logger::kMaxDumpFileBytes);
    if (!file.ok()) {
        complain(QStringLiteral("cannot read '%1': %2").arg(options.image, file.reasonInEnglish()));
        return 1;
    }

    // The dump as the meter sends it; the scan appends the sentinel.
    const logger::ScanResult scan = logger::scanDump(file.bytes, options.criterionBefore);
    int status = 0;
    if (options.set) {
        status = listDataSet(scan, *options.set, options.rangeTop);
    } else {
        // Every data set the scan found is listed even when the scan stopped at a fault, which is
        // reported afterwards with exit 1.
        for (const logger::DataSetInfo& set : scan.dataSets)
            writeLine(set.gridRow());
        if (!scan.ok()) {
            complain(scan.message());
            status = 1;
        }
    }
    // The flush's result is not checked, so the exit status depends only on the decoding.
    std::fflush(stdout);
    return status;
}

} // namespace audrel::cli

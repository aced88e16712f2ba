// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli report: a data file's PDF report, drawn without a display.
#include "CliCommands.h"
#include "files/DataFileReader.h"
#include "files/DataFileSave.h"
#include "files/FileRead.h"
#include "files/report/PdfReportLayout.h"
#include "views/report/PdfReportWriter.h"

#include <QFileInfo>

#include <cstdio>

namespace audrel::cli {

namespace {

void printReportHelp()
{
    std::fputs("usage: audrel-cli report FILE.dosi -o OUT.pdf\n"
               "\n"
               "Writes the PDF report of a data file, as the file view's \"Relatório PDF\"\n"
               "makes it without the sample list: the settings, the statistics row stored\n"
               "in the file, the percentile table, the pauses, the level graph (clock time\n"
               "on its X axis) and the 1 dB histogram, each page numbered. The report's\n"
               "texts are Portuguese. No display is needed.\n"
               "\n"
               "The PDF is made in memory and written beside OUT, then renamed over it:\n"
               "when anything fails nothing is written and an OUT that stood there is\n"
               "left as it was.\n"
               "\n"
               "Exit status: 0 on success, 1 when the file cannot be read or is not a data\n"
               "file, or the report cannot be written, 2 on bad usage.\n",
        stdout);
}

int usageError(const QString& message)
{
    std::fprintf(
        stderr, "audrel-cli report: %s (see audrel-cli report --help)\n", qPrintable(message));
    return 2;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "audrel-cli report: %s\n", qPrintable(message));
    return 1;
}

// Qt's notices while it starts without a display (no runtime folder, a
// font substituted) are no failure of the report: audrel-cli says one line
// of its own when something fails. Only Qt's errors get through.
void keepQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "audrel-cli report: %s\n", qPrintable(message));
}

// The system's own words of a save error ("<file>: <Portuguese reason> —
// <system text>"): audrel-cli speaks English.
QString systemPart(const QString& error)
{
    const qsizetype dash = error.lastIndexOf(QStringLiteral(" — "));
    return dash >= 0 ? error.mid(dash + 3) : error;
}

} // namespace

void prepareReportApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepQtErrorsOnly);
}

int runReport(const QStringList& args)
{
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        printReportHelp();
        return 0;
    }
    QString path;
    QString out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            if (i + 1 >= args.size())
                return usageError(QStringLiteral("%1 needs a file name").arg(arg));
            out = args.at(++i);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        } else if (path.isEmpty()) {
            path = arg;
        } else {
            return usageError(QStringLiteral("unexpected argument '%1'").arg(arg));
        }
    }
    if (path.isEmpty())
        return usageError(QStringLiteral("no data file given"));
    if (out.isEmpty())
        return usageError(QStringLiteral("report needs -o OUT.pdf"));

    const files::FileBytes file = files::readFileCapped(path, files::kMaxDataFileBytes);
    if (!file.ok())
        return fail(QStringLiteral("%1: %2").arg(path, file.reasonInEnglish()));
    const files::DataFileContents contents = files::readDataFile(file.bytes);
    if (!contents.isKnownKind())
        return fail(QStringLiteral("%1: not a data file").arg(path));

    const files::PdfReportInput input = files::pdfReportInput(contents, QFileInfo(path).fileName());
    const views::PdfRender pdf
        = views::renderPdfReport(input, contents.samples, contents.rangeUpperLimit);
    if (!pdf.ok())
        return fail(QStringLiteral("%1: the PDF could not be drawn").arg(out));
    QString error;
    if (!files::saveDataFile(out, pdf.bytes, &error))
        return fail(QStringLiteral("cannot write '%1': %2").arg(out, systemPart(error)));
    return 0;
}

} // namespace audrel::cli

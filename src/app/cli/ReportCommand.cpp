// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli report: a data file's PDF report, drawn without a display.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "WorkdayOption.h"
#include "files/Reanalysis.h"
#include "files/SampleAssessment.h"
#include "files/report/PdfReportLayout.h"
#include "library/Library.h"
#include "library/MeasurementFacts.h"
#include "views/report/PdfReportWriter.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace audrel::cli {

namespace {

// Builds one data file's PDF report. runCommand parses the arguments against kCommand and
// kOptions, then hands writeReport a CommandRun that gives the file's contents, its bytes and the
// option values. writeReport checks the usage first, then reads the file. It fills a
// PdfReportInput with the identification, taken from the library and replaced by any option given,
// and, with re-analysis options, a recomputed statistics row and its assessment. It then draws the
// PDF and writes it. prepareReportApplication has to run before the QApplication is built, so that
// the platform choice and the message filter are in place while Qt starts.
constexpr OptionDeclaration kOptions[] = {
    {"--samples", nullptr, "add the sample list, three samples to a line"},
    {"--worker", "W", "the worker, in place of the library's"},
    {"--company", "C", "the company, in place of the library's"},
    {"--department", "D", "the department, in place of the library's"},
    {"--note", "N", "the note, in place of the library's"},
    {"--db", "URL", "the library of measurements to take them from"},
    {"--workday", "HOURS", kWorkdayHelp},
};

// The option table above is part of this declaration, so runCommand accepts exactly those options
// besides the shared re-analysis ones. The help text is what --help prints.
constexpr CommandDeclaration kCommand {
    "report",
    "usage: audrel-cli report FILE.dosi -o OUT.pdf [--samples] [--worker W]\n"
    "           [--company C] [--department D] [--note N] [--db URL]\n"
    "           [--workday HOURS] [re-analysis options]\n",
    "Writes the PDF report of a data file, as the file view's \"Relat\xc3\xb3rio PDF\"\n"
    "makes it: the worker, company, department and note, the date, start, end\n"
    "and duration of the measurement, the settings, the statistics stored in\n"
    "the file (one figure to a line, with its unit), the percentile table, the\n"
    "pauses, the level graph (clock time on its X axis, pauses as gaps) and the\n"
    "1 dB histogram, each page numbered; with --samples the sample list too,\n"
    "three samples to a line (a 96-hour file gives some 1,400 pages). With\n"
    "re-analysis options the report also holds the statistics computed with\n"
    "them, labelled with the criterion, threshold, exchange rate and excluded\n"
    "stretches; the percentile table, the histogram and the sample list then\n"
    "count only the samples kept, and the graph shades the excluded stretches.\n"
    "With --standard NR-15 or NHO-01 the report also holds the \"Avalia\xc3\xa7\xc3\xa3o\"\n"
    "block: the measured time standing for the workday (--workday, 8 hours\n"
    "unless given), the dose measured and projected, NE or the average level,\n"
    "NEN (NHO-01), the action level, the limit and the verdict, as audrel-cli\n"
    "assess gives them.\n"
    "The report's texts are Portuguese. No display is needed.\n"
    "\n"
    "The worker, company, department and note come from the library of\n"
    "measurements when it holds the file (found by its SHA-256, whatever it is\n"
    "called now): the library --db names, or the default one when it exists.\n"
    "--worker, --company, --department and --note replace what it holds.\n"
    "\n"
    "The PDF is made in memory and written beside OUT, then renamed over it:\n"
    "when anything fails nothing is written and an OUT that stood there is\n"
    "left as it was. OUT may not be FILE itself; an OUT that is no regular\n"
    "file (a device, a FIFO) is refused, never replaced.\n"
    "\n"
    "Exit status: 0 on success, 1 when the file cannot be read or is not a data\n"
    "file, or the report cannot be written, 2 on bad usage.\n",
    kOptions,
    true,
    Output::FileOrStandardOutput,
};

// Qt's notices while it starts without a display (no runtime folder, a
// font substituted) are no failure of the report: audrel-cli says one line
// of its own when something fails. Only Qt's errors get through.
void keepQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped. Critical and fatal ones are printed with the
    // command's prefix, so they read like audrel-cli's own lines. After a fatal message Qt still
    // aborts once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "audrel-cli report: %s\n", qPrintable(message));
}

// Used only for the labels of excluded stretches.
QString stampText(const QDateTime& stamp)
{
    // A fixed pattern keeps the label the same in every locale. With no AP marker in the pattern,
    // hh is the 24-hour clock.
    return stamp.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

// The row the options give, labelled as the report shows it.
files::RecomputedRow recomputedRow(
    const files::ReanalysisSettings& settings, const QStringList& cells)
{
    // Each stretch becomes the text "FROM a TO" in the report's own language, and recomputedLabel
    // joins these texts to the three figures.
    QStringList stretches;
    for (const files::ExcludedStretch& stretch : settings.excluded)
        stretches << stampText(stretch.from) + QStringLiteral(" a ") + stampText(stretch.to);
    // The stretches also go in as timestamps beside their text. The trailing member starts empty
    // here.
    return files::RecomputedRow {files::recomputedLabel(settings.criterion, settings.threshold,
                                     settings.exchangeRate, stretches),
        cells, settings.excluded, std::nullopt};
}

// The library's fields of the file with these bytes; empty ones when the
// library does not hold it, or when no library was named and the default
// one does not exist (a report never creates one). False, with the reason,
// when the library named cannot be read.
bool libraryFields(const QByteArray& bytes, const std::optional<QString>& where,
    library::DescriptiveFields& fields, QString* error)
{
    // With no --db the empty text is parsed, which yields the default location.
    library::LibraryError problem;
    const std::optional<library::DatabaseLocation> location
        = library::parseDatabaseLocation(where.value_or(QString()), &problem);
    // A location that cannot be parsed is an error even when it was not named, and the report
    // stops with the reason.
    if (!location) {
        *error = problem.inEnglish;
        return false;
    }
    // Only the unnamed default SQLite file gets this pass. Returning before open means the report
    // never creates it, and the fields stay as the caller made them (empty).
    if (!where && location->backend == library::Backend::Sqlite
        && !QFileInfo::exists(location->sqlitePath))
        return true;
    library::Library library;
    // A library that was named, or a default one that exists, must open, or the report fails.
    if (!library.open(*location)) {
        *error = library.lastError().inEnglish;
        return false;
    }
    // The lookup is by the SHA-256 of the file's bytes, so a renamed or moved file is still found.
    // A file the library does not hold is no error.
    const std::optional<qint64> id = library.findFile(library::sha256Of(bytes));
    if (!id)
        return true;
    // The file was found but its record cannot be fetched: that is an error, not an empty result.
    const std::optional<library::Measurement> measurement = library.get(*id);
    if (!measurement) {
        *error = library.lastError().inEnglish;
        return false;
    }
    fields = measurement->summary.fields;
    return true;
}

} // namespace

// A QT_QPA_PLATFORM the user has set is kept; offscreen is set only when it is unset or empty.
void prepareReportApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The filter is in place before QApplication is built, so the notices Qt gives while it starts
    // are already filtered.
    qInstallMessageHandler(keepQtErrorsOnly);
}

namespace {

// The workday an assessment projects to; nullopt after the usage line when
// --workday is wrong or has no assessment to go with.
std::optional<double> workdayOf(const CommandRun& run)
{
    // With no --workday the default is returned, whether or not an assessment follows; only an
    // assessment uses it.
    const std::optional<QString> text = run.value("--workday");
    if (!text)
        return exposure::kDefaultWorkdayHours;
    const ReanalysisOptions& options = run.reanalysis();
    // This is checked before the value is parsed: "--workday abc" without --standard reports the
    // missing standard, not the bad number.
    if (!options.assessment) {
        run.usage(QStringLiteral("--workday goes with --standard NR-15 or NHO-01"));
        return std::nullopt;
    }
    // When the hours are bad the usage line is printed here, and the nullopt makes writeReport
    // return kBadUsage.
    const std::optional<double> hours = workdayHoursOf(*text);
    if (!hours)
        run.usage(workdayProblem(*text));
    return hours;
}

int writeReport(CommandRun& run)
{
    // Every usage check comes before the file is read, so bad usage exits with 2 without touching
    // FILE.
    const std::optional<double> workdayHours = workdayOf(run);
    if (!workdayHours)
        return kBadUsage;
    const double workday = *workdayHours;
    const ReanalysisOptions& options = run.reanalysis();
    // The rule's assessment counts with the rule's own criterion, threshold
    // and exchange rate.
    if (options.assessment && (options.criterion || options.threshold || options.exchangeRate))
        return run.usage(QStringLiteral("--standard %1 assesses with its own criterion, threshold "
                                        "and exchange rate: leave out --criterion, --threshold "
                                        "and --exchange-rate")
                             .arg(QString::fromLatin1(options.assessment->caption.data(),
                                 qsizetype(options.assessment->caption.size()))));

    // No data is read if the usage was bad; a file that cannot be taken ends the run with kFailed.
    const std::optional<files::DataFileContents> read = run.contents(Completeness::KnownKind);
    if (!read)
        return kFailed;
    const files::DataFileContents& contents = *read;

    // The layout gets the file name only, not its folder.
    files::PdfReportInput input = files::pdfReportInput(contents, QFileInfo(run.path()).fileName());
    input.includeSamples = run.has("--samples");
    // The library knows the file by its bytes.
    library::DescriptiveFields fields;
    QString error;
    // A library problem goes through run.fail with a "library:" prefix rather than failFile, since
    // it is not about the data file.
    if (!libraryFields(*run.bytes(), run.value("--db"), fields, &error))
        return run.fail(QStringLiteral("library: %1").arg(error));
    // Each option replaces its library field whenever it is given, even as empty text, because
    // value_or only falls back when the option is absent.
    input.identification = files::identificationPairs(run.value("--worker").value_or(fields.worker),
        run.value("--company").value_or(fields.company),
        run.value("--department").value_or(fields.department),
        run.value("--note").value_or(fields.note));
    // With no re-analysis option there is no recomputed row, and the report holds the stored
    // statistics only.
    if (!options.isEmpty()) {
        const std::optional<files::ReanalysisSettings> chosen
            = settingsFor(options, contents, &error);
        if (!chosen)
            return run.failFile(error);
        const files::Reanalysis result = files::reanalyse(contents, *chosen);
        // An empty row from reanalyse means these settings could not be used for this file.
        if (result.statisticsCells.isEmpty())
            return run.failFile(QStringLiteral("the settings cannot be used"));
        input.recomputed = recomputedRow(*chosen, result.statisticsCells);
        if (const exposure::AssessmentRule* rule = options.assessment) {
            // assessKept gives nullopt when the options keep no sample, since then there is no
            // measured time to project to the workday.
            input.recomputed->assessment = files::assessKept(result, *rule, workday);
            if (!input.recomputed->assessment)
                return run.failFile(
                    QStringLiteral("no sample is kept: there is no measured time to assess"));
        }
    }

    // The whole PDF is drawn in memory first, so a drawing failure returns before writeOut touches
    // OUT.
    const views::PdfRender pdf
        = views::renderPdfReport(input, contents.samples, contents.rangeUpperLimit);
    if (!pdf.ok())
        return run.fail(QStringLiteral("%1: the PDF could not be drawn").arg(run.out()));
    // A failed write maps to exit status 1, like the other runtime failures.
    return run.writeOut(pdf.bytes) ? kSucceeded : kFailed;
}

} // namespace

// audrel-cli-report's main calls this with the arguments that follow the program name.
int runReport(const QStringList& args)
{
    return runCommand(kCommand, writeReport, args);
}

} // namespace audrel::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli library: the library of measurements from the command line:
// take files in, list and filter them, take one back out, and the daily
// summary per worker.
//
// stdout carries only the listings (UTF-8, TAB-separated, a header row
// first); messages go to stderr, one line each. --db may come before the
// library command or among its options, and an option's value is taken as
// it is written, even when it starts with "-".
#include "CliCommands.h"
#include "DailyRuleColumns.h"
#include "exposure/NumberText.h"
#include "files/PrivateFiles.h"
#include "library/Library.h"
#include "library/SampleStamp.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <optional>

namespace audrel::cli {

namespace {

// Printed ahead of kHelp by printHelp, whether the help is asked for before the library command or
// among its options.
constexpr auto kUsage
    = "usage: audrel-cli library [--db URL] import FILE... [--worker W] [--company C]\n"
      "                                         [--department D] [--note N]\n"
      "       audrel-cli library [--db URL] list [--worker W] [--company C] [--department D]\n"
      "                               [--from yyyy/mm/dd] [--to yyyy/mm/dd] [--min-leq DB]\n"
      "       audrel-cli library [--db URL] get ID -o OUT\n"
      "       audrel-cli library [--db URL] daily [--worker W] [--company C]\n"
      "                               [--from yyyy/mm/dd] [--to yyyy/mm/dd]\n"
      "                               [--standard NR-15|NHO-01] [--workday HOURS]\n";

constexpr auto kHelp
    = "\n"
      "The library keeps data files (recordings, real-time lists, logged data sets)\n"
      "byte for byte, with the worker, company, department and note they belong to.\n"
      "\n"
      "  import  takes in each FILE: one line \"ID TAB new|known TAB FILE\"; the same\n"
      "          bytes taken in again are the measurement already kept (\"known\", its\n"
      "          fields unchanged). A file that cannot be taken in is named on stderr\n"
      "          and the others still are; the exit status is then 1.\n"
      "  list    a header row, then one row per measurement, oldest start first:\n"
      "          id, start, seconds, worker, company, department, and Leq, Dose and\n"
      "          TWA as the file's statistics row holds them, kind. The seconds are\n"
      "          the samples times the time each stands for: one second in a\n"
      "          recording or a list, the logging interval in a logged data set (the\n"
      "          step met most often between its samples' stamps). --from and --to\n"
      "          (both included) look at the day the measurement starts; --min-leq\n"
      "          keeps those whose Leq is at or above DB; texts match exactly, as\n"
      "          the filters of the window \"Biblioteca\" do.\n"
      "  get     writes measurement ID's file, unchanged, to OUT (nothing is written\n"
      "          when that fails).\n"
      "  daily   the daily summary: a header row, then one row per worker and day:\n"
      "          worker, day, measurements, seconds, Leq, LEPd, Dose. Every sample\n"
      "          counts on the day of its own stamp (a recording that crosses\n"
      "          midnight gives its later samples to the next day); Leq and LEPd\n"
      "          come from the energy of all the day's samples together; the dose\n"
      "          adds up every sample's dose weight, and is \"----\" when the day's\n"
      "          measurements differ in criterion level or exchange rate. A sample\n"
      "          kept as \"----\" counts its time with no energy or dose. --from and\n"
      "          --to (both included) choose the days, --worker and --company the\n"
      "          measurements.\n"
      "          With --standard NR-15 or NHO-01 each row goes on with the day\n"
      "          assessed under that rule, all its samples together weighed with\n"
      "          the rule's own criterion, threshold and exchange rate, the\n"
      "          measured time standing for the workday (--workday, 8 hours unless\n"
      "          given): dose_workday (%), nen (NHO-01 only, dB(A)) and verdict\n"
      "          (below_action, above_action, above_limit), as audrel-cli assess\n"
      "          gives them.\n"
      "\n"
      "list, get and daily only read: where there is no library yet they say so and\n"
      "make none. A library you may read but not write (another account's, a\n"
      "write-protected card) is listed and read as usual; import then says it can\n"
      "only be read.\n"
      "\n"
      "--db names the library (before the library command or among its options): an\n"
      "SQLite file (PATH.sqlite), or a PostgreSQL database\n"
      "as postgresql://user@host[:port]/dbname or postgresql:///dbname?host=/socket/dir.\n"
      "Without it, biblioteca.sqlite in the program's per-user data folder, which\n"
      "only your account can read (a folder or file there that others could read\n"
      "is tightened, and stderr says so once); a file elsewhere keeps the\n"
      "permissions you gave it. A PostgreSQL password is never part of the URL:\n"
      "libpq reads it from ~/.pgpass (or the file PGPASSFILE names) or PGPASSWORD.\n"
      "\n"
      "An option's value is taken as written, also when it starts with \"-\"\n"
      "(--worker -h is the worker \"-h\"); after \"--\" every argument is a FILE or ID.\n"
      "\n"
      "Exit status: 0 on success, 1 when a file or the database failed, 2 on bad\n"
      "usage.\n";

// Qt SQL's own warnings name statements, drivers and handles ("QSqlQuery::
// exec: database not open", "Unable to free statement" after a server
// restart): the command reports every failure itself, in one line, so they
// stay off the user's terminal. Other messages go to stderr as Qt writes them.
void keepQtSqlQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Matched only at the start of a message and case-sensitively, so both spellings of the SQLite
    // driver's prefix are listed.
    static const char* const kSqlPrefixes[] = {"QSql", "QPSQL", "QSQLite", "QSQLITE",
        "Unable to free statement", "QSocketNotifier: Invalid socket"};
    // Fatal messages are never swallowed: they always reach stderr before Qt ends the program.
    if (type != QtFatalMsg) {
        for (const char* prefix : kSqlPrefixes) {
            if (message.startsWith(QLatin1String(prefix)))
                return;
        }
    }
    // qFormatLogMessage applies Qt's message pattern, so a message that is let through looks the
    // same as it would under Qt's own handler; each message becomes one line.
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

void complain(const QString& message)
{
    // Every message gets the command's name as its prefix and is written as UTF-8, one line per
    // call.
    std::fprintf(stderr, "audrel-cli library: %s\n", message.toUtf8().constData());
}

int usageError(const QString& message)
{
    // Returns 2, the bad-usage status, so a caller can return its result directly.
    complain(message + QStringLiteral(" (see audrel-cli library --help)"));
    return 2;
}

// A cell of the listings: a TAB or line end typed into a field would split
// the row, so each becomes a blank.
QString cell(QString text)
{
    // Only TAB, CR and LF are replaced, one blank each: "A\tB" becomes "A B". Other characters
    // pass unchanged.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return text;
}

void writeRow(const QStringList& cells)
{
    // Cells are joined with TABs and the row ends with LF alone, in UTF-8. Nothing is flushed
    // here; the commands flush stdout once at the end and turn a failed flush into status 1.
    const QByteArray line = cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

QString fixed(double value, int decimals)
{
    // Used by daily with 1 decimal for Leq and LEPd and with 2 for the dose.
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

void printHelp()
{
    std::fputs(kUsage, stdout);
    std::fputs(kHelp, stdout);
}

bool isHelp(const QString& arg)
{
    // Both spellings are accepted at both levels, before the library command and among its
    // options.
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

struct Arguments
{
    // Keyed by the option as typed, dashes included ("--db", "-o"); each option holds exactly one
    // value, because a second one is refused while parsing.
    QHash<QString, QString> options;
    QStringList positional;
    // Set by --help or -h anywhere before "--"; parsing still goes on, so a bad option after the
    // help is still a usage error.
    bool help = false;
};

// Reads `args` against the options `known` (each takes the argument after
// it as its value, whatever it looks like); returns the exit code to end
// with, or nothing. --db may have been given before the library command,
// in `out` already.
std::optional<int> parseArguments(
    const QStringList& args, const QSet<QString>& known, Arguments& out)
{
    bool optionsEnded = false;
    // Tests run in this order: after "--", then "--" itself, then a known option, then help, then
    // an unknown option. A known option therefore takes the next argument even when that is "-h":
    // ["--worker", "-h", "a.dosi"] gives worker "-h" and the positional "a.dosi". A lone "-" is
    // positional.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded) {
            out.positional << arg;
        } else if (arg == QLatin1String("--")) {
            optionsEnded = true;
        } else if (known.contains(arg)) {
            if (i + 1 >= args.size())
                return usageError(arg + QStringLiteral(" needs a value"));
            // This also catches an --db given both before the library command and among its
            // options, since `out` arrives already holding the first one.
            if (out.options.contains(arg))
                return usageError(arg + QStringLiteral(" is given twice"));
            // The pre-increment consumes the value, so the loop goes on with the argument after
            // it.
            out.options.insert(arg, args.at(++i));
        } else if (isHelp(arg)) {
            out.help = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return usageError(QStringLiteral("unexpected option '%1'").arg(arg));
        } else {
            out.positional << arg;
        }
    }
    return std::nullopt;
}

// An absent option gives nullopt and leaves *exitCode alone. A bad one sets *exitCode to 2 after
// printing its message but still returns the date, so callers must test exitCode before using it.
// Both --from and --to are checked before that test, so each bad one is reported.
std::optional<QDate> dayOption(const Arguments& a, const QString& name, int* exitCode)
{
    if (!a.options.contains(name))
        return std::nullopt;
    const QString text = a.options.value(name);
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    // The length test asks for exactly ten characters, such as 2024/03/05, on top of Qt's parse.
    if (text.size() != 10 || !day.isValid())
        *exitCode = usageError(QStringLiteral("%1 takes a day as yyyy/mm/dd").arg(name));
    return day;
}

// Keeps "absent" apart from "given empty": --worker "" yields an empty string, not nullopt, so it
// still acts as a filter.
std::optional<QString> textOption(const Arguments& a, const QString& name)
{
    if (!a.options.contains(name))
        return std::nullopt;
    return a.options.value(name);
}

// Opens the library --db names (the default file without it); false after
// saying why. Reading opens only a library that is there.
bool openLibrary(library::Library& library, const Arguments& a,
    library::Library::Opening opening = library::Library::Opening::MustExist)
{
    // Without --db, value() gives an empty string and Library::open picks the default library. The
    // notice about tightened permissions is printed once per successful open.
    if (library.open(a.options.value(QStringLiteral("--db")), opening)) {
        if (!library.tightenedPaths().isEmpty())
            complain(files::tightenedNoticeInEnglish(library.tightenedPaths()));
        return true;
    }
    // On failure the library's own English description is the only message.
    complain(library.lastError().inEnglish);
    return false;
}

// `a` is taken by value: it already holds any --db given before the library command, and each
// subcommand adds its own options to that copy.
int runImport(const QStringList& args, Arguments a)
{
    if (const auto exit = parseArguments(args,
            {QStringLiteral("--db"), QStringLiteral("--worker"), QStringLiteral("--company"),
                QStringLiteral("--department"), QStringLiteral("--note")},
            a))
        return *exit;
    if (a.help) {
        printHelp();
        return 0;
    }
    if (a.positional.isEmpty())
        return usageError(QStringLiteral("import needs at least one FILE"));
    library::Library library;
    // Only import may create a library; list, get and daily use the default Opening::MustExist.
    if (!openLibrary(library, a, library::Library::Opening::MayCreate))
        return 1;
    // Options that are not given become empty strings; the order is worker, company, department,
    // note.
    const library::DescriptiveFields fields {a.options.value(QStringLiteral("--worker")),
        a.options.value(QStringLiteral("--company")),
        a.options.value(QStringLiteral("--department")), a.options.value(QStringLiteral("--note"))};
    // One failed file sets the status to 1 while the others are still imported, unless the loop
    // stops on a read-only library.
    int status = 0;
    for (const QString& path : a.positional) {
        const std::optional<library::ImportResult> result = library.importFile(path, fields);
        if (!result) {
            complain(QStringLiteral("%1: %2").arg(path, library.lastError().inEnglish));
            status = 1;
            // A library that may only be read refuses every file alike.
            if (library.lastError().problem == library::LibraryProblem::ReadOnly)
                break;
            continue;
        }
        writeRow({QString::number(result->id),
            result->isNew ? QStringLiteral("new") : QStringLiteral("known"), path});
        // Flushed per file, so each line shows as soon as its file is taken in, even while a later
        // file is still being imported.
        std::fflush(stdout);
    }
    return status;
}

int runList(const QStringList& args, Arguments a)
{
    if (const auto exit = parseArguments(args,
            {QStringLiteral("--db"), QStringLiteral("--worker"), QStringLiteral("--company"),
                QStringLiteral("--department"), QStringLiteral("--from"), QStringLiteral("--to"),
                QStringLiteral("--min-leq")},
            a))
        return *exit;
    if (a.help) {
        printHelp();
        return 0;
    }
    // list takes no FILE or ID, so any positional argument, including one after "--", is a usage
    // error.
    if (!a.positional.isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(a.positional.first()));
    // Shared by both day options so that both get checked before the command gives up.
    int exitCode = 0;
    library::ListFilter filter;
    filter.worker = textOption(a, QStringLiteral("--worker"));
    filter.company = textOption(a, QStringLiteral("--company"));
    filter.department = textOption(a, QStringLiteral("--department"));
    filter.from = dayOption(a, QStringLiteral("--from"), &exitCode);
    filter.to = dayOption(a, QStringLiteral("--to"), &exitCode);
    if (exitCode != 0)
        return exitCode;
    if (a.options.contains(QStringLiteral("--min-leq"))) {
        bool ok = false;
        const double level = a.options.value(QStringLiteral("--min-leq")).toDouble(&ok);
        if (!ok || !std::isfinite(level))
            return usageError(QStringLiteral("--min-leq takes a level in dB, such as 85"));
        filter.minimumLeq = level;
    }
    library::Library library;
    if (!openLibrary(library, a))
        return 1;
    // An empty optional means the query failed. An empty list is a success and prints only the
    // header.
    const auto rows = library.list(filter);
    if (!rows) {
        complain(library.lastError().inEnglish);
        return 1;
    }
    // The header is written only after the query has succeeded, so a failed query leaves stdout
    // empty.
    writeRow({QStringLiteral("id"), QStringLiteral("start"), QStringLiteral("seconds"),
        QStringLiteral("worker"), QStringLiteral("company"), QStringLiteral("department"),
        QStringLiteral("Leq"), QStringLiteral("Dose"), QStringLiteral("TWA"),
        QStringLiteral("kind")});
    for (const library::MeasurementSummary& m : *rows) {
        // Leq, Dose and TWA are texts as the file's statistics row holds them, not numbers
        // recomputed here.
        writeRow({QString::number(m.id), m.start, QString::number(m.seconds), cell(m.fields.worker),
            cell(m.fields.company), cell(m.fields.department), cell(m.leq), cell(m.dose),
            cell(m.twa), library::kindText(m.kind)});
    }
    // A failed flush of stdout, such as a full disk or a closed pipe, turns an otherwise good
    // listing into status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int runGet(const QStringList& args, Arguments a)
{
    if (const auto exit = parseArguments(args, {QStringLiteral("--db"), QStringLiteral("-o")}, a))
        return *exit;
    if (a.help) {
        printHelp();
        return 0;
    }
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("get takes one ID"));
    bool ok = false;
    // "0", "-3", "12abc" and a number too large for qint64 are all refused; "12" gives measurement
    // 12.
    const qint64 id = a.positional.first().toLongLong(&ok);
    if (!ok || id < 1)
        return usageError(QStringLiteral("ID is a measurement number from 1"));
    // An -o that is given with an empty value is refused the same way as a missing -o.
    const QString out = a.options.value(QStringLiteral("-o"));
    if (out.isEmpty())
        return usageError(QStringLiteral("get needs -o OUT"));
    library::Library library;
    if (!openLibrary(library, a))
        return 1;
    // saveFile receives the id and the path; on failure the library's English message is the only
    // output.
    if (!library.saveFile(id, out)) {
        complain(library.lastError().inEnglish);
        return 1;
    }
    return 0;
}

int runDaily(const QStringList& args, Arguments a)
{
    if (const auto exit = parseArguments(args,
            {QStringLiteral("--db"), QStringLiteral("--worker"), QStringLiteral("--company"),
                QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--standard"),
                QStringLiteral("--workday")},
            a))
        return *exit;
    if (a.help) {
        printHelp();
        return 0;
    }
    if (!a.positional.isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'").arg(a.positional.first()));
    QString ruleProblem;
    // The rule is checked before the day options, so a bad --standard or --workday is the only
    // problem reported. Without --standard the rule adds no assessment.
    const std::optional<DailyRule> rule = dailyRuleOf(textOption(a, QStringLiteral("--standard")),
        textOption(a, QStringLiteral("--workday")), &ruleProblem);
    if (!rule)
        return usageError(ruleProblem);
    int exitCode = 0;
    library::DailyFilter filter;
    filter.worker = textOption(a, QStringLiteral("--worker"));
    filter.company = textOption(a, QStringLiteral("--company"));
    filter.from = dayOption(a, QStringLiteral("--from"), &exitCode);
    filter.to = dayOption(a, QStringLiteral("--to"), &exitCode);
    if (exitCode != 0)
        return exitCode;
    library::Library library;
    if (!openLibrary(library, a))
        return 1;
    const auto rows = library.dailySummary(filter);
    if (!rows) {
        complain(library.lastError().inEnglish);
        return 1;
    }
    // The extra headings and each row's extra cells come from the same rule, so every row lines up
    // with its heading.
    writeRow(QStringList {QStringLiteral("worker"), QStringLiteral("day"),
                 QStringLiteral("measurements"), QStringLiteral("seconds"), QStringLiteral("Leq"),
                 QStringLiteral("LEPd"), QStringLiteral("Dose")}
        + dailyRuleHeadings(*rule));
    for (const library::DailyRow& row : *rows) {
        writeRow(
            QStringList {cell(row.worker), library::dayText(row.day),
                QString::number(row.measurements), QString::number(row.seconds), fixed(row.leq, 1),
                fixed(row.lepd, 1), row.dose ? fixed(*row.dose, 2) : QStringLiteral("----")}
            + dailyRuleCells(row, *rule));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int runLibrary(const QStringList& args)
{
    // Installed before any argument is read and left in place for the rest of the process.
    qInstallMessageHandler(&keepQtSqlQuiet);
    // Options before the library command: --db and the help.
    Arguments before;
    qsizetype at = 0;
    // Leading options end at the first argument that does not start with "-", which is taken as
    // the library command. ["--db", "x.sqlite", "list", "--worker", "A"] gives --db x.sqlite, the
    // command list and the rest ["--worker", "A"]. Here a lone "-" counts as an option and is
    // refused.
    for (; at < args.size() && args.at(at).startsWith(QLatin1Char('-')); ++at) {
        const QString& arg = args.at(at);
        if (isHelp(arg)) {
            printHelp();
            return 0;
        }
        if (arg != QLatin1String("--db"))
            return usageError(
                QStringLiteral("unexpected option '%1' before the library command").arg(arg));
        if (at + 1 >= args.size())
            return usageError(QStringLiteral("--db needs a value"));
        if (before.options.contains(arg))
            return usageError(QStringLiteral("--db is given twice"));
        // The pre-increment skips the value so the loop looks next at the argument after it.
        before.options.insert(arg, args.at(++at));
    }
    if (at >= args.size())
        return usageError(QStringLiteral("no library command given"));
    const QString command = args.at(at);
    const QStringList rest = args.mid(at + 1);
    // The default library is the program's: the same per-user data folder.
    QCoreApplication::setOrganizationName(QStringLiteral("audrel"));
    QCoreApplication::setApplicationName(QStringLiteral("audrel"));
    if (command == QLatin1String("import"))
        return runImport(rest, before);
    if (command == QLatin1String("list"))
        return runList(rest, before);
    if (command == QLatin1String("get"))
        return runGet(rest, before);
    if (command == QLatin1String("daily"))
        return runDaily(rest, before);
    // Only the four names are recognised, matched exactly and case-sensitively.
    return usageError(QStringLiteral("unknown library command '%1'").arg(command));
}

} // namespace audrel::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// audrel-cli assess: a data file's samples assessed under NR-15 or NHO-01,
// the measured time standing for the workday.
#include "CliCommands.h"
#include "CommandFrame.h"
#include "StreamedCount.h"
#include "WorkdayOption.h"
#include "exposure/NumberText.h"
#include "files/SampleAssessment.h"

#include <cstdio>

namespace audrel::cli {

namespace {

// The last field marks --exclude as repeatable, so CommandRun::values() returns every stretch
// given, in order. --standard is parsed as an ordinary option, and assess() is what makes it
// required.
constexpr OptionDeclaration kOptions[] = {
    {"--standard", "NAME", "NR-15 or NHO-01 (needed)"},
    {"--workday", "HOURS", kWorkdayHelp},
    {"--exclude", "FROM-TO",
        "leave out the samples stamped from FROM to TO, both\n"
        "                       included (as in audrel-cli stats --help); any\n"
        "                       number of times",
        true},
};

// Output::None means no -o is declared, so parse() rejects "-o" as an unknown option and every
// result goes to standard output. With reanalysis false, the re-analysis options are refused too.
constexpr CommandDeclaration kCommand {
    "assess",
    "usage: audrel-cli assess FILE.dosi --standard NR-15|NHO-01 [--workday HOURS]\n"
    "           [--exclude FROM-TO ...]\n",
    "Assesses the worker's noise exposure under one of the Brazilian rules and\n"
    "prints one KEY<TAB>VALUE line each:\n"
    "\n"
    "  standard          NR-15 or NHO-01\n"
    "  measured_seconds  the measured time: the seconds the kept samples stand\n"
    "                    for (pauses and excluded stretches are not measured;\n"
    "                    a logged data set's sample stands for its interval)\n"
    "  workday_hours     the workday the measurement stands for\n"
    "  dose_measured     the dose of the measured time, % of the 8-hour dose\n"
    "  dose_workday      that dose projected to the workday: dose_measured x\n"
    "                    workday / measured time, %\n"
    "  level             the average level of the measured time under the rule\n"
    "                    (NHO-01's NE), dB(A)\n"
    "  nen               NHO-01 only: the exposure level normalised to 8 hours,\n"
    "                    85 + 10 log10(dose_workday / 100), dB(A)\n"
    "  action_level      the rule's action level: 50.00 (%, NR-15) or 82.0\n"
    "                    (dB(A) of NEN, NHO-01)\n"
    "  limit             the rule's limit: 100.00 (%) or 85.0 (dB(A))\n"
    "  verdict           below_action, above_action (at or above the action\n"
    "                    level) or above_limit (above the limit), read from the\n"
    "                    figure as printed\n"
    "\n"
    "NR-15 (Annex 1) counts each second at or above 80 dB(A) with the criterion\n"
    "85 dB(A) for 8 hours and a 5 dB exchange rate, and judges the workday's\n"
    "dose; NHO-01 (Fundacentro) the same with a 3 dB exchange rate, and judges\n"
    "NEN. Doses have two decimals, levels one; level and nen are \"----\" when\n"
    "no second reached 80 dB(A).\n"
    "\n"
    "Exit status: 0 on success, 1 when the file cannot be read, is not a\n"
    "complete data file or keeps no measured time, 2 on bad usage.\n",
    kOptions,
    false,
    Output::None,
};

// One KEY<TAB>VALUE line, with the value in UTF-8.
void printPair(const char* key, const QString& value)
{
    std::printf("%s\t%s\n", key, value.toUtf8().constData());
}

QString fixed(double value, int decimals)
{
    return QString::fromStdString(exposure::formatFixed(value, decimals));
}

// "----" stands for a level with no value, which the help text says happens when no second reached
// 80 dB(A).
QString optionalFixed(const std::optional<double>& value, int decimals)
{
    return value ? fixed(*value, decimals) : QStringLiteral("----");
}

// Every option is checked before the data file is touched, so any usage error exits 2 without
// reading it. The steps are: the rule, the workday, the exclusions, then the streamed count, the
// assessment and the printed lines.
int assess(CommandRun& run)
{
    // parse() accepts a run without --standard, so this check is what makes it required.
    const std::optional<QString> standardName = run.value("--standard");
    if (!standardName)
        return run.usage(QStringLiteral("--standard NR-15 or NHO-01 is needed"));
    // The lookup takes a string_view, so the UTF-8 bytes are kept in `caption` for the whole call.
    const QByteArray caption = standardName->toUtf8();
    const exposure::AssessmentRule* rule = exposure::assessmentRuleByCaption(
        std::string_view(caption.constData(), std::size_t(caption.size())));
    if (!rule)
        return run.usage(
            QStringLiteral("--standard: not NR-15 or NHO-01: '%1'").arg(*standardName));
    // The default workday holds unless --workday parses to hours; a bad value ends with exit 2 and
    // the message from workdayProblem().
    double hours = exposure::kDefaultWorkdayHours;
    if (const std::optional<QString> text = run.value("--workday")) {
        const std::optional<double> given = workdayHoursOf(*text);
        if (!given)
            return run.usage(workdayProblem(*text));
        hours = *given;
    }
    ReanalysisOptions options;
    // The stretches are appended in the order given, and the first one that does not parse ends
    // the run.
    for (const QString& text : run.values("--exclude")) {
        const std::optional<ExcludeOption> stretch = excludeOptionOf(text);
        if (!stretch)
            return run.usage(QStringLiteral("--exclude: ") + excludeProblem(text));
        options.excluded.append(*stretch);
    }

    // As stats counts them, with the rule's own settings.
    const std::optional<StreamedCount> count = countStreamed(
        run, options.needsFirstDay(), [&](const files::FileOutline& outline, QString* error) {
            // The settings start from the rule's own and are narrowed by the exclusions. The
            // outline's first day is passed for exclusions that depend on it, and
            // options.needsFirstDay() tells countStreamed whether that is so.
            return settingsFor(options, files::ruleSettings(*rule), outline.firstDay, error);
        });
    // A failed count ends here with status 1 and prints no further message.
    if (!count)
        return kFailed;
    // An empty result means no sample was kept, as the message below says; the workday projection
    // is done inside assessKept.
    const std::optional<exposure::Assessment> a = files::assessKept(count->counted, *rule, hours);
    if (!a)
        return run.failFile(
            QStringLiteral("no sample is kept: there is no measured time to assess"));

    // The lines come in the same order as the KEY list in the help text.
    printPair(
        "standard", QString::fromLatin1(rule->caption.data(), qsizetype(rule->caption.size())));
    printPair("measured_seconds", QString::number(a->measuredSeconds));
    printPair("workday_hours", workdayHoursText(a->workdayHours));
    printPair("dose_measured", fixed(a->measuredDose, exposure::kDoseDecimals));
    printPair("dose_workday", fixed(a->workdayDose, exposure::kDoseDecimals));
    printPair("level", optionalFixed(a->level, exposure::kLevelDecimals));
    // nen is printed only for the rule judged on the normalised level, which is NHO-01 in the help
    // text.
    if (rule->figure == exposure::AssessedFigure::NormalisedLevel)
        printPair("nen", optionalFixed(a->nen, exposure::kLevelDecimals));
    // ruleBoundText is given the rule, so the bound is written in that rule's unit: a percentage
    // for NR-15, dB(A) for NHO-01.
    printPair(
        "action_level", QString::fromStdString(exposure::ruleBoundText(*rule, rule->actionLevel)));
    printPair("limit", QString::fromStdString(exposure::ruleBoundText(*rule, rule->limit)));
    const std::string_view verdict = exposure::verdictKey(a->verdict);
    printPair("verdict", QString::fromLatin1(verdict.data(), qsizetype(verdict.size())));
    return kSucceeded;
}

} // namespace

// runCommand handles parsing and --help. It calls assess() only when the arguments hold a run, and
// turns a success whose standard output cannot be flushed into exit 1.
int runAssess(const QStringList& args)
{
    return runCommand(kCommand, assess, args);
}

} // namespace audrel::cli

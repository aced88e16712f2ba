// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandFrame.h"

#include <cstdio>
#include <cstring>

namespace audrel::cli {

namespace {

// Help is recognised only where an argument is read as an option. "--worker -h" consumes "-h" as
// the value and prints no help.
bool isHelp(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// Only the whole argument is compared, so "--output=FILE" is not taken as -o.
bool isOutputOption(const QString& arg)
{
    return arg == QLatin1String("-o") || arg == QLatin1String("--output");
}

// "--name=value" parted; the value is nullopt without "=".
std::pair<QString, std::optional<QString>> nameAndValue(const QString& arg)
{
    // Only "--" arguments are split, at the first '='. For example, "--a=b=c" gives "--a" and
    // "b=c", while "-o=x" is left whole.
    const qsizetype equals = arg.indexOf(QLatin1Char('='));
    if (!arg.startsWith(QLatin1String("--")) || equals < 0)
        return {arg, std::nullopt};
    return {arg.left(equals), arg.mid(equals + 1)};
}

} // namespace

// Flags are stored with an empty value, so this is true for a flag given without a value.
bool CommandRun::has(const char* flag) const
{
    return m_values.contains(QLatin1String(flag));
}

// For a repeatable option this is the last value given, because each insert replaces the one
// before.
std::optional<QString> CommandRun::value(const char* option) const
{
    const auto found = m_values.constFind(QLatin1String(option));
    if (found == m_values.cend())
        return std::nullopt;
    return *found;
}

// An empty list when the option was not given.
QStringList CommandRun::values(const char* option) const
{
    return m_repeated.value(QLatin1String(option));
}

const OptionDeclaration* CommandRun::optionNamed(const QString& name) const
{
    for (const OptionDeclaration& option : m_command.options) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Each argument is tried, in order, as help, a re-analysis option, -o, a declared option, an
// unknown dashed option, and finally the one data file path. Any usage error stops at once.
std::optional<int> CommandRun::parse(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size();) {
        if (isHelp(args.at(i))) {
            printHelp(m_command);
            return kSucceeded;
        }
        if (m_command.reanalysis) {
            QString problem;
            // When the option is Taken, takeReanalysisOption has already moved `i` past it and its
            // value, so the loop continues without advancing.
            switch (takeReanalysisOption(args, i, m_reanalysis, &problem)) {
            case OptionTake::Taken:
                continue;
            case OptionTake::Bad:
                return usage(problem);
            case OptionTake::NotMine:
                break;
            }
        }
        const QString& arg = args.at(i++);
        const auto [name, inlineValue] = nameAndValue(arg);
        if (m_command.output != Output::None && isOutputOption(arg)) {
            if (i >= args.size())
                return usage(QStringLiteral("%1 needs a file name").arg(arg));
            m_out = args.at(i++);
        } else if (const OptionDeclaration* option = optionNamed(name)) {
            if (!option->value) {
                if (inlineValue)
                    return usage(QStringLiteral("%1 takes no value").arg(name));
                // A flag given twice is not refused; it is only stored again.
                m_values.insert(name, QString());
                continue;
            }
            // A second value is refused only for non-repeatable options.
            if (m_values.contains(name) && !option->repeatable)
                return usage(QStringLiteral("%1 is given twice").arg(name));
            if (!inlineValue && i >= args.size())
                return usage(QStringLiteral("%1 needs a value").arg(name));
            // The next argument is the value whatever it looks like.
            const QString value = inlineValue ? *inlineValue : args.at(i++);
            // m_values keeps the latest value and m_repeated collects all of them, so value() and
            // values() both work for repeatable options.
            m_values.insert(name, value);
            if (option->repeatable)
                m_repeated[name].append(value);
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return usage(QStringLiteral("unknown option '%1'").arg(arg));
        } else if (m_path.isEmpty()) {
            m_path = arg;
        } else {
            return usage(QStringLiteral("one data file at a time"));
        }
    }
    if (m_path.isEmpty())
        return usage(QStringLiteral("no data file given"));
    // The file path is checked before -o, so a missing path is reported first.
    return checkOutput();
}

// Output::File refuses "-" and an empty -o. FileOrStandardOutput accepts "-" and skips the
// same-file test. Any real output path that names the data file is refused.
std::optional<int> CommandRun::checkOutput() const
{
    switch (m_command.output) {
    case Output::None:
        return std::nullopt;
    case Output::File:
        if (m_out.isEmpty() || m_out == QLatin1String("-"))
            return usage(QStringLiteral("no output file given: -o OUT"));
        break;
    case Output::FileOrStandardOutput:
        if (m_out.isEmpty())
            return usage(QStringLiteral("no output given: -o OUT, or -o - for standard output"));
        if (m_out == QLatin1String("-"))
            return std::nullopt;
        break;
    }
    if (isSameFile(m_path, m_out))
        return usage(QStringLiteral("the output would replace the data file itself"));
    return std::nullopt;
}

// The read result is cached, failure included. Each later call on an unreadable file prints the
// reason again and returns nullptr.
const QByteArray* CommandRun::bytes()
{
    if (!m_file)
        m_file = files::readFileCapped(m_path, files::kMaxDataFileBytes);
    if (!m_file->ok()) {
        failFile(m_file->reasonInEnglish());
        return nullptr;
    }
    return &m_file->bytes;
}

// Opened once and cached. A failed open prints its reason on every call.
files::FileStream* CommandRun::stream()
{
    if (!m_stream)
        m_stream.emplace(m_path, files::kMaxDataFileBytes);
    if (!m_stream->ok()) {
        failFile(m_stream->status().reasonInEnglish());
        return nullptr;
    }
    return &*m_stream;
}

// Without an opened stream the reason is empty, and the line ends with "FILE: ".
int CommandRun::failRead() const
{
    return failFile(m_stream ? m_stream->status().reasonInEnglish() : QString());
}

// bytes() has already printed its own failure; only the failures of dataFileOf are printed here,
// prefixed with the file path.
std::optional<files::DataFileContents> CommandRun::contents(Completeness completeness)
{
    const QByteArray* read = bytes();
    if (!read)
        return std::nullopt;
    QString error;
    std::optional<files::DataFileContents> file = dataFileOf(*read, completeness, &error);
    if (!file)
        failFile(error);
    return file;
}

bool CommandRun::writeOut(QByteArrayView bytes)
{
    QString error;
    if (writeOutput(m_out, bytes, &error))
        return true;
    fail(error);
    return false;
}

// The message passes through qPrintable, which uses the local 8-bit encoding.
int CommandRun::fail(const QString& message) const
{
    std::fprintf(stderr, "audrel-cli %s: %s\n", m_command.name, qPrintable(message));
    return kFailed;
}

int CommandRun::failFile(const QString& message) const
{
    return fail(m_path + QStringLiteral(": ") + message);
}

int CommandRun::usage(const QString& problem) const
{
    std::fprintf(stderr, "audrel-cli %s: %s (see audrel-cli %s --help)\n", m_command.name,
        qPrintable(problem), m_command.name);
    return kBadUsage;
}

// The Options section appears only when there is -o or at least one declared option. The name
// column is padded to 20 characters, which is why the multi-line help strings indent by 23.
void printHelp(const CommandDeclaration& command)
{
    std::fputs(command.usage, stdout);
    std::fputs("\n", stdout);
    std::fputs(command.help, stdout);
    if (command.output != Output::None || !command.options.empty()) {
        std::fputs("\nOptions:\n", stdout);
        if (command.output != Output::None)
            std::printf("  %-20s %s\n", "-o OUT",
                command.output == Output::File ? "the file to write"
                                               : "the file to write; - for standard output");
        for (const OptionDeclaration& option : command.options) {
            const QByteArray name = option.value ? QByteArray(option.name) + ' ' + option.value
                                                 : QByteArray(option.name);
            std::printf("  %-20s %s\n", name.constData(), option.help);
        }
    }
    if (command.reanalysis) {
        std::fputs("\n", stdout);
        std::fputs(reanalysisOptionsHelp(), stdout);
    }
}

// A --help or usage error from parse() ends the run before `body`. After a successful body, a
// failed stdout flush becomes exit 1.
int runCommand(const CommandDeclaration& command, CommandBody body, const QStringList& args)
{
    CommandRun run(command);
    if (const std::optional<int> ended = run.parse(args))
        return *ended;
    const int code = body(run);
    if (code == kSucceeded && std::fflush(stdout) != 0)
        return run.fail(QStringLiteral("standard output: write error"));
    return code;
}

} // namespace audrel::cli

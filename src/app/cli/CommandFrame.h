// SPDX-License-Identifier: GPL-3.0-or-later
// What every audrel-cli command over one data file shares: its options
// declared once (name, value, help line), the arguments read by one parser,
// the data file read once, and one way to end: exit 0 on success, 1 (with
// one line "audrel-cli NAME: ...") when a file cannot be read or written,
// 2 on bad usage (the same line, pointing at --help).
#pragma once

#include "CliDataFile.h"
#include "ReanalysisOptions.h"
#include "files/FileRead.h"
#include "files/FileStream.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace audrel::cli {

enum ExitCode : int {
    kSucceeded = 0,
    kFailed = 1, // a file that cannot be read, made or written
    kBadUsage = 2,
};

// An option besides -o and the re-analysis options. A value is taken as
// given, even when it starts with "-" ("--worker -h" names a worker "-h").
struct OptionDeclaration
{
    const char* name; // "--worker"
    const char* value; // the value's name in the help ("W"); nullptr for a flag
    const char* help; // its line in --help
    bool repeatable = false; // may be given any number of times (values())
};

enum class Output {
    None, // the command prints to standard output
    File, // -o OUT, a file other than the data file
    FileOrStandardOutput, // -o OUT, or -o - for standard output
};

struct CommandDeclaration
{
    const char* name; // "export"
    const char* usage; // the usage line(s), "usage: audrel-cli export ...\n"
    const char* help; // what follows the usage in --help, before the options
    std::span<const OptionDeclaration> options;
    bool reanalysis = false; // takes the re-analysis options
    Output output = Output::None;
};

// One run of a command: the arguments it was given, its data file read once
// on first use, and the messages it ends with.
class CommandRun
{
public:
    explicit CommandRun(const CommandDeclaration& command)
        : m_command(command)
    { }

    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& out() const { return m_out; }
    [[nodiscard]] const ReanalysisOptions& reanalysis() const { return m_reanalysis; }
    [[nodiscard]] bool has(const char* flag) const;
    [[nodiscard]] std::optional<QString> value(const char* option) const;
    // Every value of a repeatable option, in the order given.
    [[nodiscard]] QStringList values(const char* option) const;

    // The data file's bytes (at most files::kMaxDataFileBytes, a regular
    // file), read on the first call; nullptr after printing why it cannot be
    // read.
    [[nodiscard]] const QByteArray* bytes();
    // The data file read from bytes() and checked to `completeness`; nullopt
    // after printing why it is no such file.
    [[nodiscard]] std::optional<files::DataFileContents> contents(Completeness completeness);
    // The data file opened to be read piece by piece (files/DataFileStream.h),
    // with the same checks as bytes(); nullptr after printing why it cannot
    // be opened. A pass that could not read it ends with failRead().
    [[nodiscard]] files::FileStream* stream();
    // "audrel-cli NAME: FILE: why the stream could not be read"; kFailed.
    int failRead() const;

    // Writes the output named by -o (whole or not at all); false after
    // printing why.
    [[nodiscard]] bool writeOut(QByteArrayView bytes);

    // "audrel-cli NAME: MESSAGE"; returns kFailed.
    int fail(const QString& message) const;
    // The same about the data file: "audrel-cli NAME: FILE: MESSAGE".
    int failFile(const QString& message) const;
    // "audrel-cli NAME: PROBLEM (see audrel-cli NAME --help)"; returns kBadUsage.
    int usage(const QString& problem) const;

    // Reads `args` as the command declares them; nullopt when the command goes
    // on, or the exit code after --help or a usage error.
    [[nodiscard]] std::optional<int> parse(const QStringList& args);

private:
    [[nodiscard]] const OptionDeclaration* optionNamed(const QString& name) const;
    [[nodiscard]] std::optional<int> checkOutput() const;

    const CommandDeclaration& m_command;
    QString m_path;
    QString m_out;
    ReanalysisOptions m_reanalysis;
    QHash<QString, QString> m_values; // options with a value, and flags as ""
    QHash<QString, QStringList> m_repeated; // repeatable options' values
    std::optional<files::FileBytes> m_file;
    std::optional<files::FileStream> m_stream;
};

using CommandBody = int (*)(CommandRun& run);

// Parses `args` for `command` and runs `body` when they hold a command to run.
int runCommand(const CommandDeclaration& command, CommandBody body, const QStringList& args);

// The --help text: usage, help, the options, then the re-analysis options'
// help when the command takes them.
void printHelp(const CommandDeclaration& command);

} // namespace audrel::cli

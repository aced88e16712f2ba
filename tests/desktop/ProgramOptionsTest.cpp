// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version of the three programs, run from a terminal without a
// display: each prints its text and ends with 0.
#include "ProcessRun.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using audrel::desktoptest::runProgram;

namespace {

// One program run with one option, and the pieces its standard output must contain.
struct OptionCase
{
    const char* label;
    const char* program;
    const char* option;
    std::vector<const char*> expected; // pieces the output must hold
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c)
{
    return out << c.label;
}

class ProgramOptions : public ::testing::TestWithParam<OptionCase>
{
};

} // namespace

TEST_P(ProgramOptions, PrintsAndEndsWithoutADisplay)
{
    const OptionCase& c = GetParam();
    const auto run = runProgram(QString::fromUtf8(c.program), {QString::fromUtf8(c.option)});
    // Runs with the default environment, with no display and no Qt platform, so a program that
    // needs a display fails here.
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Nothing may go to standard error, not even warnings.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    for (const char* piece : c.expected)
        EXPECT_TRUE(run.out.contains(piece)) << "missing: " << piece << "\nin:\n"
                                             << run.out.constData();
}

// The program paths come from the build; each program's help and version are checked, and audrel's
// short forms too.
INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramOptions,
    ::testing::Values(OptionCase {"audrel_version", AUDREL_PROGRAM, "--version",
                          {"audrel " AUDREL_PROJECT_VERSION "\n"}},
        OptionCase {
            "audrel_short_version", AUDREL_PROGRAM, "-v", {"audrel " AUDREL_PROJECT_VERSION "\n"}},
        OptionCase {"audrel_help", AUDREL_PROGRAM, "--help",
            {"Uso: audrel [ARQUIVO.dosi...]", "Audrel " AUDREL_PROJECT_VERSION,
                "dosímetro de ruído", "--version"}},
        OptionCase {"audrel_short_help", AUDREL_PROGRAM, "-h", {"Uso: audrel [ARQUIVO.dosi...]"}},
        OptionCase {
            "cli_version", AUDREL_CLI, "--version", {"audrel-cli " AUDREL_PROJECT_VERSION "\n"}},
        OptionCase {"cli_help", AUDREL_CLI, "--help", {"usage: audrel-cli stats FILE.dosi"}},
        OptionCase {"metersim_version", AUDREL_METERSIM, "--version",
            {"audrel-metersim " AUDREL_PROJECT_VERSION "\n"}},
        OptionCase {"metersim_help", AUDREL_METERSIM, "--help",
            {"--port", "--scenario", "walk:SEED", "--version"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ProgramOptions, VersionTextIsTheWholeOutput)
{
    for (const char* program : {AUDREL_PROGRAM, AUDREL_CLI, AUDREL_METERSIM}) {
        const auto run = runProgram(QString::fromUtf8(program), {QStringLiteral("--version")});
        // Exactly one newline, so nothing is printed before or after the version line.
        EXPECT_EQ(run.out.count('\n'), 1) << program << ": " << run.out.constData();
    }
}

// The README tells what the simulator offers; its --help must offer the same.
TEST(ProgramOptions, SimulatorHelpAndReadmeNameTheSameOptions)
{
    const auto run = runProgram(QStringLiteral(AUDREL_METERSIM), {QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0);
    QFile readme(QStringLiteral(AUDREL_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString readmeText = QString::fromUtf8(readme.readAll());
    const qsizetype start = readmeText.indexOf(QLatin1String("\n## The meter simulator"));
    ASSERT_GE(start, 0) << "the README has no section on the simulator";
    // Searching from `start + 1` skips the section's own heading; no later heading means the
    // section runs to the end.
    const qsizetype end = readmeText.indexOf(QLatin1String("\n## "), start + 1);
    const QString section = readmeText.mid(start, end < 0 ? -1 : end - start);

    // Lowercase long options such as `--port` or `--scenario`; short options and any text after
    // `=` are not compared.
    const QRegularExpression longOption(QStringLiteral("--[a-z][a-z-]*"));
    const auto options = [&](const QString& text) {
        QSet<QString> found;
        for (const auto& match : longOption.globalMatch(text))
            found.insert(match.captured());
        return found;
    };
    const QSet<QString> inHelp = options(QString::fromUtf8(run.out));
    const QSet<QString> inReadme = options(section);
    // Guards against both sets being empty, which would pass the two loops below.
    EXPECT_FALSE(inHelp.isEmpty());
    // Both directions are checked: the help may neither add nor lack an option the README names.
    for (const QString& option : inHelp)
        EXPECT_TRUE(inReadme.contains(option)) << "README lacks " << option.toStdString();
    for (const QString& option : inReadme)
        EXPECT_TRUE(inHelp.contains(option)) << "--help lacks " << option.toStdString();
}

// An option audrel does not know is refused at once, with the usage line,
// before anything asks for a display (the port window would open otherwise).
TEST(ProgramOptions, AnUnknownOptionIsRefusedWithTheUsageLine)
{
    // `--librar` is a shortened `--library`; it must be refused, so abbreviations are not
    // accepted.
    for (const char* option : {"--bogus", "-x", "--librar"}) {
        const auto run = runProgram(QStringLiteral(AUDREL_PROGRAM), {QString::fromUtf8(option)});
        // Exit code 2 with nothing on standard output; the whole message goes to standard error.
        EXPECT_EQ(run.exitCode, 2) << option << ": " << run.err.constData();
        EXPECT_TRUE(run.out.isEmpty()) << option;
        EXPECT_EQ(QString::fromUtf8(run.err),
            QStringLiteral("audrel: opção desconhecida: %1\n"
                           "Uso: audrel [ARQUIVO.dosi...]\n"
                           "Veja: audrel --help\n")
                .arg(QString::fromUtf8(option)));
    }
}

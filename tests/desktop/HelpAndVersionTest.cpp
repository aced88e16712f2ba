// SPDX-License-Identifier: GPL-3.0-or-later
// Which arguments ask audrel for its help or version before it starts.
#include "app/HelpAndVersion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Expected outcome of one argument list: `Starts` means `helpOrVersionText` gives no text and the
// program goes on to start, while the other two expect help or version text.
enum class Answer { Starts, Help, Version };

struct ArgumentsCase
{
    const char* label;
    std::vector<std::string> arguments; // after the program's name
    Answer answer;
};

// Googletest prints a failing parameter with this, so a failure names the case by its label rather
// than by raw bytes.
std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c)
{
    return out << c.label;
}

// Empty fixture that only carries the `ArgumentsCase` parameter to `TEST_P`.
class HelpAndVersion : public ::testing::TestWithParam<ArgumentsCase>
{
};

} // namespace

TEST_P(HelpAndVersion, AnswersOnlyTheseTwoOptions)
{
    std::vector<std::string> storage {"audrel"};
    storage.insert(storage.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // Each pointer points into a string's buffer in `storage`, so `storage` must not grow or be
    // changed while `argv` is in use.
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr); // as main() gets them

    // The span's length is `storage.size()`, so it covers the program's name and the arguments but
    // not the trailing null pointer, like `argc` counts `argv`.
    const auto text = audrel::app::helpOrVersionText(std::span(argv.data(), storage.size()));
    switch (GetParam().answer) {
    case Answer::Starts:
        // The message after `<<` is built only when the expectation fails, that is only when
        // `text` holds a value, so `*text` is never reached on an empty optional.
        EXPECT_FALSE(text.has_value()) << *text;
        break;
    case Answer::Help:
        ASSERT_TRUE(text.has_value());
        // `rfind` from position 0 can only match at 0, so this checks that the help text begins
        // with the usage line and ignores whatever follows it.
        EXPECT_EQ(text->rfind("Uso: audrel [ARQUIVO.dosi...]\n", 0), 0u) << *text;
        break;
    case Answer::Version:
        ASSERT_TRUE(text.has_value());
        // The version check is exact: only the program's name, the build's version literal and one
        // newline.
        EXPECT_EQ(*text, "audrel " AUDREL_PROJECT_VERSION "\n");
        break;
    }
}

// The cases show a flag counting after a file name, the first of two options winning, `--` turning
// later words into file names, and Qt's own options leaving the program to start. The last lambda
// names each instantiation by its label, so labels must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, HelpAndVersion,
    ::testing::Values(ArgumentsCase {"none", {}, Answer::Starts},
        ArgumentsCase {"files", {"a.dosi", "b.dosi"}, Answer::Starts},
        ArgumentsCase {
            "qt_options", {"-platform", "offscreen", "-style", "fusion"}, Answer::Starts},
        ArgumentsCase {"help", {"--help"}, Answer::Help},
        ArgumentsCase {"short_help", {"-h"}, Answer::Help},
        ArgumentsCase {"help_after_a_file", {"a.dosi", "--help"}, Answer::Help},
        ArgumentsCase {"version", {"--version"}, Answer::Version},
        ArgumentsCase {"short_version", {"-v"}, Answer::Version},
        ArgumentsCase {"first_of_the_two", {"--version", "--help"}, Answer::Version},
        ArgumentsCase {"files_named_like_options", {"--", "--help", "-v"}, Answer::Starts}),
    [](const auto& info) { return std::string(info.param.label); });

namespace {

struct OptionCase
{
    const char* label;
    std::vector<std::string> arguments; // after the program's name
    const char* unknown; // the option named in the message, or nullptr
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c)
{
    return out << c.label;
}

class UnknownOption : public ::testing::TestWithParam<OptionCase>
{
};

} // namespace

TEST_P(UnknownOption, IsNamedWithTheUsageLine)
{
    std::vector<std::string> storage {"audrel"};
    storage.insert(storage.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Same `argv` as `main` gets, ending in a null pointer that the span leaves out.
    const auto text = audrel::app::unknownOptionText(std::span(argv.data(), storage.size()));
    // A null `unknown` marks a list that holds nothing to refuse, so no message may come back.
    if (GetParam().unknown == nullptr) {
        EXPECT_FALSE(text.has_value()) << *text;
        return;
    }
    ASSERT_TRUE(text.has_value());
    // The message names the offending word as given, for example `-reverse=1` whole, then the
    // usage line, then a pointer to `--help`.
    EXPECT_EQ(*text,
        std::string("audrel: opção desconhecida: ") + GetParam().unknown
            + "\nUso: audrel [ARQUIVO.dosi...]\nVeja: audrel --help\n");
}

// Qt's options and their values pass, including `-platform=offscreen` and a value that starts with
// a dash, such as `-weird-style-name` after `-style`; `--library` passes too. A flag given a
// value, a lone dash and any unknown word are refused, and after `--` nothing is checked.
INSTANTIATE_TEST_SUITE_P(Arguments, UnknownOption,
    ::testing::Values(OptionCase {"none", {}, nullptr},
        OptionCase {"files", {"a.dosi", "b.dosi"}, nullptr},
        OptionCase {"library", {"--library", "a.dosi"}, nullptr},
        OptionCase {"qt_options_with_values",
            {"-platform", "offscreen", "-style", "fusion", "--qwindowtitle", "x"}, nullptr},
        OptionCase {"qt_option_with_equals", {"-platform=offscreen", "-reverse"}, nullptr},
        OptionCase {"a_value_is_not_an_option", {"-style", "-weird-style-name"}, nullptr},
        OptionCase {"bogus", {"--bogus"}, "--bogus"},
        OptionCase {"bogus_after_a_file", {"a.dosi", "-q"}, "-q"},
        OptionCase {"a_flag_given_a_value", {"-reverse=1"}, "-reverse=1"},
        OptionCase {"a_lone_dash", {"-"}, "-"},
        OptionCase {"after_the_end_of_options", {"--", "--bogus"}, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// SPDX-License-Identifier: GPL-3.0-or-later
// Which arguments ask audrel for its help or version before it starts.
#include "app/HelpAndVersion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

enum class Answer { Starts, Help, Version };

struct ArgumentsCase
{
    const char* label;
    std::vector<std::string> arguments; // after the program's name
    Answer answer;
};

std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c)
{
    return out << c.label;
}

class HelpAndVersion : public ::testing::TestWithParam<ArgumentsCase>
{
};

} // namespace

TEST_P(HelpAndVersion, AnswersOnlyTheseTwoOptions)
{
    std::vector<std::string> storage {"audrel"};
    storage.insert(storage.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr); // as main() gets them

    const auto text = audrel::app::helpOrVersionText(std::span(argv.data(), storage.size()));
    switch (GetParam().answer) {
    case Answer::Starts:
        EXPECT_FALSE(text.has_value()) << *text;
        break;
    case Answer::Help:
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->rfind("Uso: audrel [ARQUIVO.dosi...]\n", 0), 0u) << *text;
        break;
    case Answer::Version:
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, "audrel " AUDREL_PROJECT_VERSION "\n");
        break;
    }
}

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

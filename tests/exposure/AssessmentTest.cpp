// SPDX-License-Identifier: GPL-3.0-or-later
// NR-15 and NHO-01 assessments against figures worked by hand from the two
// rules: the dose weight 2^((L - 85) / q) of each second at or above 80 dB(A),
// the measured dose D_m = sum / 28800 s, the workday dose D = D_m x workday / T,
// NE = 85 + k log10(D_m x 28800 / T) (k = 10 for NHO-01, 5 / log10 2 =
// 16.6096 for NR-15) and NEN = 85 + 10 log10(D).
#include "exposure/Assessment.h"

#include "exposure/ExposureAccumulator.h"
#include "exposure/NamedStandards.h"
#include "exposure/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace audrel::exposure;

namespace {

const AssessmentRule& nr15()
{
    return kAssessmentRules[0];
}

const AssessmentRule& nho01()
{
    return kAssessmentRules[1];
}

// The rule's dose over `seconds` one-second samples at `level`, as a
// recording adds them.
double measuredDoseOf(const AssessmentRule& rule, double level, int seconds)
{
    ExposureAccumulator acc;
    for (int i = 0; i < seconds; ++i)
        acc.addSample(level, false, rule.criterion, rule.threshold, rule.exchangeRate);
    return acc.figures().dose;
}

std::string text(const std::optional<double>& value, int decimals)
{
    return value ? formatFixed(*value, decimals) : "----";
}

} // namespace

TEST(Assessment, TheTwoRules)
{
    EXPECT_EQ(nr15().caption, "NR-15");
    EXPECT_EQ(nr15().criterion, 85.0);
    EXPECT_EQ(nr15().threshold, 80.0);
    EXPECT_EQ(nr15().exchangeRate, 5.0);
    EXPECT_NEAR(nr15().levelPerDecade, 16.6096, 1e-4);
    EXPECT_EQ(nr15().actionLevel, 50.0);
    EXPECT_EQ(nr15().limit, 100.0);
    EXPECT_EQ(nho01().caption, "NHO-01");
    EXPECT_EQ(nho01().criterion, 85.0);
    EXPECT_EQ(nho01().threshold, 80.0);
    EXPECT_EQ(nho01().exchangeRate, 3.0);
    EXPECT_EQ(nho01().levelPerDecade, 10.0);
    EXPECT_EQ(nho01().actionLevel, 82.0);
    EXPECT_EQ(nho01().limit, 85.0);
    EXPECT_EQ(assessmentRuleByCaption("nho-01"), &nho01());
    EXPECT_EQ(assessmentRuleByCaption("NR-15"), &nr15());
    EXPECT_EQ(assessmentRuleByCaption("NR15"), nullptr);
    EXPECT_EQ(assessmentRuleByCaption("ISO85"), nullptr);
}

TEST(Assessment, HandWorkedWorkdays)
{
    const struct
    {
        const char* what;
        const AssessmentRule& rule;
        double level; // dB(A), all the measured time
        int seconds;
        double workday; // hours
        const char* measured; // %
        const char* workdayDose; // %
        const char* ne;
        const char* nen;
        Verdict verdict;
    } cases[] = {
        // 4 h at 86: w = 2^(1/3) = 1.259921; D_m = 14400 x 1.259921 / 28800
        // = 0.629961; D = 1.259921; NE = NEN = 85 + 10 log10 1.259921
        // = 86.003.
        {"4 h at 86, NHO-01", nho01(), 86.0, 14400, 8, "63.00", "125.99", "86.0", "86.0",
            Verdict::AboveLimit},
        // w = 2^(1/5) = 1.148698; D_m = 0.574349; D = 1.148698; NE = 85 +
        // 16.6096 x log10 1.148698 = 85 + 16.6096 x 0.060206 = 86.0.
        {"4 h at 86, NR-15", nr15(), 86.0, 14400, 8, "57.43", "114.87", "86.0", "----",
            Verdict::AboveLimit},
        // w = 2^(-2/3) = 0.629961 all day: D = 0.629961, NEN = 85 - 2.007.
        {"8 h at 83, NHO-01", nho01(), 83.0, 28800, 8, "63.00", "63.00", "83.0", "83.0",
            Verdict::AboveAction},
        // w = 2^(-2/5) = 0.757858; NE = 85 - 16.6096 x 0.120412 = 83.0.
        {"8 h at 83, NR-15", nr15(), 83.0, 28800, 8, "75.79", "75.79", "83.0", "----",
            Verdict::AboveAction},
        // The same 8 hours standing for a 12-hour shift: D = 0.629961 x 1.5
        // = 0.944941, NEN = 85 + 10 log10 0.944941 = 84.754; NE stays 83.0.
        {"8 h at 83 for 12 h, NHO-01", nho01(), 83.0, 28800, 12, "63.00", "94.49", "83.0", "84.8",
            Verdict::AboveAction},
        // D = 0.757858 x 1.5 = 1.136787: over the limit only on the long shift.
        {"8 h at 83 for 12 h, NR-15", nr15(), 83.0, 28800, 12, "75.79", "113.68", "83.0", "----",
            Verdict::AboveLimit},
        // 4 h at 86 for 12 h: D = D_m x 12 / 4 = 0.629961 x 3 = 1.889882,
        // NEN = 85 + 10 log10 1.889882 = 87.764.
        {"4 h at 86 for 12 h, NHO-01", nho01(), 86.0, 14400, 12, "63.00", "188.99", "86.0", "87.8",
            Verdict::AboveLimit},
        // 2 h at 79.9 dB(A): below the threshold, no dose at all.
        {"2 h under the threshold, NHO-01", nho01(), 79.9, 7200, 8, "0.00", "0.00", "----", "----",
            Verdict::BelowAction},
        {"2 h under the threshold, NR-15", nr15(), 79.9, 7200, 8, "0.00", "0.00", "----", "----",
            Verdict::BelowAction},
        // 1 h at the threshold: w = 2^(-5/3) = 0.314980 (NHO-01): D_m =
        // 3600 x 0.314980 / 28800 = 0.039373, D = 8 x D_m = 0.314980,
        // NEN = 85 - 5.017 = 79.983 -> 80.0.
        {"1 h at the threshold, NHO-01", nho01(), 80.0, 3600, 8, "3.94", "31.50", "80.0", "80.0",
            Verdict::BelowAction},
    };
    for (const auto& c : cases) {
        const std::optional<Assessment> a
            = assess(c.rule, measuredDoseOf(c.rule, c.level, c.seconds), c.seconds, c.workday);
        ASSERT_TRUE(a) << c.what;
        EXPECT_EQ(a->rule, &c.rule) << c.what;
        EXPECT_EQ(a->measuredSeconds, c.seconds) << c.what;
        EXPECT_EQ(a->workdayHours, c.workday) << c.what;
        EXPECT_EQ(formatFixed(a->measuredDose, 2), c.measured) << c.what;
        EXPECT_EQ(formatFixed(a->workdayDose, 2), c.workdayDose) << c.what;
        EXPECT_EQ(text(a->level, 1), c.ne) << c.what;
        EXPECT_EQ(text(a->nen, 1), c.nen) << c.what;
        EXPECT_EQ(a->verdict, c.verdict) << c.what;
    }
}

TEST(Assessment, TheVerdictReadsTheReportedFigure)
{
    // Measured doses over a whole 8-hour day, so that D = D_m.
    const struct
    {
        const AssessmentRule& rule;
        double workdayDose; // %
        const char* figure;
        Verdict verdict;
    } cases[] = {
        {nr15(), 49.99, "49.99", Verdict::BelowAction},
        {nr15(), 49.995, "50.00", Verdict::AboveAction}, // reported as 50.00
        {nr15(), 50.0, "50.00", Verdict::AboveAction},
        {nr15(), 100.0, "100.00", Verdict::AboveAction},
        {nr15(), 100.004, "100.00", Verdict::AboveAction},
        {nr15(), 100.01, "100.01", Verdict::AboveLimit},
        // NEN = 85 + 10 log10(D): D = 10^-0.31 = 48.978 % is 81.9;
        // 10^-0.3 = 50.1187 % is 81.999998, reported 82.0; 100 % is 85.0;
        // 10^0.004 = 100.9253 % is 85.04; 10^0.01 = 102.3293 % is 85.1.
        {nho01(), 48.978, "81.9", Verdict::BelowAction},
        {nho01(), 50.1187, "82.0", Verdict::AboveAction},
        {nho01(), 100.0, "85.0", Verdict::AboveAction},
        {nho01(), 100.9253, "85.0", Verdict::AboveAction},
        {nho01(), 102.3293, "85.1", Verdict::AboveLimit},
    };
    for (const auto& c : cases) {
        const std::optional<Assessment> a = assess(c.rule, c.workdayDose, 28800);
        ASSERT_TRUE(a);
        EXPECT_EQ(assessedFigureText(*a), c.figure) << c.rule.caption << " " << c.workdayDose;
        EXPECT_EQ(a->verdict, c.verdict) << c.rule.caption << " " << c.workdayDose;
    }
    EXPECT_EQ(ruleBoundText(nr15(), nr15().actionLevel), "50.00");
    EXPECT_EQ(ruleBoundText(nr15(), nr15().limit), "100.00");
    EXPECT_EQ(ruleBoundText(nho01(), nho01().actionLevel), "82.0");
    EXPECT_EQ(ruleBoundText(nho01(), nho01().limit), "85.0");
}

TEST(Assessment, NothingToAssessWithoutMeasuredTimeOrAWorkday)
{
    EXPECT_FALSE(assess(nho01(), 0.0, 0));
    EXPECT_FALSE(assess(nho01(), 10.0, -1));
    EXPECT_FALSE(assess(nr15(), 10.0, 3600, 0.0));
    EXPECT_FALSE(assess(nr15(), 10.0, 3600, -8.0));
    EXPECT_FALSE(assess(nr15(), 10.0, 3600, 24.5));
    EXPECT_FALSE(assess(nr15(), std::nan(""), 3600));
    EXPECT_TRUE(assess(nr15(), 10.0, 3600, 24.0));
    // A dose too large for a number is over any limit, never "----" below it.
    const std::optional<Assessment> huge = assess(nho01(), HUGE_VAL, 3600);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->verdict, Verdict::AboveLimit);
}

TEST(Assessment, ASecondsDoseWeight)
{
    // 2^((L - 85) / q) from the threshold 80 dB(A) on.
    EXPECT_DOUBLE_EQ(ruleDoseWeight(nho01(), 88.0), 2.0);
    EXPECT_DOUBLE_EQ(ruleDoseWeight(nr15(), 90.0), 2.0);
    EXPECT_DOUBLE_EQ(ruleDoseWeight(nr15(), 80.0), 0.5);
    EXPECT_NEAR(ruleDoseWeight(nho01(), 80.0), 0.314980, 1e-6);
    EXPECT_EQ(ruleDoseWeight(nho01(), 79.9), 0.0);
    EXPECT_EQ(ruleDoseWeight(nr15(), 79.9), 0.0);
}

TEST(Assessment, VerdictWordsAndKeys)
{
    EXPECT_EQ(verdictWords(Verdict::BelowAction), "abaixo do nível de ação");
    EXPECT_EQ(verdictWords(Verdict::AboveAction), "acima do nível de ação");
    EXPECT_EQ(verdictWords(Verdict::AboveLimit), "acima do limite de exposição");
    EXPECT_EQ(verdictKey(Verdict::BelowAction), "below_action");
    EXPECT_EQ(verdictKey(Verdict::AboveAction), "above_action");
    EXPECT_EQ(verdictKey(Verdict::AboveLimit), "above_limit");
}

TEST(NamedStandards, TheMetersEightThenTheTwoRules)
{
    ASSERT_EQ(kNamedStandards.size(), 10u);
    for (std::size_t i = 0; i < kFixedStandardTable.size(); ++i) {
        EXPECT_EQ(kNamedStandards[i].caption, kFixedStandardTable[i].caption);
        EXPECT_EQ(kNamedStandards[i].assessment, nullptr);
    }
    const std::optional<NamedStandard> nr = namedStandardByCaption("nr-15");
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->caption, "NR-15");
    EXPECT_EQ(nr->criterion, 85.0);
    EXPECT_EQ(nr->threshold, 80.0);
    EXPECT_EQ(nr->exchangeRate, 5.0);
    EXPECT_EQ(nr->assessment, &nr15());
    const std::optional<NamedStandard> nho = namedStandardByCaption("NHO-01");
    ASSERT_TRUE(nho);
    EXPECT_EQ(nho->exchangeRate, 3.0);
    EXPECT_EQ(nho->assessment, &nho01());
    EXPECT_EQ(namedStandardByCaption("OSHA-80")->criterion, 90.0);
    EXPECT_FALSE(namedStandardByCaption("NHO-1"));
    EXPECT_EQ(namedStandardCaptions(),
        "OSHA-80, OSHA-90, MSHA-80, MSHA-90, DOD, ACGIH, ISO85, ISO90, NR-15, NHO-01");
    // The meter's own table keeps its eight.
    EXPECT_EQ(kFixedStandardTable.size(), 8u);
    EXPECT_FALSE(fixedStandardByCaption("NR-15"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A data file's samples assessed under NR-15 and NHO-01: only measured time
// counts (a recording's pause, an excluded stretch and nothing else leave
// time out; an under-range second is measured time with no dose), and a
// logged data set's sample weighs its logging interval. Figures worked by
// hand: 4 h at 86 dB(A) is w = 2^(1/3) = 1.259921 a second under NHO-01,
// D_m = 14400 x 1.259921 / 28800 = 63.00 %, and standing for 8 hours
// D = 125.99 %, NEN = 85 + 10 log10 1.259921 = 86.0.
#include "files/SampleAssessment.h"

#include "analysis/GeneratedDataFiles.h"
#include "exposure/NumberText.h"
#include "files/DataFileReader.h"

#include <gtest/gtest.h>

using namespace audrel::files;
using namespace audrel::analysis::test;
using audrel::exposure::Assessment;
using audrel::exposure::formatFixed;
using audrel::exposure::kAssessmentRules;
using audrel::exposure::Verdict;

namespace {

constexpr std::int64_t kSeven = 7 * 3600; // 07:00:00 on 2024/03/05

const audrel::exposure::AssessmentRule& nr15()
{
    return kAssessmentRules[0];
}

const audrel::exposure::AssessmentRule& nho01()
{
    return kAssessmentRules[1];
}

QDateTime at(std::int64_t second)
{
    return QDateTime(QDate(2024, 3, 5), QTime(0, 0).addSecs(int(second)));
}

void addRun(GeneratedFile& f, std::int64_t& second, int count, const char* level, int step = 1)
{
    for (int i = 0; i < count; ++i) {
        second += step;
        f.samples.push_back({second, QByteArray(level)});
    }
}

std::string nenOf(const std::optional<Assessment>& a)
{
    return a && a->nen ? formatFixed(*a->nen, 1) : "----";
}

} // namespace

TEST(SampleAssessment, OnlyMeasuredTimeCounts)
{
    // 2 h at 86, a 1-hour pause, a 10-minute test tone at 110 dB(A), 2 h at
    // 86: with the tone left out, 4 measured hours at 86.
    GeneratedFile f;
    f.criterion = "90"; // the file's own settings do not matter
    f.exchangeRate = "5";
    std::int64_t second = kSeven - 1;
    addRun(f, second, 7200, "86.0");
    f.pauses.push_back({second + 1, 3600});
    second += 3600;
    const std::int64_t toneFrom = second + 1;
    addRun(f, second, 600, "110.0");
    const std::int64_t toneTo = second;
    addRun(f, second, 7200, "86.0");
    const DataFileContents file = readDataFile(dataFileBytes(f));
    ASSERT_EQ(file.pauseRows.size(), 1);

    const QList<ExcludedStretch> tone {{at(toneFrom), at(toneTo)}};
    const std::optional<Assessment> nho = assessSamples(file, nho01(), tone, 8.0);
    ASSERT_TRUE(nho);
    EXPECT_EQ(nho->measuredSeconds, 14400);
    EXPECT_EQ(formatFixed(nho->measuredDose, 2), "63.00");
    EXPECT_EQ(formatFixed(nho->workdayDose, 2), "125.99");
    EXPECT_EQ(nenOf(nho), "86.0");
    EXPECT_EQ(nho->verdict, Verdict::AboveLimit);

    // NR-15: w = 2^(1/5) = 1.148698, D_m = 57.43 %, D = 114.87 %.
    const std::optional<Assessment> nr = assessSamples(file, nr15(), tone, 8.0);
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->measuredSeconds, 14400);
    EXPECT_EQ(formatFixed(nr->measuredDose, 2), "57.43");
    EXPECT_EQ(formatFixed(nr->workdayDose, 2), "114.87");
    EXPECT_FALSE(nr->nen);

    // With the tone kept, its 600 s count: 15000 s measured.
    const std::optional<Assessment> all = assessSamples(file, nho01(), {}, 8.0);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->measuredSeconds, 15000);
}

TEST(SampleAssessment, UnderRangeSecondsAreMeasuredTimeWithoutDose)
{
    // 4 h at 86 and 4 h under range: T = 8 h, D_m = 0.629961, NEN =
    // 85 + 10 log10 0.629961 = 82.993 -> 83.0, above the action level.
    GeneratedFile f;
    std::int64_t second = kSeven - 1;
    addRun(f, second, 14400, "86.0");
    addRun(f, second, 14400, "----");
    const std::optional<Assessment> a
        = assessSamples(readDataFile(dataFileBytes(f)), nho01(), {}, 8.0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->measuredSeconds, 28800);
    EXPECT_EQ(formatFixed(a->workdayDose, 2), "63.00");
    EXPECT_EQ(nenOf(a), "83.0");
    EXPECT_EQ(a->verdict, Verdict::AboveAction);
}

TEST(SampleAssessment, ALoggedSampleWeighsItsInterval)
{
    // 240 samples a minute apart: 4 hours at 86 dB(A), as above.
    GeneratedFile f;
    f.firstLine = "Data Logger vOZ";
    std::int64_t second = 8 * 3600;
    addRun(f, second, 240, "86.0", 60);
    const DataFileContents file = readDataFile(dataFileBytes(f));
    const std::optional<Assessment> a = assessSamples(file, nho01(), {}, 8.0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->measuredSeconds, 14400);
    EXPECT_EQ(nenOf(a), "86.0");
    // On a 12-hour shift: D = D_m x 12 / 4 = 0.629961 x 3 = 1.889882,
    // NEN = 85 + 10 log10 1.889882 = 87.8.
    EXPECT_EQ(nenOf(assessSamples(file, nho01(), {}, 12.0)), "87.8");
}

TEST(SampleAssessment, NothingMeasuredIsNothingToAssess)
{
    GeneratedFile f;
    std::int64_t second = kSeven - 1;
    addRun(f, second, 60, "90.0");
    const DataFileContents file = readDataFile(dataFileBytes(f));
    EXPECT_FALSE(assessSamples(file, nr15(), {{at(kSeven - 10), at(kSeven + 100)}}, 8.0));
    EXPECT_FALSE(assessSamples(readDataFile(dataFileBytes(GeneratedFile())), nr15(), {}, 8.0));
}

TEST(SampleAssessment, TheRulesSettings)
{
    const ReanalysisSettings s = ruleSettings(nr15(), {{at(kSeven), at(kSeven + 1)}});
    EXPECT_EQ(s.criterion, 85.0);
    EXPECT_EQ(s.threshold, 80.0);
    EXPECT_EQ(s.exchangeRate, 5.0);
    EXPECT_EQ(s.excluded.size(), 1);
    EXPECT_TRUE(countsAsRule(s, nr15()));
    EXPECT_FALSE(countsAsRule(s, nho01()));
    const ReanalysisSettings nho
        = standardSettings(*audrel::exposure::namedStandardByCaption("NHO-01"));
    EXPECT_TRUE(countsAsRule(nho, nho01()));
}

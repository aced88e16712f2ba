// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/MeterCodes.h"

#include <gtest/gtest.h>

using namespace audrel::link;

namespace {
// Converts a UTF-8 literal so texts with accents or leading blanks compare exactly with the table
// texts.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Each interval code 1..15 and limit code 0..11 must map to a text that maps back to the same
// code, so both tables are one-to-one over those ranges.
TEST(MeterCodes, IntervalAndLimitTablesAreExactInverses)
{
    for (int code = 1; code <= 15; ++code) {
        const auto text = intervalTextFromCode(code);
        ASSERT_TRUE(text);
        EXPECT_EQ(intervalCodeFromText(*text), code);
    }
    for (int code = 0; code <= 11; ++code) {
        const auto text = limitTextFromCode(code);
        ASSERT_TRUE(text);
        EXPECT_EQ(limitCodeFromText(*text), code);
    }
    // The limit text keeps its leading blank: " 2 Hora" is code 6, and code 6 gives back the same
    // padded text.
    EXPECT_EQ(limitCodeFromText(q(" 2 Hora")), 6);
    EXPECT_EQ(*limitTextFromCode(6), q(" 2 Hora"));
    EXPECT_EQ(*intervalTextFromCode(4), q("10 Seg"));
    // Interval codes also give seconds: code 3 is 5 s, 8 is 60 s and 15 is 3600 s.
    EXPECT_EQ(intervalSecondsFromCode(8), 60);
    EXPECT_EQ(intervalSecondsFromCode(15), 3600);
    EXPECT_EQ(intervalSecondsFromCode(3), 5);
}

// Codes outside the tables (interval 0 and 16, limit 12) and texts not spelled exactly as in a
// table give an empty optional, so a caller has no value to apply.
TEST(MeterCodes, UnknownCodesAndTextsChangeNothing)
{
    EXPECT_FALSE(intervalCodeFromText(q("Off")));
    EXPECT_FALSE(intervalCodeFromText(q("1 Seg"))); // the leading blank matters
    EXPECT_FALSE(intervalTextFromCode(0));
    EXPECT_FALSE(intervalTextFromCode(16));
    EXPECT_FALSE(limitTextFromCode(12));
    // The lookup does no trimming: "2 Hora" without its leading blank matches nothing.
    EXPECT_FALSE(limitCodeFromText(q("2 Hora")));
}

// Two day conventions: "Dia" reads as 0 in one and 255 in the other. Back to text, the zero
// variant turns "0" and any non-number into "Dia", while the 255 variant turns only "255" into
// "Dia" and leaves "0" as it is.
TEST(MeterCodes, DiaConversions)
{
    EXPECT_EQ(diaZeroFromText(q("Dia")), 0);
    EXPECT_EQ(diaZeroFromText(q("17")), 17);
    EXPECT_EQ(dia255FromText(q("Dia")), 255);
    EXPECT_EQ(dia255FromText(q("30")), 30);
    EXPECT_EQ(diaZeroToText(q("0")), q("Dia"));
    EXPECT_EQ(diaZeroToText(q("abc")), q("Dia"));
    EXPECT_EQ(diaZeroToText(q("8")), q("8"));
    EXPECT_EQ(dia255ToText(q("255")), q("Dia"));
    EXPECT_EQ(dia255ToText(q("0")), q("0"));
}

// One byte packs six settings: 0xE5 decodes to Fast, C, Lavg, Llpk, a 130 dB range top and
// exchange rate 6. Bit 0x08 alone selects "min" and bit 0x10 alone selects "Lcpk".
TEST(MeterCodes, SettingsByte)
{
    const auto s = decodeSettingsByte(0xE5);
    EXPECT_EQ(s.response, q("Fast"));
    EXPECT_EQ(s.weighting, q("C"));
    EXPECT_EQ(s.levelMode, q("Lavg"));
    EXPECT_EQ(s.peakWeighting, q("Llpk"));
    EXPECT_EQ(s.rangeTop, 130);
    EXPECT_EQ(s.exchangeRate, 6);
    // Response values 2 and 3 both decode to "Imp", so decoding loses information for 3.
    EXPECT_EQ(decodeSettingsByte(0x02).response, q("Imp"));
    EXPECT_EQ(decodeSettingsByte(0x03).response, q("Imp"));
    EXPECT_EQ(decodeSettingsByte(0x08).levelMode, q("min"));
    EXPECT_EQ(decodeSettingsByte(0x10).peakWeighting, q("Lcpk"));
    // Every byte round-trips through decode and encode, except those whose low two bits are 3.
    for (int b = 0; b < 256; ++b) {
        if ((b & 3) == 3)
            continue; // 3 decodes as "Imp" and encodes back as 2
        EXPECT_EQ(encodeSettingsByte(decodeSettingsByte(std::uint8_t(b))), b);
    }
}

// Criterion code 0 is 80 dB, 3 is 90 dB and 7 is unknown. clampThreshold(threshold, criterion)
// caps at the criterion (95 with 80 gives 80), raises to 70 (60 gives 70) and keeps values in
// between (75 with 85 stays 75).
TEST(MeterCodes, CriterionAndThreshold)
{
    EXPECT_EQ(criterionFromCode(0), 80);
    EXPECT_EQ(criterionFromCode(3), 90);
    EXPECT_FALSE(criterionFromCode(7));
    EXPECT_EQ(clampThreshold(95, 80), 80);
    EXPECT_EQ(clampThreshold(60, 80), 70);
    EXPECT_EQ(clampThreshold(75, 85), 75);
    // The reverse lookup accepts only table levels: 84 gives code 1 and 86 gives nothing.
    EXPECT_EQ(criterionCodeFromLevel(84), 1);
    EXPECT_FALSE(criterionCodeFromLevel(86));
}

// Each level is (hi × 256 + lo) tenths of a dB; for example 0x04D2 = 1234 gives 123.4. Below the
// range floor the text is "----" while value still holds the number. At range 140, 0x029E = 670
// prints 67.0 and 669 prints "----". At range 130 the cut moves to 570, and range 0 shows
// everything. 0xFFFF reaches 6553.5.
TEST(MeterCodes, FormatLevel)
{
    struct Row
    {
        std::uint8_t lo, hi;
        int range;
        double value;
        const char* text;
    };
    const Row rows[] = {
        {0xD2, 0x04, 140, 123.4, "123.4"},
        {5, 0, 0, 0.5, "0.5"},
        {0, 0, 0, 0.0, "0.0"},
        {0x9E, 0x02, 140, 67.0, "67.0"},
        {0x9D, 0x02, 140, 66.9, "----"},
        {0x9D, 0x02, 130, 66.9, "66.9"},
        {0x39, 0x02, 130, 56.9, "----"},
        {0x3A, 0x02, 130, 57.0, "57.0"},
        {0xFF, 0xFF, 140, 6553.5, "6553.5"},
    };
    for (const auto& r : rows) {
        const auto level = formatLevel(r.lo, r.hi, r.range);
        EXPECT_DOUBLE_EQ(level.value, r.value);
        EXPECT_EQ(level.text, q(r.text));
    }
}

// A peak of 1600 or a very small one (5) shows as "< 103" at range 140 and "< 93" at 130, while
// 1234 and 1599 show as tenths. pointBeforeLastDigit inserts a point with no leading zero: 5 gives
// ".5".
TEST(MeterCodes, PeakAndPointTexts)
{
    EXPECT_EQ(peakText(1600, 140), q("< 103"));
    EXPECT_EQ(peakText(1600, 130), q("< 93"));
    EXPECT_EQ(peakText(5, 140), q("< 103"));
    EXPECT_EQ(peakText(1234, 140), q("123.4"));
    EXPECT_EQ(peakText(1599, 130), q("159.9"));
    EXPECT_EQ(pointBeforeLastDigit(940), q("94.0"));
    EXPECT_EQ(pointBeforeLastDigit(5), q(".5"));
}

// A comma is taken as the point and extra digits are cut, not rounded: -2.96 to one place is -2.9.
// A whole number gains ".0", and "3." is left unchanged.
TEST(MeterCodes, FormatDecimals)
{
    EXPECT_EQ(formatDecimals(q("12,345"), 2), q("12.34"));
    EXPECT_EQ(formatDecimals(q("7"), 2), q("7.0"));
    EXPECT_EQ(formatDecimals(q("3."), 2), q("3."));
    EXPECT_EQ(formatDecimals(q("-2.96"), 1), q("-2.9"));
}

// leadingNumber skips leading blanks and reads the number before any trailing unit; text that
// starts with no number gives 0. plainNumber drops a zero fraction, and rangeText 130 gives
// "60-130".
TEST(MeterCodes, LeadingNumberAndPlainNumber)
{
    EXPECT_EQ(leadingNumber(q("85")), 85);
    EXPECT_EQ(leadingNumber(q(" 72.5dB")), 72.5);
    EXPECT_EQ(leadingNumber(q("----")), 0);
    EXPECT_EQ(leadingNumber(q("")), 0);
    EXPECT_EQ(leadingNumber(q("abc")), 0);
    EXPECT_EQ(leadingNumber(q("-3.5")), -3.5);
    EXPECT_EQ(plainNumber(85), q("85"));
    EXPECT_EQ(plainNumber(80.5), q("80.5"));
    EXPECT_EQ(rangeText(130), q("60-130"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The summary texts the meter's figures turn into.
#include "logger/LoggedSummary.h"

#include <gtest/gtest.h>

using namespace audrel::logger;

namespace {

// Reads exactly one character per dose digit, in the order written, subtracting '0', so
// "0000000100000000" puts a 1 at index 7 and zeros everywhere else.
DoseDigits digits(const char* sixteen)
{
    DoseDigits d {};
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = std::uint8_t(sixteen[i] - '0');
    return d;
}

// Only the dose digits are set; every other figure of the block keeps its default, so summarise()
// results here depend on the dose alone.
StatisticsBlock blockWithDose(const char* doseDigits)
{
    StatisticsBlock block;
    block.dose = digits(doseDigits);
    return block;
}

} // namespace

TEST(LoggedSummary, DoseText)
{
    // The cases place the decimal point after digit 9: digits 0..9 form the integer part and
    // 10..15 the fraction, so "0000012345678901" is 12345.678901 and "0001000000000000" is a
    // million, shown as "OL".
    const std::pair<const char*, const char*> cases[] = {
        {"0000000000500000", "0.50"}, // 0.5 %: d9..d12 hold a digit
        {"0000000100000000", "100.0000"}, // 100 %: d9..d12 all zero, four decimals
        {"0000000000001234", "0.0012"},
        {"0000000000000000", "0.0000"},
        {"0000009999999999", "9999.99"}, // d5..d8 = 99: still with decimals
        {"0000010000000000", "10000"}, // d5..d8 = 100: integer part only
        {"0000012345678901", "12345"},
        {"0001000000000000", "OL"},
        {"9999999999999999", "OL"},
    };
    // The input digits are streamed after the check, so a failing case names itself.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(doseText(digits(in)), QString::fromLatin1(out)) << in;
}

TEST(LoggedSummary, DoseDigitsFromBcdLeastSignificantByteFirst)
{
    // Reversing the byte order and reading each byte as two digits, high nibble first, gives 00 00
    // 01 23 45 67 89 01, that is "0000012345678901".
    const QByteArray bcd = QByteArray::fromHex("0189674523010000");
    EXPECT_EQ(digitsFromBcd(bcd), digits("0000012345678901"));
}

TEST(LoggedSummary, ProjectedDoseText)
{
    struct Case
    {
        double dose;
        std::uint32_t seconds;
        const char* text;
    };
    // Each case scales the dose to eight hours, dose × 28800 / seconds. For example, 12345.67 over
    // 3600 s is 98765.36, shown as 98765.3. Over 3555 s it is 100015.5, which no longer fits, so
    // it becomes a mantissa and a power of ten, "1000E2".
    const Case cases[] = {
        {100, 28800, "100.0"}, {0.5, 28800, "0.5"}, {50, 14400, "100.0"},
        {123.45678, 28800, "123.4"}, // truncated, not rounded
        {0, 3600, "0.0"}, // also what "OL" gives
        {12345.67, 3600, "98765.3"}, {12345.67, 3555, "1000E2"}, // 100015.5
        {12345.67, 1, "3555E5"}, // 355555296
        {100, 0, "----"}, // no measuring time, no projection
    };
    for (const Case& c : cases)
        EXPECT_EQ(projectedDoseText(c.dose, c.seconds), QString::fromLatin1(c.text)) << c.text;
}

TEST(LoggedSummary, SoundExposureAndPercentiles)
{
    // Builds the ten sound-exposure digits as digits() builds the dose. The point falls after the
    // sixth digit: "0000120000" is 12.0000. The text is then cut to seven characters, so
    // "1234567890" gives "123456.".
    const auto se = [](const char* ten) {
        std::array<std::uint8_t, 10> d {};
        for (std::size_t i = 0; i < d.size(); ++i)
            d[i] = std::uint8_t(ten[i] - '0');
        return soundExposureText(d);
    };
    EXPECT_EQ(se("0000001234"), QStringLiteral("0.1234"));
    EXPECT_EQ(se("0000120000"), QStringLiteral("12.0000"));
    EXPECT_EQ(se("0001234567"), QStringLiteral("123.456")); // cut to 7 characters
    EXPECT_EQ(se("1234567890"), QStringLiteral("123456."));

    // The floor for a percentile follows the range top: 66.5 with 140 and 56.5 with 130. One tenth
    // below the floor shows "----".
    EXPECT_EQ(percentileText(665, 140), QStringLiteral("66.5"));
    EXPECT_EQ(percentileText(664, 140), QStringLiteral("----"));
    EXPECT_EQ(percentileText(565, 130), QStringLiteral("56.5"));
    EXPECT_EQ(percentileText(564, 130), QStringLiteral("----"));
}

TEST(LoggedSummary, AveragesNeedADose)
{
    for (const char* dose : {"0000000000000000", "1000000000000000"}) { // 0 and "OL"
        // Cells 11 to 13 stay "----" both when the dose is zero and when it is over range.
        const Summary s = summarise(blockWithDose(dose), 28800, 85, 3, 140);
        EXPECT_EQ(s.cells.mid(11, 3), QStringList({"----", "----", "----"})) << dose;
    }
    // 100 % in exactly eight hours at 85 dB, 3 dB: FixedLog100(28800) = 445 makes
    // G = -0.01, so PTWA truncates to the TWA as well.
    const Summary s = summarise(blockWithDose("0000000100000000"), 28800, 85, 3, 140);
    // With 100 % in exactly eight hours, cells 11 to 13 all equal the 85 dB criterion and cell 14
    // projects 100.0. The row also has exactly one cell per summary header.
    EXPECT_EQ(s.cells.mid(11, 4), QStringList({"85.0", "85.0", "85.0", "100.0"}));
    EXPECT_EQ(s.cells.size(), summaryHeaders().size());
}

TEST(LoggedSummary, PeakFlagsAndLimits)
{
    struct Case
    {
        unsigned raw;
        int rangeTop;
        const char* text;
    };
    // The two top bits are flags: 0xC5DC and 0x45DC both leave 0x05DC, which is 1500 tenths,
    // 150.0. From 1600 tenths up, the text is "< " and a bound 37 dB under the range top, so 103
    // for 140 and 93 for 130.
    const Case cases[] = {
        {0xC5DC, 140, "150.0"}, // both flag bits set over 1500
        {0x45DC, 140, "150.0"},
        {1599, 140, "159.9"},
        {1600, 140, "< 103"},
        {1600, 130, "< 93"},
        {9, 140, "< 103"}, // digits without the last make 0
        {10, 130, "1.0"},
    };
    for (const Case& c : cases) {
        // A zeroed 50-byte block with the raw peak stored low byte first at bytes 39 and 40.
        QByteArray bytes(50, '\0');
        bytes[39] = char(c.raw & 0xFF);
        bytes[40] = char(c.raw >> 8);
        const Summary s = summarise(readStatisticsBlock(bytes), 60, 85, 3, c.rangeTop);
        EXPECT_EQ(s.peakText, QString::fromLatin1(c.text)) << c.raw;
        // Cell 10 of the summary row repeats the peak text.
        EXPECT_EQ(s.cells.at(10), s.peakText);
    }
}

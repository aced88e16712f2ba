// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterCodes.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace audrel::link {

namespace {

// Leading blanks are part of the texts: the meter's own menus align them.
const QStringList kIntervalTexts = {
    QStringLiteral(" 1 Seg"),
    QStringLiteral(" 2 Seg"),
    QStringLiteral(" 5 Seg"),
    QStringLiteral("10 Seg"),
    QStringLiteral("15 Seg"),
    QStringLiteral("20 Seg"),
    QStringLiteral("30 Seg"),
    QStringLiteral(" 1 Min"),
    QStringLiteral(" 2 Min"),
    QStringLiteral(" 5 Min"),
    QStringLiteral("10 Min"),
    QStringLiteral("15 Min"),
    QStringLiteral("20 Min"),
    QStringLiteral("30 Min"),
    QStringLiteral("60 Min"),
};

// The position of each text is its code, starting at 0 for "Inativo", whereas interval codes start
// at 1.
const QStringList kLimitTexts = {
    QStringLiteral("Inativo"),
    QStringLiteral(" 5 Min"),
    QStringLiteral("10 Min"),
    QStringLiteral("15 Min"),
    QStringLiteral("30 Min"),
    QStringLiteral(" 1 Hora"),
    QStringLiteral(" 2 Hora"),
    QStringLiteral(" 4 Hora"),
    QStringLiteral(" 8 Hora"),
    QStringLiteral("10 Hora"),
    QStringLiteral("12 Hora"),
    QStringLiteral("24 Hora"),
};

// The index of each entry is its criterion code.
constexpr std::array kCriterionLevels {80, 84, 85, 90};

const QString kDia = QStringLiteral("Dia");

} // namespace

const QStringList& intervalTexts()
{
    return kIntervalTexts;
}
const QStringList& limitTexts()
{
    return kLimitTexts;
}

std::optional<int> intervalCodeFromText(const QString& text)
{
    const auto index = kIntervalTexts.indexOf(text);
    if (index < 0)
        return std::nullopt;
    // The +1 is needed because interval codes start at 1: " 1 Seg" gives 1 and "60 Min" gives 15.
    return int(index) + 1;
}

std::optional<QString> intervalTextFromCode(int code)
{
    if (code < 1 || code > kIntervalTexts.size())
        return std::nullopt;
    return kIntervalTexts.at(code - 1);
}

std::optional<int> intervalSecondsFromCode(int code)
{
    const auto text = intervalTextFromCode(code);
    if (!text)
        return std::nullopt;
    // Example: code 8 is " 1 Min", which gives 1 * 60 = 60 seconds; code 15 is "60 Min", which
    // gives 3600; code 3 is " 5 Seg", which gives 5.
    const int number = int(leadingNumber(*text));
    return text->contains(QStringLiteral("Seg")) ? number : number * 60;
}

std::optional<int> limitCodeFromText(const QString& text)
{
    const auto index = kLimitTexts.indexOf(text);
    if (index < 0)
        return std::nullopt;
    return int(index);
}

std::optional<QString> limitTextFromCode(int code)
{
    if (code < 0 || code >= kLimitTexts.size())
        return std::nullopt;
    return kLimitTexts.at(code);
}

// Only the exact text "Dia" is special; any other text goes through leadingNumber, so "abc" also
// stores 0.
int diaZeroFromText(const QString& text)
{
    return text == kDia ? 0 : int(leadingNumber(text));
}

int dia255FromText(const QString& text)
{
    return text == kDia ? 255 : int(leadingNumber(text));
}

QString diaZeroToText(const QString& value)
{
    // Any value whose leading number is 0, such as "0", "" or "abc", shows as "Dia".
    return leadingNumber(value) == 0 ? kDia : value;
}

QString dia255ToText(const QString& value)
{
    return leadingNumber(value) == 255 ? kDia : value;
}

MeterSettings decodeSettingsByte(std::uint8_t byte)
{
    MeterSettings s;
    // Bits 0-1 hold the response, with both 2 and 3 meaning Imp. Bit 2 sets C weighting, bit 3
    // sets min, bit 4 sets Lcpk, bit 5 sets the 130 range, and bits 6-7 hold the exchange rate
    // minus 3. Example: 0x65 decodes as Fast, C, Lavg, Llpk, 130 and 4 dB.
    switch (byte & 0x03) {
    case 0:
        s.response = QStringLiteral("Slow");
        break;
    case 1:
        s.response = QStringLiteral("Fast");
        break;
    default:
        s.response = QStringLiteral("Imp");
        break;
    }
    s.weighting = (byte & 0x04) ? QStringLiteral("C") : QStringLiteral("A");
    s.levelMode = (byte & 0x08) ? QStringLiteral("min") : QStringLiteral("Lavg");
    s.peakWeighting = (byte & 0x10) ? QStringLiteral("Lcpk") : QStringLiteral("Llpk");
    s.rangeTop = (byte & 0x20) ? 130 : 140;
    s.exchangeRate = 3 + (byte >> 6);
    return s;
}

std::uint8_t encodeSettingsByte(const MeterSettings& s)
{
    // Reversing the 0x65 example gives 1 (Fast) + 4 (C) + 32 (130) + 64 (rate 4) = 101 = 0x65. A
    // rate outside 4..6 adds nothing and decodes back as 3, and a raw response of 3 re-encodes as
    // 2.
    int byte = 0;
    if (s.response == QLatin1String("Fast"))
        byte = 1;
    else if (s.response == QLatin1String("Imp"))
        byte = 2;
    if (s.weighting == QLatin1String("C"))
        byte += 4;
    if (s.levelMode == QLatin1String("min"))
        byte += 8;
    if (s.peakWeighting == QLatin1String("Lcpk"))
        byte += 16;
    if (s.rangeTop == 130)
        byte += 32;
    if (s.exchangeRate >= 4 && s.exchangeRate <= 6)
        byte += 64 * (s.exchangeRate - 3);
    return std::uint8_t(byte);
}

std::optional<int> criterionFromCode(int code)
{
    if (code < 0 || code >= int(kCriterionLevels.size()))
        return std::nullopt;
    return kCriterionLevels[std::size_t(code)];
}

std::optional<int> criterionCodeFromLevel(int level)
{
    for (std::size_t i = 0; i < kCriterionLevels.size(); ++i) {
        if (kCriterionLevels[i] == level)
            return int(i);
    }
    return std::nullopt;
}

int clampThreshold(int threshold, int criterion)
{
    // The 70 floor is applied last, so it wins even over a criterion below 70. Example: threshold
    // 95 with criterion 85 gives 85, and threshold 60 gives 70.
    int t = threshold;
    if (t > criterion)
        t = criterion;
    if (t < 70)
        t = 70;
    return t;
}

QString tenthsText(unsigned raw)
{
    return QString::number(raw / 10) + QLatin1Char('.') + QString::number(raw % 10);
}

QString pointBeforeLastDigit(unsigned raw)
{
    const QString digits = QString::number(raw);
    // The point goes before the last digit with no leading zero, so 0 gives ".0".
    return digits.left(digits.size() - 1) + QLatin1Char('.') + digits.right(1);
}

double underRangeLimit(int rangeTop)
{
    // Any top other than 130, including 0, gets 67; formatLevelRaw instead tests 140 and 130
    // explicitly.
    return rangeTop == 130 ? 57.0 : 67.0;
}

LevelReading formatLevelRaw(unsigned raw, int rangeTop)
{
    LevelReading r;
    // Example: raw 650 on the 140 range gives the value 65.0 and the text "----", since 65.0 is
    // below 67.
    r.value = raw / 10.0;
    r.text = tenthsText(raw);
    // Only the two real ranges have a bottom; the first frame after start-up
    // arrives before any range is known (rangeTop 0) and is never "----".
    if ((rangeTop == 140 && r.value < 67.0) || (rangeTop == 130 && r.value < 57.0))
        r.text = QString::fromLatin1(kUnderRangeText);
    return r;
}

LevelReading formatLevel(std::uint8_t low, std::uint8_t high, int rangeTop)
{
    return formatLevelRaw(unsigned(high) * 256u + low, rangeTop);
}

QString peakText(unsigned raw, int rangeTop)
{
    // raw / 10 == 0 covers raw 0..9, which is below 1.0 dB. Any top other than 140 gets "< 93".
    // Example: raw 5 on the 140 range gives "< 103".
    if (raw >= 1600 || raw / 10 == 0)
        return rangeTop == 140 ? QStringLiteral("< 103") : QStringLiteral("< 93");
    return tenthsText(raw);
}

QString formatDecimals(const QString& number, int decimals)
{
    // A point is preferred to a comma, and extra decimals are cut rather than rounded: "12.349"
    // with 2 gives "12.34".
    auto p = number.indexOf(QLatin1Char('.'));
    if (p < 0)
        p = number.indexOf(QLatin1Char(','));
    if (p < 0)
        return number + QStringLiteral(".0");
    return number.left(p) + QLatin1Char('.') + number.mid(p + 1, decimals);
}

double leadingNumber(const QString& text)
{
    // Like the classic Val(): leading blanks skipped, an optional sign, digits
    // with at most one point; whatever follows is ignored.
    qsizetype i = 0;
    // Trace of "  -3.5x": the two blanks are skipped, start points at '-', the scan takes "3", "."
    // and "5" and stops at 'x', so "-3.5" is parsed to -3.5.
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    bool point = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // QChar::isDigit also accepts decimal digits from other scripts; the < 128 test keeps only
        // ASCII 0-9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

QString plainNumber(double value)
{
    // Fifteen significant digits in 'g' format drop trailing zeros, so 85.0 prints as "85", and
    // they also hide floating-point noise such as 0.1 + 0.2 showing as "0.3".
    return QString::number(value, 'g', 15);
}

QString rangeText(int rangeTop)
{
    // The bottom is always 70 below the top: 130 gives "60-130".
    return QString::number(rangeTop - 70) + QLatin1Char('-') + QString::number(rangeTop);
}

} // namespace audrel::link

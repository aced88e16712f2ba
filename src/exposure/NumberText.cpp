// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace audrel::exposure {

namespace {

// The half-open range of a text's leading number, starting after any leading blanks. hasDigits is
// false when no digit was seen.
struct NumberSpan
{
    std::size_t begin = 0;
    std::size_t end = 0;
    bool hasDigits = false;
};

NumberSpan scanNumber(std::string_view text)
{
    std::size_t i = 0;
    // Only spaces and tabs are skipped as leading blanks.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    NumberSpan span;
    span.begin = i;
    // At most one sign is taken into the span.
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool point = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            span.hasDigits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // Any other character ends the number, so no exponent is read: "1e3" scans as "1".
            break;
        }
        ++i;
    }
    span.end = i;
    return span;
}

} // namespace

std::string formatFixed(double value, int decimals)
{
    // NaN and both infinities become "----".
    if (!std::isfinite(value))
        return "----";
    // A negative decimal count is treated as 0.
    if (decimals < 0)
        decimals = 0;

    // The shortest text that reads back as the same double, in plain
    // fixed notation; the rounding below works on these decimal digits.
    char buffer[400];
    // Fixed format with no precision gives the shortest digits that read back as the same double.
    // The magnitude is written here and the sign is added at the end.
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    // If the conversion fails, the view is empty, and the whole part below falls back to "0".
    const std::string_view digits(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // signbit also marks -0.0 as negative. The all-zero test below drops that sign again.
    const bool negative = std::signbit(value);

    std::string_view wholeDigits = digits;
    std::string fraction;
    if (const auto point = digits.find('.'); point != std::string_view::npos) {
        wholeDigits = digits.substr(0, point);
        fraction.assign(digits.substr(point + 1));
    }
    std::string whole(wholeDigits.empty() ? std::string_view("0") : wholeDigits);

    // Rounds half up on the decimal digits rather than on the binary value. For example, 2.675 to
    // 2 decimals gives "2.68", while the nearest-value rounding of printf gives "2.67".
    bool roundUp
        = fraction.size() > std::size_t(decimals) && fraction[std::size_t(decimals)] >= '5';
    // Truncates the fraction, or pads it with zeros, to exactly the requested number of decimals.
    fraction.resize(std::size_t(decimals), '0');
    if (roundUp) {
        // Carry through the kept fraction digits, then the whole part.
        int i = int(fraction.size()) - 1;
        // Worked carry: 9.96 to 1 decimal turns the fraction "9" into "0" and the whole part "9"
        // into "0". A leading '1' is then inserted, giving "10.0".
        for (; i >= 0 && roundUp; --i) {
            if (fraction[std::size_t(i)] == '9') {
                fraction[std::size_t(i)] = '0';
            } else {
                ++fraction[std::size_t(i)];
                roundUp = false;
            }
        }
        for (int j = int(whole.size()) - 1; j >= 0 && roundUp; --j) {
            if (whole[std::size_t(j)] == '9') {
                whole[std::size_t(j)] = '0';
            } else {
                ++whole[std::size_t(j)];
                roundUp = false;
            }
        }
        if (roundUp)
            whole.insert(whole.begin(), '1');
    }

    std::string text = whole;
    if (decimals > 0)
        text += '.' + fraction;
    // A value that rounds to all zeros gets no sign: -0.04 to 1 decimal gives "0.0".
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !allZero)
        text.insert(text.begin(), '-');
    return text;
}

std::string tenthsText(int tenths)
{
    const bool negative = tenths < 0;
    // Negates in long long so the magnitude of INT_MIN fits in unsigned.
    const unsigned magnitude = negative ? unsigned(-(long long)tenths) : unsigned(tenths);
    // For example, 905 gives "90.5" and -5 gives "-0.5".
    std::string text = std::to_string(magnitude / 10) + '.' + char('0' + magnitude % 10);
    return negative ? '-' + text : text;
}

double leadingNumber(std::string_view text)
{
    const NumberSpan span = scanNumber(text);
    // Texts with no digit, such as "----", "-." or "", read as 0.
    if (!span.hasDigits)
        return 0.0;
    std::string_view number = text.substr(span.begin, span.end - span.begin);
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // from_chars takes no "+" sign; ".5" and "5." are read as 0.5 and 5.
    double value = 0.0;
    const auto result = std::from_chars(
        number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    // A conversion failure, such as an out-of-range value, reads as 0.
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// True exactly when leadingNumber() finds digits to read: " -12" is true and "-" is false.
bool startsWithNumber(std::string_view text)
{
    return scanNumber(text).hasDigits;
}

} // namespace audrel::exposure

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextFields.h"

namespace audrel::logger {

QString twoDigits(long long value)
{
    // The sign goes before the padding, so -1 gives "-01" rather than "0-1".
    if (value < 0)
        return QLatin1Char('-') + twoDigits(-value);
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString bcdText(std::uint8_t byte)
{
    // Uppercase shows a corrupt nibble as "A".."F".
    return QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace audrel::logger

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClockRecord.h"

#include "link/Frames.h"

namespace audrel::config {

namespace {
// Two decimal digits read as a hexadecimal number are their packed BCD.
char bcd(int value)
{
    // Puts the tens digit in the high nibble and the units digit in the low one, so 47 gives 0x47.
    // Only the last two decimal digits count, so 123 gives 0x23.
    return char((value / 10 % 10) << 4 | value % 10);
}
} // namespace

QByteArray clockRecord(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    QByteArray record;
    record.append(bcd(time.second()));
    record.append(bcd(time.minute()));
    record.append(bcd(time.hour()));
    // Day and month are sent as plain binary, not BCD: day 25 goes as 25 (0x19).
    record.append(char(date.day()));
    record.append(char(date.month()));
    // 2024 gives 24. The added 100 and the second remainder keep the result within 0..99 even for
    // a negative year: -1 gives 99.
    record.append(char((date.year() % 100 + 100) % 100));
    return record;
}

std::optional<QString> clockRecordText(QByteArrayView record)
{
    if (record.size() != kClockRecordSize)
        return std::nullopt;
    const auto at = [&](int i) { return unsigned(std::uint8_t(record[i])); };
    // Date bytes are binary, so they print in decimal. Time bytes are BCD, so their hexadecimal
    // digits are the decimal digits: a seconds byte 0x47 shows as 47.
    return link::twoDecimalDigits(at(3)) + QLatin1Char('/') + link::twoDecimalDigits(at(4))
        + QLatin1Char('/') + link::twoDecimalDigits(at(5)) + QLatin1Char(' ')
        + link::twoHexDigits(at(2)) + QLatin1Char(':') + link::twoHexDigits(at(1))
        + QLatin1Char(':') + link::twoHexDigits(at(0));
}

QString pcClockText(const QDateTime& dateTime)
{
    return dateTime.toString(QStringLiteral("dd/MM/yy HH:mm:ss"));
}

} // namespace audrel::config

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Frames.h"

#include "CommandTable.h"
#include "MeterCodes.h"

namespace audrel::link {

namespace {
// Positions count from 1 to match the layouts described in Frames.h. Nothing checks bounds, so
// every caller first checks the reply's length.
std::uint8_t byteAt(QByteArrayView bytes, int position) // 1-based
{
    return std::uint8_t(bytes[position - 1]);
}
} // namespace

FrameCheck checkStatusFrame(QByteArrayView reply)
{
    if (reply.size() < kStatusFrameLength)
        return FrameCheck::Short;
    if (byteAt(reply, 1) != kStx || byteAt(reply, kStatusFrameLength) != kEtx)
        return FrameCheck::BadFraming;
    return FrameCheck::Valid;
}

StatusFrame decodeStatusFrame(QByteArrayView reply)
{
    StatusFrame frame;
    // A reply that fails the check yields an all-zero frame rather than some fields filled in.
    if (checkStatusFrame(reply) != FrameCheck::Valid)
        return frame;
    // Low byte first: the bytes 0xAC and 0x03 give 172 + 256 * 3 = 940, which is 94.0 dB.
    frame.levelRaw = byteAt(reply, 2) + 256u * byteAt(reply, 3);
    for (int i = 0; i < 12; ++i)
        frame.lcd[std::size_t(i)] = byteAt(reply, 4 + i);
    frame.settings = byteAt(reply, 16);
    frame.peakRaw = byteAt(reply, 17) + 256u * byteAt(reply, 18);
    return frame;
}

int statusFrameCriterion()
{
    // Code 0 lies within the 0..3 range that criterionFromCode accepts, so the dereference always
    // yields 80.
    return *criterionFromCode(kStatusFrameCriterionCode);
}

std::optional<CalibrationRecord> decodeCalibrationFrame(QByteArrayView reply)
{
    if (reply.size() < kCalibrationFrameLength)
        return std::nullopt;
    CalibrationRecord r;
    r.second = byteAt(reply, 1);
    r.minute = byteAt(reply, 2);
    r.hour = byteAt(reply, 3);
    r.day = byteAt(reply, 4);
    r.month = byteAt(reply, 5);
    r.year = byteAt(reply, 6);
    r.levelRaw = byteAt(reply, 7) + 256u * byteAt(reply, 8);
    return r;
}

QString twoDecimalDigits(unsigned value)
{
    // Only the last two characters of "0" plus the number are kept: 5 gives "05", 13 gives "13"
    // and 123 gives "23".
    return (QStringLiteral("0") + QString::number(value)).right(2);
}

QString twoHexDigits(unsigned value)
{
    // A packed BCD byte prints its two digits as hex, so 0x09 gives "09" and 0x59 gives "59".
    return (QStringLiteral("0") + QString::number(value, 16).toUpper()).right(2);
}

QString calibrationTimeText(const CalibrationRecord& r)
{
    // The year byte is taken as years after 2000, so year 13 with month 10, day 14 and BCD 0x09,
    // 0x30, 0x05 gives "2013/10/14 09:30:05".
    return QStringLiteral("20") + twoDecimalDigits(r.year) + QLatin1Char('/')
        + twoDecimalDigits(r.month) + QLatin1Char('/') + twoDecimalDigits(r.day) + QLatin1Char(' ')
        + twoHexDigits(r.hour) + QLatin1Char(':') + twoHexDigits(r.minute) + QLatin1Char(':')
        + twoHexDigits(r.second);
}

QString calibrationLevelText(const CalibrationRecord& r)
{
    return pointBeforeLastDigit(r.levelRaw);
}

} // namespace audrel::link

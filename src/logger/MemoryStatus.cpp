// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryStatus.h"

namespace audrel::logger {

namespace {
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr qsizetype kReplyLength = 6;
// Space the meter keeps free for the trailer of the data set it is logging.
constexpr double kReservedBytes = 18.0;
} // namespace

QString MemoryStatus::sizeText() const
{
    return QString::number(capacityUnits * 64) + QStringLiteral(" K");
}

QString MemoryStatus::remainingText() const
{
    // Compared in double against the capacity less the reserve: with c = 2 the capacity is 131070,
    // so a pointer of 131052 or more shows "0 K".
    if (writePointer >= capacity() - kReservedBytes)
        return QStringLiteral("0 K");
    // Free bytes over 1024: an empty c = 2 log (pointer 3584) leaves 127486 bytes, shown as "124.5
    // K".
    const double kilobytes = (capacity() - writePointer) / 1024.0;
    return QString::number(kilobytes, 'f', 1) + QStringLiteral(" K");
}

qsizetype MemoryStatus::expectedDumpLength() const
{
    // Returning 0 here keeps the unsigned subtraction below from wrapping.
    if (writePointer <= kLogStartAddress)
        return 0;
    return qsizetype(writePointer - kLogStartAddress);
}

std::optional<MemoryStatus> decodeMemoryStatus(QByteArrayView reply)
{
    // Checking the length first keeps every index read below within the reply.
    if (reply.size() != kReplyLength)
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return std::uint8_t(reply.at(i)); };
    if (byte(0) != kStx || byte(5) != kEtx)
        return std::nullopt;
    MemoryStatus status;
    status.capacityUnits = byte(1);
    // Three bytes, most significant first: 0x00 0x0E 0x00 gives 3584, the start of the log.
    status.writePointer = (std::uint32_t(byte(2)) << 16) | (std::uint32_t(byte(3)) << 8) | byte(4);
    return status;
}

QString emptyMemoryMessage()
{
    return QString::fromUtf8("Não há dados armazenados na memória!");
}

QString invalidPointerMessage()
{
    return QString::fromUtf8("O medidor informou um endereço de memória inválido.");
}

} // namespace audrel::logger

// SPDX-License-Identifier: GPL-3.0-or-later
// The memory status reply and the collection of the dump.
#include "logger/DumpCollector.h"
#include "logger/MemoryStatus.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <gtest/gtest.h>

using namespace audrel::logger;
using namespace std::chrono_literals;

namespace {
// Each int is cut to one char, so byte values can be written directly, as in the status frames
// below.
QByteArray reply(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (const int b : bytes)
        out.append(char(b));
    return out;
}
} // namespace

TEST(MemoryStatus, EmptyMemory)
{
    // A six-byte frame: 0x02 start, capacity units, three pointer bytes high first, 0x03 end.
    // 0x000E00 is 3584, the start of the log, so nothing is recorded and the dump length is zero.
    const auto status = decodeMemoryStatus(reply({0x02, 0x02, 0x00, 0x0E, 0x00, 0x03}));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->capacityUnits, 2);
    EXPECT_EQ(status->writePointer, 3584u);
    EXPECT_TRUE(status->isEmpty());
    EXPECT_EQ(status->expectedDumpLength(), 0);
    EXPECT_EQ(emptyMemoryMessage(), QString::fromUtf8("Não há dados armazenados na memória!"));
}

TEST(MemoryStatus, SizeRemainingAndDumpLength)
{
    struct Case
    {
        int units;
        std::uint32_t pointer;
        const char* size;
        const char* remaining;
        qsizetype dump;
    };
    // Size is units × 64 K. Remaining is (units × 65535 − pointer) / 1024 with one decimal: 2 ×
    // 65535 − 4584 = 126486 bytes gives 123.5 K. With 18 bytes or fewer left the text is "0 K", as
    // for a full memory, while 19 bytes reads "0.0 K". The dump length is the pointer minus 3584:
    // 4584 gives 1000.
    const Case cases[] = {
        {2, 4584, "128 K", "123.5 K", 1000},
        {2, 131070 - 18, "128 K", "0 K", 131070 - 18 - 3584}, // 18 bytes left
        {2, 131070 - 19, "128 K", "0.0 K", 131070 - 19 - 3584},
        {2, 131070, "128 K", "0 K", 131070 - 3584},
        {255, 255u * 65535u, "16320 K", "0 K", 255 * 65535 - 3584},
        {1, 3585, "64 K", "60.5 K", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // The simulator's statusReply builds the same six-byte frame from a unit count and a
        // 24-bit pointer.
        const auto status
            = decodeMemoryStatus(audrel::sim::logger::statusReply(c.units, c.pointer));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->writePointer, c.pointer); // 24 bits, high byte first
        EXPECT_EQ(status->capacity(), c.units * 65535.0);
        EXPECT_EQ(status->sizeText(), QString::fromLatin1(c.size));
        EXPECT_EQ(status->remainingText(), QString::fromLatin1(c.remaining));
        EXPECT_EQ(status->expectedDumpLength(), c.dump);
        EXPECT_FALSE(status->isEmpty());
        EXPECT_TRUE(status->isPointerValid());
    }
}

TEST(MemoryStatus, MalformedRepliesAreRejected)
{
    // A wrong length either way, a wrong first or last byte, or no bytes at all decodes to no
    // status.
    EXPECT_FALSE(decodeMemoryStatus(reply({0x02, 0x02, 0x00, 0x0E, 0x03}))); // 5 bytes
    EXPECT_FALSE(decodeMemoryStatus(reply({0x02, 0x02, 0x00, 0x0E, 0x00, 0x03, 0x03}))); // 7
    EXPECT_FALSE(decodeMemoryStatus(reply({0x12, 0x02, 0x00, 0x0E, 0x00, 0x03}))); // no STX
    EXPECT_FALSE(decodeMemoryStatus(reply({0x02, 0x02, 0x00, 0x0E, 0x00, 0x13}))); // no ETX
    EXPECT_FALSE(decodeMemoryStatus({}));
}

TEST(MemoryStatus, PointerOutsideTheLogIsInvalid)
{
    // The log runs from 3584 to the capacity, c x 65535 bytes: a pointer
    // below it or past it is no meter's.
    const struct
    {
        int units;
        std::uint32_t pointer;
    } cases[] = {
        {2, 3583}, // just below the log
        {2, 131071}, // one past a 128 K memory (2 x 65535 = 131070)
        {2, 200000}, // fetched 196,416 bytes that were never there
        {2, 16000000}, // 2.3 hours at the line's rate
        {1, 65536}, {0, 3585}, // a memory of no capacity holds nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        const auto status
            = decodeMemoryStatus(audrel::sim::logger::statusReply(c.units, c.pointer));
        ASSERT_TRUE(status);
        EXPECT_EQ(status->writePointer, c.pointer);
        EXPECT_FALSE(status->isPointerValid());
        // A pointer out of range is never reported as an empty memory.
        EXPECT_FALSE(status->isEmpty());
    }
    // Pointer 0x000DFF is 3583, one below the log; the expected dump length clamps to 0 instead of
    // going negative.
    const auto below = decodeMemoryStatus(reply({0x02, 0x02, 0x00, 0x0D, 0xFF, 0x03}));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->expectedDumpLength(), 0);
}

TEST(DumpCollector, ManySmallChunksEndExactlyAtTheExpectedLength)
{
    // The bytes vary (i × 7 cut to a char), so a chunk stored in the wrong place changes the image
    // compared at the end.
    QByteArray dump;
    for (int i = 0; i < 1000; ++i)
        dump.append(char(i * 7));
    DumpCollector collector(dump.size());
    int lastPercent = -1;
    qsizetype fed = 0;
    while (!collector.isComplete()) {
        // Chunk sizes follow the bytes fed so far and are cut at the end of the dump: after 0
        // bytes the chunk is 1, after 1 it is 2, after 3 it is 4, and so on up to 13.
        const qsizetype chunk = std::min<qsizetype>(1 + fed % 13, dump.size() - fed);
        collector.append(QByteArrayView(dump).sliced(fed, chunk));
        fed += chunk;
        // The percentage never falls, and image() stays empty until the last expected byte is in.
        EXPECT_GE(collector.percent(), lastPercent);
        lastPercent = collector.percent();
        EXPECT_EQ(collector.isComplete(), fed == dump.size());
        if (!collector.isComplete()) {
            EXPECT_FALSE(collector.image());
        }
    }
    EXPECT_EQ(fed, dump.size());
    EXPECT_EQ(collector.percent(), 100);
    const auto image = collector.image();
    ASSERT_TRUE(image);
    // The image is the dump with its own first four bytes appended once more at its end.
    EXPECT_EQ(*image, dump + dump.left(4)); // the sentinel, once
}

TEST(DumpCollector, SurplusIsKeptButNotScanned)
{
    // With 6 bytes expected, 3 received is 50 %.
    DumpCollector collector(6);
    collector.append("abc");
    EXPECT_EQ(collector.percent(), 50);
    // The 2 bytes past the expected length stay in received() and count as surplus. The image
    // holds only the expected 6 bytes plus the first 4 of them.
    collector.append("defXY");
    EXPECT_TRUE(collector.isComplete());
    EXPECT_EQ(collector.percent(), 100);
    EXPECT_EQ(collector.received(), QByteArray("abcdefXY"));
    EXPECT_EQ(collector.surplusLength(), 2);
    EXPECT_EQ(*collector.image(), QByteArray("abcdefabcd"));
}

TEST(DumpCollector, StallPolicyAndShortDumps)
{
    // The stall limit is inclusive: a quiet time equal to kStallTimeout stalls, 1 ms less does
    // not.
    EXPECT_FALSE(DumpCollector::isStalled(DumpCollector::kStallTimeout - 1ms));
    EXPECT_TRUE(DumpCollector::isStalled(DumpCollector::kStallTimeout));
    DumpCollector collector(10);
    collector.append("1234");
    // The stall message names the bytes received and expected. An incomplete collector gives no
    // image.
    EXPECT_TRUE(collector.stalledMessage().contains(QStringLiteral("4 de 10")));
    EXPECT_FALSE(collector.image());

    // With fewer than four bytes, the whole input is repeated once ("ab" becomes "abab"); an empty
    // input stays empty.
    EXPECT_EQ(appendSentinel("ab"), QByteArray("abab"));
    EXPECT_EQ(appendSentinel(""), QByteArray());
    // An expected length of zero is complete and at 100 % from the start.
    DumpCollector nothing(0);
    EXPECT_TRUE(nothing.isComplete());
    EXPECT_EQ(nothing.percent(), 100);
}

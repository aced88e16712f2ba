// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoggerImageBuilder.h"

#include <algorithm>
#include <cmath>

namespace audrel::sim::logger {

namespace {

using Block = std::array<std::uint8_t, 50>;

// Written into byte 42 of each compact-layout record and of the compact summary.
constexpr std::uint8_t kCompactMark = 127;
// Indexed by interval code minus one, for codes 1 to 15.
constexpr int kIntervalSeconds[]
    = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 900, 1200, 1800, 3600};

std::uint8_t bcd(unsigned value)
{
    // Only the last two decimal digits survive: 123 is written as 0x23.
    value %= 100;
    return std::uint8_t(((value / 10) << 4) | (value % 10));
}

void put16(std::uint8_t* p, std::uint16_t value)
{
    // Low byte first: 0x1234 is written 34 12.
    p[0] = std::uint8_t(value & 0xFF);
    p[1] = std::uint8_t(value >> 8);
}

void put24(std::uint8_t* p, std::uint32_t value)
{
    // 24-bit, low byte first; bits above 23 are dropped, so 0x01234567 gives 67 45 23.
    p[0] = std::uint8_t(value & 0xFF);
    p[1] = std::uint8_t((value >> 8) & 0xFF);
    p[2] = std::uint8_t((value >> 16) & 0xFF);
}

// count BCD bytes of a decimal number, least significant byte first.
void putBcd(std::uint8_t* p, std::uint64_t value, int count)
{
    // Two decimal digits per byte, lowest pair first: 12345 with count 3 gives 0x45 0x23 0x01.
    // Digits beyond 2 x count are dropped.
    for (int k = 0; k < count; ++k) {
        p[k] = bcd(unsigned(value % 100));
        value /= 100;
    }
}

// Bcd writes T as BCD seconds, minutes and hours, as records carry it. Seconds writes a 24-bit
// count, as the trailer carries it.
enum class TimeField { Bcd, Seconds };

// The block with its bytes j at index j - 1.
Block statisticsBlock(const Statistics& s, TimeField time)
{
    // Zero-filled, so the bytes no field covers (16-18 and 42-50, counted from 1) stay zero unless
    // the caller overwrites them.
    Block b {};
    put16(&b[0], s.level);
    if (time == TimeField::Bcd) {
        // 3725 s gives 0x05, 0x02, 0x01 (5 s, 2 min, 1 h). The hours also pass through bcd, so
        // only their last two digits remain.
        b[2] = bcd(s.seconds % 60);
        b[3] = bcd(s.seconds / 60 % 60);
        b[4] = bcd(s.seconds / 3600);
    } else {
        put24(&b[2], s.seconds);
    }
    putBcd(&b[5], s.doseDigits, 8);
    put16(&b[13], s.leq);
    putBcd(&b[18], s.exposureDigits, 5);
    for (std::size_t k = 0; k < s.percentiles.size(); ++k)
        put16(&b[23 + 2 * k], s.percentiles[k]);
    put16(&b[33], s.lepd);
    put16(&b[35], s.sel);
    put16(&b[37], s.maximum);
    put16(&b[39], s.peak);
    return b;
}

std::array<std::uint8_t, 8> calibrationRecord(const Calibration& c)
{
    std::array<std::uint8_t, 8> r {};
    // Time fields are BCD; the date fields go out as plain binary bytes.
    r[0] = bcd(unsigned(c.second));
    r[1] = bcd(unsigned(c.minute));
    r[2] = bcd(unsigned(c.hour));
    r[3] = std::uint8_t(c.day);
    r[4] = std::uint8_t(c.month);
    r[5] = std::uint8_t(c.year);
    put16(&r[6], c.level);
    return r;
}

void append(QByteArray& out, const std::uint8_t* p, std::size_t count)
{
    out.append(reinterpret_cast<const char*>(p), qsizetype(count));
}

} // namespace

int intervalSeconds(int code)
{
    // Any code outside 1..15 gives 0. That selects 2-byte records in usesStatisticsRecords, and
    // records beyond blocks then get T = 0.
    if (code < 1 || code > 15)
        return 0;
    return kIntervalSeconds[code - 1];
}

bool usesStatisticsRecords(const DataSet& set)
{
    // Codes 8 and above (a minute or more) use 50-byte statistics records.
    return intervalSeconds(set.intervalCode) >= 60;
}

QByteArray buildDataSet(const DataSet& set, Trailer trailer)
{
    const bool statistics = usesStatisticsRecords(set);
    const bool compact = trailer == Trailer::Compact;
    const auto calibration = calibrationRecord(set.calibration);

    QByteArray out;
    const std::size_t recordSize = statistics ? 50 : 2;
    // Only a capacity hint: 16 header bytes, the records, 10 bytes per pause, plus room for the
    // trailer.
    out.reserve(qsizetype(16 + recordSize * set.levels.size() + 10 * set.pauses.size() + 100));

    // Only the second is BCD here; minute, hour and date are written as binary.
    const std::uint8_t header[16] = {0x00, 0x55, 0xAA, 0x00, bcd(unsigned(set.second)),
        std::uint8_t(set.minute), std::uint8_t(set.hour), std::uint8_t(set.day),
        std::uint8_t(set.month), std::uint8_t(set.year), set.intervalCode, set.standardCode,
        set.settingsByte, set.threshold, 0x00, set.criterionCode};
    append(out, header, sizeof header);

    const int interval = intervalSeconds(set.intervalCode);
    std::size_t nextPause = 0;
    // Emits every remaining pause whose beforeRecord is at most the given record index. nextPause
    // persists across calls, so each pause is written once.
    const auto writePausesBefore = [&](std::size_t record) {
        while (nextPause < set.pauses.size() && set.pauses[nextPause].beforeRecord <= record) {
            const Pause& pause = set.pauses[nextPause++];
            std::uint8_t block[10] = {0xAA, 0xBB, 0xCC, 0xDD};
            put24(&block[4], pause.start);
            put24(&block[7], pause.end);
            append(out, block, sizeof block);
        }
    };

    for (std::size_t i = 0; i < set.levels.size(); ++i) {
        writePausesBefore(i);
        if (!statistics) {
            std::uint8_t record[2];
            put16(record, set.levels[i]);
            append(out, record, 2);
            continue;
        }
        Statistics s;
        // Records beyond blocks get a default block with only T set: with a 60 s interval, record
        // 2 (0-based) carries T = 180 s.
        if (i < set.blocks.size())
            s = set.blocks[i];
        else
            s.seconds = std::uint32_t((i + 1) * std::size_t(interval));
        s.level = set.levels[i];
        Block record = statisticsBlock(s, TimeField::Bcd);
        if (compact) {
            // Every compact record carries the mark at byte 42. The last one also carries the
            // calibration's second, minute and hour in bytes 48-50.
            record[41] = kCompactMark;
            if (i + 1 == set.levels.size()) // the calibration's first three bytes
                std::copy(calibration.begin(), calibration.begin() + 3, record.begin() + 47);
        }
        append(out, record.data(), record.size());
    }
    // Pauses whose beforeRecord is at or past the record count are written after the last record,
    // before the trailer.
    writePausesBefore(set.levels.size());

    if (compact) {
        if (statistics) {
            // The remaining five calibration bytes (day, month, year, level) follow the record
            // whose last three bytes began the calibration record.
            append(out, calibration.data() + 3, 5);
        } else {
            Block summary = statisticsBlock(set.summary, TimeField::Seconds);
            summary[41] = kCompactMark;
            // Offset 2 with 45 bytes is block bytes 3 to 47, so the summary's level is left out.
            // The part ends with the mark and five zero bytes.
            append(out, summary.data() + 2, 45); // bytes 3..47
            append(out, calibration.data(), calibration.size());
        }
        return out;
    }

    if (!statistics)
        out.append(48, '\0');
    Block summary = statisticsBlock(set.summary, TimeField::Seconds);
    // The calibration fills bytes 43-50, past the last field statisticsBlock writes (byte 41).
    std::copy(calibration.begin(), calibration.end(), summary.begin() + 42);
    append(out, summary.data(), summary.size());
    return out;
}

QByteArray buildImage(const std::vector<DataSet>& sets, Trailer trailer)
{
    QByteArray image;
    // Data sets are concatenated with nothing between or after them.
    for (const DataSet& set : sets)
        image += buildDataSet(set, trailer);
    return image;
}

QByteArray statusReply(int capacityUnits, std::uint32_t writePointer)
{
    // STX and ETX frame the reply. The write pointer goes high byte first, unlike the image's
    // fields, and only its low 24 bits are kept.
    QByteArray reply(6, '\0');
    reply[0] = 0x02;
    reply[1] = char(std::uint8_t(capacityUnits));
    reply[2] = char(std::uint8_t((writePointer >> 16) & 0xFF));
    reply[3] = char(std::uint8_t((writePointer >> 8) & 0xFF));
    reply[4] = char(std::uint8_t(writePointer & 0xFF));
    reply[5] = 0x03;
    return reply;
}

QByteArray statusReplyForDump(qsizetype dumpLength, int capacityUnits)
{
    // The write pointer is the address just past the dump: a 1000-byte dump gives 3584 + 1000 =
    // 4584.
    return statusReply(capacityUnits, kLogStartAddress + std::uint32_t(dumpLength));
}

qsizetype dumpCapacity(int capacityUnits)
{
    // 2 units give 2 x 65535 - 3584 = 127486 bytes. 0 units clamp to 0 instead of going negative.
    return std::max<qsizetype>(qsizetype(capacityUnits) * 65535 - qsizetype(kLogStartAddress), 0);
}

Statistics summaryOf(const std::vector<std::uint16_t>& levels, int intervalSeconds)
{
    Statistics s;
    if (levels.empty())
        return s;
    // An interval of zero or less counts as one second.
    const double seconds = double(levels.size()) * std::max(intervalSeconds, 1);
    double energy = 0.0;
    // Energy average: levels are tenths of a dB, so 853 adds 10^8.53. Leq is ten times the log of
    // the mean energy.
    for (const std::uint16_t level : levels)
        energy += std::pow(10.0, level / 100.0);
    const double leq = 10.0 * std::log10(energy / double(levels.size()));

    std::vector<std::uint16_t> sorted(levels);
    // Sorted from highest to lowest, Ln is the value at rank ceil(n% of the count). With 10
    // levels, L10 is the highest, L90 the ninth and L99 the lowest.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const auto exceeded = [&](double percent) {
        const auto index = std::size_t(std::ceil(percent / 100.0 * double(sorted.size()))) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    };

    const auto tenths
        = [](double db) { return std::uint16_t(std::clamp(std::lround(db * 10), 0L, 65535L)); };
    s.level = levels.back();
    s.seconds = std::uint32_t(std::min(seconds, 16777215.0));
    s.leq = tenths(leq);
    s.maximum = sorted.front();
    // The peak is the maximum plus 150, capped at 1599: a maximum of 1500 gives 1599.
    s.peak = std::uint16_t(std::min(sorted.front() + 150, 1599));
    s.percentiles = {exceeded(10), exceeded(50), exceeded(90), exceeded(95), exceeded(99)};
    // SEL adds 10 log10 T to Leq; LEPd scales T to 28800 s. For 85 dB over 3600 s: SEL 120.6 dB
    // (1206), LEPd 76.0 dB (760).
    s.sel = tenths(leq + 10.0 * std::log10(seconds));
    s.lepd = tenths(leq + 10.0 * std::log10(seconds / 28800.0));
    // 3 dB exchange rate, 85 dB criterion: 100 % is eight hours at 85 dB.
    const double dosePercent = 100.0 * seconds / 28800.0 * std::pow(10.0, (leq - 85.0) / 10.0);
    // 85 dB for 28800 s gives a dose of 100 %, which is 100000000 digits. The cap at sixteen nines
    // fits the 8 BCD bytes.
    s.doseDigits = std::uint64_t(std::min(dosePercent * 1e6, 9999999999999999.0));
    // Sound exposure in Pa2h: p0^2 = 4e-10 Pa2.
    const double exposure = 4e-10 * std::pow(10.0, leq / 10.0) * seconds / 3600.0;
    // Capped at ten nines, the five BCD bytes of the exposure field.
    s.exposureDigits = std::uint64_t(std::min(exposure * 1e4, 9999999999.0));
    return s;
}

} // namespace audrel::sim::logger

// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeterSimulator.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <utility>

namespace audrel::sim {

using namespace std::chrono_literals;
using std::chrono::microseconds;

// The meter's command set: letter, parameter block length, kind of reply,
// handler. Letters not listed here are ignored by the meter.
const MeterSimulator::Command MeterSimulator::kCommands[] = {
    // Live readout
    {'F', 0, ReplyKind::Framed, &MeterSimulator::status},
    {'`', 0, ReplyKind::Plain, &MeterSimulator::calibration},
    {'_', 3, ReplyKind::None, &MeterSimulator::settingsWrite},
    // Exposure standard
    {'R', 0, ReplyKind::Plain, &MeterSimulator::presetRead},
    {'Q', 1, ReplyKind::None, &MeterSimulator::presetWrite},
    {'C', 0, ReplyKind::Plain, &MeterSimulator::userTableRead},
    {'K', 36, ReplyKind::None, &MeterSimulator::userTableWrite},
    // Logger memory
    {'A', 0, ReplyKind::Framed, &MeterSimulator::memoryStatus},
    {'I', 0, ReplyKind::Dump, &MeterSimulator::memoryDump},
    {'S', 0, ReplyKind::None, &MeterSimulator::memoryErase},
    // Recording programme
    {'B', 0, ReplyKind::Plain, &MeterSimulator::scheduleRead},
    {'J', 96, ReplyKind::None, &MeterSimulator::scheduleWrite},
    {'E', 0, ReplyKind::Plain, &MeterSimulator::intervalRead},
    {'V', 1, ReplyKind::None, &MeterSimulator::intervalWrite},
    {'G', 0, ReplyKind::Plain, &MeterSimulator::limitRead},
    {'O', 1, ReplyKind::None, &MeterSimulator::limitWrite},
    {'H', 0, ReplyKind::Plain, &MeterSimulator::repeatRead},
    {'P', 1, ReplyKind::None, &MeterSimulator::repeatWrite},
    {'U', 0, ReplyKind::Plain, &MeterSimulator::maskRead},
    {'T', 2, ReplyKind::None, &MeterSimulator::maskWrite},
    {'W', 0, ReplyKind::None, &MeterSimulator::armProgrammed},
    {'X', 0, ReplyKind::None, &MeterSimulator::armImmediate},
    {'Y', 0, ReplyKind::None, &MeterSimulator::startLogging},
    // Clock
    {'D', 0, ReplyKind::Plain, &MeterSimulator::clockRead},
    {'L', 6, ReplyKind::None, &MeterSimulator::clockWrite},
    // Keys
    {'Z', 0, ReplyKind::None, &MeterSimulator::keyUp},
    {'[', 0, ReplyKind::None, &MeterSimulator::keyDown},
    {'\\', 0, ReplyKind::None, &MeterSimulator::keyLeft},
    {'N', 0, ReplyKind::None, &MeterSimulator::keyRight},
    {'^', 0, ReplyKind::None, &MeterSimulator::keyMenu},
    {']', 0, ReplyKind::None, &MeterSimulator::keyEnter},
    // Service values of the two measuring ranges
    {'a', 1, ReplyKind::None, &MeterSimulator::service130},
    {'b', 1, ReplyKind::None, &MeterSimulator::service140},
};

namespace {

// Threshold and criterion (dB) of the fixed exposure standards 0..7.
struct Standard
{
    // Minimum level in dB that counts toward the dose under this standard.
    int threshold;
    // Level in dB that is the reference for a full dose under this standard.
    int criterion;
};
// Indexed directly by the preset index 0..7; criterionLevel() and thresholdLevel() send any index
// past the user rows here as index 0.
constexpr Standard kFixedStandards[] = {
    {80, 90},
    {90, 90},
    {80, 90},
    {90, 90},
    {80, 85},
    {80, 85},
    {70, 85},
    {70, 90},
};
constexpr int kFixedStandardCount = 8;
// Each user row is 4 bytes, so 9 rows fill the 36-byte table exactly; preset indices 8..16 map to
// rows 0..8.
constexpr int kUserRows = 9;
// Indexed by the criterion code in byte 3 of a user row, e.g. code 2 gives 85 dB.
constexpr int kCriterionByCode[] = {80, 84, 85, 90};

// One user row as the meter leaves the factory: Slow, C, Lcpk, 70-140,
// exchange rate 5, threshold 80, criterion 85.
constexpr std::uint8_t kFactoryUserRow[] = {0x94, 80, 80, 2};

// The last calibration: 2013/10/14 09:30:05, 94.0 dB.
constexpr std::array<std::uint8_t, MeterSimulator::kCalibrationSize> kFactoryCalibration
    = {0x05, 0x30, 0x09, 14, 10, 13, 0xAC, 0x03};

// A level reading over the meter's peak detector: the level plus 10 dB.
constexpr unsigned kPeakAboveLevel = 100;
// Catching up after a long pause steps at most a day of levels.
constexpr long long kMostStepsAtOnce = 86400;

// Two decimal digits into one byte, tens in the high nibble: 45 becomes 0x45. Only meaningful for
// 0..99, which is all clockRead() passes.
std::uint8_t toBcd(int value)
{
    return std::uint8_t((value / 10) << 4 | (value % 10));
}

// Inverse of toBcd(): 0x59 gives 59, while 0x5A has a nibble above 9 and gives nothing, so
// clockWrite() can reject the record.
std::optional<int> fromBcd(std::uint8_t byte)
{
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

// Levels are in tenths of a dB, so 853 gives 953; the sum is clamped to 0xFFFF because status()
// sends the peak in two bytes.
unsigned peakFor(unsigned level)
{
    return std::min(level + kPeakAboveLevel, 0xFFFFu);
}

// Keeps the wall-clock fields and drops the zone by rebuilding in UTC, so later addSecs() in
// meterClock() is never shifted by a daylight-saving change.
QDateTime withoutZone(const QDateTime& dateTime)
{
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

QByteArray bytesOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace

// m_peak can be initialised from m_scenario because m_scenario is declared before it in the class.
MeterSimulator::MeterSimulator(LevelScenario scenario)
    : m_scenario(std::move(scenario))
    , m_peak(peakFor(m_scenario.level()))
    , m_calibration(kFactoryCalibration)
{
    m_realClock.start();
    // Fills all 9 rows with the factory row; row r occupies bytes 4r..4r+3.
    for (int row = 0; row < kUserRows; ++row)
        std::copy(
            std::begin(kFactoryUserRow), std::end(kFactoryUserRow), m_userTable.begin() + row * 4);
    const QDateTime now = QDateTime::currentDateTime();
    // The milliseconds are dropped so the meter clock starts on a whole second, matching its
    // one-second resolution; m_clockSetAt stays 0, the start of the simulator's clock.
    m_clockBase = withoutZone(now.addMSecs(-now.time().msec()));
}

// ---- clock -----------------------------------------------------------------

microseconds MeterSimulator::elapsed() const
{
    // On the manual clock only advanceClock() moves time; on the real clock the advanced steps are
    // added to the monotonic time.
    if (m_manualClock)
        return m_manualNow;
    return microseconds(m_realClock.nsecsElapsed() / 1000) + m_manualNow;
}

void MeterSimulator::useManualClock()
{
    // A second call must not reset the frozen time.
    if (m_manualClock)
        return;
    // Freezes at the current time so the clock neither jumps back to zero nor loses the steps
    // already added.
    m_manualNow = elapsed();
    m_manualClock = true;
}

void MeterSimulator::advanceClock(std::chrono::milliseconds step)
{
    // On the real clock the step is added on top of the time that passes.
    m_manualNow += std::max(step, std::chrono::milliseconds(0));
}

void MeterSimulator::catchUp()
{
    // Whole seconds since the last level step; fractions stay behind. Example: last step at 0,
    // elapsed 2.7 s gives 2 steps and leaves 0.7 s toward the next.
    const long long seconds = (elapsed() - m_lastLevelStep) / 1s;
    if (seconds <= 0)
        return;
    // Advances by the full count even when the loop below is capped, so time past the cap is
    // skipped rather than replayed later.
    m_lastLevelStep += seconds * microseconds(1s);
    for (long long i = 0; i < std::min(seconds, kMostStepsAtOnce); ++i) {
        m_scenario.step();
        // The peak is updated after every step, so a short loud level is caught even when it is
        // gone by the time the caller looks.
        m_peak = std::max(m_peak, peakFor(m_scenario.level()));
    }
}

// ---- state -----------------------------------------------------------------

void MeterSimulator::setScenario(LevelScenario scenario)
{
    // The new scenario starts from now: seconds that passed before this call are not stepped into
    // it.
    m_scenario = std::move(scenario);
    m_lastLevelStep = elapsed();
    // The peak is not reset: it keeps the maximum across scenarios until setPeak().
    m_peak = std::max(m_peak, peakFor(m_scenario.level()));
}

unsigned MeterSimulator::level()
{
    catchUp();
    return m_scenario.level();
}

void MeterSimulator::setPeak(unsigned tenths)
{
    // Pending seconds are stepped first so they cannot raise the peak above the value set here on
    // the next read.
    catchUp();
    m_peak = std::min(tenths, 0xFFFFu);
}

unsigned MeterSimulator::peak()
{
    catchUp();
    return m_peak;
}

void MeterSimulator::setSettings(std::uint8_t settings)
{
    m_settings = settings;
}

void MeterSimulator::setCalibration(const std::array<std::uint8_t, kCalibrationSize>& record)
{
    m_calibration = record;
}

LcdCells MeterSimulator::display()
{
    catchUp();
    // The LCD shows the level after catching up, the same path status() takes through receive().
    return m_panel.cells(m_scenario.level(), m_settings);
}

void MeterSimulator::setUserTable(const QByteArray& table)
{
    // Zeroing first pads a short table; the copy stops at 36 bytes, so a longer table is cut.
    m_userTable.fill(0);
    std::copy_n(
        table.begin(), std::min<qsizetype>(table.size(), kUserTableSize), m_userTable.begin());
}

QByteArray MeterSimulator::userTable() const
{
    return bytesOf(m_userTable);
}

int MeterSimulator::criterionLevel() const
{
    const int index = m_presetIndex;
    // User rows: index 8 is row 0, whose criterion code is at byte 3, so factory code 2 gives 85.
    if (index >= kFixedStandardCount && index < kFixedStandardCount + kUserRows) {
        const int code = m_userTable[std::size_t(4 * (index - kFixedStandardCount) + 3)];
        // A code the meter does not know: it keeps to the usual 85 dB.
        return code < 4 ? kCriterionByCode[code] : 85;
    }
    // Indices 17 and above fall back to preset 0, giving 90.
    return kFixedStandards[index < kFixedStandardCount ? index : 0].criterion;
}

int MeterSimulator::thresholdLevel() const
{
    const int index = m_presetIndex;
    // Byte 1 of the user row is the threshold in dB, used as it stands without a code table.
    if (index >= kFixedStandardCount && index < kFixedStandardCount + kUserRows)
        return m_userTable[std::size_t(4 * (index - kFixedStandardCount) + 1)];
    return kFixedStandards[index < kFixedStandardCount ? index : 0].threshold;
}

void MeterSimulator::setLoggerImage(const QByteArray& image, std::uint8_t capacityCode)
{
    // The write pointer is 24 bits wide.
    m_loggerImage = image.left(0xFFFFFF - kLoggerStart);
    m_capacityCode = capacityCode;
}

std::uint32_t MeterSimulator::writePointer() const
{
    // Example: a 1000-byte image puts the pointer at 4584; an empty image at 3584.
    return kLoggerStart + std::uint32_t(m_loggerImage.size());
}

QByteArray MeterSimulator::schedule() const
{
    return bytesOf(m_schedule);
}

void MeterSimulator::setMeterClock(const QDateTime& dateTime)
{
    m_clockBase = withoutZone(dateTime);
    // The meter clock then runs from this point on the simulator's clock, whether real or manual.
    m_clockSetAt = elapsed();
}

QDateTime MeterSimulator::meterClock() const
{
    // Counts whole seconds only, so the meter clock ticks once a second as the real one does.
    return m_clockBase.addSecs((elapsed() - m_clockSetAt) / 1s);
}

QByteArray MeterSimulator::wireBytes() const
{
    QByteArray all;
    for (const auto& chunk : m_wireLog)
        all += chunk.bytes;
    return all;
}

void MeterSimulator::clearWireLog()
{
    // Both lists and the ignored-byte count are reset together, so a test sees only what comes
    // after.
    m_wireLog.clear();
    m_commands.clear();
    m_ignored = 0;
}

// ---- receiving -------------------------------------------------------------

const MeterSimulator::Command* MeterSimulator::findCommand(std::uint8_t letter)
{
    // Linear scan; the letter is compared as an unsigned byte so the result does not depend on
    // whether char is signed.
    for (const auto& command : kCommands) {
        if (std::uint8_t(command.letter) == letter)
            return &command;
    }
    return nullptr;
}

QByteArray MeterSimulator::receive(QByteArrayView bytes)
{
    // An empty read is not logged and does not refresh the block timeout.
    if (bytes.isEmpty())
        return {};
    // Levels are brought up to date before any handler builds a reply from them.
    catchUp();
    const auto now = elapsed();
    // At 100000 entries the oldest 50000 are dropped, so memory stays bounded on a long-running
    // server.
    if (m_wireLog.size() >= kLogLimit)
        m_wireLog.erase(m_wireLog.begin(), m_wireLog.begin() + kLogLimit / 2);
    m_wireLog.push_back({now, bytes.toByteArray()});
    // The timeout is judged against the previous chunk's arrival, so a pause of over 2 s between
    // pieces drops a half-received block; bytes inside one chunk never time out.
    if (m_pending && now - m_lastByteAt > kBlockTimeout) {
        m_pending = nullptr;
        m_block.clear();
    }
    m_lastByteAt = now;

    QByteArray reply;
    // Several commands in one chunk each run in order and their replies are joined in that order.
    for (const char byte : bytes) {
        if (m_pending) {
            // Inside a parameter block every byte is data, even one that matches a command letter.
            m_block.append(byte);
            if (m_block.size() == m_pending->parameterLength) {
                // The pending state and the block are both cleared before the handler runs, so the
                // next byte is read as a letter again.
                const Command& command = *std::exchange(m_pending, nullptr);
                reply += run(command, std::exchange(m_block, {}));
            }
            continue;
        }
        const Command* command = findCommand(std::uint8_t(byte));
        if (!command) {
            ++m_ignored;
            continue;
        }
        // Stamps the command with the arrival of the chunk holding its letter, not of the chunk
        // that completes its block.
        m_pendingAt = now;
        if (command->parameterLength == 0)
            reply += run(*command, {});
        else
            m_pending = command;
    }
    return reply;
}

QByteArray MeterSimulator::run(const Command& command, QByteArrayView parameters)
{
    // Same halving rule as the wire log, applied to the command list.
    if (m_commands.size() >= kLogLimit)
        m_commands.erase(m_commands.begin(), m_commands.begin() + kLogLimit / 2);
    m_commands.push_back({command.letter, parameters.toByteArray(), m_pendingAt});
    // The command is recorded before its handler runs, so it appears in the list even when faults
    // suppress the reply.
    return applyFaults(command.reply, (this->*command.handler)(parameters));
}

QByteArray MeterSimulator::applyFaults(ReplyKind kind, QByteArray reply)
{
    // Commands without a reply never get one, and empty replies stay empty, so extra bytes are
    // only appended to real replies.
    if (kind == ReplyKind::None || reply.isEmpty() || m_faults.mute)
        return {};
    // m_noise has a fixed seed, so the same sequence of replies is garbled the same way on every
    // run.
    if (m_faults.garbage) {
        for (auto& byte : reply)
            byte = char(m_noise() & 0xFF);
    }
    // Framing faults are applied after garbage, so the first or last byte is still zero on a
    // garbled frame.
    if (kind == ReplyKind::Framed && m_faults.framing == FramingFault::BadStart)
        reply.front() = 0x00;
    if (kind == ReplyKind::Framed && m_faults.framing == FramingFault::BadEnd)
        reply.back() = 0x00;
    if (kind == ReplyKind::Dump && m_faults.dumpStopsAfter)
        reply.truncate(std::max<qsizetype>(0, *m_faults.dumpStopsAfter));
    // Applied after the dump limit to every kind of reply; the extra bytes are appended after
    // cutting, so a cut reply still carries them.
    if (m_faults.replyCut)
        reply.truncate(std::max(0, *m_faults.replyCut));
    if (m_faults.extraBytes > 0)
        reply.append(m_faults.extraBytes, char(Faults::kExtraByte));
    return reply;
}

// ---- handlers --------------------------------------------------------------

QByteArray MeterSimulator::status(QByteArrayView)
{
    // No catchUp() here: receive() has already brought the level up to date.
    const unsigned current = m_scenario.level();
    const LcdCells cells = m_panel.cells(current, m_settings);
    QByteArray frame;
    frame.reserve(kStatusFrameSize);
    frame.append(char(kStx));
    // Example: a level of 853 goes out as 0x55 then 0x03.
    frame.append(char(current & 0xFF)); // level, low byte first
    frame.append(char(current >> 8));
    frame.append(bytesOf(cells));
    frame.append(char(m_settings));
    // The peak is kept at or below 0xFFFF, so two bytes hold it without loss.
    frame.append(char(m_peak & 0xFF));
    frame.append(char(m_peak >> 8));
    frame.append(char(kEtx));
    return frame;
}

QByteArray MeterSimulator::calibration(QByteArrayView)
{
    return bytesOf(m_calibration);
}

QByteArray MeterSimulator::settingsWrite(QByteArrayView parameters)
{
    // The two bytes after the settings byte are always 0 and mean nothing.
    m_settings = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::presetRead(QByteArrayView)
{
    return QByteArray(1, char(m_presetIndex));
}

QByteArray MeterSimulator::presetWrite(QByteArrayView parameters)
{
    // Any byte is stored as it stands; criterionLevel() and thresholdLevel() handle indices
    // outside 0..16.
    m_presetIndex = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::userTableRead(QByteArrayView)
{
    return userTable();
}

QByteArray MeterSimulator::userTableWrite(QByteArrayView parameters)
{
    // The block is always 36 bytes, so the whole table is replaced.
    setUserTable(parameters.toByteArray());
    return {};
}

QByteArray MeterSimulator::memoryStatus(QByteArrayView)
{
    const std::uint32_t pointer = writePointer();
    QByteArray reply;
    reply.append(char(kStx));
    reply.append(char(m_capacityCode));
    // Example: pointer 4584 is 0x0011E8 and goes out as 0x00, 0x11, 0xE8.
    reply.append(char(pointer >> 16)); // most significant byte first
    reply.append(char(pointer >> 8 & 0xFF));
    reply.append(char(pointer & 0xFF));
    reply.append(char(kEtx));
    return reply;
}

QByteArray MeterSimulator::memoryDump(QByteArrayView)
{
    return m_loggerImage;
}

QByteArray MeterSimulator::memoryErase(QByteArrayView)
{
    // The write pointer returns to 3584; the capacity code is left as it was.
    m_loggerImage.clear();
    return {};
}

QByteArray MeterSimulator::scheduleRead(QByteArrayView)
{
    return schedule();
}

QByteArray MeterSimulator::scheduleWrite(QByteArrayView parameters)
{
    // The block is 96 bytes, the size of m_schedule, so the whole programme is replaced.
    std::copy(parameters.begin(), parameters.end(), m_schedule.begin());
    return {};
}

QByteArray MeterSimulator::intervalRead(QByteArrayView)
{
    return QByteArray(1, char(m_intervalCode));
}

QByteArray MeterSimulator::intervalWrite(QByteArrayView parameters)
{
    m_intervalCode = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::limitRead(QByteArrayView)
{
    return QByteArray(1, char(m_limitCode));
}

QByteArray MeterSimulator::limitWrite(QByteArrayView parameters)
{
    m_limitCode = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::repeatRead(QByteArrayView)
{
    return QByteArray(1, char(m_repeat));
}

QByteArray MeterSimulator::repeatWrite(QByteArrayView parameters)
{
    m_repeat = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::maskRead(QByteArrayView)
{
    QByteArray reply;
    reply.append(char(m_enableMask >> 8)); // high byte first
    reply.append(char(m_enableMask & 0xFF));
    return reply;
}

QByteArray MeterSimulator::maskWrite(QByteArrayView parameters)
{
    // First parameter byte is the high byte, the same order maskRead() sends.
    m_enableMask = std::uint16_t(std::uint8_t(parameters[0]) << 8 | std::uint8_t(parameters[1]));
    return {};
}

QByteArray MeterSimulator::armProgrammed(QByteArrayView)
{
    m_armed = LoggerStart::Programmed;
    return {};
}

QByteArray MeterSimulator::armImmediate(QByteArrayView)
{
    m_armed = LoggerStart::Immediate;
    return {};
}

QByteArray MeterSimulator::startLogging(QByteArrayView)
{
    // A start without an armed mode starts at once, as "X" would have.
    m_started = m_armed == LoggerStart::None ? LoggerStart::Immediate : m_armed;
    m_armed = LoggerStart::None;
    ++m_startCount;
    return {};
}

QByteArray MeterSimulator::clockRead(QByteArrayView)
{
    const QDateTime now = meterClock();
    const QTime time = now.time();
    const QDate date = now.date();
    QByteArray reply;
    // Seconds, minutes and hours are sent as BCD, but day, month and year below go as plain
    // binary.
    reply.append(char(toBcd(time.second())));
    reply.append(char(toBcd(time.minute())));
    reply.append(char(toBcd(time.hour())));
    reply.append(char(date.day()));
    reply.append(char(date.month()));
    // Two-digit year kept in 0..99 even before 2000: 2025 gives 25, 1999 gives 99.
    reply.append(char(((date.year() - 2000) % 100 + 100) % 100));
    return reply;
}

QByteArray MeterSimulator::clockWrite(QByteArrayView parameters)
{
    const auto second = fromBcd(std::uint8_t(parameters[0]));
    const auto minute = fromBcd(std::uint8_t(parameters[1]));
    const auto hour = fromBcd(std::uint8_t(parameters[2]));
    // Date bytes are binary, in the order day, month, year; the year is taken as 2000 plus the
    // byte.
    const QDate date(2000 + std::uint8_t(parameters[5]), std::uint8_t(parameters[4]),
        std::uint8_t(parameters[3]));
    // The clock chip refuses a record that is no date and time.
    if (!second || !minute || !hour || !date.isValid())
        return {};
    const QTime time(*hour, *minute, *second);
    // fromBcd() allows up to 99, so an hour byte of 0x25 passes there and is refused here.
    if (!time.isValid())
        return {};
    // A refused record leaves the clock as it was; there is no reply in either case.
    setMeterClock(QDateTime(date, time, Qt::UTC));
    return {};
}

void MeterSimulator::pressKey(MeterKey key)
{
    // The panel gets the current settings, so a key's effect depends on them.
    m_panel.press(key, m_settings);
}

QByteArray MeterSimulator::keyUp(QByteArrayView)
{
    pressKey(MeterKey::Up);
    return {};
}

QByteArray MeterSimulator::keyDown(QByteArrayView)
{
    pressKey(MeterKey::Down);
    return {};
}

QByteArray MeterSimulator::keyLeft(QByteArrayView)
{
    pressKey(MeterKey::Left);
    return {};
}

QByteArray MeterSimulator::keyRight(QByteArrayView)
{
    pressKey(MeterKey::Right);
    return {};
}

QByteArray MeterSimulator::keyMenu(QByteArrayView)
{
    pressKey(MeterKey::Menu);
    return {};
}

QByteArray MeterSimulator::keyEnter(QByteArrayView)
{
    pressKey(MeterKey::Enter);
    return {};
}

QByteArray MeterSimulator::service130(QByteArrayView parameters)
{
    // Only the last value sent is kept; the optional stays empty until the first "a".
    m_service130 = std::uint8_t(parameters[0]);
    return {};
}

QByteArray MeterSimulator::service140(QByteArrayView parameters)
{
    m_service140 = std::uint8_t(parameters[0]);
    return {};
}

} // namespace audrel::sim

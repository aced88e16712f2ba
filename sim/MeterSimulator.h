// SPDX-License-Identifier: GPL-3.0-or-later
// The noise dosimeter as a byte-level model, for tests and for the
// pseudo-terminal server.
//
// receive() takes whatever bytes the PC sent (a command letter, then the
// parameter block of the length that letter takes, in as many pieces as they
// come) and returns the meter's reply bytes. Every command the program uses
// is one row of the command table in MeterSimulator.cpp.
//
// The meter answers at once; how fast the reply travels back (latency, line
// rate) is the business of the port that carries it (SimSerialPort,
// PtyServer). Frames are built here from the meter's own description, not
// with the program's decoders, so a mistake on one side shows on the other.
//
// Time: the level moves on once a second and the meter's clock runs. Both go
// by the simulator's clock: the monotonic clock, or a manual one that only
// moves when a test advances it.
#pragma once

#include "LevelScenario.h"
#include "MeterPanel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QElapsedTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace audrel::sim {

// Faults a test can switch on and off; all are off by default.
enum class FramingFault { None, BadStart, BadEnd };

struct Faults
{
    bool mute = false; // no reply at all
    std::optional<int> replyCut; // every reply cut to this many bytes
    FramingFault framing = FramingFault::None; // framed replies ("F", "A") with a wrong byte
    int extraBytes = 0; // bytes of kExtraByte appended to every reply
    std::optional<qsizetype> dumpStopsAfter; // the memory dump ends after this many bytes
    bool garbage = false; // every reply replaced by random bytes of its length

    static constexpr std::uint8_t kExtraByte = 0xEE;
};

// One piece of bytes as it arrived from the PC.
struct WireChunk
{
    std::chrono::microseconds at; // on the simulator's clock
    QByteArray bytes;
};

// One complete command: its letter and parameter block.
struct ReceivedCommand
{
    char letter = 0;
    QByteArray parameters;
    std::chrono::microseconds at; // when the letter arrived
};

enum class LoggerStart { None, Programmed, Immediate };

class MeterSimulator
{
public:
    static constexpr std::size_t kStatusFrameSize = 19;
    static constexpr std::size_t kCalibrationSize = 8;
    static constexpr std::size_t kUserTableSize = 36;
    static constexpr std::size_t kScheduleSize = 96;
    static constexpr std::size_t kClockSize = 6;
    static constexpr std::uint8_t kStx = 0x02;
    static constexpr std::uint8_t kEtx = 0x03;
    // Logged data starts at this memory address; below it is the meter's own.
    static constexpr std::uint32_t kLoggerStart = 3584;
    // A parameter block not completed within this time is dropped, and the
    // next byte is read as a command letter again.
    static constexpr std::chrono::milliseconds kBlockTimeout {2000};
    // A server runs for days: past this many entries the wire log and the
    // command list drop their older half.
    static constexpr std::size_t kLogLimit = 100000;

    explicit MeterSimulator(LevelScenario scenario = LevelScenario::constant(853));

    // The PC's bytes in, the meter's reply out (empty when it says nothing).
    [[nodiscard]] QByteArray receive(QByteArrayView bytes);

    // Clock. Real (monotonic) by default.
    void useManualClock(); // from now on time moves only with advanceClock()
    void advanceClock(std::chrono::milliseconds step); // on the real clock too
    // Time since construction on the simulator's clock (wire log stamps).
    [[nodiscard]] std::chrono::microseconds elapsed() const;

    // Measurement.
    void setScenario(LevelScenario scenario);
    [[nodiscard]] unsigned level(); // tenths of a dB
    void setPeak(unsigned tenths);
    [[nodiscard]] unsigned peak(); // highest level + 10 dB since start or setPeak
    void setSettings(std::uint8_t settings);
    [[nodiscard]] std::uint8_t settings() const { return m_settings; }
    void setCalibration(const std::array<std::uint8_t, kCalibrationSize>& record);
    [[nodiscard]] LcdCells display();
    [[nodiscard]] const MeterPanel& panel() const { return m_panel; }

    // Exposure standard: preset index ("R", "Q") and the user table ("C", "K").
    void setPresetIndex(std::uint8_t index) { m_presetIndex = index; }
    [[nodiscard]] std::uint8_t presetIndex() const { return m_presetIndex; }
    void setUserTable(const QByteArray& table); // 36 bytes; shorter is padded with 0
    [[nodiscard]] QByteArray userTable() const;
    // What the meter applies for the chosen preset (fixed standards 0..7,
    // user rows 8..16; any other index as preset 0). The meter has no command
    // that reports them; tests read them here.
    [[nodiscard]] int criterionLevel() const;
    [[nodiscard]] int thresholdLevel() const;

    // Logger memory: the bytes from address 3584 up to the write pointer.
    void setLoggerImage(const QByteArray& image, std::uint8_t capacityCode = 2);
    [[nodiscard]] const QByteArray& loggerImage() const { return m_loggerImage; }
    [[nodiscard]] std::uint8_t capacityCode() const { return m_capacityCode; }
    [[nodiscard]] std::uint32_t writePointer() const;

    // Recording programme.
    [[nodiscard]] std::uint8_t intervalCode() const { return m_intervalCode; }
    [[nodiscard]] std::uint8_t limitCode() const { return m_limitCode; }
    [[nodiscard]] QByteArray schedule() const;
    [[nodiscard]] std::uint8_t repeatCount() const { return m_repeat; }
    [[nodiscard]] std::uint16_t enableMask() const { return m_enableMask; }
    [[nodiscard]] LoggerStart armedStart() const { return m_armed; }
    // How the last "Y" started logging; None while it has not.
    [[nodiscard]] LoggerStart startedLogging() const { return m_started; }
    [[nodiscard]] int loggingStarts() const { return m_startCount; }

    // The meter's clock (a date and time without a time zone).
    void setMeterClock(const QDateTime& dateTime);
    [[nodiscard]] QDateTime meterClock() const;

    // Service values sent with "a" (range 130) and "b" (range 140).
    [[nodiscard]] std::optional<std::uint8_t> serviceValue130() const { return m_service130; }
    [[nodiscard]] std::optional<std::uint8_t> serviceValue140() const { return m_service140; }

    // Faults and the wire log.
    [[nodiscard]] Faults& faults() { return m_faults; }
    [[nodiscard]] const std::vector<WireChunk>& wireLog() const { return m_wireLog; }
    [[nodiscard]] QByteArray wireBytes() const; // everything received, joined
    [[nodiscard]] const std::vector<ReceivedCommand>& commands() const { return m_commands; }
    void clearWireLog(); // and the command list
    // Bytes that were no command letter (ignored by the meter).
    [[nodiscard]] int ignoredBytes() const { return m_ignored; }

private:
    enum class ReplyKind { None, Plain, Framed, Dump };
    struct Command
    {
        char letter;
        int parameterLength;
        ReplyKind reply;
        QByteArray (MeterSimulator::*handler)(QByteArrayView parameters);
    };
    static const Command* findCommand(std::uint8_t letter);

    void catchUp(); // steps the level for every whole second that passed
    QByteArray run(const Command& command, QByteArrayView parameters);
    QByteArray applyFaults(ReplyKind kind, QByteArray reply);
    void pressKey(MeterKey key);

    // Handlers, one per command (see the table).
    QByteArray status(QByteArrayView);
    QByteArray calibration(QByteArrayView);
    QByteArray presetRead(QByteArrayView);
    QByteArray presetWrite(QByteArrayView parameters);
    QByteArray userTableRead(QByteArrayView);
    QByteArray userTableWrite(QByteArrayView parameters);
    QByteArray memoryStatus(QByteArrayView);
    QByteArray memoryDump(QByteArrayView);
    QByteArray memoryErase(QByteArrayView);
    QByteArray scheduleRead(QByteArrayView);
    QByteArray scheduleWrite(QByteArrayView parameters);
    QByteArray intervalRead(QByteArrayView);
    QByteArray intervalWrite(QByteArrayView parameters);
    QByteArray limitRead(QByteArrayView);
    QByteArray limitWrite(QByteArrayView parameters);
    QByteArray repeatRead(QByteArrayView);
    QByteArray repeatWrite(QByteArrayView parameters);
    QByteArray maskRead(QByteArrayView);
    QByteArray maskWrite(QByteArrayView parameters);
    QByteArray armProgrammed(QByteArrayView);
    QByteArray armImmediate(QByteArrayView);
    QByteArray startLogging(QByteArrayView);
    QByteArray settingsWrite(QByteArrayView parameters);
    QByteArray clockRead(QByteArrayView);
    QByteArray clockWrite(QByteArrayView parameters);
    QByteArray keyUp(QByteArrayView);
    QByteArray keyDown(QByteArrayView);
    QByteArray keyLeft(QByteArrayView);
    QByteArray keyRight(QByteArrayView);
    QByteArray keyMenu(QByteArrayView);
    QByteArray keyEnter(QByteArrayView);
    QByteArray service130(QByteArrayView parameters);
    QByteArray service140(QByteArrayView parameters);

    static const Command kCommands[];

    // Clock
    QElapsedTimer m_realClock;
    bool m_manualClock = false;
    // The time itself on the manual clock; on the real one, the steps added.
    std::chrono::microseconds m_manualNow {0};
    std::chrono::microseconds m_lastLevelStep {0};

    // Measurement
    LevelScenario m_scenario;
    unsigned m_peak = 0;
    std::uint8_t m_settings = 0x01; // Fast, A, Lavg, Llpk, 70-140, 3 dB
    std::array<std::uint8_t, kCalibrationSize> m_calibration;
    MeterPanel m_panel;

    // Exposure standard
    std::uint8_t m_presetIndex = 0;
    std::array<std::uint8_t, kUserTableSize> m_userTable;

    // Logger
    QByteArray m_loggerImage;
    std::uint8_t m_capacityCode = 2;
    std::uint8_t m_intervalCode = 1;
    std::uint8_t m_limitCode = 0;
    std::array<std::uint8_t, kScheduleSize> m_schedule {};
    std::uint8_t m_repeat = 255;
    std::uint16_t m_enableMask = 0;
    LoggerStart m_armed = LoggerStart::None;
    LoggerStart m_started = LoggerStart::None;
    int m_startCount = 0;

    // Meter clock: the time it was set to, and when on the simulator's clock.
    QDateTime m_clockBase;
    std::chrono::microseconds m_clockSetAt {0};

    std::optional<std::uint8_t> m_service130;
    std::optional<std::uint8_t> m_service140;

    // Receiving
    const Command* m_pending = nullptr; // waiting for its parameter block
    QByteArray m_block;
    std::chrono::microseconds m_lastByteAt {0};
    std::chrono::microseconds m_pendingAt {0};

    Faults m_faults;
    std::mt19937 m_noise {20250101};
    std::vector<WireChunk> m_wireLog;
    std::vector<ReceivedCommand> m_commands;
    int m_ignored = 0;
};

} // namespace audrel::sim

// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's replies to "F" (live status) and "`" (last calibration).
#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace audrel::link {

inline constexpr int kStatusFrameLength = 19;
inline constexpr int kCalibrationFrameLength = 8;

enum class FrameCheck { Short, BadFraming, Valid };

// Status frame: STX, level (2, low first), 12 LCD segment bytes, settings
// byte, peak (2, low first), ETX. Longer replies are accepted when the
// framing bytes sit at positions 1 and 19; the rest is ignored.
struct StatusFrame
{
    unsigned levelRaw = 0; // tenths of a dB
    std::array<std::uint8_t, 12> lcd {};
    std::uint8_t settings = 0;
    unsigned peakRaw = 0; // tenths of a dB
};

[[nodiscard]] FrameCheck checkStatusFrame(QByteArrayView reply);
// Only for a reply that checked Valid.
[[nodiscard]] StatusFrame decodeStatusFrame(QByteArrayView reply);

// The status frame carries no criterion code: the live readout decodes its
// settings byte as criterion code 0, so every valid frame leaves 80 dB as
// the criterion from code, the one a logged data set whose own criterion
// code is unknown inherits.
inline constexpr int kStatusFrameCriterionCode = 0;
[[nodiscard]] int statusFrameCriterion();

// Calibration record: second, minute, hour (packed BCD), day, month,
// year - 2000 (binary), level (2, low first). Also the last 8 bytes of a
// logged data set.
struct CalibrationRecord
{
    std::uint8_t second = 0;
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t year = 0;
    unsigned levelRaw = 0;
};

// nullopt when fewer than 8 bytes arrived.
[[nodiscard]] std::optional<CalibrationRecord> decodeCalibrationFrame(QByteArrayView reply);
// "2013/10/14 09:30:05"
[[nodiscard]] QString calibrationTimeText(const CalibrationRecord& record);
// "94.0", or ".5" for a level below 1 dB (the meter's own formatting).
[[nodiscard]] QString calibrationLevelText(const CalibrationRecord& record);

// Two-digit helpers shared by the meter's date and time fields.
[[nodiscard]] QString twoDecimalDigits(unsigned value); // last two digits of "0" & value
[[nodiscard]] QString twoHexDigits(unsigned value); // BCD bytes read as hex

} // namespace audrel::link

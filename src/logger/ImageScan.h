// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a logger memory image into its data sets.
//
// The image is the dump followed by a copy of its first 4 bytes (the header
// marker of the first data set), which marks the end of the last one. The scan
// walks the data sets one after the other; inside each it steps record by
// record (or over a pause block) and after every step looks for the next
// header marker where the trailer would end. It never reads outside the image
// and ends early, with a problem and the data sets found so far, when the
// image does not hold together.
#pragma once

#include "LoggerLayout.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace audrel::logger {

// A pause: seconds after the data set's start at which it began and ended.
struct PauseSpan
{
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    bool operator==(const PauseSpan&) const = default;
};

// The start of a data set as the header stores it.
struct HeaderTime
{
    int year = 0; // years after 2000, plain number
    int month = 0; // plain number
    int day = 0; // plain number
    int hour = 0; // plain number
    int minute = 0; // plain number
    std::uint8_t secondBcd = 0;
    bool operator==(const HeaderTime&) const = default;
};

struct DataSetInfo
{
    int number = 0; // 1 for the first data set in memory
    qsizetype offset = 0; // 0-based index of its header in the image
    qsizetype length = 0; // header to trailer, bytes
    int intervalCode = 0; // header byte 11 as logged
    // Sample interval in seconds. An unknown interval code keeps the interval
    // of the data set before (0 for the first), as the meter's own PC software
    // always did; such a data set is listed, not rejected.
    int intervalSeconds = 0;
    int recordSize = kLevelRecordSize; // 2 or 50
    int recordCount = 0;
    std::vector<PauseSpan> pauses;
    HeaderTime start;
    int standardCode = 0; // exposure standard, header byte 12

    // The header's settings as the meter applied them.
    int threshold = 0; // clamped to 70..criterion
    int criterionLevel = 0; // 80, 84, 85 or 90
    QString response; // "Slow", "Fast", "Imp"
    QString weighting; // "A", "C"
    int exchangeRate = 3;
    int rangeTop = 140;

    // "yyyy/mm/dd hh:mm:ss" as the header gives it: the second is the BCD byte
    // written as its two hex digits, the other fields as decimal numbers.
    [[nodiscard]] QString startText() const;
    // The logger window's row: number, start, interval, record count, TAB-separated.
    [[nodiscard]] QString gridRow() const;
};

enum class ScanProblem {
    None,
    MissingHeader, // no header marker where a data set should begin
    TrailerPastEnd, // a header or trailer runs past the end of the image
    TooManyDataSets,
    TooManyPauses,
};

struct ScanResult
{
    QByteArray image; // the image with its sentinel
    qsizetype dumpLength = 0; // N: image bytes before the sentinel
    TrailerLayout layout;
    std::vector<DataSetInfo> dataSets;
    ScanProblem problem = ScanProblem::None;
    qsizetype problemOffset = 0; // 0-based image index where the problem was found
    // The criterion from code (dB) after the scan: the last data set's, or
    // the one the scan was given when it listed none. The program's shared
    // value follows it, as it follows every decoded criterion code.
    int criterionAfter = 0;

    [[nodiscard]] bool ok() const { return problem == ScanProblem::None; }
    // A message for the user; empty when the scan went through.
    [[nodiscard]] QString message() const;
    // The bytes of data set `index` (0-based), header to trailer.
    [[nodiscard]] QByteArrayView block(std::size_t index) const;
};

// Scans an image that already carries its sentinel; dumpLength is N, the
// number of bytes before the sentinel. An unknown criterion code keeps the
// criterion of the data set before; the first data set takes
// criterionBefore, the criterion from code the program holds when the scan
// starts (80 dB after any status frame, see link::statusFrameCriterion();
// never the PC's own `ProgramState::criterionLevel`).
[[nodiscard]] ScanResult scanImage(QByteArray image, qsizetype dumpLength, int criterionBefore);

// Scans the bytes of a dump as received: appends the sentinel and scans.
[[nodiscard]] ScanResult scanDump(QByteArrayView dump, int criterionBefore);

// Exposure standard names by header code: "OSHA-80" .. "ISO90", then "User1"...
[[nodiscard]] QString exposureStandardName(int code);

} // namespace audrel::logger

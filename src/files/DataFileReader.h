// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a ".dosi" data file (a recording, a real-time list or a logged data
// set) item by item into one value that the file view, the graph, the
// histograms and audrel-cli share.
#pragma once

#include "DataFileItems.h"
#include "SampleTable.h"
#include "SettingsPairs.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>

class QIODevice;

namespace audrel::files {

struct DataFileContents
{
    QString firstLine; // item 1: "Real Time Data", ...
    SettingsPairs settings; // items 6-12: text before / after the first ":"
    double rangeUpperLimit = 0.0; // numeric value of item 12's last three characters
    QString calibrationTime; // item 13, after its first ":"
    int pauseCount = 0; // item 14
    QList<QStringList> pauseRows; // items 16 .. 15 + P, cells split at TABs
    QStringList statisticsCells; // item 17 + P
    SampleTable samples; // items after 18 + P
    QString maximumTitle; // "LFMax dB" of "LFMax dB:94.2"
    QString maximumValue; // "94.2"
    qint64 itemCount = 0; // items the file held

    [[nodiscard]] bool hasStatistics() const { return !statisticsCells.isEmpty(); }
    [[nodiscard]] bool hasMaximum() const { return !maximumTitle.isEmpty(); }
    // One of the three first lines the program writes.
    [[nodiscard]] bool isKnownKind() const;
};

// Fills what the bytes hold; a file with fewer items leaves the rest empty.
// Numbers are read with a leading-number parse (text that is not a number is
// 0). Never fails: every byte is bounds-checked.
[[nodiscard]] DataFileContents readDataFile(QByteArrayView bytes);
// The same without copying: the samples keep sharing `bytes`.
[[nodiscard]] DataFileContents readDataFile(const QByteArray& bytes);

// Reads the items of `bytes` into `contents` as readDataFile() does, but
// hands each sample to `onSample(rowNumber, dateTime, level)` (views into
// `bytes`, valid while they are) instead of keeping it: a pass over a file's
// samples that builds no table. The settings, pauses and statistics row are
// in `contents` before the first sample comes; the maximum line once the
// scan is over.
template<typename OnSample>
void scanDataFile(QByteArrayView bytes, DataFileContents& contents, OnSample&& onSample);

// The same over any source of items with `bool next(QByteArrayView&)`: an
// ItemScanner over bytes in memory, or an ItemStream reading a file piece by
// piece (the views are then valid only during the call). An `onSample` that
// returns a bool ends the scan when it returns false.
template<typename Items, typename OnSample>
void scanItems(Items& items, DataFileContents& contents, OnSample&& onSample);

// Reads the rest of the device; nullopt (and `error`) when it is not open
// for reading.
[[nodiscard]] std::optional<DataFileContents> readDataFile(
    QIODevice& device, QString* error = nullptr);

// A TAB-separated row as the grids show it; a TAB that ends the row (the list
// windows write one after every cell) starts no extra empty cell, and an
// empty item has no cells.
[[nodiscard]] QStringList splitCells(QByteArrayView item);

namespace scan {
// Item `n` (from 1) before the samples: the first line, the settings, the
// calibration time, the pause count and rows, the statistics row.
void readHeadItem(DataFileContents& contents, qint64 n, QByteArrayView item);
// An item after the column heading: either the maximum line (it holds
// "dB:", kept in `contents`; false) or a sample line "n TAB date time TAB
// level TAB", whose date-time lies between the first two TABs and whose
// level follows the second, without the TAB that ends it (true).
[[nodiscard]] bool sampleOrMaximum(DataFileContents& contents, QByteArrayView item,
    QByteArrayView& dateTime, QByteArrayView& level);
} // namespace scan

template<typename Items, typename OnSample>
void scanItems(Items& items, DataFileContents& contents, OnSample&& onSample)
{
    QByteArrayView item;
    QByteArrayView dateTime;
    QByteArrayView level;
    qint64 n = 0;
    while (items.next(item)) {
        ++n;
        // Items up to 18 + P are the head; every later one is a sample line
        // (its row number counts the maximum line too) or the maximum line.
        if (n > 18 + qint64(contents.pauseCount)) {
            if (!scan::sampleOrMaximum(contents, item, dateTime, level))
                continue;
            const qint64 row = n - 18 - qint64(contents.pauseCount);
            if constexpr (std::is_same_v<decltype(onSample(row, dateTime, level)), bool>) {
                if (!onSample(row, dateTime, level))
                    break;
            } else {
                onSample(row, dateTime, level);
            }
        } else {
            scan::readHeadItem(contents, n, item);
        }
    }
    contents.itemCount = n;
}

template<typename OnSample>
void scanDataFile(QByteArrayView bytes, DataFileContents& contents, OnSample&& onSample)
{
    ItemScanner scanner(bytes);
    scanItems(scanner, contents, std::forward<OnSample>(onSample));
}

} // namespace audrel::files

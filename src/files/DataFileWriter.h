// SPDX-License-Identifier: GPL-3.0-or-later
// Writing data files: the final recording file built from the temporary
// file, and the two files the list windows save. Writers produce bytes; the
// caller puts them on a QIODevice (writeBytes) and chooses the file.
#pragma once

#include "DataFileLines.h"
#include "DataFileReader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

class QIODevice;

namespace audrel::files {

// The final data file: the temporary file copied item by item, with item 13
// (the empty line before the column heading) replaced by an empty line, the
// pause count " P ", the pause heading, the P pause lines, the statistics
// heading and `statisticsCells`. A temporary file cut short before item 13
// still gets the block, after empty lines standing for the missing items.
[[nodiscard]] QByteArray finalDataFile(
    QByteArrayView temporary, const QList<PauseLine>& pauses, const QStringList& statisticsCells);

// The real-time list's file ("Real Time List"): its settings, "0" where a
// recording has its pause count, the statistics heading and row, the list's
// heading row and rows (each cell followed by a TAB), and the maximum line
// `maximumTitle` ":" `maximumValue`. A list has no pauses of the user's; the
// stretches in which the meter gave no reading take the pause table's place
// (count, heading and rows, as in a recording), and a list read all through
// keeps the "0" line and the empty line.
[[nodiscard]] QByteArray realTimeListFile(const DataFileContents& list);
[[nodiscard]] QByteArray realTimeListFile(const SettingsPairs& settings,
    const QStringList& statisticsCells, const SampleTable& rows, const QString& maximumTitle,
    const QString& maximumValue, const QList<PauseLine>& unmeasured = {});

// A logged data set's file ("Data Logger vOZ"): its settings; with pauses
// " P ", the pause heading and rows, without pauses "0" and
// "Times TAB Pause TAB Release Period"; the statistics heading and row, the
// list heading and rows (every cell followed by a TAB) and the maximum line.
[[nodiscard]] QByteArray dataLoggerFile(const DataFileContents& dataSet);

// Writes all bytes; false with `error` when the device refuses them.
[[nodiscard]] bool writeBytes(QIODevice& device, QByteArrayView bytes, QString* error = nullptr);

} // namespace audrel::files

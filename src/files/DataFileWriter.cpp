// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileWriter.h"

#include "DataFileItems.h"
#include "StatisticsRow.h"

#include <QIODevice>

namespace audrel::files {

namespace {

// The item whose place takes the pause table and the statistics.
constexpr qint64 kStatisticsItem = 13;

// The block starts with an empty line, which takes the place of the replaced item 13, and its
// pause lines are numbered from 1.
QByteArray statisticsBlock(const QList<PauseLine>& pauses, const QStringList& statisticsCells)
{
    QByteArray block = kLineEnd;
    block.append(pauseCountLine(pauses.size()));
    block.append(joinedLine(pauseHeading()));
    for (qsizetype k = 0; k < pauses.size(); ++k)
        block.append(pauseTableLine(k + 1, pauses.at(k)));
    block.append(joinedLine(statisticsColumnNames()));
    block.append(joinedLine(statisticsCells));
    return block;
}

// Each row is its number, stamp and level, every cell followed by a TAB and then the line end, so
// the row ends in a TAB as the grid heading does.
void appendRows(QByteArray& bytes, const SampleTable& samples)
{
    for (qsizetype i = 0; i < samples.size(); ++i) {
        bytes.append(QByteArray::number(samples.number(i)));
        bytes.append('\t');
        bytes.append(samples.dateTimeBytes(i));
        bytes.append('\t');
        bytes.append(samples.levelBytes(i));
        bytes.append('\t');
        bytes.append(kLineEnd);
    }
}

// The first line, four empty lines, the settings lines and one more empty line: the start both
// list files share.
QByteArray fileStart(const char* firstLine, const SettingsPairs& settings)
{
    QByteArray bytes = textLine(QString::fromLatin1(firstLine));
    for (int i = 0; i < 4; ++i)
        bytes.append(kLineEnd);
    bytes.append(settingsLines(settings));
    bytes.append(kLineEnd);
    return bytes;
}

QByteArray maximumOf(const DataFileContents& contents)
{
    return textLine(QString(contents.maximumTitle + QLatin1Char(':') + contents.maximumValue));
}

} // namespace

// Items before and after item 13 are kept in order; only item 13 itself is dropped and the block
// written in its place.
QByteArray finalDataFile(
    QByteArrayView temporary, const QList<PauseLine>& pauses, const QStringList& statisticsCells)
{
    const QByteArray block = statisticsBlock(pauses, statisticsCells);
    QByteArray out;
    out.reserve(temporary.size() + block.size() + 64);

    // Items are copied as lines. An item that already is a whole line (no
    // leading blanks, ended by CR LF) is copied with its neighbours in one
    // run of bytes; others are rebuilt.
    const char* base = temporary.data();
    // A negative start means no run is open; the end is one past the last whole-line item added to
    // the run.
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    const auto flush = [&] {
        if (runStart >= 0)
            out.append(QByteArrayView(base + runStart, runEnd - runStart));
        runStart = -1;
    };
    ItemScanner scanner(temporary);
    QByteArrayView item;
    qint64 n = 0;
    while (scanner.next(item)) {
        ++n;
        // The open run is flushed first, so the lines copied before item 13 stay ahead of the
        // block.
        if (n == kStatisticsItem) {
            flush();
            out.append(block);
            continue;
        }
        const QByteArrayView raw = scanner.lastRaw();
        // The item counts as a whole line when its raw bytes start where it does and are exactly
        // it plus CR LF: raw "abc\r\n" (5 bytes) with item "abc" (3 bytes).
        if (raw.data() == item.data() && raw.size() == item.size() + 2 && raw.endsWith("\r\n")) {
            if (runStart < 0)
                runStart = raw.data() - base;
            runEnd = raw.data() - base + raw.size();
            continue;
        }
        // Any other item, one with leading blanks or another ending, is written as its text
        // followed by kLineEnd.
        flush();
        out.append(item);
        out.append(kLineEnd);
    }
    flush();
    // With 10 items, the loop adds empty lines for items 11 and 12, and the block's own empty line
    // stands for item 13.
    if (n < kStatisticsItem) {
        for (; n < kStatisticsItem - 1; ++n)
            out.append(kLineEnd);
        out.append(block);
    }
    return out;
}

QByteArray realTimeListFile(const DataFileContents& list)
{
    QList<PauseLine> unmeasured;
    for (const QStringList& row : list.pauseRows) {
        // Cells 1 to 3 of each row are used; a missing cell gives an empty text, and a count that
        // is no number gives 0.
        unmeasured << PauseLine {row.value(1), row.value(2), row.value(3).toInt()};
    }
    return realTimeListFile(list.settings, list.statisticsCells, list.samples, list.maximumTitle,
        list.maximumValue, unmeasured);
}

QByteArray realTimeListFile(const SettingsPairs& settings, const QStringList& statisticsCells,
    const SampleTable& rows, const QString& maximumTitle, const QString& maximumValue,
    const QList<PauseLine>& unmeasured)
{
    QByteArray bytes = fileStart(kRealTimeListFirstLine, settings);
    bytes.reserve(bytes.size() + rows.size() * 32 + 512);
    // Without unmeasured stretches, the "0" line and an empty line stand where the pause table
    // would be.
    if (unmeasured.isEmpty()) {
        bytes.append(textLine(u"0"));
        bytes.append(kLineEnd);
    } else {
        bytes.append(pauseCountLine(unmeasured.size()));
        bytes.append(joinedLine(pauseHeading()));
        for (qsizetype k = 0; k < unmeasured.size(); ++k)
            bytes.append(pauseTableLine(k + 1, unmeasured.at(k)));
    }
    bytes.append(joinedLine(statisticsColumnNames()));
    bytes.append(joinedLine(statisticsCells));
    bytes.append(tabEndedLine(listGridHeading()));
    appendRows(bytes, rows);
    bytes.append(textLine(QString(maximumTitle + QLatin1Char(':') + maximumValue)));
    return bytes;
}

QByteArray dataLoggerFile(const DataFileContents& dataSet)
{
    QByteArray bytes = fileStart(kDataLoggerFirstLine, dataSet.settings);
    bytes.reserve(bytes.size() + dataSet.samples.size() * 32 + 512);
    // The pause rows go out as they were read, with no renumbering, each cell followed by a TAB.
    if (dataSet.pauseRows.isEmpty()) {
        bytes.append(textLine(u"0"));
        bytes.append(joinedLine(
            {QStringLiteral("Times"), QStringLiteral("Pause"), QStringLiteral("Release Period")}));
    } else {
        bytes.append(pauseCountLine(dataSet.pauseRows.size()));
        bytes.append(tabEndedLine(pauseHeading()));
        for (const QStringList& row : dataSet.pauseRows)
            bytes.append(tabEndedLine(row));
    }
    bytes.append(tabEndedLine(statisticsColumnNames()));
    bytes.append(tabEndedLine(dataSet.statisticsCells));
    bytes.append(tabEndedLine(listGridHeading()));
    appendRows(bytes, dataSet.samples);
    bytes.append(maximumOf(dataSet));
    return bytes;
}

bool writeBytes(QIODevice& device, QByteArrayView bytes, QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        // A write that takes nothing counts as a failure, like one that returns -1, so the loop
        // cannot spin on a device that takes no bytes.
        if (written <= 0) {
            if (error)
                *error = device.errorString();
            return false;
        }
        done += qsizetype(written);
    }
    return true;
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileReader.h"

#include "Cp1252.h"
#include "DataFileItems.h"
#include "DataFileLines.h"
#include "exposure/NumberText.h"

#include <QIODevice>

#include <cmath>
#include <cstring>
#include <string_view>

namespace audrel::files {

namespace {

std::string_view asStringView(QByteArrayView bytes)
{
    return std::string_view(bytes.data(), std::size_t(bytes.size()));
}

double numberOf(QByteArrayView bytes)
{
    return exposure::leadingNumber(asStringView(bytes));
}

// Splits "title:value" at its first ":"; without one the whole item is
// the value.
SettingsPair pairOf(QByteArrayView item)
{
    const qsizetype colon = item.indexOf(':');
    if (colon < 0)
        return SettingsPair {QString(), fromCp1252(item)};
    return SettingsPair {fromCp1252(item.first(colon)), fromCp1252(item.sliced(colon + 1))};
}

// The pause count as a whole number; a negative or absurd count (a
// damaged file) is read as no pauses or clamped, so the item numbers that
// depend on it stay meaningful.
int pauseCountOf(QByteArrayView item)
{
    const double value = std::nearbyint(numberOf(item));
    if (!(value > 0.0))
        return 0;
    constexpr double kMaxPauses = 1 << 30;
    return value > kMaxPauses ? int(kMaxPauses) : int(value);
}

// Position of "dB:" in an item, or -1. Sample lines hold two ":" in their
// time, so the search goes from colon to colon.
qsizetype maximumMarker(QByteArrayView item)
{
    const char* data = item.data();
    qsizetype from = 2;
    while (from < item.size()) {
        const void* found = std::memchr(data + from, ':', std::size_t(item.size() - from));
        if (!found)
            return -1;
        const qsizetype colon = qsizetype(static_cast<const char*>(found) - data);
        if (data[colon - 2] == 'd' && data[colon - 1] == 'B')
            return colon - 2;
        from = colon + 1;
    }
    return -1;
}

void addSample(DataFileContents& contents, qint64 rowNumber, QByteArrayView item)
{
    // "n TAB date time TAB level TAB": the date-time between the first
    // two TABs, the level after the second without the TAB that ends it.
    QByteArrayView dateTime;
    QByteArrayView level;
    const qsizetype first = item.indexOf('\t');
    if (first >= 0) {
        const QByteArrayView rest = item.sliced(first + 1);
        const qsizetype second = rest.indexOf('\t');
        if (second < 0) {
            dateTime = rest;
        } else {
            dateTime = rest.first(second);
            level = rest.sliced(second + 1);
            if (!level.isEmpty() && level.back() == '\t')
                level.chop(1);
        }
    }
    contents.samples.append(rowNumber, dateTime, level);
}

} // namespace

bool DataFileContents::isKnownKind() const
{
    return firstLine == QLatin1String(kRecordingFirstLine)
        || firstLine == QLatin1String(kRealTimeListFirstLine)
        || firstLine == QLatin1String(kDataLoggerFirstLine);
}

QStringList splitCells(QByteArrayView item)
{
    QStringList cells;
    if (item.isEmpty())
        return cells;
    qsizetype start = 0;
    while (start <= item.size()) {
        const qsizetype tab = item.sliced(start).indexOf('\t');
        if (tab < 0) {
            if (start < item.size())
                cells << fromCp1252(item.sliced(start));
            break;
        }
        cells << fromCp1252(item.sliced(start, tab));
        start += tab + 1;
    }
    return cells;
}

DataFileContents readDataFile(QByteArrayView bytes)
{
    DataFileContents contents;
    // A recording line is about 31 bytes; reserving for that saves the
    // repeated growth of a 96-hour file.
    contents.samples.reserve(bytes.size() / 31 + 1, bytes.size() / 31 * 24 + 64);

    ItemScanner scanner(bytes);
    QByteArrayView item;
    qint64 n = 0;
    qint64 p = 0;
    while (scanner.next(item)) {
        ++n;
        if (n > 18 + p) {
            const qsizetype marker = maximumMarker(item);
            if (marker >= 0) {
                contents.maximumTitle = fromCp1252(item.first(marker + 2));
                contents.maximumValue = fromCp1252(item.sliced(marker + 3));
            } else {
                addSample(contents, n - 18 - p, item);
            }
        } else if (n == 1) {
            contents.firstLine = fromCp1252(item);
        } else if (n >= 6 && n <= 12) {
            contents.settings[std::size_t(n - 6)] = pairOf(item);
            if (n == 12)
                contents.rangeUpperLimit = numberOf(item.last(qMin<qsizetype>(3, item.size())));
        } else if (n == 13) {
            contents.calibrationTime = pairOf(item).value;
        } else if (n == 14) {
            contents.pauseCount = pauseCountOf(item);
            p = contents.pauseCount;
        } else if (n > 15 && n <= 15 + p) {
            contents.pauseRows << splitCells(item);
        } else if (n == 17 + p) {
            contents.statisticsCells = splitCells(item);
        }
    }
    contents.itemCount = n;
    return contents;
}

std::optional<DataFileContents> readDataFile(QIODevice& device, QString* error)
{
    if (!device.isOpen() || !device.isReadable()) {
        if (error)
            *error = QStringLiteral("the file is not open for reading");
        return std::nullopt;
    }
    const QByteArray bytes = device.readAll();
    return readDataFile(QByteArrayView(bytes));
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileReader.h"

#include "Cp1252.h"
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
    return readDataFile(bytes.toByteArray());
}

DataFileContents readDataFile(const QByteArray& bytes)
{
    DataFileContents contents;
    // The sample texts stay in the file's bytes (shared, not copied); a
    // recording line is about 31 bytes, so that many rows are reserved.
    contents.samples.shareText(bytes);
    contents.samples.reserve(bytes.size() / 31 + 1, 0);
    scanDataFile(bytes, contents, [&](qint64 row, QByteArrayView dateTime, QByteArrayView level) {
        contents.samples.appendShared(row, dateTime, level);
    });
    return contents;
}

namespace scan {

void readHeadItem(DataFileContents& contents, qint64 n, QByteArrayView item)
{
    if (n == 1) {
        contents.firstLine = fromCp1252(item);
    } else if (n >= 6 && n <= 12) {
        contents.settings[std::size_t(n - 6)] = pairOf(item);
        if (n == 12)
            contents.rangeUpperLimit = numberOf(item.last(qMin<qsizetype>(3, item.size())));
    } else if (n == 13) {
        contents.calibrationTime = pairOf(item).value;
    } else if (n == 14) {
        contents.pauseCount = pauseCountOf(item);
    } else if (n > 15 && n <= 15 + qint64(contents.pauseCount)) {
        contents.pauseRows << splitCells(item);
    } else if (n == 17 + qint64(contents.pauseCount)) {
        contents.statisticsCells = splitCells(item);
    }
}

bool sampleOrMaximum(DataFileContents& contents, QByteArrayView item, QByteArrayView& dateTime,
    QByteArrayView& level)
{
    const char* data = item.data();
    const qsizetype size = item.size();
    const auto find = [&](char c, qsizetype from) -> qsizetype {
        if (from >= size)
            return -1;
        const void* found = std::memchr(data + from, c, std::size_t(size - from));
        return found ? qsizetype(static_cast<const char*>(found) - data) : -1;
    };
    // The maximum line: its title ends at the first "dB:" in the item. A
    // sample line has no "B" at all, so the B's are looked for, not the
    // colons of its time.
    for (qsizetype b = find('B', 1); b >= 0; b = find('B', b + 1)) {
        if (b + 1 < size && data[b + 1] == ':' && data[b - 1] == 'd') {
            const qsizetype colon = b + 1;
            contents.maximumTitle = fromCp1252(item.first(colon));
            contents.maximumValue = fromCp1252(item.sliced(colon + 1));
            return false;
        }
    }
    const qsizetype first = find('\t', 0);
    const qsizetype second = first < 0 ? -1 : find('\t', first + 1);
    dateTime = QByteArrayView();
    level = QByteArrayView();
    if (first >= 0 && second < 0) {
        dateTime = item.sliced(first + 1);
    } else if (second >= 0) {
        dateTime = item.sliced(first + 1, second - first - 1);
        level = item.sliced(second + 1);
        if (!level.isEmpty() && level.back() == '\t')
            level.chop(1);
    }
    return true;
}

} // namespace scan

std::optional<DataFileContents> readDataFile(QIODevice& device, QString* error)
{
    if (!device.isOpen() || !device.isReadable()) {
        if (error)
            *error = QStringLiteral("the file is not open for reading");
        return std::nullopt;
    }
    return readDataFile(device.readAll());
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageScan.h"

#include "DumpCollector.h"
#include "TextFields.h"
#include "link/MeterCodes.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace audrel::logger {

namespace {

// Bounds-checked view of the image bytes.
class Bytes
{
public:
    explicit Bytes(const QByteArray& image)
        : m_data(reinterpret_cast<const std::uint8_t*>(image.constData()))
        , m_size(image.size())
    { }

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] bool has(qsizetype index, qsizetype count) const
    {
        return index >= 0 && count >= 0 && index <= m_size - count;
    }
    [[nodiscard]] std::uint8_t at(qsizetype index) const
    {
        return has(index, 1) ? m_data[index] : 0;
    }
    [[nodiscard]] bool matches(qsizetype index, const std::array<std::uint8_t, 4>& marker) const
    {
        return has(index, 4) && std::memcmp(m_data + index, marker.data(), 4) == 0;
    }
    // 24-bit value, least significant byte first.
    [[nodiscard]] std::uint32_t u24(qsizetype index) const
    {
        return at(index) | (std::uint32_t(at(index + 1)) << 8)
            | (std::uint32_t(at(index + 2)) << 16);
    }

private:
    const std::uint8_t* m_data;
    qsizetype m_size;
};

const QStringList kStandardNames = {
    QStringLiteral("OSHA-80"),
    QStringLiteral("OSHA-90"),
    QStringLiteral("MSHA-80"),
    QStringLiteral("MSHA-90"),
    QStringLiteral("DOD"),
    QStringLiteral("ACGIH"),
    QStringLiteral("ISO85"),
    QStringLiteral("ISO90"),
};

// Reads the header at h into `set`; the caller has checked that its 16
// bytes lie inside the image.
void readHeader(const Bytes& bytes, qsizetype h, DataSetInfo& set, int& interval, int& criterion)
{
    const auto byte = [&](int k) { return bytes.at(h + k - 1); }; // header byte k, from 1
    set.start.secondBcd = byte(5);
    set.start.minute = byte(6);
    set.start.hour = byte(7);
    set.start.day = byte(8);
    set.start.month = byte(9);
    set.start.year = byte(10);
    set.intervalCode = byte(11);
    if (const auto seconds = link::intervalSecondsFromCode(set.intervalCode))
        interval = *seconds;
    set.intervalSeconds = interval;
    set.standardCode = byte(12);

    const auto settings = link::decodeSettingsByte(byte(13));
    if (const auto level = link::criterionFromCode(byte(16)))
        criterion = *level;
    set.criterionLevel = criterion;
    set.threshold = link::clampThreshold(byte(14), criterion);
    set.response = settings.response;
    set.weighting = settings.weighting;
    set.exchangeRate = settings.exchangeRate;
    set.rangeTop = settings.rangeTop;
    set.recordSize = recordSizeForInterval(set.intervalSeconds);
}

} // namespace

QString DataSetInfo::startText() const
{
    return QStringLiteral("20") + twoDigits(start.year) + QLatin1Char('/') + twoDigits(start.month)
        + QLatin1Char('/') + twoDigits(start.day) + QLatin1Char(' ') + twoDigits(start.hour)
        + QLatin1Char(':') + twoDigits(start.minute) + QLatin1Char(':') + bcdText(start.secondBcd);
}

QString DataSetInfo::gridRow() const
{
    return QString::number(number) + QLatin1Char('\t') + startText() + QLatin1Char('\t')
        + QString::number(intervalSeconds) + QLatin1Char('\t') + QString::number(recordCount);
}

QString ScanResult::message() const
{
    const int next = int(dataSets.size()) + 1;
    switch (problem) {
    case ScanProblem::None:
        return {};
    case ScanProblem::MissingHeader:
        return QString::fromUtf8(
            "Memória inválida: o dado %1 não começa com um cabeçalho (byte %2).")
            .arg(next)
            .arg(problemOffset + 1);
    case ScanProblem::TrailerPastEnd:
        return QString::fromUtf8("Memória incompleta: o dado %1 ultrapassa o fim da memória.")
            .arg(next);
    case ScanProblem::TooManyDataSets:
        return QString::fromUtf8(
            "A memória contém mais de %1 dados; só os primeiros %1 são listados.")
            .arg(kMaxDataSets);
    case ScanProblem::TooManyPauses:
        return QString::fromUtf8("O dado %1 contém mais de %2 pausas e não pode ser lido.")
            .arg(next)
            .arg(kMaxPauses);
    }
    return {};
}

QByteArrayView ScanResult::block(std::size_t index) const
{
    if (index >= dataSets.size())
        return {};
    const auto& set = dataSets[index];
    return QByteArrayView(image).sliced(set.offset, set.length);
}

ScanResult scanImage(QByteArray image, qsizetype dumpLength, int criterionBefore)
{
    ScanResult result;
    result.image = std::move(image);
    const Bytes bytes(result.image);
    const qsizetype n = std::clamp<qsizetype>(dumpLength, 0, bytes.size());
    result.dumpLength = n;
    result.criterionAfter = criterionBefore;

    // The layout is told by the byte 13 places before the end of the dump; a
    // dump too short to have it cannot hold a whole data set either, and the
    // scan below reports that.
    if (n >= kTestByteFromEnd + 1)
        result.layout = trailerLayoutFromTestByte(bytes.at(n - kTestByteFromEnd - 1));

    const auto fail = [&](ScanProblem problem, qsizetype offset) {
        result.problem = problem;
        result.problemOffset = offset;
        return result;
    };

    int interval = 0; // an unknown interval code keeps the previous data set's interval
    int criterion = criterionBefore;
    qsizetype h = 0; // 0-based start of the current data set
    while (h < n) {
        // Each data set must begin where the one before ended.
        if (!bytes.matches(h, kHeaderMarker))
            return fail(ScanProblem::MissingHeader, h);
        if (int(result.dataSets.size()) == kMaxDataSets)
            return fail(ScanProblem::TooManyDataSets, h);
        if (!bytes.has(h, kHeaderSize) || h + kHeaderSize > n)
            return fail(ScanProblem::TrailerPastEnd, h);

        DataSetInfo set;
        set.number = int(result.dataSets.size()) + 1;
        set.offset = h;
        readHeader(bytes, h, set, interval, criterion);

        const qsizetype r = set.recordSize;
        const qsizetype trailer = result.layout.trailerLength(set.recordSize);
        qsizetype records = 0;
        qsizetype end = 0;
        // Step one unit (a record, or a pause block standing where a record
        // could start) at a time until the header marker of the next data set
        // (or the sentinel) follows the trailer. At least one unit is taken,
        // as the meter never closes a data set without logging.
        for (;;) {
            const qsizetype u
                = h + kHeaderSize + kPauseBlockSize * qsizetype(set.pauses.size()) + r * records;
            if (bytes.matches(u, kPauseMarker)) {
                if (int(set.pauses.size()) == kMaxPauses)
                    return fail(ScanProblem::TooManyPauses, u);
                if (!bytes.has(u, kPauseBlockSize))
                    return fail(ScanProblem::TrailerPastEnd, u);
                set.pauses.push_back(PauseSpan {bytes.u24(u + 4), bytes.u24(u + 7)});
            } else {
                ++records;
            }
            end = h + kHeaderSize + kPauseBlockSize * qsizetype(set.pauses.size()) + r * records
                + trailer;
            // The next position only grows: once the marker cannot fit, the
            // trailer runs past the image.
            if (!bytes.has(end, 4))
                return fail(ScanProblem::TrailerPastEnd, h);
            if (bytes.matches(end, kHeaderMarker))
                break;
        }
        // The marker found may be the sentinel itself only at N; anything
        // beyond N would put the data set's bytes into the sentinel.
        if (end > n)
            return fail(ScanProblem::TrailerPastEnd, h);

        set.recordCount = int(records);
        set.length = end - h;
        result.criterionAfter = set.criterionLevel;
        result.dataSets.push_back(std::move(set));
        h = end;
    }
    return result;
}

ScanResult scanDump(QByteArrayView dump, int criterionBefore)
{
    return scanImage(appendSentinel(dump), dump.size(), criterionBefore);
}

QString exposureStandardName(int code)
{
    if (code >= 0 && code < kStandardNames.size())
        return kStandardNames.at(code);
    return QStringLiteral("User") + QString::number(code - 7);
}

} // namespace audrel::logger

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSetView.h"

#include "CivilTime.h"
#include "LoggedSummary.h"
#include "TextFields.h"
#include "link/MeterCodes.h"

#include <algorithm>
#include <limits>

namespace audrel::logger {

namespace {

const QStringList kSettingsTitles = {
    QString::fromUtf8("Ponderação de tempo"),
    QString::fromUtf8("Ponderação de frequência"),
    QString::fromUtf8("Nível de Limiar"),
    QString::fromUtf8("Nível de critério"),
    QString::fromUtf8("Taxa de troca"),
    QString::fromUtf8("Valor de pico"),
    QString::fromUtf8("Escala"),
};
const QStringList kPauseHeaders = {
    QStringLiteral("No.s"),
    QStringLiteral("Pausa"),
    QStringLiteral("Retorno"),
    QString::fromUtf8("período"),
};
const QStringList kListHeaders = {
    QStringLiteral("No.s"),
    QStringLiteral("     Data  Hora    "),
    QStringLiteral("dB"),
};

// Bytes of one data set addressed by position from 1, as the layout is
// described; a position outside the data set reads as 0. The scan
// guarantees every position used below lies inside, this is the second
// line of defence against a corrupt image.
class Block
{
public:
    explicit Block(QByteArrayView bytes)
        : m_bytes(bytes)
    { }
    [[nodiscard]] qsizetype length() const { return m_bytes.size(); }
    [[nodiscard]] std::uint8_t at(qsizetype pos) const
    {
        return pos >= 1 && pos <= m_bytes.size() ? std::uint8_t(m_bytes.at(pos - 1)) : 0;
    }
    [[nodiscard]] unsigned level(qsizetype pos) const { return at(pos) | (at(pos + 1) << 8); }
    [[nodiscard]] std::uint32_t u24(qsizetype pos) const
    {
        return at(pos) | (std::uint32_t(at(pos + 1)) << 8) | (std::uint32_t(at(pos + 2)) << 16);
    }
    // count bytes from pos, zero-filled where they fall outside.
    [[nodiscard]] QByteArray bytes(qsizetype pos, qsizetype count) const
    {
        QByteArray out(count, '\0');
        for (qsizetype k = 0; k < count; ++k)
            out[k] = char(at(pos + k));
        return out;
    }

private:
    QByteArrayView m_bytes;
};

// Seconds of the header's start since 2000, when it is a real date and time.
std::optional<std::int64_t> startSeconds(const HeaderTime& start)
{
    if (start.year > 99) // "20" and three digits is no year
        return std::nullopt;
    return civilSeconds(2000 + start.year, start.month, start.day, start.hour, start.minute,
        bcdValue(start.secondBcd));
}

std::optional<std::int64_t> startTimeOfDay(const HeaderTime& start)
{
    const int second = bcdValue(start.secondBcd);
    if (start.hour > 23 || start.minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return start.hour * 3600 + start.minute * 60 + second;
}

QStringList pauseRow(
    std::size_t k, const PauseSpan& pause, const std::optional<std::int64_t>& dayStart)
{
    const std::int64_t d = std::int64_t(pause.end) - std::int64_t(pause.start);
    const QString length = twoDigits(d / 3600) + QLatin1Char(':') + twoDigits((d / 60) % 60)
        + QLatin1Char(':') + twoDigits(d % 60);
    QString from, to;
    if (dayStart) {
        from = timeOfDayText(*dayStart + pause.start);
        to = timeOfDayText(*dayStart + pause.end);
    }
    return {QString::number(k + 1), from, to, length};
}

} // namespace

const QStringList& settingsTitles()
{
    return kSettingsTitles;
}
const QStringList& pauseHeaders()
{
    return kPauseHeaders;
}
const QStringList& listHeaders()
{
    return kListHeaders;
}

QList<std::pair<QString, QString>> DataSetView::settingsPairs() const
{
    const QStringList values {m_panels.response, m_panels.weighting, m_panels.threshold,
        m_panels.criterion, m_panels.exchangeRate, m_panels.peak, m_panels.range};
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i < kSettingsTitles.size(); ++i)
        pairs.append({kSettingsTitles.at(i), values.at(i)});
    return pairs;
}

QString DataSetView::rowStampText(qsizetype i) const
{
    if (!m_startSeconds)
        return {};
    return civilText(*m_startSeconds + rowOffsetSeconds(i));
}

QString DataSetView::rowLevelText(qsizetype i) const
{
    return link::formatLevelRaw(m_levels[std::size_t(i)], m_listRangeTop).text;
}

QString DataSetView::rowText(qsizetype i) const
{
    return rowNumberText(i) + QLatin1Char('\t') + rowStampText(i) + QLatin1Char('\t')
        + rowLevelText(i);
}

std::optional<DataSetView> decodeDataSet(const ScanResult& scan, int number, int liveRangeTop)
{
    if (number < 1 || std::size_t(number) > scan.dataSets.size())
        return std::nullopt;
    const DataSetInfo& info = scan.dataSets[std::size_t(number - 1)];
    const Block block(scan.block(std::size_t(number - 1)));
    const qsizetype length = block.length();
    const TrailerLayout& layout = scan.layout;

    DataSetView view;
    view.m_info = info;
    view.m_listRangeTop = liveRangeTop;
    view.m_startSeconds = startSeconds(info.start);
    if (!view.m_startSeconds) {
        view.m_problem = QString::fromUtf8("O início do dado %1 (%2) não é uma data válida.")
                             .arg(info.number)
                             .arg(info.startText());
    }

    SettingsPanels& panels = view.m_panels;
    panels.criterion = QString::number(info.criterionLevel);
    panels.threshold = QString::number(info.threshold);
    panels.response = info.response;
    panels.weighting = info.weighting;
    panels.exchangeRate = QString::number(info.exchangeRate);
    panels.range = link::rangeText(info.rangeTop);

    // Records. A record whose nominal time falls inside a pause was not
    // logged: its stamp moves on by whole intervals past the pause's end, and
    // from then on the records stand behind that pause block. The move is
    // computed in one step (the meter's PC software counted it interval by
    // interval, which is the same result but can take millions of steps on a
    // corrupt pause time). With an interval of 0 (an unknown interval code in
    // the first data set) no stamp can move, so pauses are not skipped.
    const qsizetype r = info.recordSize;
    const std::size_t records = std::size_t(std::max(info.recordCount, 0));
    const std::vector<PauseSpan>& pauses = info.pauses;
    const std::uint64_t interval = std::uint64_t(std::max(info.intervalSeconds, 0));
    view.m_steps.resize(records);
    view.m_levels.resize(records);
    std::uint64_t skipped = 0; // intervals skipped for pauses (t)
    std::size_t k = 0; // current pause
    qsizetype lastRecord = 0;
    for (std::size_t i = 1; i <= records; ++i) {
        while (!pauses.empty()) {
            const std::uint64_t s = (skipped + i) * interval;
            if (k < pauses.size() && pauses[k].start <= s && s < pauses[k].end) {
                if (interval == 0)
                    break;
                const std::uint64_t past = (pauses[k].end + interval - 1) / interval;
                skipped = past - i;
            } else if (k < pauses.size() && s >= pauses[k].end) {
                ++k;
            } else {
                break;
            }
        }
        view.m_steps[i - 1] = std::uint32_t(
            std::min<std::uint64_t>(skipped + i, std::numeric_limits<std::uint32_t>::max()));
        const qsizetype position
            = kHeaderSize + kPauseBlockSize * qsizetype(k) + r * qsizetype(i - 1) + 1;
        view.m_levels[i - 1] = std::uint16_t(block.level(position));
        lastRecord = position;
    }

    // The summary: the trailer's block where the layout has one, otherwise
    // the last record's (a data set logged in statistics blocks under the
    // compact layout). T always comes from the trailer. A data set of
    // statistics blocks without a record has no summary to show.
    const qsizetype timePos = length - layout.trailerExtra - 2;
    const qsizetype trailerBlock = length + layout.blockShift - 54; // block byte 1
    std::optional<StatisticsBlock> stats;
    if (r == kLevelRecordSize)
        stats = readStatisticsBlock(block.bytes(trailerBlock, kStatisticsBlockSize));
    else if (records > 0)
        stats = readStatisticsBlock(
            block.bytes(layout.compact ? lastRecord : trailerBlock, kStatisticsBlockSize));
    if (stats) {
        view.m_measuredTime = block.u24(timePos);
        const Summary summary = summarise(
            *stats, view.m_measuredTime, info.criterionLevel, info.exchangeRate, info.rangeTop);
        view.m_summary = summary.cells;
        panels.peak = summary.peakText;
        panels.maximum = summary.maximumText;
    } else {
        view.m_summary = QStringList(summaryHeaders().size(), QString());
    }

    const auto dayStart = startTimeOfDay(info.start);
    for (std::size_t p = 0; p < pauses.size(); ++p)
        view.m_pauseRows.push_back(pauseRow(p, pauses[p], dayStart));

    // Calibration record: the last 8 bytes of the data set.
    panels.calibrationLevel
        = link::formatLevel(block.at(length - 1), block.at(length), liveRangeTop).text;
    panels.calibrationTime = QStringLiteral("20") + twoDigits(block.at(length - 2))
        + QLatin1Char('/') + twoDigits(block.at(length - 3)) + QLatin1Char('/')
        + twoDigits(block.at(length - 4)) + QLatin1Char(' ') + bcdText(block.at(length - 5))
        + QLatin1Char(':') + bcdText(block.at(length - 6)) + QLatin1Char(':')
        + bcdText(block.at(length - 7));
    panels.maximumTitle = QLatin1Char('L') + info.response.left(1) + QStringLiteral("Max dB");
    return view;
}

} // namespace audrel::logger

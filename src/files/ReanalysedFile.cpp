// SPDX-License-Identifier: GPL-3.0-or-later
// The re-analysed data file (declared in Reanalysis.h).
#include "ReanalysedFile.h"

#include "Cp1252.h"
#include "DataFileLines.h"
#include "ExcludedStretches.h"
#include "Reanalysis.h"
#include "SampleInterval.h"
#include "StampParts.h"
#include "StatisticsRow.h"
#include "exposure/NumberText.h"

#include <QTime>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace audrel::files {

namespace {

enum class FileKind { Recording, RealTimeList, DataLogger };

std::optional<FileKind> kindOf(const DataFileContents& file)
{
    if (file.firstLine == QLatin1String(kRecordingFirstLine))
        return FileKind::Recording;
    if (file.firstLine == QLatin1String(kRealTimeListFirstLine))
        return FileKind::RealTimeList;
    if (file.firstLine == QLatin1String(kDataLoggerFirstLine))
        return FileKind::DataLogger;
    return std::nullopt;
}

constexpr int kSecondsPerDay = 86400;

// A level setting as the settings lines write it: "85", "79.5".
QString settingText(double value)
{
    return QString::number(value, 'g', 10);
}

QString timeText(int secondOfDay)
{
    return QTime(0, 0).addSecs(secondOfDay).toString(QStringLiteral("HH:mm:ss"));
}

// A pause of the new table: its cells (the number first) and the sample
// before which it lies, which puts the file's pauses and the excluded
// stretches in time order.
struct PauseRow
{
    QStringList cells;
    qsizetype beforeSample = 0;
};

// One joined stretch's left-out samples.
struct LeftOut
{
    qsizetype firstSample = -1;
    int firstTime = 0; // second of the day
    int lastTime = 0;
    qint64 count = 0;
};

int secondOfDay(QByteArrayView dateTime)
{
    const std::optional<StampParts> p = stampParts(dateTime);
    return p ? p->secondOfDay() : -1;
}

// Where each of the file's pauses lies among its samples. A pause row holds
// only the times of day: it lies before the first sample whose gap from the
// sample before it reaches the pause's start (counted forward on the clock,
// across midnight). Pauses found nowhere stay after the last sample.
class PausePlaces
{
public:
    explicit PausePlaces(const QList<QStringList>& pauseRows)
    {
        for (const QStringList& cells : pauseRows) {
            const int start = cells.size() > 1
                ? secondOfDay(QByteArray("2000/01/01 ") + cells.at(1).trimmed().toLatin1())
                : -1;
            m_rows.push_back({cells, -1});
            m_starts.push_back(start);
        }
    }

    // Sample `index`, stamped `dateTime`, comes next.
    void add(qsizetype index, QByteArrayView dateTime)
    {
        if (m_next >= m_rows.size())
            return;
        const int now = secondOfDay(dateTime);
        if (now < 0)
            return;
        if (m_before >= 0) {
            const int gap = (now - m_before + kSecondsPerDay) % kSecondsPerDay;
            while (m_next < m_rows.size()) {
                const int start = m_starts[m_next];
                const int reach = (start - m_before + kSecondsPerDay) % kSecondsPerDay;
                if (start < 0 || reach > gap)
                    break;
                m_rows[m_next++].beforeSample = index;
            }
        }
        m_before = now;
    }

    // The rows, with those found nowhere after the last of `samples`.
    [[nodiscard]] std::vector<PauseRow> rows(qsizetype samples) const
    {
        std::vector<PauseRow> rows = m_rows;
        for (PauseRow& row : rows) {
            if (row.beforeSample < 0)
                row.beforeSample = samples;
        }
        return rows;
    }

private:
    std::vector<PauseRow> m_rows;
    std::vector<int> m_starts;
    std::size_t m_next = 0;
    int m_before = -1;
};

// The maximum of the kept samples as a recording finds its own: a level text
// replaces the one kept when its number is higher ("----" counts as 0). With
// no sample kept there is no level, and the line reads "----", as a recording
// started under range with no sample writes it.
class KeptMaximum
{
public:
    void add(QByteArrayView level)
    {
        const double number
            = exposure::leadingNumber(std::string_view(level.data(), std::size_t(level.size())));
        if (!m_text || number > m_number) {
            m_text = level.toByteArray();
            m_number = number;
        }
    }
    [[nodiscard]] QString text() const
    {
        return m_text ? fromCp1252(*m_text) : QStringLiteral("----");
    }

private:
    std::optional<QByteArray> m_text;
    double m_number = 0.0;
};

// "hh:mm:ss" of a length, as a logged data set's pause rows write it; the
// hours go on past 24.
QString lengthText(qint64 seconds)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

PauseRow stretchPause(const LeftOut& s, FileKind kind, int secondsPerSample)
{
    const int end = (s.lastTime + secondsPerSample) % kSecondsPerDay;
    const qint64 seconds = s.count * secondsPerSample;
    const QString length
        = kind == FileKind::DataLogger ? lengthText(seconds) : QString::number(seconds);
    return {{QString(), timeText(s.firstTime), timeText(end), length}, s.firstSample};
}

// The two lists, each in time order, merged; a file's pause before the
// stretch that starts at the same sample (it came first).
std::vector<PauseRow> mergedPauses(std::vector<PauseRow> own, std::vector<PauseRow> stretches)
{
    std::vector<PauseRow> all;
    all.reserve(own.size() + stretches.size());
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < own.size() || b < stretches.size()) {
        const bool takeOwn = b == stretches.size()
            || (a < own.size() && own[a].beforeSample <= stretches[b].beforeSample);
        all.push_back(std::move(takeOwn ? own[a++] : stretches[b++]));
    }
    for (std::size_t k = 0; k < all.size(); ++k) {
        QStringList& cells = all[k].cells;
        if (cells.isEmpty())
            cells << QString();
        cells[0] = QString::number(qulonglong(k + 1));
    }
    return all;
}

QByteArray pauseBlock(const std::vector<PauseRow>& pauses, FileKind kind)
{
    QByteArray b;
    if (pauses.empty() && kind == FileKind::RealTimeList)
        return textLine(u"0") + kLineEnd;
    if (pauses.empty() && kind == FileKind::DataLogger) {
        return textLine(u"0")
            + joinedLine({QStringLiteral("Times"), QStringLiteral("Pause"),
                QStringLiteral("Release Period")});
    }
    b += pauseCountLine(qsizetype(pauses.size()));
    const bool tabEnded = kind == FileKind::DataLogger;
    b += tabEnded ? tabEndedLine(pauseHeading()) : joinedLine(pauseHeading());
    for (const PauseRow& p : pauses)
        b += tabEnded ? tabEndedLine(p.cells) : joinedLine(p.cells);
    return b;
}

QByteArray headBytes(const DataFileContents& file, const ReanalysisSettings& settings,
    FileKind kind, const std::vector<PauseRow>& pauses, const QStringList& statistics)
{
    SettingsPairs pairs = file.settings;
    pairs[std::size_t(Setting::Threshold)].value = settingText(settings.threshold);
    pairs[std::size_t(Setting::Criterion)].value = settingText(settings.criterion);
    pairs[std::size_t(Setting::ExchangeRate)].value = settingText(settings.exchangeRate);

    QByteArray b = textLine(file.firstLine);
    for (int i = 0; i < 4; ++i)
        b += kLineEnd;
    b += settingsLines(pairs);
    b += kLineEnd;
    b += pauseBlock(pauses, kind);
    if (kind == FileKind::DataLogger) {
        b += tabEndedLine(statisticsColumnNames());
        b += tabEndedLine(statistics);
    } else {
        b += joinedLine(statisticsColumnNames());
        b += joinedLine(statistics);
    }
    b += kind == FileKind::Recording ? textLine(sampleColumnHeading())
                                     : tabEndedLine(listGridHeading());
    return b;
}

} // namespace

struct ReanalysedFileMaker::State
{
    State(const DataFileContents& head, const ReanalysisSettings& settings, int secondsPerSample)
        : kind(kindOf(head).value_or(FileKind::Recording))
        , settings(settings)
        , excluded(settings.excluded)
        , secondsPerSample(secondsPerSample)
        , pass(settings, secondsPerSample)
        , places(head.pauseRows)
        , ownPauses(head.pauseRows.size())
    { }

    FileKind kind;
    ReanalysisSettings settings;
    ExcludedStretches excluded;
    int secondsPerSample;
    ReanalysisPass pass;
    PausePlaces places;
    qsizetype ownPauses;
    std::vector<LeftOut> leftOut; // what each joined stretch left out
    qsizetype stretchPauses = 0;
    qint64 samples = 0;
    qint64 kept = 0;
    KeptMaximum maximum;
    std::optional<Reanalysis> analysis;
    qint64 written = 0; // kept lines written by the second pass
};

ReanalysedFileMaker::ReanalysedFileMaker(
    const DataFileContents& head, const ReanalysisSettings& settings, int secondsPerSample)
    : m(std::make_unique<State>(head, settings, secondsPerSample))
{ }

ReanalysedFileMaker::~ReanalysedFileMaker() = default;

void ReanalysedFileMaker::count(QByteArrayView dateTime, QByteArrayView level)
{
    const qsizetype index = qsizetype(m->samples++);
    m->places.add(index, dateTime);
    const int s = m->excluded.isEmpty() ? -1 : m->excluded.stretchOf(dateTime);
    m->pass.addSorted(level, s >= 0);
    if (s >= 0) {
        if (m->leftOut.size() <= std::size_t(s))
            m->leftOut.resize(std::size_t(s) + 1);
        LeftOut& l = m->leftOut[std::size_t(s)];
        const int time = secondOfDay(dateTime);
        if (l.count++ == 0) {
            l.firstSample = index;
            l.firstTime = time;
            ++m->stretchPauses;
        }
        l.lastTime = time;
        return;
    }
    ++m->kept;
    m->maximum.add(level);
}

qint64 ReanalysedFileMaker::samplesCounted() const
{
    return m->samples;
}

qsizetype ReanalysedFileMaker::pauseCount() const
{
    return m->ownPauses + m->stretchPauses;
}

const Reanalysis& ReanalysedFileMaker::analysis(const DataFileContents& file)
{
    if (!m->analysis)
        m->analysis = m->pass.finish(file);
    return *m->analysis;
}

QByteArray ReanalysedFileMaker::headBytes(const DataFileContents& file)
{
    std::vector<PauseRow> stretches;
    for (const LeftOut& l : m->leftOut) {
        if (l.count > 0)
            stretches.push_back(stretchPause(l, m->kind, m->secondsPerSample));
    }
    const std::vector<PauseRow> pauses
        = mergedPauses(m->places.rows(qsizetype(m->samples)), std::move(stretches));
    return files::headBytes(file, m->settings, m->kind, pauses, analysis(file).statisticsCells);
}

void ReanalysedFileMaker::appendLine(QByteArray& out, QByteArrayView dateTime, QByteArrayView level)
{
    if (!m->excluded.isEmpty() && m->excluded.stretchOf(dateTime) >= 0)
        return;
    // "n TAB date time TAB level TAB CR LF", put together in one piece.
    char line[128];
    if (dateTime.size() + level.size() <= 96) {
        char* w = std::to_chars(line, line + 24, ++m->written).ptr;
        *w++ = '\t';
        w = std::copy(dateTime.begin(), dateTime.end(), w);
        *w++ = '\t';
        w = std::copy(level.begin(), level.end(), w);
        *w++ = '\t';
        w = std::copy(std::begin(kLineEnd), std::end(kLineEnd) - 1, w);
        out.append(line, w - line);
        return;
    }
    out += QByteArray::number(++m->written);
    out += '\t';
    out += dateTime;
    out += '\t';
    out += level;
    out += '\t';
    out += kLineEnd;
}

QByteArray ReanalysedFileMaker::tailBytes(const DataFileContents& file) const
{
    // Nothing left out: the file's own maximum line stands (a logged data
    // set's is the meter's maximum, above every interval's level). Otherwise
    // the highest kept sample, as a recording keeps its maximum.
    if (!file.hasMaximum())
        return {};
    const QString value = m->kept == m->samples ? file.maximumValue : m->maximum.text();
    return textLine(QString(file.maximumTitle + QLatin1Char(':') + value));
}

std::optional<QByteArray> reanalysedFile(
    const DataFileContents& file, const ReanalysisSettings& settings, QString* error)
{
    const auto fail = [error](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (const QString problem = settingsProblem(settings); !problem.isEmpty())
        return fail(problem);
    if (!kindOf(file))
        return fail(QStringLiteral("O arquivo não é um arquivo de dados do programa."));

    const SampleTable& samples = file.samples;
    ReanalysedFileMaker maker(file, settings, sampleSeconds(file));
    for (qsizetype i = 0; i < samples.size(); ++i)
        maker.count(samples.dateTimeBytes(i), samples.levelBytes(i));
    if (const qsizetype total = maker.pauseCount(); total > kMaxReanalysedPauses) {
        return fail(QStringLiteral("O arquivo reanalisado teria %1 pausas (as do arquivo e os "
                                   "trechos excluídos); um arquivo de dados guarda no máximo %2.")
                        .arg(total)
                        .arg(kMaxReanalysedPauses));
    }
    QByteArray bytes = maker.headBytes(file);
    bytes.reserve(bytes.size() + samples.size() * 32 + 64);
    for (qsizetype i = 0; i < samples.size(); ++i)
        maker.appendLine(bytes, samples.dateTimeBytes(i), samples.levelBytes(i));
    bytes += maker.tailBytes(file);
    return bytes;
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleInterval.h"

#include "DataFileLines.h"
#include "DataFileReader.h"
#include "StampParts.h"

#include <QDate>

#include <limits>

namespace audrel::files {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Seconds on the file's clock face (no time zone) of a stamp that names a
// real day; nothing otherwise.
std::optional<qint64> clockSeconds(QByteArrayView dateTime)
{
    const std::optional<StampParts> p = stampParts(dateTime);
    if (!p)
        return std::nullopt;
    const QDate day(p->year, p->month, p->day);
    if (!day.isValid())
        return std::nullopt;
    return day.toJulianDay() * kSecondsPerDay + p->secondOfDay();
}

} // namespace

void SampleSteps::add(QByteArrayView dateTime)
{
    const std::optional<qint64> now = clockSeconds(dateTime);
    if (now && m_last && *now > *m_last)
        ++m_counts[*now - *m_last];
    m_last = now;
}

int SampleSteps::seconds() const
{
    qint64 best = 1;
    qint64 bestCount = 0;
    // In ascending order of steps: a later step wins only when met more often.
    for (const auto& [step, count] : m_counts) {
        if (count > bestCount) {
            best = step;
            bestCount = count;
        }
    }
    return best > std::numeric_limits<int>::max() ? 1 : int(best);
}

bool holdsLoggedSamples(QStringView firstLine)
{
    return firstLine == QLatin1String(kDataLoggerFirstLine);
}

int sampleSeconds(const DataFileContents& file)
{
    if (!holdsLoggedSamples(file.firstLine))
        return 1;
    SampleSteps steps;
    for (qsizetype i = 0; i < file.samples.size(); ++i)
        steps.add(file.samples.dateTimeBytes(i));
    return steps.seconds();
}

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// Data files for the library tests, written by the program's own writers:
// a recording, a real-time list and a logged data set of one level a second
// from a given first stamp, with their statistics computed from the samples.
#pragma once

#include "files/DataFileLines.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"
#include "files/SampleStatistics.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

namespace audrel::library::test {

struct Exposure
{
    QString criterion = QStringLiteral("85");
    QString threshold = QStringLiteral("80");
    QString exchangeRate = QStringLiteral("3");
};

inline QString stampOf(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

inline files::SampleTable samplesOf(
    const QDateTime& first, int count, QStringView level, int interval = 1)
{
    files::SampleTable samples;
    for (int n = 0; n < count; ++n)
        samples.append(n + 1, QStringView(stampOf(first.addSecs(qint64(n) * interval))), level);
    return samples;
}

inline QStringList statisticsOf(const files::SampleTable& samples, const Exposure& e)
{
    const files::SettingsPairs pairs = files::mainWindowSettings(
        "Slow", "A", e.threshold, e.criterion, e.exchangeRate, "Llpk", "70-140");
    return files::recomputedStatistics(samples, *files::exposureSettingsOf(pairs), "Llpk");
}

// A recording's final file: `count` samples at `level`, the first stamped
// `first`.
inline QByteArray recording(
    const QDateTime& first, int count, QStringView level = u"85.0", const Exposure& e = {})
{
    const files::SettingsPairs settings = files::mainWindowSettings(
        "Slow", "A", e.threshold, e.criterion, e.exchangeRate, "Llpk", "70-140");
    QByteArray temporary = files::recordingHeader(settings);
    for (int n = 0; n < count; ++n)
        temporary += files::sampleLine(n + 1, stampOf(first.addSecs(n)), level);
    temporary += files::maximumLine(u"Slow", level);
    return files::finalDataFile(temporary, {}, statisticsOf(samplesOf(first, count, level), e));
}

inline QByteArray realTimeList(const QDateTime& first, int count, QStringView level = u"85.0")
{
    const files::SampleTable samples = samplesOf(first, count, level);
    return files::realTimeListFile(
        files::mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140"),
        statisticsOf(samples, {}), samples, "LFMax dB", level.toString());
}

// A logged data set: `count` samples `interval` seconds apart.
inline QByteArray dataLogger(const QDateTime& first, int count, QStringView level = u"85.0",
    int interval = 1, const Exposure& e = {})
{
    files::DataFileContents set;
    set.firstLine = QLatin1String(files::kDataLoggerFirstLine);
    set.settings = files::dataListSettings(
        "Slow", "A", e.threshold, e.criterion, e.exchangeRate, "120.3", "70-140");
    set.samples = samplesOf(first, count, level, interval);
    set.statisticsCells = statisticsOf(set.samples, {});
    set.maximumTitle = QStringLiteral("LSMax dB");
    set.maximumValue = level.toString();
    return files::dataLoggerFile(set);
}

inline QDateTime at(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace audrel::library::test

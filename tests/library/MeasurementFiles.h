// SPDX-License-Identifier: GPL-3.0-or-later
// Data files for the library tests, written by the program's own writers:
// a recording, a real-time list and a logged data set of one level a second
// from a given first stamp. Their statistics row is worked out here from the
// definitions for a level held constant, not by the program.
#pragma once

#include "files/DataFileLines.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <cmath>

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

// The statistics row of `count` seconds at the constant `level` L under
// criterion C, threshold Lt and exchange rate q, from the definitions:
// Dose D = count × 2^((L − C) / q) / 288 % (0 below the threshold), Leq and
// every L(n) = L, SE E = count × 4e-10 × 10^(L/10) / 3600 Pa²·h, LEPd = 10
// log10(E / 3.2e-9), SEL = L + 10 log10(count), TWA = C + k log10(D / 100)
// with k = q / log10 2, PTWA = TWA + k log10(count / 28800), LAvg = C +
// k log10(D / 100 × 28800 / count), PDose = D × 28800 / count; TWA, PTWA and
// LAvg "----" without dose.
inline QStringList statisticsOf(int count, QStringView level, const Exposure& e)
{
    const double l = level.toDouble();
    const double c = e.criterion.toDouble();
    const double q = e.exchangeRate.toDouble();
    const double n = count;
    const double dose = l < e.threshold.toDouble() ? 0.0 : n * std::pow(2.0, (l - c) / q) / 288.0;
    const double exposure = n * 4e-10 * std::pow(10.0, l / 10.0) / 3600.0;
    const double k = q / std::log10(2.0);
    const auto fixed
        = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
    const QString levelText = fixed(l, 1);
    QStringList row {fixed(dose, 2), levelText, fixed(exposure, 4), levelText, levelText, levelText,
        levelText, levelText, fixed(10.0 * std::log10(exposure / 3.2e-9), 1),
        fixed(l + 10.0 * std::log10(n), 1), QStringLiteral("Llpk")};
    if (dose == 0.0) {
        row << QStringLiteral("----") << QStringLiteral("----") << QStringLiteral("----");
    } else {
        const double twa = c + k * std::log10(dose / 100.0);
        row << fixed(twa, 1) << fixed(twa + k * std::log10(n / 28800.0), 1)
            << fixed(c + k * std::log10(dose / 100.0 * 28800.0 / n), 1);
    }
    row << fixed(dose * 28800.0 / n, 2);
    return row;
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
    return files::finalDataFile(temporary, {}, statisticsOf(count, level, e));
}

inline QByteArray realTimeList(const QDateTime& first, int count, QStringView level = u"85.0")
{
    const files::SampleTable samples = samplesOf(first, count, level);
    return files::realTimeListFile(
        files::mainWindowSettings("Fast", "A", "80", "85", "3", "Llpk", "70-140"),
        statisticsOf(count, level, {}), samples, "LFMax dB", level.toString());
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
    // The meter's own row: each record stands for `interval` seconds.
    set.statisticsCells = statisticsOf(count * interval, level, e);
    set.maximumTitle = QStringLiteral("LSMax dB");
    set.maximumValue = level.toString();
    return files::dataLoggerFile(set);
}

inline QDateTime at(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace audrel::library::test

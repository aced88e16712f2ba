// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings for the library's benchmarks: a recording's final file as the
// program writes it, with levels drawn around a mean.
#pragma once

#include "files/DataFileLines.h"
#include "files/DataFileWriter.h"
#include "files/SampleStatistics.h"
#include "files/SettingsPairs.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

namespace audrel::bench {

// A recording's final file of `count` samples from `first`, levels around
// `mean` dB.
inline QByteArray recordingFile(
    const QDateTime& first, int count, double mean, std::mt19937& random)
{
    std::normal_distribution<double> noise(mean, 6.0);
    const files::SettingsPairs settings
        = files::mainWindowSettings("Slow", "A", "80", "85", "3", "Llpk", "70-140");
    QByteArray temporary = files::recordingHeader(settings);
    temporary.reserve(qsizetype(count) * 32 + 1024);
    files::SampleTable samples;
    for (int n = 0; n < count; ++n) {
        const double level = std::clamp(std::round(noise(random) * 10.0) / 10.0, 40.0, 139.0);
        const QString text = level < 60.0 ? QStringLiteral("----") : QString::number(level, 'f', 1);
        const QString stamp = first.addSecs(n).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        temporary += files::sampleLine(n + 1, stamp, text);
        samples.append(n + 1, QStringView(stamp), QStringView(text));
    }
    temporary += files::maximumLine(u"Slow", u"139.0");
    const QStringList statistics = files::recomputedStatistics(
        samples, *files::exposureSettingsOf(settings), QStringLiteral("Llpk"));
    return files::finalDataFile(temporary, {}, statistics);
}

} // namespace audrel::bench

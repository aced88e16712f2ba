// SPDX-License-Identifier: GPL-3.0-or-later
// What the library keeps beside a data file's bytes, taken from the bytes
// alone: no database here.
#pragma once

#include "LibraryError.h"
#include "Measurement.h"

#include <QByteArray>

#include <optional>

namespace audrel::library {

struct MeasurementFacts
{
    QString sha256;
    MeasurementKind kind = MeasurementKind::Recording;
    QString start; // "yyyy/mm/dd hh:mm:ss", or empty
    qint64 seconds = 0; // samples x sampleSeconds
    int sampleSeconds = 1; // files::sampleSeconds() of the file
    files::SettingsPairs settings;
    QStringList statisticsCells;
    exposure::LevelDistribution::WholeDbCounts wholeDb {};
    // "Leq", "Dose" and "TWA" of the statistics row as numbers, for the
    // filters; no value where the cell is no number ("----").
    std::optional<double> leq;
    std::optional<double> dose;
    std::optional<double> twa;
};

// Samples per whole dB as seconds per whole dB, `sampleSeconds` each (a
// counter that would pass 2^32 - 1 stays there).
[[nodiscard]] exposure::LevelDistribution::WholeDbCounts secondsPerWholeDb(
    const exposure::LevelDistribution::WholeDbCounts& samples, int sampleSeconds);

// SHA-256 of the bytes as 64 lower-case hex digits.
[[nodiscard]] QString sha256Of(const QByteArray& bytes);

// The facts of a complete data file: one of the three kinds, a statistics row
// of 15 cells, at least one sample and the maximum line that ends every file
// the program writes (a file without it was cut short). Otherwise nullopt and
// `error` says what is wrong.
[[nodiscard]] std::optional<MeasurementFacts> measurementFacts(
    const QByteArray& bytes, LibraryError* error = nullptr);

} // namespace audrel::library

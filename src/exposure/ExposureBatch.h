// SPDX-License-Identifier: GPL-3.0-or-later
// Exposure statistics over many samples at once: a file read back, a
// re-analysis. The sums, the histogram and the figures come out exactly as
// ExposureAccumulator::addSample() and addLostSample() leave them sample by
// sample (the same doubles, added in the same order), at a fraction of the
// cost:
//
// - a level written with one decimal (0.0 .. 140.0 dB, 1401 levels) takes
//   its energy 10^(L/10) and its dose weight 2^((L - C) / q) from tables
//   built once per batch with the very expressions addSample() evaluates;
// - the figures (six logarithms) are computed once, by finish(), instead
//   of after every sample: with the same criterion and exchange rate for
//   the whole batch they depend only on the final sums.
//
// The recording's own tick keeps calling addSample(), since it shows its
// figures every second.
#pragma once

#include "ExposureAccumulator.h"

#include <array>

namespace audrel::exposure {

class ExposureBatch
{
public:
    // `exchangeRate` (q) > 0; a level equal to `threshold` counts towards the
    // dose, as in addSample(). Every sample stands for `secondsPerSample`
    // (>= 1): one second for a recording, the interval of a logged data set.
    ExposureBatch(
        double criterion, double threshold, double exchangeRate, int secondsPerSample = 1);

    // A level of `tenths` / 10 dB, 0 <= tenths <= 1400 (90.5 dB is 905);
    // the same as addLevel(tenths / 10.0).
    void addTenths(int tenths)
    {
        const auto t = std::size_t(tenths);
        m_accumulator.addTerms(
            tenths, m_energyTerm[t], m_doseTerm[t], m_exposureTerm[t], m_secondsPerSample);
    }
    // Any other level: ExposureAccumulator::addSample(level, false, ...).
    void addLevel(double level);
    // A second whose level is unknown: ExposureAccumulator::addLostSample().
    void addLost() { m_accumulator.addLostToSums(m_secondsPerSample); }

    // The accumulator with its figures, as the samples one by one would have
    // left it. Samples added later need another finish().
    [[nodiscard]] const ExposureAccumulator& finish();

    [[nodiscard]] std::int64_t count() const { return m_accumulator.count(); }
    [[nodiscard]] int secondsPerSample() const { return m_secondsPerSample; }

    // 10^(L/10) for L = tenths / 10 dB, as std::pow gives it; shared by
    // every batch.
    using LevelTable = std::array<double, kHistogramSize>;
    [[nodiscard]] static const LevelTable& energyTable();

private:
    ExposureAccumulator m_accumulator;
    double m_criterion;
    double m_threshold;
    double m_exchangeRate;
    int m_secondsPerSample;
    // What addToSums() adds for each level with this batch's seconds per
    // sample, worked out once with its very expressions.
    LevelTable m_energyTerm {};
    LevelTable m_doseTerm {};
    LevelTable m_exposureTerm {};
};

} // namespace audrel::exposure

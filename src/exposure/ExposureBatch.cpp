// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExposureBatch.h"

#include <cmath>

namespace audrel::exposure {

namespace {

// The level a file's text "90.5" is read as: the double nearest to 90.5,
// which is what dividing the tenths by 10 gives (both are correctly rounded).
double levelOf(int tenths)
{
    return double(tenths) / 10.0;
}

// The expressions of ExposureAccumulator::addSample(), so that the doubles
// are the same.
double energyOf(double level)
{
    return std::pow(10.0, level / 10.0);
}

double doseWeightOf(double level, double criterion, double threshold, double exchangeRate)
{
    return level < threshold ? 0.0
                             : std::pow(10.0, (level - criterion) * std::log10(2.0) / exchangeRate);
}

} // namespace

ExposureBatch::ExposureBatch(
    double criterion, double threshold, double exchangeRate, int secondsPerSample)
    : m_criterion(criterion)
    , m_threshold(threshold)
    , m_exchangeRate(exchangeRate)
    , m_secondsPerSample(secondsPerSample < 1 ? 1 : secondsPerSample)
{
    const double span = double(m_secondsPerSample);
    const LevelTable& energy = energyTable();
    for (std::size_t t = 0; t < std::size_t(kHistogramSize); ++t) {
        const double weight = doseWeightOf(levelOf(int(t)), criterion, threshold, exchangeRate);
        m_energyTerm[t] = energy[t] * span;
        m_doseTerm[t] = weight * span;
        m_exposureTerm[t] = energy[t] * span * kReferencePressureSquared / kSecondsPerHour;
    }
}

const ExposureBatch::LevelTable& ExposureBatch::energyTable()
{
    static const LevelTable kTable = [] {
        LevelTable table {};
        for (int t = 0; t < kHistogramSize; ++t)
            table[std::size_t(t)] = energyOf(levelOf(t));
        return table;
    }();
    return kTable;
}

void ExposureBatch::addLevel(double level)
{
    m_accumulator.addToSums(binForLevel(level), energyOf(level),
        doseWeightOf(level, m_criterion, m_threshold, m_exchangeRate), m_secondsPerSample);
}

const ExposureAccumulator& ExposureBatch::finish()
{
    m_accumulator.updateFigures(m_criterion, m_exchangeRate);
    return m_accumulator;
}

} // namespace audrel::exposure

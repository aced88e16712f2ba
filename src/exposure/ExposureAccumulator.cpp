// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExposureAccumulator.h"

#include <cmath>

namespace audrel::exposure {

namespace {

// 28800 seconds of an 8-hour reference day divided by 100 for percent:
// one second at the criterion level adds 1/288 %.
constexpr double kDoseDivisor = 288.0;
constexpr double kReferenceDaySeconds = 28800.0;
// 3.2e-9 Pa²·h: 20 µPa over 8 hours.
constexpr double kReferenceExposureScaled = 3.2;

} // namespace

// Assigning a value-initialised accumulator resets the counters, sums, histogram and figures to
// their member initialisers. TWA, PTWA and LAvg therefore read 0 again rather than having no
// value.
void ExposureAccumulator::reset()
{
    *this = ExposureAccumulator {};
}

// Worked weight: with C 90, q 5, a 95 dB second adds 10^(5 × log10 2 / 5) = 2 to the dose sum,
// twice what a second at the criterion adds.
void ExposureAccumulator::addSample(double level, bool underRange, double criterion,
    double threshold, double exchangeRate, int seconds)
{
    // A level equal to the threshold counts towards the dose.
    const double weight = level < threshold
        ? 0.0
        : std::pow(10.0, (level - criterion) * std::log10(2.0) / exchangeRate);
    // An under-range sample is counted in bin 550 but still adds the energy of its actual level.
    addToSums(underRange ? kUnderRangeBin : binForLevel(level), std::pow(10.0, level / 10.0),
        weight, seconds);
    // The figures are recomputed after every sample with the criterion and exchange rate passed
    // for it, so they are current at each second.
    updateFigures(criterion, exchangeRate);
}

void ExposureAccumulator::addLostSample(double criterion, double exchangeRate, int seconds)
{
    // Only the count, the seconds and the under-range bin grow. With N larger and no energy added,
    // the recomputed Leq and dose rate fall.
    addLostToSums(seconds);
    updateFigures(criterion, exchangeRate);
}

void ExposureAccumulator::addLostToSums(int seconds)
{
    m_histogram.add(kUnderRangeBin);
    ++m_count;
    m_seconds += seconds;
}

void ExposureAccumulator::updateFigures(double criterion, double exchangeRate)
{
    // With no seconds the figures stay as they were, avoiding a division by zero.
    if (m_seconds == 0)
        return;
    const double n = double(m_seconds);
    ExposureFigures& f = m_figures;
    // Worked: 3600 s at 90 dB give 3600 × 10^9 / 3600 = 10^9, so 90 dB. With no energy at all,
    // log10(0) gives negative infinity.
    f.leq = 10.0 * std::log10(m_energySum / n);
    // 3600 s add 10 log10 3600 ≈ 35.6 dB to Leq.
    f.sel = f.leq + 10.0 * std::log10(n);
    // 28800 s at the criterion sum to 28800, which gives 100 %.
    f.dose = m_doseSum / kDoseDivisor;
    f.exposure = m_exposure;
    f.lepd = 10.0 * std::log10(m_exposure * 1e9 / kReferenceExposureScaled);
    // A dose of 0 (every sample below the threshold or lost) has no logarithm, so the three level
    // figures get no value.
    if (f.dose == 0.0) {
        f.twa.reset();
        f.ptwa.reset();
        f.lavg.reset();
    } else {
        // For q = 5 the slope is ≈ 16.61, so each doubling of the dose adds q dB.
        const double slope = exchangeRate / std::log10(2.0);
        const double twa = criterion + slope * std::log10(f.dose / 100.0);
        f.twa = twa;
        f.lavg = criterion + slope * std::log10((f.dose / 100.0) * kReferenceDaySeconds / n);
        // Worked with C 90, q 5, dose 50 % over 14400 s: TWA = 85, LAvg = 90, PTWA = 80, PDose =
        // 100 %.
        f.ptwa = twa + slope * std::log10(n / kReferenceDaySeconds);
    }
    f.pdose = f.dose * kReferenceDaySeconds / n;
}

} // namespace audrel::exposure

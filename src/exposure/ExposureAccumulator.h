// SPDX-License-Identifier: GPL-3.0-or-later
// Running exposure statistics over level samples.
//
// Every figure is current after each sample, so the recording and the
// real-time list can show or save them at any second. The maximum level text
// is kept by the recording itself, which sees the level texts.
//
// A sample stands for the time it was taken over: one second for a recording
// and the real-time list, the logging interval for a logged data set (a
// 1-minute data set holds one level per minute). Its energy, exposure and
// dose weight count for that many seconds, and the figures divide by the
// seconds, not by the samples. The histogram counts samples: within one file
// every sample stands for the same time, so its percentiles are the same.
#pragma once

#include "LevelHistogram.h"

#include <cstdint>
#include <optional>

namespace audrel::exposure {

// (20 µPa)² in Pa², over 3600 seconds per hour: the sound exposure's units.
inline constexpr double kReferencePressureSquared = 1e-12 * 400.0;
inline constexpr double kSecondsPerHour = 3600.0;

struct ExposureFigures
{
    double dose = 0.0; // "Dose", percent of the 8-hour criterion dose
    double leq = 0.0; // "Leq", dB
    double exposure = 0.0; // "SE", Pa²·h
    double lepd = 0.0; // "LEPd", dB
    double sel = 0.0; // "SEL", dB
    // "TWA", "PTWA", "LAvg": no value ("----") while the dose is exactly 0.
    // After a reset they are 0 like every other figure.
    std::optional<double> twa = 0.0;
    std::optional<double> ptwa = 0.0;
    std::optional<double> lavg = 0.0;
    double pdose = 0.0; // "PDose", percent

    bool operator==(const ExposureFigures&) const = default;
};

class ExposureAccumulator
{
public:
    // Returns every sum, every figure and all histogram counters to 0.
    void reset();

    // One sample at `level` dB, standing for `seconds` (>= 1). `underRange`
    // is set when the level text shows "----": the level still adds its
    // energy, exposure and dose, but the histogram counts it at 55.0 dB. The
    // dose uses `criterion` (C), `threshold` (Lt) and `exchangeRate` (q, > 0)
    // in force for this sample.
    void addSample(double level, bool underRange, double criterion, double threshold,
        double exchangeRate, int seconds = 1);

    // One sample whose level is unknown (a file keeps only "----" for an
    // under-range sample): it counts its seconds and at 55.0 dB in the
    // histogram and adds no energy, exposure or dose.
    void addLostSample(double criterion, double exchangeRate, int seconds = 1);

    // The sums of one sample whose energy 10^(L/10) and dose weight (0 below
    // the threshold) the caller has looked up: what addSample() adds, without
    // the figures. ExposureBatch adds a file's samples this way and asks for
    // the figures once, at the end.
    void addToSums(int histogramIndex, double energy, double doseWeight, int seconds = 1)
    {
        // Times one second is the value itself: one-second samples add
        // exactly what they always added.
        const double span = double(seconds);
        addTerms(histogramIndex, energy * span, doseWeight * span,
            energy * span * kReferencePressureSquared / kSecondsPerHour, seconds);
    }
    // The same with the three terms worked out already (energy × seconds,
    // dose weight × seconds, and the exposure energy × seconds × p0² / 3600
    // s/h), as ExposureBatch keeps them for every level: the very doubles
    // addToSums() computes, added in the same order.
    void addTerms(
        int histogramIndex, double energyTerm, double doseTerm, double exposureTerm, int seconds)
    {
        m_histogram.add(histogramIndex);
        ++m_count;
        m_seconds += seconds;
        m_energySum += energyTerm;
        // A weight of 0 (below the threshold) leaves the sum as it was.
        m_doseSum += doseTerm;
        m_exposure += exposureTerm;
    }
    // What addLostSample() adds, without the figures.
    void addLostToSums(int seconds = 1);
    // The figures of the sums as they stand; nothing while N is 0.
    void updateFigures(double criterion, double exchangeRate);

    // Samples added.
    [[nodiscard]] std::int64_t count() const { return m_count; }
    // The time they stand for, the N of the figures: count() for one-second
    // samples.
    [[nodiscard]] std::int64_t seconds() const { return m_seconds; }
    [[nodiscard]] double energySum() const { return m_energySum; }
    [[nodiscard]] double doseSum() const { return m_doseSum; }
    [[nodiscard]] const ExposureFigures& figures() const { return m_figures; }
    [[nodiscard]] const LevelHistogram& histogram() const { return m_histogram; }

private:
    std::int64_t m_count = 0;
    std::int64_t m_seconds = 0;
    double m_energySum = 0.0;
    double m_doseSum = 0.0;
    double m_exposure = 0.0;
    LevelHistogram m_histogram;
    ExposureFigures m_figures;
};

} // namespace audrel::exposure

// SPDX-License-Identifier: GPL-3.0-or-later
// Running exposure statistics over one-second level samples.
//
// Every figure is current after each sample, so the recording and the
// real-time list can show or save them at any second. The maximum level text
// is kept by the recording itself, which sees the level texts.
#pragma once

#include "LevelHistogram.h"

#include <cstdint>
#include <optional>

namespace audrel::exposure {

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

    // One second at `level` dB. `underRange` is set when the level text
    // shows "----": the level still adds its energy, exposure and dose, but
    // the histogram counts it at 55.0 dB. The dose uses `criterion` (C),
    // `threshold` (Lt) and `exchangeRate` (q, > 0) in force for this sample.
    void addSample(
        double level, bool underRange, double criterion, double threshold, double exchangeRate);

    // One second whose level is unknown (a file keeps only "----" for an
    // under-range sample): it counts in N and at 55.0 dB in the histogram
    // and adds no energy, exposure or dose.
    void addLostSample(double criterion, double exchangeRate);

    // The sums of one sample whose energy 10^(L/10) and dose weight (0 below
    // the threshold) the caller has looked up: what addSample() adds, without
    // the figures. ExposureBatch adds a file's samples this way and asks for
    // the figures once, at the end.
    void addToSums(int histogramIndex, double energy, double doseWeight);
    // What addLostSample() adds, without the figures.
    void addLostToSums();
    // The figures of the sums as they stand; nothing while N is 0.
    void updateFigures(double criterion, double exchangeRate);

    [[nodiscard]] std::int64_t count() const { return m_count; }
    [[nodiscard]] double energySum() const { return m_energySum; }
    [[nodiscard]] double doseSum() const { return m_doseSum; }
    [[nodiscard]] const ExposureFigures& figures() const { return m_figures; }
    [[nodiscard]] const LevelHistogram& histogram() const { return m_histogram; }

private:
    std::int64_t m_count = 0;
    double m_energySum = 0.0;
    double m_doseSum = 0.0;
    double m_exposure = 0.0;
    LevelHistogram m_histogram;
    ExposureFigures m_figures;
};

} // namespace audrel::exposure

// SPDX-License-Identifier: GPL-3.0-or-later
// A 96-hour recording (345,600 one-second samples): adding every sample to
// the accumulator and computing the percentile table, each beside the floor
// of reading the same recording's file and counting its lines.
#include "exposure/ExposureAccumulator.h"
#include "exposure/LnTable.h"
#include "exposure/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// 96 hours at one sample a second: 96 × 3600 = 345,600.
constexpr int kSamples = 345600;
constexpr int kRuns = 5;

struct Level
{
    double value;
    bool underRange;
};

std::vector<Level> levels()
{
    std::mt19937 random(96);
    std::normal_distribution<double> noise(82.0, 9.0);
    std::vector<Level> out;
    out.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double value = std::clamp(std::round(noise(random) * 10.0) / 10.0, 40.0, 139.0);
        out.push_back({value, value < 67.0});
    }
    return out;
}

void writeRecording(const std::filesystem::path& path, const std::vector<Level>& samples)
{
    std::ofstream out(path, std::ios::binary);
    // A title line and four blank lines, then twenty header lines, come before the samples.
    out << "Real Time Data\r\n\r\n\r\n\r\n\r\n";
    for (int i = 0; i < 20; ++i)
        out << "header line\r\n";
    for (int i = 0; i < kSamples; ++i) {
        const Level& l = samples[std::size_t(i)];
        // Numbers samples from 1 with one fixed stamp. An under-range sample is written as "----"
        // instead of its level.
        out << (i + 1) << "\t2024/03/05 10:00:00\t"
            << (l.underRange ? std::string("----") : audrel::exposure::formatFixed(l.value, 1))
            << "\t\r\n";
    }
    out << "LFMax dB:139.0\r\n";
}

template<typename F> double bestSeconds(F&& work)
{
    // Starting at 1e9 means the first run always replaces it, so the result is the fastest of
    // kRuns runs.
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main()
{
    const std::vector<Level> samples = levels();
    const auto path = std::filesystem::temp_directory_path() / "audrel-bench-exposure.dosi";
    writeRecording(path, samples);

    std::size_t lines = 0;
    const double floor = bestSeconds([&] {
        std::ifstream in(path, std::ios::binary);
        // The string is sized to the whole file so a single read fills it.
        std::string bytes(std::filesystem::file_size(path), '\0');
        in.read(bytes.data(), std::streamsize(bytes.size()));
        // Only '\n' is counted, so each CRLF line counts once: 5 + 20 + 345,600 + 1 = 345,626.
        lines = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
    });

    audrel::exposure::ExposureAccumulator acc;
    const double add = bestSeconds([&] {
        // Reset on every run, so after the last run the accumulator holds exactly one pass, which
        // the percentile table reads.
        acc.reset();
        for (const Level& l : samples)
            acc.addSample(l.value, l.underRange, 85.0, 80.0, 3.0);
    });

    audrel::exposure::LnTable table;
    // Built from the histogram and count left by the final add run.
    const double percentiles = bestSeconds([&] {
        table = audrel::exposure::percentileTable(acc.histogram().view(), double(acc.count()),
            audrel::exposure::PercentileStyle::Recording);
    });

    std::printf("96-hour recording: %d samples, %zu file lines, %.1f MB\n", kSamples, lines,
        double(std::filesystem::file_size(path)) / 1e6);
    std::printf("floor (read the file, count lines): %8.2f ms\n", floor * 1e3);
    std::printf(
        "add every sample to the accumulator: %8.2f ms  (%.2fx floor)\n", add * 1e3, add / floor);
    std::printf("percentile table:                    %8.3f ms  (%.3fx floor)  L(10) %s L(90) %s\n",
        percentiles * 1e3, percentiles / floor, table.at(10).c_str(), table.at(90).c_str());
    std::filesystem::remove(path);
    return 0;
}

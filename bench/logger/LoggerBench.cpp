// SPDX-License-Identifier: GPL-3.0-or-later
// Logger speed: the scan of a full memory of the largest meter (capacity code
// 255, 16 MB) and the decode of its largest data set. Goal: each under 0.5 s.
#include "link/Frames.h"
#include "logger/DataSetView.h"
#include "logger/ImageScan.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace gen = audrel::sim::logger;
using namespace audrel::logger;

namespace {

gen::DataSet dataSet(std::uint8_t intervalCode, std::size_t records)
{
    gen::DataSet set;
    set.intervalCode = intervalCode;
    set.levels.resize(records);
    for (std::size_t i = 0; i < records; ++i)
        set.levels[i] = std::uint16_t(550 + (i * 7919) % 800);
    set.summary = gen::summaryOf(set.levels, gen::intervalSeconds(intervalCode));
    return set;
}

// A full memory: a few working days in several formats, then one long
// 1-second recording (with pauses) that fills the rest to the last byte.
struct FullMemory
{
    QByteArray image; // with the sentinel
    qsizetype dumpLength = 0;

    FullMemory()
    {
        std::vector<gen::DataSet> sets;
        for (int day = 0; day < 20; ++day) {
            sets.push_back(dataSet(1, 28800)); // 8 h at 1 s
            sets.push_back(dataSet(8, 480)); // 8 h at 1 min
        }
        QByteArray dump = gen::buildImage(sets, gen::Trailer::Full);
        const qsizetype capacity = gen::dumpCapacity(255);
        const std::size_t pauses = 50;
        const qsizetype room = capacity - dump.size() - 16 - 98 - qsizetype(pauses) * 10;
        gen::DataSet longest = dataSet(1, std::size_t(room / 2));
        for (std::size_t p = 0; p < pauses; ++p) {
            const std::size_t before = (p + 1) * 100000;
            longest.pauses.push_back({before, std::uint32_t(before + p * 600 + 1),
                std::uint32_t(before + p * 600 + 301)});
        }
        dump += gen::buildDataSet(longest, gen::Trailer::Full);
        dumpLength = dump.size();
        image = dump + dump.left(4);
    }
};

const FullMemory& fullMemory()
{
    static const FullMemory memory;
    return memory;
}

void scanFullMemory(benchmark::State& state)
{
    const FullMemory& memory = fullMemory();
    std::size_t sets = 0;
    for (auto _ : state) {
        const ScanResult scan
            = scanImage(memory.image, memory.dumpLength, audrel::link::statusFrameCriterion());
        if (!scan.ok())
            state.SkipWithError("scan failed");
        sets = scan.dataSets.size();
        benchmark::DoNotOptimize(sets);
    }
    state.counters["bytes"] = double(memory.dumpLength);
    state.counters["sets"] = double(sets);
}

void decodeLargestSet(benchmark::State& state)
{
    const FullMemory& memory = fullMemory();
    const ScanResult scan
        = scanImage(memory.image, memory.dumpLength, audrel::link::statusFrameCriterion());
    const auto largest = std::max_element(scan.dataSets.begin(), scan.dataSets.end(),
        [](const auto& a, const auto& b) { return a.recordCount < b.recordCount; });
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto view = decodeDataSet(scan, largest->number, 140);
        rows = view->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["records"] = double(rows);
    state.counters["pauses"] = double(largest->pauses.size());
}

// Not a goal, for reference: the texts of a day of 1-second records, as a
// window or the command line asks for them.
void rowTextsOfADay(benchmark::State& state)
{
    const FullMemory& memory = fullMemory();
    const ScanResult scan
        = scanImage(memory.image, memory.dumpLength, audrel::link::statusFrameCriterion());
    const auto view = decodeDataSet(scan, 1, 140);
    for (auto _ : state) {
        qsizetype characters = 0;
        for (qsizetype i = 0; i < view->rowCount(); ++i)
            characters += view->rowText(i).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = double(view->rowCount());
}

} // namespace

BENCHMARK(scanFullMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(decodeLargestSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rowTextsOfADay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

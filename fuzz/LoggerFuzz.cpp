// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes as the logger memory the meter sends.
#include "link/Frames.h"
#include "logger/DataLoggerFile.h"
#include "logger/DataSetView.h"
#include "logger/DumpCollector.h"
#include "logger/ImageScan.h"
#include "logger/MemoryStatus.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace audrel::logger;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));

    // The first bytes also serve as a memory status reply.
    if (const auto status = decodeMemoryStatus(bytes.first(std::min<qsizetype>(bytes.size(), 6)))) {
        (void)status->remainingText();
        (void)status->sizeText();
        (void)status->expectedDumpLength();
    }

    // The dump arrives in chunks of varying size, as from the port.
    DumpCollector collector(bytes.size());
    qsizetype fed = 0;
    while (!collector.isComplete()) {
        const qsizetype chunk = std::min<qsizetype>(
            1 + (fed < bytes.size() ? data[fed] % 61 : 0), bytes.size() - fed);
        collector.append(bytes.sliced(fed, chunk));
        fed += chunk;
        (void)collector.percent();
    }
    const auto image = collector.image();
    if (!image)
        __builtin_trap();

    // The criterion the program holds after a status frame; the fuzzer's
    // images reach the unknown-code path on their own.
    const ScanResult scan = scanImage(*image, bytes.size(), audrel::link::statusFrameCriterion());
    (void)scan.message();
    for (std::size_t n = 0; n < scan.dataSets.size(); ++n) {
        (void)scan.dataSets[n].gridRow();
        for (const int rangeTop : {140, 130}) {
            const auto view = decodeDataSet(scan, int(n + 1), rangeTop);
            if (!view || view->rowCount() != scan.dataSets[n].recordCount)
                __builtin_trap();
            (void)dataSetHeadLines(*view);
            // The texts of every row for short lists; for long ones the first
            // and last rows, so the fuzzer spends its time on new layouts.
            constexpr qsizetype kAllRows = 64;
            if (view->rowCount() <= kAllRows) {
                (void)dataLoggerFileBytes(*view);
            } else {
                for (qsizetype i = 0; i < kAllRows; ++i)
                    (void)view->rowText(i);
                (void)view->rowText(view->rowCount() - 1);
            }
        }
    }
    return 0;
}

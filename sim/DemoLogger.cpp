// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoLogger.h"

#include "sim/logger/LoggerImageBuilder.h"

#include <cstdint>
#include <vector>

namespace audrel::sim {

namespace {

using logger::DataSet;

// Every set shares the year, month, standard, settings byte, threshold and criterion; only the
// day, start time, interval code and levels differ.
DataSet demoSet(
    int day, int hour, int minute, std::uint8_t intervalCode, std::vector<std::uint16_t> levels)
{
    DataSet set;
    set.year = 25;
    set.month = 3;
    set.day = day;
    set.hour = hour;
    set.minute = minute;
    set.second = 0;
    set.intervalCode = intervalCode;
    set.standardCode = 5; // ACGIH
    set.settingsByte = 0x00; // Slow, A, 70-140, 3 dB
    set.threshold = 80;
    set.criterionCode = 2; // 85 dB
    // summaryOf reads levels here, before the next line moves them into the set; swapping the two
    // lines would summarise a moved-from vector.
    set.summary = logger::summaryOf(levels, logger::intervalSeconds(intervalCode));
    set.levels = std::move(levels);
    return set;
}

} // namespace

QByteArray demoLoggerImage()
{
    std::vector<std::uint16_t> office;
    // Office levels cycle through 700..949: i = 7 gives 7 * 37 = 259, 259 % 250 = 9, so 709.
    for (unsigned i = 0; i < 30; ++i)
        office.push_back(std::uint16_t(700 + (i * 37) % 250));
    DataSet first = demoSet(14, 8, 0, 4, office); // 10 s
    // Records whose time falls in [125 s, 185 s) move on past the pause.
    first.pauses.push_back({12, 125, 185});

    std::vector<std::uint16_t> workshop;
    // Workshop levels stay within 830..870, since i * 13 % 41 is 0..40.
    for (unsigned i = 0; i < 60; ++i)
        workshop.push_back(std::uint16_t(830 + (i * 13) % 41));
    const DataSet second = demoSet(14, 13, 30, 1, workshop); // 1 s

    std::vector<std::uint16_t> shift;
    for (unsigned i = 0; i < 20; ++i)
        shift.push_back(std::uint16_t(780 + (i * 29) % 120));
    const DataSet third = demoSet(17, 7, 0, 8, shift); // 1 min, statistics records

    return logger::buildImage({first, second, third}, logger::Trailer::Full);
}

} // namespace audrel::sim

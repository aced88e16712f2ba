// SPDX-License-Identifier: GPL-3.0-or-later
// What the logger window benchmarks share: dialogs that answer at once and
// print what they are shown, and logger images of a given size.
#pragma once

#include "platform/Dialogs.h"
#include "sim/logger/LoggerImageBuilder.h"

#include <QString>

#include <cstdio>
#include <vector>

namespace audrel::bench {

class PrintingDialogs final : public platform::Dialogs
{
public:
    QString saveAnswer; // the file name the save dialog returns

    void message(QWidget*, const QString& text, platform::MessageIcon, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    void notify(QWidget* parent, const QString& text, platform::MessageIcon icon,
        const QString& title) override
    {
        message(parent, text, icon, title);
    }
    bool confirm(QWidget*, const QString&, platform::MessageIcon, const QString&) override
    {
        return false;
    }
    bool confirmDestroying(QWidget*, const QString&, platform::MessageIcon, const QString&) override
    {
        return false;
    }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    using Dialogs::saveFileName;
    QString saveFileName(QWidget*, const QString&, const QString&) override { return saveAnswer; }
    QString saveFileNameAndFilter(QWidget*, const QString&, const QString&, QString*) override
    {
        return saveAnswer;
    }
    QString openFileName(QWidget*, const QString&) override { return {}; }
    bool choosePrinter(QWidget*, QPrinter&) override { return false; }
};

// A data set of `records` 2-byte level records at the interval of `intervalCode`.
inline sim::logger::DataSet levelDataSet(std::uint8_t intervalCode, std::size_t records, int day)
{
    sim::logger::DataSet set;
    set.intervalCode = intervalCode;
    set.day = day;
    set.levels.reserve(records);
    for (std::size_t i = 0; i < records; ++i)
        set.levels.push_back(std::uint16_t(650 + (i * 37 + std::size_t(day) * 11) % 500));
    set.summary = sim::logger::summaryOf(set.levels, sim::logger::intervalSeconds(intervalCode));
    return set;
}

// A memory of several 1-second data sets, about `bytes` long.
inline QByteArray imageOfSize(qsizetype bytes)
{
    std::vector<sim::logger::DataSet> sets;
    constexpr std::size_t kRecordsPerSet = 3600; // one hour each, 7.3 KB
    qsizetype total = 0;
    int day = 1;
    while (total < bytes) {
        const auto records = std::min<std::size_t>(
            kRecordsPerSet, std::size_t(std::max<qsizetype>((bytes - total - 114) / 2, 1)));
        sets.push_back(levelDataSet(1, records, (day++ - 1) % 28 + 1));
        total += 16 + 2 * qsizetype(records) + 98;
    }
    return sim::logger::buildImage(sets, sim::logger::Trailer::Full);
}

} // namespace audrel::bench

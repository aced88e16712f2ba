// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed images of the logger fuzz target into a folder.
#include "sim/logger/LoggerImageBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace gen = audrel::sim::logger;

namespace {

// The levels cycle through 650..1149: record i gets 650 + (i * 37) % 500, so record 2 gets 724.
// The summary is computed from those levels at the interval's length in seconds.
gen::DataSet dataSet(std::uint8_t intervalCode, std::size_t records)
{
    gen::DataSet set;
    set.intervalCode = intervalCode;
    for (std::size_t i = 0; i < records; ++i)
        set.levels.push_back(std::uint16_t(650 + (i * 37) % 500));
    set.summary = gen::summaryOf(set.levels, gen::intervalSeconds(intervalCode));
    return set;
}

// Returns false when the file cannot be opened or not every byte is written; an empty image still
// counts as saved.
bool save(const QDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: logger_fuzz_seeds FOLDER\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fputs("logger_fuzz_seeds: cannot create the folder\n", stderr);
        return 1;
    }

    // Each set departs from the plain pattern: paused has one pause and a nonzero settings byte,
    // blocks has three block entries (the last with large dose digits and peak), and second starts
    // at second 59 with another criterion code.
    gen::DataSet paused = dataSet(4, 6);
    paused.pauses = {{2, 25, 65}};
    paused.settingsByte = 0x61;
    gen::DataSet blocks = dataSet(8, 3);
    blocks.blocks.resize(3);
    blocks.blocks[2].doseDigits = 100000000;
    blocks.blocks[2].peak = 0xC5DC;
    blocks.summary.doseDigits = 1234567890123;
    gen::DataSet second = dataSet(1, 20);
    second.second = 59;
    second.criterionCode = 9;

    // `&=` keeps going after a failed save, so every other seed is still written and the exit
    // status is 1 if any failed.
    bool ok = true;
    ok &= save(dir, "full-levels-pause.bin", gen::buildImage({paused}, gen::Trailer::Full));
    ok &= save(dir, "compact-levels-pause.bin", gen::buildImage({paused}, gen::Trailer::Compact));
    ok &= save(dir, "full-blocks.bin", gen::buildImage({blocks}, gen::Trailer::Full));
    ok &= save(dir, "compact-blocks.bin", gen::buildImage({blocks}, gen::Trailer::Compact));
    // The same sets in different orders, in both trailer layouts, give images holding three data
    // sets.
    ok &= save(
        dir, "full-three-sets.bin", gen::buildImage({second, blocks, paused}, gen::Trailer::Full));
    ok &= save(dir, "compact-three-sets.bin",
        gen::buildImage({paused, second, blocks}, gen::Trailer::Compact));
    ok &= save(dir, "status-reply.bin", gen::statusReplyForDump(1000, 2));
    return ok ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The re-analysed data file (reanalysedFile(), Reanalysis.h) made in two
// passes over the samples, for a file read piece by piece: its head holds
// the statistics and the pauses, which only all of the samples give, so a
// first pass counts them and a second writes the kept sample lines.
//
//     ReanalysedFileMaker maker(head, settings, secondsPerSample);
//     for each sample: maker.count(dateTime, level);
//     out += maker.headBytes(file);       // file: what the first pass read
//     for each sample again: maker.appendLine(out, dateTime, level);
//     out += maker.tailBytes(file);
#pragma once

#include "DataFileReader.h"
#include "ExcludedStretches.h"
#include "ReanalysisPass.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace audrel::files {

class ReanalysedFileMaker
{
public:
    // `head`: the file's items before its samples, of one of the three
    // kinds; `settings` usable (settingsProblem() empty).
    ReanalysedFileMaker(
        const DataFileContents& head, const ReanalysisSettings& settings, int secondsPerSample);
    ~ReanalysedFileMaker();
    ReanalysedFileMaker(const ReanalysedFileMaker&) = delete;
    ReanalysedFileMaker& operator=(const ReanalysedFileMaker&) = delete;

    // The first pass: every sample, in file order.
    void count(QByteArrayView dateTime, QByteArrayView level);
    // After it: the samples counted, and the pauses the new file holds (the
    // file's own and one per stretch that left out a sample).
    [[nodiscard]] qint64 samplesCounted() const;
    [[nodiscard]] qsizetype pauseCount() const;
    // The statistics of the kept samples (with `file`'s "Peak" text).
    [[nodiscard]] const Reanalysis& analysis(const DataFileContents& file);

    // The new file's bytes up to its first sample line; `file` holds what
    // the first pass read (its settings, pauses and statistics row).
    [[nodiscard]] QByteArray headBytes(const DataFileContents& file);
    // The second pass: every sample again, in the same order; a kept one's
    // line, numbered again, is appended to `out`.
    void appendLine(QByteArray& out, QByteArrayView dateTime, QByteArrayView level);
    // The maximum line: the file's own when nothing was left out, else the
    // highest kept level; empty when the file has none.
    [[nodiscard]] QByteArray tailBytes(const DataFileContents& file) const;

private:
    struct State;
    std::unique_ptr<State> m;
};

} // namespace audrel::files

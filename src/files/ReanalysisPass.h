// SPDX-License-Identifier: GPL-3.0-or-later
// A re-analysis sample by sample, for a scan of a file that keeps no sample
// table (audrel-cli stats reads a file once): the same counting as
// reanalyse(), which runs one over a table.
#pragma once

#include "ExcludedStretches.h"
#include "Reanalysis.h"
#include "SampleStatistics.h"
#include "exposure/ExposureBatch.h"

#include <QByteArrayView>

namespace audrel::files {

class ReanalysisPass
{
public:
    // `settings` must be usable (settingsProblem() empty). Every sample
    // stands for `secondsPerSample` (sampleSeconds() of the file).
    explicit ReanalysisPass(const ReanalysisSettings& settings, int secondsPerSample = 1);

    // One sample as the file holds it: left out when its stamp lies in an
    // excluded stretch, else counted by its level text.
    void add(QByteArrayView dateTime, QByteArrayView level)
    {
        addSorted(level, !m_excluded.isEmpty() && m_excluded.stretchOf(dateTime) >= 0);
    }
    // The same for a sample whose stretch the caller has looked up already.
    void addSorted(QByteArrayView level, bool excluded)
    {
        if (excluded) {
            ++m_excludedSamples;
            return;
        }
        addLevelText(m_batch, level);
    }

    // The result over the samples added so far, with `file`'s "Peak" text.
    [[nodiscard]] Reanalysis finish(const DataFileContents& file);

private:
    ExcludedStretches m_excluded;
    exposure::ExposureBatch m_batch;
    qint64 m_excludedSamples = 0;
};

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
// The time each sample of a data file stands for.
//
// A recording and a real-time list take one sample per second. A logged data
// set holds one level per logging interval (1 s to 60 min), and its file has
// no line that says which: the interval is read from the samples' stamps,
// which the meter's clock put one interval apart. The step between two
// consecutive stamps is the interval, or a whole number of intervals where a
// pause lies between them; a damaged stamp gives a step of its own. So the
// interval is the step met most often among the positive steps between
// consecutive stamped samples (the smaller one when two are met equally
// often). A data set of fewer than two stamped samples shows no step and is
// counted at one second per sample.
#pragma once

#include <QByteArrayView>

#include <map>
#include <optional>

namespace audrel::files {

struct DataFileContents;

class SampleSteps
{
public:
    // The next sample's date-time as the file holds it; a text that is no
    // stamp breaks the chain (no step to it or from it).
    void add(QByteArrayView dateTime);
    // The step met most often, in seconds; 1 when there is none.
    [[nodiscard]] int seconds() const;

private:
    std::optional<qint64> m_last;
    std::map<qint64, qint64> m_counts; // step -> how often
};

// The seconds each sample of `file` stands for: its logging interval for a
// logged data set ("Data Logger vOZ"), 1 for any other file.
[[nodiscard]] int sampleSeconds(const DataFileContents& file);

// Whether a file whose first line is `firstLine` holds logged samples, whose
// interval is read from their stamps.
[[nodiscard]] bool holdsLoggedSamples(QStringView firstLine);

} // namespace audrel::files

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileStream.h"

#include "Reanalysis.h"
#include "SampleInterval.h"

namespace audrel::files {

// Past the head, the pass keeps reading samples only while something still needs them: every stamp
// of a logged file, for its interval, or stamps until one gives a date when `needsFirstDay`.
bool outlineOf(FileStream& file, bool needsFirstDay, FileOutline& outline)
{
    SampleSteps steps;
    bool logged = false;
    bool headRead = false;
    const bool read
        = scanDataFile(file, outline.head, [&](qint64, QByteArrayView dateTime, QByteArrayView) {
              if (!headRead) {
                  headRead = true;
                  logged = holdsLoggedSamples(outline.head.firstLine);
              }
              if (logged)
                  steps.add(dateTime);
              if (needsFirstDay && !outline.firstDay) {
                  if (const std::optional<QDateTime> stamp = sampleStamp(dateTime))
                      outline.firstDay = stamp->date();
              }
              // False ends the scan: a file that is not logged stops at its first sample with a
              // stamp, or at its first sample at all when no first day is needed.
              return logged || (needsFirstDay && !outline.firstDay);
          });
    outline.secondsPerSample = logged ? steps.seconds() : 1;
    return read;
}

} // namespace audrel::files

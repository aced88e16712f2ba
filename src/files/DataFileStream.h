// SPDX-License-Identifier: GPL-3.0-or-later
// Passes over a data file read piece by piece (FileStream, ItemStream): the
// same items and samples as readDataFile() finds in the whole file's bytes,
// in the memory of one buffer. A pass that needs all of the samples before
// it can start (a logged data set's interval, the date a time alone is on)
// is preceded by a pass that finds them: outlineOf().
#pragma once

#include "DataFileReader.h"
#include "FileStream.h"
#include "ItemStream.h"

#include <QDate>

#include <optional>

namespace audrel::files {

// One pass from the file's first byte: the head read into `contents`, which
// starts empty, and each sample handed to `onSample(row, dateTime, level)`
// as scanItems() hands it (views valid during the call; returning false
// ends the pass). False when the file could not be read (`file` says why).
template<typename OnSample>
bool scanDataFile(FileStream& file, DataFileContents& contents, OnSample&& onSample)
{
    if (file.position() != 0 && !file.rewind())
        return false;
    contents = DataFileContents();
    ItemStream items(file);
    scanItems(items, contents, std::forward<OnSample>(onSample));
    return file.ok();
}

// What a pass over a file's samples needs to know before it starts.
struct FileOutline
{
    DataFileContents head; // the items before the samples
    int secondsPerSample = 1; // sampleSeconds() of the file
    std::optional<QDate> firstDay; // the date of its first stamped sample
};

// Reads the head, and all of the samples' stamps when the file is a logged
// data set (its interval) or `needsFirstDay`. False when the file could not
// be read.
[[nodiscard]] bool outlineOf(FileStream& file, bool needsFirstDay, FileOutline& outline);

} // namespace audrel::files

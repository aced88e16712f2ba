// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a whole data file so that a failure is never taken for success.
//
// The file is written beside its target and renamed over it at the end, so a
// failed save never leaves half a file where a good one stood. Every write is
// checked, and so is the final flush of the write buffer: on a full disk the
// flush is where the bytes are refused, and a save that only looked at the
// commit would report a file of 0 bytes, or one cut at a page, as saved.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

namespace audrel::files {

// Called with the bytes written so far, after each block.
using SaveProgress = std::function<void(qsizetype written)>;

// Writes `bytes` to `path`. False with `error` (the file and the system's
// reason) when any part of it did not reach the disk; a file that stood there
// before is then left as it was, unless its folder does not let us create a
// file beside it (the file is then written in place).
[[nodiscard]] bool saveDataFile(
    const QString& path, QByteArrayView bytes, QString* error, const SaveProgress& progress = {});

} // namespace audrel::files

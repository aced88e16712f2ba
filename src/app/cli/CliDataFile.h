// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the files audrel-cli's commands name: the data file
// read whole under the data-file cap, and an output written whole or not at
// all. Messages are one English line for the command to print.
#pragma once

#include "files/DataFileReader.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace audrel::cli {

enum class Completeness {
    // A data file (files::checkDataFile: one of the three kinds, its pause
    // table whole where it goes), however far it goes.
    KnownKind,
    // Also its statistics row (15 cells) and the maximum line at its end.
    Complete,
};

// The data file at `path`; nullopt with the reason in `error`.
[[nodiscard]] std::optional<files::DataFileContents> readDataFileAt(
    const QString& path, Completeness completeness, QString* error);

// Writes `bytes` to `path` through files::writeDataFile (nothing half-written
// is left there, and a device or FIFO named as `path` is refused, never
// replaced), or to standard output when `path` is "-". False with the file
// and the system's reason in `error` ("out.csv: No space left on device").
[[nodiscard]] bool writeOutput(const QString& path, QByteArrayView bytes, QString* error);

// True when `out` names the file `in` (through another spelling or a link).
[[nodiscard]] bool isSameFile(const QString& in, const QString& out);

} // namespace audrel::cli

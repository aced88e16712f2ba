// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the files audrel-cli's commands name: a data file's
// bytes read as one, and an output written whole or not at all. Messages
// are one English line for the command to print.
#pragma once

#include "files/DataFileReader.h"
#include "files/DataFileSave.h"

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

// The data file in `bytes` (sharing them); nullopt with the reason in `error`.
[[nodiscard]] std::optional<files::DataFileContents> dataFileOf(
    const QByteArray& bytes, Completeness completeness, QString* error);

// Why a file of a known kind is not complete (no statistics row, a row of
// another length, no maximum line at the end); empty when it is.
[[nodiscard]] QString incompleteness(const files::DataFileContents& contents);

// An output written piece by piece: to standard output when `path` is "-",
// else through files::StreamedSave (nothing half-written is left at `path`,
// and a device or FIFO named as `path` is refused, never replaced).
class OutputFile
{
public:
    explicit OutputFile(const QString& path);

    // False once anything failed (error() says why).
    bool write(QByteArrayView bytes);
    // The output whole: flushed, or synced and renamed into place.
    bool commit();
    // The file and the system's reason ("out.csv: No space left on device").
    [[nodiscard]] const QString& error() const { return m_error; }

private:
    QString m_path;
    std::optional<files::StreamedSave> m_save;
    QString m_error;
};

// Writes `bytes` to `path` through files::writeDataFile (nothing half-written
// is left there, and a device or FIFO named as `path` is refused, never
// replaced), or to standard output when `path` is "-". False with the file
// and the system's reason in `error` ("out.csv: No space left on device").
[[nodiscard]] bool writeOutput(const QString& path, QByteArrayView bytes, QString* error);

// True when `out` names the file `in` (through another spelling or a link).
[[nodiscard]] bool isSameFile(const QString& in, const QString& out);

} // namespace audrel::cli

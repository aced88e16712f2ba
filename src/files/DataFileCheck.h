// SPDX-License-Identifier: GPL-3.0-or-later
// Whether bytes read as a data file are one, and what a data file cut short
// lacks: the check the file view, audrel-cli and the library make before they
// use a file. A file that is no data file (another program's text, a file
// whose pause count swallows its statistics and samples) is refused; a data
// file that ends early (a copy cut off, a disk that filled) can still be
// looked at, with what is missing named.
#pragma once

#include "DataFileReader.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace audrel::files {

// One finding, in the two languages the program speaks: English for
// audrel-cli, Portuguese for the windows.
struct FileFinding
{
    QString english;
    QString portuguese;
};

struct DataFileCheck
{
    // Why the bytes are no data file the program can read; nothing when
    // they are one.
    std::optional<FileFinding> notADataFile;
    // What a data file cut short lacks, in file order; empty when whole.
    QList<FileFinding> missing;
    // The file ends inside its last sample line (no line end, and the
    // level's closing TAB not reached): that row's texts are cut.
    bool lastSampleCut = false;

    [[nodiscard]] bool isDataFile() const { return !notADataFile.has_value(); }
    [[nodiscard]] bool isComplete() const { return isDataFile() && missing.isEmpty(); }
};

// The most pauses a data file holds: a recording writes up to 254, a logged
// data set up to 255.
inline constexpr int kMaxFilePauses = 255;

// Checks `contents` as read from `bytes` by readDataFile().
[[nodiscard]] DataFileCheck checkDataFile(QByteArrayView bytes, const DataFileContents& contents);

// "não é um arquivo de dados (...)" and the findings joined for a message.
[[nodiscard]] QString missingInPortuguese(const DataFileCheck& check);
[[nodiscard]] QString missingInEnglish(const DataFileCheck& check);

} // namespace audrel::files

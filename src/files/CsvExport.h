// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of a data file as a CSV table for spreadsheets and scripts:
// one row per sample with its number, date (ISO "yyyy-mm-dd"), time and
// level in dB, under a heading row "Nº", "Data", "Hora", "Nível (dB)".
//
// An under-range sample ("----", its level lost) has an empty level cell, so
// that a spreadsheet's averages do not take it for 0 dB. A date-time that is
// no stamp goes whole into the date cell with an empty time; a level text
// that is not a plain number goes into its cell as it is. Texts are UTF-8.
#pragma once

#include "SampleTable.h"

#include <QByteArray>
#include <QByteArrayView>

namespace audrel::files {

enum class CsvDialect {
    // RFC 4180: commas, "." as the decimal point, CR LF, UTF-8 without a
    // byte order mark.
    Comma,
    // What spreadsheets set to Portuguese read and write: semicolons, ","
    // as the decimal point, CR LF, UTF-8 with a byte order mark (without it
    // they take the file for the system's 8-bit code page).
    Spreadsheet,
};

[[nodiscard]] QByteArray samplesCsv(const SampleTable& samples, CsvDialect dialect);

// The same piece by piece, for a file read as a stream: the heading row (and
// the byte order mark), then one row per sample appended to `out`.
[[nodiscard]] QByteArray csvHeading(CsvDialect dialect);
void appendCsvRow(QByteArray& out, qint64 number, QByteArrayView dateTime, QByteArrayView level,
    CsvDialect dialect);

} // namespace audrel::files

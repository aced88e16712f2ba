// SPDX-License-Identifier: GPL-3.0-or-later
// A decoded data set as text: the lines the command line prints and the
// logged-data file ("Data Logger vOZ") the list window saves.
#pragma once

#include "DataSetView.h"
#include "files/DataFileReader.h"

#include <QByteArray>
#include <QStringList>

namespace audrel::logger {

// The lines above the record list, each TAB-separated: the seven settings as
// "title:value", the pause header and rows (only when there are pauses, as the
// window hides its pause grid otherwise), the summary header and row, and the
// list header. The records follow as DataSetView::rowText().
[[nodiscard]] QStringList dataSetHeadLines(const DataSetView& view);

// A data set as the value the data-file writer and the views share.
[[nodiscard]] files::DataFileContents dataFileContents(const DataSetView& view);

// The logged-data file of a data set, byte for byte: Windows-1252 text, CR LF
// line ends, the layout the file view reads back.
[[nodiscard]] QByteArray dataLoggerFileBytes(const DataSetView& view);

} // namespace audrel::logger

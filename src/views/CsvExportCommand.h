// SPDX-License-Identifier: GPL-3.0-or-later
// "Exportar CSV" of the file view and the data list: the samples as a CSV
// file for a spreadsheet, in the dialect whose filter the user picked in
// the save dialog (commas and "." for most programs, semicolons and "," for
// a spreadsheet in Portuguese).
#pragma once

#include <QString>

class QWidget;

namespace audrel::files {
class SampleTable;
}
namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

inline const QString kCommaCsvFilter = QStringLiteral("CSV separado por vírgulas (*.csv)");
inline const QString kSpreadsheetCsvFilter
    = QStringLiteral("CSV para planilhas em português (*.csv)");

// Asks for the file and its dialect and writes the samples through a checked
// save; a file the disk refuses is offered elsewhere. The path written, or an
// empty text for Cancel. `suggested` is the name the dialog starts on.
QString exportSamplesCsv(platform::Dialogs& dialogs, QWidget* parent,
    const files::SampleTable& samples, const QString& suggested = {});

} // namespace audrel::views

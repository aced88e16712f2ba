// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvExportCommand.h"

#include "files/CsvExport.h"
#include "monitor/SaveElsewhere.h"
#include "platform/Dialogs.h"

namespace audrel::views {

QString exportSamplesCsv(platform::Dialogs& dialogs, QWidget* parent,
    const files::SampleTable& samples, const QString& suggested)
{
    const QString filters = kCommaCsvFilter + QStringLiteral(";;") + kSpreadsheetCsvFilter;
    QString picked = kCommaCsvFilter;
    const QString path = dialogs.saveFileNameAndFilter(parent, filters, suggested, &picked);
    if (path.isEmpty())
        return {};
    // Both filters match "*.csv": only the filter's name tells the dialect.
    const files::CsvDialect dialect = picked == kSpreadsheetCsvFilter
        ? files::CsvDialect::Spreadsheet
        : files::CsvDialect::Comma;
    const QByteArray bytes = files::samplesCsv(samples, dialect);
    // Another place, after a failure, is offered in the dialect already
    // written.
    return monitor::saveOrChooseElsewhere(dialogs, parent, path, bytes, {}, {picked, {}});
}

} // namespace audrel::views

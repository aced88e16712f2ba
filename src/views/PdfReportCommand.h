// SPDX-License-Identifier: GPL-3.0-or-later
// The file view's "Relatório PDF": where to save the report, whether to list
// the samples, then the PDF drawn page by page under a progress dialog that
// lets the window repaint and can cancel, and written with a checked save
// (never half a PDF at the target). A place that refuses the file is told
// to the user, who may choose another.
#pragma once

#include "files/report/PdfReportLayout.h"

#include <QString>

class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::views {

inline const QString kPdfFilter = QStringLiteral("Relatório PDF (*.pdf);;All Files (*.*)");
inline const QString kPdfSamplesQuestion
    = QStringLiteral("Incluir a lista de amostras no relatório?");
inline const QString kPdfProgressText = QStringLiteral("Gravando o relatório PDF...");

inline const QString kPdfOverDataFile
    = QStringLiteral("O relatório PDF não pode substituir o arquivo de dados aberto. "
                     "Escolha outro nome.");

// The whole command. `dataFile` is the open data file, which the report
// never replaces (the user is asked for another name). The path written, or
// an empty text when the user cancelled or gave up.
QString exportPdfReport(QWidget& window, platform::Dialogs& dialogs, files::PdfReportInput input,
    const files::SampleTable& samples, double rangeTop, const QString& dataFile = {});

} // namespace audrel::views

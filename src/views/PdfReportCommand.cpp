// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfReportCommand.h"

#include "files/DataFileSave.h"
#include "platform/Dialogs.h"
#include "report/PdfReportWriter.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QWidget>

namespace audrel::views {

namespace {

const QString kTitle = QStringLiteral("Relatório PDF");

// A name typed without an extension gets ".pdf", as the filter shows.
QString withPdfSuffix(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

} // namespace

QString exportPdfReport(QWidget& window, platform::Dialogs& dialogs, files::PdfReportInput input,
    const files::SampleTable& samples, double rangeTop)
{
    const QString suggested = input.title.isEmpty()
        ? QString()
        : QFileInfo(input.title).completeBaseName() + QStringLiteral(".pdf");
    QString path = dialogs.saveFileName(&window, kPdfFilter, suggested);
    if (path.isEmpty())
        return {};
    path = withPdfSuffix(path);
    input.includeSamples
        = dialogs.confirm(&window, kPdfSamplesQuestion, platform::MessageIcon::None, kTitle);

    PdfRender pdf;
    {
        // Modal to the whole program, so nothing changes or closes the view
        // (the main window's Open would) while its report is drawn; its own
        // value updates keep the event loop turning.
        QProgressDialog progress(kPdfProgressText, QStringLiteral("Cancelar"), 0, 1, &window);
        progress.setObjectName(QStringLiteral("PdfProgress"));
        progress.setWindowTitle(kTitle);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(500);
        progress.setValue(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        pdf = renderPdfReport(input, samples, rangeTop, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            return !progress.wasCanceled();
        });
        QApplication::restoreOverrideCursor();
    }
    if (pdf.cancelled)
        return {};
    if (!pdf.error.isEmpty()) {
        dialogs.message(&window,
            QStringLiteral("Não foi possível criar o relatório PDF (%1).").arg(pdf.error),
            platform::MessageIcon::Critical, kTitle);
        return {};
    }

    QString error;
    while (!files::saveDataFile(path, pdf.bytes, &error)) {
        dialogs.message(&window,
            QStringLiteral("Não foi possível gravar o relatório PDF (%1). "
                           "Escolha outro local para salvá-lo.")
                .arg(error),
            platform::MessageIcon::Exclamation, kTitle);
        path = dialogs.saveFileName(&window, kPdfFilter, path);
        if (path.isEmpty())
            return {};
        path = withPdfSuffix(path);
    }
    return path;
}

} // namespace audrel::views

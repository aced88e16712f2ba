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

bool isSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// The save dialog until it names a place that is not the open data file;
// an empty text for Cancel.
QString askWhere(
    QWidget& window, platform::Dialogs& dialogs, const QString& suggested, const QString& dataFile)
{
    for (;;) {
        QString path = dialogs.saveFileName(&window, kPdfFilter, suggested);
        if (path.isEmpty())
            return {};
        path = withPdfSuffix(path);
        if (!isSameFile(path, dataFile))
            return path;
        dialogs.message(&window, kPdfOverDataFile, platform::MessageIcon::Exclamation, kTitle);
    }
}

} // namespace

QString exportPdfReport(QWidget& window, platform::Dialogs& dialogs, files::PdfReportInput input,
    const files::SampleTable& samples, double rangeTop, const QString& dataFile)
{
    const QString suggested = input.title.isEmpty()
        ? QString()
        : QFileInfo(input.title).completeBaseName() + QStringLiteral(".pdf");
    QString path = askWhere(window, dialogs, suggested, dataFile);
    if (path.isEmpty())
        return {};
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
        path = askWhere(window, dialogs, path, dataFile);
        if (path.isEmpty())
            return {};
    }
    return path;
}

} // namespace audrel::views

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace audrel::platform {

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    // A null pointer or a drag without URLs gives an empty list.
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        // Web addresses are skipped, and so is a local URL whose path converts to empty text.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    }
    return files;
}

void acceptFileDrag(QDragEnterEvent* event)
{
    // The event stays unaccepted when there are no local files, so the window does not take text
    // or links.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

QStringList takeFileDrop(QDropEvent* event)
{
    const QStringList files = localFiles(event->mimeData());
    if (!files.isEmpty())
        event->acceptProposedAction();
    return files;
}

} // namespace audrel::platform

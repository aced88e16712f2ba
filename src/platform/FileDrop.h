// SPDX-License-Identifier: GPL-3.0-or-later
// Files dragged from the desktop's file manager onto a window: the windows
// that show data files open them as the Open command would.
#pragma once

#include <QStringList>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace audrel::platform {

// The local files a drag carries, in order; empty when it carries none
// (text, a web address, a file of a remote share without a local path).
[[nodiscard]] QStringList localFiles(const QMimeData* data);

// For a window's dragEnterEvent: takes the drag when it carries local files.
void acceptFileDrag(QDragEnterEvent* event);
// For a window's dropEvent: the files dropped (the drop is taken), or an
// empty list for a drop that carries none.
[[nodiscard]] QStringList takeFileDrop(QDropEvent* event);

} // namespace audrel::platform

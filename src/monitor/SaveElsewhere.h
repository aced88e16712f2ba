// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a data file from a window. Every byte is checked on its way to the
// disk; when the disk or the folder refuses the file, the user is told why
// and picks another place, until the file is written or the user gives up.
// A recording or a list is never lost without the user's say.
#pragma once

#include "files/DataFileSave.h"

#include <QByteArrayView>
#include <QString>

class QWidget;

namespace audrel::platform {
class Dialogs;
}

namespace audrel::monitor {

// What a save other than a data file's asks of the other place: the save
// dialog's filter (empty: data files), and a file that is never written over
// (the file a re-analysis came from; empty: none).
struct ElsewhereOptions
{
    QString filter;
    QString keepUntouched;
};

// Writes `bytes` to `path`, then to any other place the user chooses after a
// failure. The path written, or an empty text when the user gave up.
[[nodiscard]] QString saveOrChooseElsewhere(platform::Dialogs& dialogs, QWidget* parent,
    const QString& path, QByteArrayView bytes, const files::SaveProgress& progress = {},
    const ElsewhereOptions& options = {});

// The first try already failed with `error`: the message and the choice of
// another place, the save dialog starting on `suggested`.
[[nodiscard]] QString chooseElsewhere(platform::Dialogs& dialogs, QWidget* parent,
    QByteArrayView bytes, QString error, const QString& suggested = {},
    const files::SaveProgress& progress = {}, const ElsewhereOptions& options = {});

// True when `a` and `b` name the same file (through links and "..").
[[nodiscard]] bool isSameFile(const QString& a, const QString& b);

} // namespace audrel::monitor

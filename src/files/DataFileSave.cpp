// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileSave.h"

#include "SystemErrorText.h"

#include <QSaveFile>

#include <algorithm>

namespace audrel::files {

namespace {

// Large enough to write a 96-hour file in a few steps, small enough for the
// window's progress to move.
constexpr qsizetype kBlock = qsizetype(1) << 20;

bool failed(QSaveFile& file, const QString& path, QString* error)
{
    if (error) {
        const QString reason = file.errorString();
        *error = path + QStringLiteral(": ")
            + (reason.isEmpty() ? QString::fromUtf8("erro de gravação") : systemErrorText(reason));
    }
    file.cancelWriting();
    return false;
}

} // namespace

bool saveDataFile(
    const QString& path, QByteArrayView bytes, QString* error, const SaveProgress& progress)
{
    QSaveFile file(path);
    // A folder the user may write the file in but not create files in (the
    // file exists already) is written directly.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file, path, error);
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = std::min(kBlock, bytes.size() - done);
        if (file.write(bytes.data() + done, size) != size)
            return failed(file, path, error);
        done += size;
        if (progress)
            progress(done);
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(file, path, error);
    if (!file.commit())
        return failed(file, path, error);
    return true;
}

} // namespace audrel::files

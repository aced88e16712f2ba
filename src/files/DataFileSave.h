// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a whole data file (or any output the program writes: a CSV, a PDF)
// so that a failure is never taken for success and nothing but a file is ever
// replaced.
//
// The file is written beside its target and renamed over it at the end, so a
// failed save never leaves half a file where a good one stood. Every write is
// checked, and so are the final sync and close: on a full disk those are
// where the bytes may be refused. The system's own error number is kept from
// the call that failed, so the reason is named ("sem espaço no disco — No
// space left on device"), never a generic "Unknown error".
//
// A target that exists and is no regular file (a device such as /dev/null, a
// FIFO, a socket; also through a symbolic link) is refused before anything is
// written: renaming a file over it would replace the device node itself.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace audrel::files {

// Called with the bytes written so far, after each block.
using SaveProgress = std::function<void(qsizetype written)>;

struct SaveOutcome
{
    bool saved = false;
    // Why not, without the file's name: in Portuguese for the windows
    // ("sem espaço no disco — No space left on device") and in English for
    // audrel-cli ("No space left on device").
    QString reason;
    QString reasonInEnglish;
};

// A file written piece by piece with the same care: the pieces go to a file
// beside `path`, which commit() syncs and renames over it. One that fails,
// or is dropped without commit(), leaves nothing beside and the file that
// stood at `path` as it was.
class StreamedSave
{
public:
    explicit StreamedSave(const QString& path);
    ~StreamedSave();
    StreamedSave(const StreamedSave&) = delete;
    StreamedSave& operator=(const StreamedSave&) = delete;

    // False once anything failed (commit() says why).
    bool write(QByteArrayView bytes);
    [[nodiscard]] SaveOutcome commit();

private:
    void abandon(int errorNumber);

    QByteArray m_target;
    QByteArray m_beside; // empty when the file is written in place
    int m_fd = -1;
    SaveOutcome m_outcome;
};

// Writes `bytes` to `path`. When any part of it did not reach the disk, a
// file that stood there before is left as it was, unless its folder does not
// let us create a file beside it (the file is then written in place).
[[nodiscard]] SaveOutcome writeDataFile(
    const QString& path, QByteArrayView bytes, const SaveProgress& progress = {});

// The same, false with `error` = the file and the reason in Portuguese.
[[nodiscard]] bool saveDataFile(
    const QString& path, QByteArrayView bytes, QString* error, const SaveProgress& progress = {});

} // namespace audrel::files

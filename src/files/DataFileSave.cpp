// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFileSave.h"

#include "SystemErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace audrel::files {

namespace {

// Large enough to write a 96-hour file in a few steps, small enough for the
// window's progress to move.
constexpr qsizetype kBlock = qsizetype(1) << 20;
// Names tried for the file beside the target before giving up.
constexpr int kTemporaryNameTries = 64;

SaveOutcome failedWith(int errorNumber)
{
    SaveOutcome outcome;
    const QString system = qt_error_string(errorNumber);
    outcome.reason = systemErrorText(errorNumber, system);
    outcome.reasonInEnglish = system;
    return outcome;
}

SaveOutcome refusedTarget(bool folder)
{
    SaveOutcome outcome;
    if (folder) {
        outcome.reason = QString::fromUtf8("é uma pasta, não um arquivo");
        outcome.reasonInEnglish = QStringLiteral("is a folder, not a file");
    } else {
        outcome.reason = QString::fromUtf8(
            "não é um arquivo comum (um dispositivo, FIFO ou socket) e não é substituído");
        outcome.reasonInEnglish
            = QStringLiteral("not a regular file (a device, FIFO or socket): it is not replaced");
    }
    return outcome;
}

// Writes every byte of `data`, again after an interrupted or partial write;
// false with errno set by the write that failed.
bool writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, std::size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0) {
            // A write that takes nothing and names no reason: the disk has
            // no room for it.
            errno = ENOSPC;
            return false;
        }
        data += done;
        size -= qsizetype(done);
    }
    return true;
}

// A file of its own beside `target`, opened for writing; -1 with errno set.
int createBeside(const QByteArray& target, QByteArray& name)
{
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
            + ".part";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The bytes written reach the disk: synced (a file system that cannot sync
// says so, which is no failure of the file) and closed. The descriptor is
// closed in every case; errno names the failure.
bool syncAndClose(int fd)
{
    bool ok = true;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EOPNOTSUPP)
        ok = false;
    const int syncErrno = errno;
    if (::close(fd) != 0 && ok && errno != EINTR)
        return false;
    errno = syncErrno;
    return ok;
}

} // namespace

StreamedSave::StreamedSave(const QString& path)
{
    m_target = QFile::encodeName(path);
    struct stat found = {};
    const bool exists = ::stat(m_target.constData(), &found) == 0;
    if (exists && !S_ISREG(found.st_mode)) {
        m_outcome = refusedTarget(S_ISDIR(found.st_mode));
        return;
    }
    // Through a symbolic link the file it names is replaced, and the link
    // stays.
    if (exists) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            m_target = QFile::encodeName(canonical);
    }
    m_fd = createBeside(m_target, m_beside);
    if (m_fd < 0) {
        m_beside.clear();
        // A folder the user may write the file in but not create files in
        // (the file exists already): the file is written in place.
        if (!exists || (errno != EACCES && errno != EPERM)) {
            m_outcome = failedWith(errno);
            return;
        }
        m_fd = ::open(m_target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (m_fd < 0)
            m_outcome = failedWith(errno);
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists)
        (void)::fchmod(m_fd, found.st_mode & 07777);
}

StreamedSave::~StreamedSave()
{
    abandon(0);
}

void StreamedSave::abandon(int errorNumber)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_beside.isEmpty()) {
        ::unlink(m_beside.constData());
        m_beside.clear();
    }
    if (errorNumber != 0)
        m_outcome = failedWith(errorNumber);
}

bool StreamedSave::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    if (!writeAll(m_fd, bytes.data(), bytes.size())) {
        abandon(errno);
        return false;
    }
    return true;
}

SaveOutcome StreamedSave::commit()
{
    if (m_fd < 0)
        return m_outcome;
    const int fd = std::exchange(m_fd, -1);
    if (!syncAndClose(fd)
        || (!m_beside.isEmpty() && ::rename(m_beside.constData(), m_target.constData()) != 0)) {
        abandon(errno);
        return m_outcome;
    }
    m_beside.clear();
    m_outcome = SaveOutcome {true, {}, {}};
    return m_outcome;
}

SaveOutcome writeDataFile(const QString& path, QByteArrayView bytes, const SaveProgress& progress)
{
    StreamedSave save(path);
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = std::min(kBlock, bytes.size() - done);
        if (!save.write(bytes.sliced(done, size)))
            return save.commit();
        done += size;
        if (progress)
            progress(done);
    }
    return save.commit();
}

bool saveDataFile(
    const QString& path, QByteArrayView bytes, QString* error, const SaveProgress& progress)
{
    const SaveOutcome outcome = writeDataFile(path, bytes, progress);
    if (!outcome.saved && error)
        *error = path + QStringLiteral(": ") + outcome.reason;
    return outcome.saved;
}

} // namespace audrel::files

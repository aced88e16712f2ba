// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileStream.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace audrel::files {

FileStream::FileStream(const QString& path, qint64 cap)
{
    m_status.cap = cap;
    // Opened without waiting: a FIFO would hold a plain open until some
    // other program writes to it. What it is, is then asked of the open
    // file, so a name that changes in between cannot slip past.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        fail(errno == EISDIR ? FileReadProblem::Folder : FileReadProblem::CannotOpen, errno);
        return;
    }
    struct stat found = {};
    if (::fstat(m_fd, &found) != 0) {
        fail(FileReadProblem::CannotOpen, errno);
        return;
    }
    if (S_ISDIR(found.st_mode)) {
        fail(FileReadProblem::Folder);
        return;
    }
    if (!S_ISREG(found.st_mode)) {
        fail(FileReadProblem::NotRegularFile);
        return;
    }
    if (found.st_size > cap) {
        fail(FileReadProblem::TooLarge);
        return;
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK);
    // The file is read once from start to end: the system may read ahead.
    (void)::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

FileStream::~FileStream()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileStream::fail(FileReadProblem problem, int errorNumber)
{
    m_status.problem = problem;
    if (errorNumber != 0)
        m_status.systemReason = qt_error_string(errorNumber);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

qint64 FileStream::read(char* data, qint64 size)
{
    if (!ok())
        return -1;
    for (;;) {
        const ssize_t got = ::read(m_fd, data, std::size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fail(FileReadProblem::CannotRead, errno);
            return -1;
        }
        m_position += got;
        // A file that grew past the cap since it was looked at.
        if (m_position > m_status.cap) {
            fail(FileReadProblem::TooLarge);
            return -1;
        }
        return got;
    }
}

bool FileStream::rewind()
{
    if (!ok())
        return false;
    if (::lseek(m_fd, 0, SEEK_SET) != 0) {
        fail(FileReadProblem::CannotRead, errno);
        return false;
    }
    m_position = 0;
    return true;
}

} // namespace audrel::files

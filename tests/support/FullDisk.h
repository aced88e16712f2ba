// SPDX-License-Identifier: GPL-3.0-or-later
// Real write failures for the save paths, from the kernel rather than from a
// double:
// - FullFolder: a tiny tmpfs mounted on a temporary folder and filled up
//   (needs the right to mount, as the tests have when they run as root; a
//   test skips itself without it). Writes fail with ENOSPC, and Qt's save
//   file reports a commit as good unless the flush is checked.
// - FileSizeLimit: while it lives, no file of this process may grow past a
//   few bytes (RLIMIT_FSIZE), so writes fail with EFBIG; any user may set it.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace audrel::testsupport {

class FullFolder
{
public:
    // `room`: bytes left free once the folder is filled (0: none at all).
    explicit FullFolder(qint64 room = 0)
    {
        if (!m_dir.isValid())
            return;
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") != 0)
            return;
        m_mounted = true;
        fill(room);
    }
    ~FullFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    [[nodiscard]] bool isMounted() const { return m_mounted; }
    [[nodiscard]] QString filePath(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] QString path() const { return m_dir.path(); }

private:
    void fill(qint64 room)
    {
        // tmpfs hands out whole pages: fill page by page, then free what the
        // test asks for.
        QFile filler(m_dir.filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) { }
        filler.resize(qMax<qint64>(0, filler.size() - room));
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // The kernel sends SIGXFSZ with the failed write: it must not end the
        // test, only fail the write.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before {};
    void (*m_handler)(int) = SIG_DFL;
};

} // namespace audrel::testsupport

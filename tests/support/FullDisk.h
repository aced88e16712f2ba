// SPDX-License-Identifier: GPL-3.0-or-later
// Real write failures for the save paths, from the kernel rather than from a
// double. A full-disk test runs once for each way this machine offers
// (diskFaults()):
// - DiskFault::SizeLimit, always: while the folder is full, no file of this
//   process may grow past the room left (RLIMIT_FSIZE, with SIGXFSZ ignored),
//   so a write fails with EFBIG ("File too large") where a full disk gives
//   ENOSPC, short first when it straddles the limit. Any user may set it.
//   It holds for every file the process writes, not only the folder's: a
//   test lifts it (makeRoom()) before writing anywhere else.
// - DiskFault::FullTmpfs, where the tests may mount (root outside a
//   container that forbids it): a small tmpfs mounted on the folder and
//   filled up; writes fail with ENOSPC, and Qt's save file reports a commit
//   as good unless the flush is checked.
// /dev/full (every write refused with ENOSPC) serves the files written in
// place, which need no folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <vector>

namespace audrel::testsupport {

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

enum class DiskFault { SizeLimit, FullTmpfs };

inline std::ostream& operator<<(std::ostream& out, DiskFault fault)
{
    return out << (fault == DiskFault::SizeLimit ? "file size limit" : "full tmpfs");
}

// Whether this process may mount a tmpfs: tried once on a folder of its own.
inline bool mayMountTmpfs()
{
    static const bool may = [] {
        QTemporaryDir probe;
        const QByteArray where = QFile::encodeName(probe.path());
        if (!probe.isValid() || ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        ::umount2(where.constData(), MNT_DETACH);
        return true;
    }();
    return may;
}

// The faults this machine offers, the size limit first. Without the right to
// mount it says once that the tmpfs cases do not run; the size limit's do.
inline std::vector<DiskFault> diskFaults()
{
    if (mayMountTmpfs())
        return {DiskFault::SizeLimit, DiskFault::FullTmpfs};
    static const bool told = [] {
        std::cout << "[   NOTE   ] no right to mount a tmpfs here: the full-disk cases run "
                     "under a file size limit (EFBIG) only, not on a full tmpfs (ENOSPC)\n";
        return true;
    }();
    (void)told;
    return {DiskFault::SizeLimit};
}

// A folder that takes files until fill() and refuses them from then on.
class FullFolder
{
public:
    explicit FullFolder(DiskFault fault)
        : m_fault(fault)
    {
        if (fault == DiskFault::FullTmpfs && m_dir.isValid()) {
            const QByteArray where = QFile::encodeName(m_dir.path());
            m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") == 0;
        }
    }
    ~FullFolder()
    {
        makeRoom();
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    // False when the folder could not be made (no temporary folder, or the
    // mount was refused after diskFaults() offered it).
    [[nodiscard]] bool isReady() const
    {
        return m_dir.isValid() && (m_fault == DiskFault::SizeLimit || m_mounted);
    }
    [[nodiscard]] DiskFault fault() const { return m_fault; }
    [[nodiscard]] QString filePath(const QString& name) const { return m_dir.filePath(name); }
    [[nodiscard]] QString path() const { return m_dir.path(); }

    // From now on the folder has `room` bytes left (0: none at all).
    void fill(qint64 room = 0)
    {
        if (m_fault == DiskFault::SizeLimit) {
            m_limit.emplace(rlim_t(room));
            return;
        }
        // tmpfs hands out whole pages: fill page by page, then free what the
        // test asks for.
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) { }
        filler.resize(qMax<qint64>(0, filler.size() - room));
    }

    // Room again, as when the user has freed some.
    void makeRoom()
    {
        m_limit.reset();
        if (m_mounted)
            QFile::remove(fillerPath());
    }

    // What the system says of a refused write, and its Portuguese reason.
    [[nodiscard]] QString systemText() const
    {
        return m_fault == DiskFault::SizeLimit ? QStringLiteral("File too large")
                                               : QStringLiteral("No space left on device");
    }
    [[nodiscard]] QString reasonInPortuguese() const
    {
        return m_fault == DiskFault::SizeLimit ? QString::fromUtf8("arquivo grande demais")
                                               : QString::fromUtf8("sem espaço no disco");
    }

    // The files in the folder, the filler left out.
    [[nodiscard]] QStringList entries() const
    {
        QStringList names
            = QDir(m_dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    [[nodiscard]] QString fillerPath() const { return m_dir.filePath(QStringLiteral(".filler")); }

    DiskFault m_fault;
    QTemporaryDir m_dir;
    bool m_mounted = false;
    std::optional<FileSizeLimit> m_limit;
};

} // namespace audrel::testsupport

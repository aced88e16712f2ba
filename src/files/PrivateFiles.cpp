// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateFiles.h"

#include "SystemErrorText.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace audrel::files {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
// Read, write and search for the group and everyone else.
constexpr mode_t kOthersBits = 077;

QString failure(const QString& path, int errorNumber)
{
    return path + QStringLiteral(": ")
        + systemErrorText(errorNumber, QString::fromLocal8Bit(std::strerror(errorNumber)));
}

// Takes the group and other bits away from what exists at `path`; the
// owner's own bits stay as they are (a library the user made read-only
// stays so).
bool tighten(
    const QByteArray& path, const struct stat& status, const QString& name, PrivateFile& result)
{
    if ((status.st_mode & kOthersBits) == 0)
        return true;
    if (::chmod(path.constData(), status.st_mode & 07700) != 0) {
        result.error = failure(name, errno);
        return false;
    }
    result.tightened << name;
    return true;
}

// A new folder or file gets exactly `mode`: the umask may have taken bits
// away from it (a umask of 0277 leaves the owner no write).
bool setExactly(const QByteArray& path, mode_t mode, const QString& name, PrivateFile& result)
{
    if (::chmod(path.constData(), mode) != 0) {
        result.error = failure(name, errno);
        return false;
    }
    return true;
}

} // namespace

PrivateFile keepFolderPrivate(const QString& folder)
{
    PrivateFile result;
    const QString name = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray path = QFile::encodeName(name);
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) == 0) {
        if (!S_ISDIR(status.st_mode)) {
            result.error = failure(name, ENOTDIR);
            return result;
        }
        (void)tighten(path, status, name, result);
        return result;
    }
    // Only the last folder holds the data; the parents the user's system
    // lacks (~/.local/share) are made as any program makes them.
    const QString parent = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(parent)) {
        result.error = failure(parent, errno != 0 ? errno : EACCES);
        return result;
    }
    if (::mkdir(path.constData(), kPrivateFolder) != 0) {
        const int error = errno;
        // Another program made it in the meantime: it is tightened instead.
        if (error == EEXIST && ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            (void)tighten(path, status, name, result);
        else
            result.error = failure(name, error);
        return result;
    }
    (void)setExactly(path, kPrivateFolder, name, result);
    return result;
}

PrivateFile keepPrivate(const QString& path, IfMissing ifMissing)
{
    const QString name = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QByteArray bytes = QFile::encodeName(name);
    struct stat status
    {
    };
    const bool exists = ::stat(bytes.constData(), &status) == 0;
    PrivateFile result;
    if (!exists && ifMissing == IfMissing::Skip)
        return result;
    if (exists) {
        // A device or FIFO under this name is no file of the program's: its
        // permissions are not the program's to change.
        if (!S_ISREG(status.st_mode))
            result.error = failure(name, EINVAL);
        else
            (void)tighten(bytes, status, name, result);
        return result;
    }
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST && ::stat(bytes.constData(), &status) == 0 && S_ISREG(status.st_mode))
            (void)tighten(bytes, status, name, result);
        else
            result.error = failure(name, error);
        return result;
    }
    if (::fchmod(fd, kPrivateFile) != 0)
        result.error = failure(name, errno);
    ::close(fd);
    return result;
}

QString tightenedNoticeInPortuguese(const QStringList& paths)
{
    return QString::fromUtf8("Os dados de exposição dos trabalhadores podiam ser lidos por outras "
                             "contas deste computador; agora só a sua conta pode lê-los:\n%1")
        .arg(paths.join(QLatin1Char('\n')));
}

QString tightenedNoticeInEnglish(const QStringList& paths)
{
    return QStringLiteral("workers' exposure data could be read by other accounts on this "
                          "computer; now only your account can read it: %1")
        .arg(paths.join(QStringLiteral(", ")));
}

} // namespace audrel::files

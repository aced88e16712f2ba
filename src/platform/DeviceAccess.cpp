// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeviceAccess.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace audrel::platform {

#ifdef Q_OS_UNIX

namespace {

// The login name for uid, or the number itself as text when the user database has no entry for it,
// so the advice always names someone.
QString userName(uid_t uid)
{
    if (const passwd* entry = ::getpwuid(uid))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

// The group database (what a new login gets), not this session's groups.
bool listedInGroup(uid_t uid, gid_t group)
{
    const passwd* entry = ::getpwuid(uid);
    if (!entry)
        return false;
    const QByteArray name(entry->pw_name);
    const gid_t primary = entry->pw_gid;
    // The primary group is not always repeated in the supplementary list, so it is checked on its
    // own first.
    if (primary == group)
        return true;
    // The buffer starts at 32 entries. When the list does not fit, getgrouplist returns -1 and, on
    // glibc, sets count to the size it needs, so the vector grows and the call repeats. A count
    // that did not grow, or one above 65536, ends with false instead of looping forever.
    int count = 32;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    while (::getgrouplist(name.constData(), primary, groups.data(), &count) < 0) {
        if (count <= int(groups.size()) || count > 65536)
            return false;
        groups.resize(std::size_t(count));
    }
    // On success, count is the number of groups actually written. Cutting the vector to that keeps
    // leftover zero entries from matching group 0.
    groups.resize(std::size_t(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

std::optional<DeniedDevice> deniedDevice(const QString& device)
{
    // The name in the local file-name encoding, as the system calls expect.
    const QByteArray path = QFile::encodeName(device);
    // The rights of this process (its effective user and groups), which
    // are what opening the device checks.
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES)
        return std::nullopt;
    // Only EACCES gets here. A missing device, or any other error, returned nullopt above, because
    // the rights of this process are not what stands in the way.
    DeniedDevice denied;
    // canonicalFilePath is empty when the path does not resolve; the name as given is used then. A
    // by-id link resolves to a name such as /dev/ttyUSB0.
    const QString node = QFileInfo(device).canonicalFilePath();
    denied.node = node.isEmpty() ? device : node;
    const uid_t uid = ::geteuid();
    denied.user = userName(uid);
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) != 0)
        return denied; // a folder on the way is closed: only the owner of that can help
    if (const group* owner = ::getgrgid(status.st_gid))
        denied.group = QString::fromLocal8Bit(owner->gr_name);
    denied.ownedByUser = status.st_uid == uid;
    // Both bits are needed: mode 0660 gives true, 0640 gives false.
    denied.groupMayOpen = (status.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    denied.listedInGroup = listedInGroup(uid, status.st_gid);
    return denied;
}

#else

std::optional<DeniedDevice> deniedDevice(const QString&)
{
    // Windows refuses a port only while another program has it.
    return std::nullopt;
}

#endif

QString permissionAdvice(const DeniedDevice& denied)
{
    const QString refused = QStringLiteral("Sem permissão para abrir %1. ").arg(denied.node);
    // The group route is advised only when the owner's rights do not apply, the group may read and
    // write, and its name is known. Any other case gets the plain request for rights.
    if (!denied.ownedByUser && denied.groupMayOpen && !denied.group.isEmpty()) {
        // The database already names the user, but this process lacks the group, so its session
        // began before the change.
        if (denied.listedInGroup)
            return refused
                + QStringLiteral("O seu usuário já está no grupo %1, mas esta sessão começou "
                                 "antes disso: entre de novo na sessão.")
                      .arg(denied.group);
        return refused
            + QStringLiteral("Peça ao administrador para incluir o seu usuário no grupo %1 "
                             "(sudo adduser %2 %1) e entre de novo na sessão.")
                  .arg(denied.group, denied.user);
    }
    return refused
        + QStringLiteral("Peça ao administrador para dar ao seu usuário (%1) permissão de "
                         "leitura e escrita nesse dispositivo.")
              .arg(denied.user);
}

} // namespace audrel::platform

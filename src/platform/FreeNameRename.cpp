/*
 * Renames while refusing to replace an item that has taken the new name since it was checked.
 * rename() asks the kernel for RENAME_NOREPLACE and, where the file system cannot do that, looks
 * for the target just before a plain rename. renameKept() builds on it: it syncs the folders
 * involved and renames back when they cannot be synced.
 */
#include "FreeNameRename.h"

#include "DiskSync.h"
#include "FaultPoint.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

bool FreeNameRename::rename(const QString &from, const QString &to, bool ownName)
{
    // A fault point can make the rename fail with EIO, as a failing disk would.
    if (FaultPoint::fails(QStringLiteral("rename"), from)) {
        errno = EIO;
        return false;
    }
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (ownName)
        return ::rename(source.constData(), target.constData()) == 0;
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL or ENOSYS means the kernel or file system cannot refuse a taken name itself; any
    // other error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat taken;
    // lstat, so that a link whose target is gone still counts as taken.
    if (::lstat(target.constData(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

FreeNameRename::Kept FreeNameRename::renameKept(const QString &from, const QString &to, bool ownName)
{
    if (!rename(from, to, ownName))
        return Kept::NotRenamed;
    // When both names are in one folder, that folder is synced once.
    const bool oneFolder = QFileInfo(from).absolutePath() == QFileInfo(to).absolutePath();
    if (DiskSync::syncFolderOf(to) && (oneFolder || DiskSync::syncFolderOf(from)))
        return Kept::Kept;
    if (!rename(to, from, ownName))
        return Kept::Stranded;
    DiskSync::syncFolderOf(from);
    return Kept::Undone;
}

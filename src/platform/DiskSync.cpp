/*
 * Syncs files and folders to the disk with fsync, and picks the permission bits for a file about
 * to be written. Each public sync first asks FaultPoint whether that named step fails for the
 * path, and reports failure before touching the disk if so. A folder is synced by opening it as a
 * directory and fsyncing that descriptor.
 */
#include "DiskSync.h"

#include "FaultPoint.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // The descriptor is closed even when fsync failed, and a failed close also counts as failure.
    return ::close(fd) == 0 && ok;
}

mode_t currentUmask()
{
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0077);
    ::umask(mask);
    return mask;
}

} // namespace

bool DiskSync::syncFile(int fd)
{
    return ::fsync(fd) == 0;
}

bool DiskSync::syncFileAt(int fd, const QString &path)
{
    return !FaultPoint::fails(QStringLiteral("file sync"), path) && syncFile(fd);
}

bool DiskSync::syncFolderOf(const QString &path)
{
    if (FaultPoint::fails(QStringLiteral("folder sync"), path))
        return false;
    return syncFolder(QFileInfo(path).absolutePath());
}

bool DiskSync::syncFolderItself(const QString &folder)
{
    if (FaultPoint::fails(QStringLiteral("folder sync"), folder))
        return false;
    return syncFolder(folder);
}

mode_t DiskSync::modeFor(const QString &path)
{
    struct stat existing {};
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 0777;
    // With a umask of 022 this is 0666 & ~022 = 0644.
    return 0666 & ~currentUmask();
}

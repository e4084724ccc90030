#include "LockedRead.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes: the pending byte, which a writer takes before it
// writes, and the range of shared locks after it.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

bool lockRegion(int fd, short type, off_t start, off_t length)
{
    struct flock region = {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = start;
    region.l_len = length;
    return ::fcntl(fd, F_OFD_SETLK, &region) == 0;
}

} // namespace

qint64 LockedRead::whole(const QString &path, qint64 maxSize, const Room &room)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const qint64 size = readLocked(fd, path, maxSize, room);
    // Closing the file ends the locks taken through it.
    ::close(fd);
    return size;
}

qint64 LockedRead::readLocked(int fd, const QString &path, qint64 maxSize, const Room &room)
{
    // As SQLite's readers do: lock the pending byte, then the shared range,
    // and let go of the first. A save in place waits until the bytes are read.
    if (!lockRegion(fd, F_RDLCK, kPendingByte, 1))
        return -1;
    const bool shared = lockRegion(fd, F_RDLCK, kSharedFirst, kSharedSize);
    lockRegion(fd, F_UNLCK, kPendingByte, 1);
    struct stat info = {};
    if (!shared || QFileInfo::exists(path + QStringLiteral("-journal")) || ::fstat(fd, &info) != 0
        || info.st_size <= 0 || info.st_size > maxSize)
        return -1;
    const qint64 size = info.st_size;
    unsigned char *bytes = room(size);
    qint64 done = 0;
    while (bytes && done < size) {
        const ssize_t got = ::pread(fd, bytes + done, size_t(size - done), done);
        if (got <= 0)
            break;
        done += got;
    }
    return bytes && done == size ? size : -1;
}

/*
 * Records a file's device, inode and modification time on construction and, on destruction, writes
 * that time back when the same file's time has changed.
 */
#include "KeptModified.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

KeptModified::KeptModified(const QString &path)
    : m_file(QFile::encodeName(path))
{
    struct stat before;
    m_dated = ::stat(m_file.constData(), &before) == 0;
    if (!m_dated)
        return;
    m_device = before.st_dev;
    m_inode = before.st_ino;
    m_modified = before.st_mtim;
}

KeptModified::~KeptModified()
{
    struct stat now;
    // Nothing is done when the first stat failed, the path is gone, another file now has the path,
    // or the time is unchanged.
    if (!m_dated || ::stat(m_file.constData(), &now) != 0 || now.st_dev != m_device || now.st_ino != m_inode
        || (now.st_mtim.tv_sec == m_modified.tv_sec && now.st_mtim.tv_nsec == m_modified.tv_nsec))
        return;
    // UTIME_OMIT leaves the access time as it is; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, m_modified};
    ::utimensat(AT_FDCWD, m_file.constData(), times, 0);
}

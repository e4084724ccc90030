#include "LockedRead.h"

#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <limits>
#include <memory>

#include <sqlite3.h>

namespace {

// A database file opened for reading through SQLite's default file layer,
// closed with the object.
class SqliteFile
{
public:
    explicit SqliteFile(const QString &path)
    {
        sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
        if (!vfs)
            return;
        // The full name, symbolic links resolved, in the form SQLite's open
        // of a database expects, alive until the file is closed.
        QByteArray full(vfs->mxPathname + 1, '\0');
        const int resolved = vfs->xFullPathname(vfs, QFile::encodeName(path).constData(), int(full.size()), full.data());
        if (resolved != SQLITE_OK && resolved != SQLITE_OK_SYMLINK)
            return;
        m_name = sqlite3_create_filename(full.constData(), "", "", 0, nullptr);
        m_storage.reset(new std::max_align_t[(size_t(vfs->szOsFile) + sizeof(std::max_align_t) - 1)
                                             / sizeof(std::max_align_t)]());
        m_file = reinterpret_cast<sqlite3_file *>(m_storage.get());
        int flags = 0;
        m_open = m_name
                 && vfs->xOpen(vfs, m_name, m_file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &flags) == SQLITE_OK;
    }
    ~SqliteFile()
    {
        // A file whose open failed half-way may still need its close.
        if (m_file && m_file->pMethods)
            m_file->pMethods->xClose(m_file);
        sqlite3_free_filename(m_name);
    }
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // The open file, nullptr when it could not be opened.
    sqlite3_file *file() const { return m_open ? m_file : nullptr; }

private:
    sqlite3_filename m_name = nullptr;
    std::unique_ptr<std::max_align_t[]> m_storage;
    sqlite3_file *m_file = nullptr;
    bool m_open = false;
};

} // namespace

qint64 LockedRead::whole(const QString &path, qint64 maxSize, const Room &room)
{
    const SqliteFile opened(path);
    return opened.file() ? readLocked(opened.file(), path, maxSize, room) : -1;
}

QByteArray LockedRead::head(const QString &path, qint64 size)
{
    const SqliteFile opened(path);
    sqlite3_file *file = opened.file();
    QByteArray bytes(size, Qt::Uninitialized);
    const bool read = file && file->pMethods->xRead(file, bytes.data(), int(size), 0) == SQLITE_OK;
    return read ? bytes : QByteArray();
}

qint64 LockedRead::readLocked(sqlite3_file *file, const QString &path, qint64 maxSize, const Room &room)
{
    // SQLite's shared lock: a save in place waits until the bytes are read.
    const sqlite3_io_methods *io = file->pMethods;
    if (io->xLock(file, SQLITE_LOCK_SHARED) != SQLITE_OK)
        return -1;
    sqlite3_int64 size = 0;
    const bool readable = !QFileInfo::exists(path + QStringLiteral("-journal"))
                          && io->xFileSize(file, &size) == SQLITE_OK && size > 0 && size <= maxSize
                          && size <= std::numeric_limits<int>::max();
    unsigned char *bytes = readable ? room(size) : nullptr;
    const bool read = bytes && io->xRead(file, bytes, int(size), 0) == SQLITE_OK;
    io->xUnlock(file, SQLITE_LOCK_NONE);
    return read ? size : -1;
}

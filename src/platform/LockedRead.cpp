/*
 * Reads a database file through SQLite's own file layer, opened by SqliteFile. whole() reads the
 * file under SQLite's shared lock into memory that room supplies, while head() reads the first
 * bytes without taking a lock.
 */
#include "LockedRead.h"

#include "SqliteFile.h"

#include <QFileInfo>

#include <limits>

#include <sqlite3.h>

qint64 LockedRead::whole(const QString &path, qint64 maxSize, const Room &room)
{
    const SqliteFile opened(path);
    // -1 when the file cannot be opened.
    return opened.file() ? readLocked(opened.file(), path, maxSize, room) : -1;
}

QByteArray LockedRead::head(const QString &path, qint64 size)
{
    const SqliteFile opened(path);
    sqlite3_file *file = opened.file();
    QByteArray bytes(size, Qt::Uninitialized);
    // A file shorter than size makes SQLite report a short read, so the result is an empty array.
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
    // A journal beside the file marks a save cut short, so the file is not read. An empty file,
    // one over maxSize, or one too big for xRead's int count is refused too.
    const bool readable = !QFileInfo::exists(path + QStringLiteral("-journal"))
                          && io->xFileSize(file, &size) == SQLITE_OK && size > 0 && size <= maxSize
                          && size <= std::numeric_limits<int>::max();
    // room gives memory for size bytes; a nullptr from it fails the read.
    unsigned char *bytes = readable ? room(size) : nullptr;
    const bool read = bytes && io->xRead(file, bytes, int(size), 0) == SQLITE_OK;
    // The lock is given back whether or not the read succeeded.
    io->xUnlock(file, SQLITE_LOCK_NONE);
    return read ? size : -1;
}

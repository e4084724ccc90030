#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct sqlite3_file;

// Reads a whole container file the way SQLite's own readers read it: under
// a shared lock of SQLite's locking protocol on the file, so that a save in
// place, which writes only under an exclusive lock, is never seen half-way.
//
// The file is opened, locked and read through SQLite's own file layer, which
// knows every connection of this process to the same file: a save of this
// process holding the file is seen as one of another process is, and the
// read leaves that connection's locks as they were. (POSIX locks belong to
// the process, and closing any descriptor of the file would drop them all;
// SQLite's layer keeps such a descriptor open until the locks are let go.)
class LockedRead
{
public:
    // Memory for size bytes of the file, nullptr to give up.
    using Room = std::function<unsigned char *(qint64 size)>;

    // The size of the file at path once all of it is in the memory room
    // gave, or -1: the file cannot be opened or read, is larger than
    // maxSize, is locked by a save under way, or has a journal beside it (a
    // save that a crash cut short, which only SQLite's own open rolls back).
    static qint64 whole(const QString &path, qint64 maxSize, const Room &room);
    // The first size bytes of the file at path, read without a lock; empty
    // when the file cannot be read or is shorter.
    static QByteArray head(const QString &path, qint64 size);

private:
    static qint64 readLocked(sqlite3_file *file, const QString &path, qint64 maxSize, const Room &room);
};

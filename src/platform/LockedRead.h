#pragma once

#include <QString>

#include <functional>

// Reads a whole container file the way SQLite's own readers read it: under
// a shared lock of SQLite's locking protocol on the file, so that a save in
// place, which writes only under an exclusive lock, is never seen half-way.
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

private:
    static qint64 readLocked(int fd, const QString &path, qint64 maxSize, const Room &room);
};

#pragma once

#include <QString>

#include <sys/types.h>

// What makes a written file survive a power cut: its bytes synced before it
// is renamed into place, and its folder synced after, so that the new name
// is on the disk too.
class DiskSync
{
public:
    // Syncs the open file fd: false when its bytes may not be on the disk.
    static bool syncFile(int fd);
    // syncFile for the file open at path, a step a test can make fail.
    static bool syncFileAt(int fd, const QString &path);
    // Syncs the folder holding path, so that a rename into it is kept.
    static bool syncFolderOf(const QString &path);
    // Syncs folder itself, so that the items made in it are kept.
    static bool syncFolderItself(const QString &folder);
    // The permission bits a file put at path should have: those of the file
    // it replaces, or, for a new file, read and write for everyone the
    // user's umask lets through.
    static mode_t modeFor(const QString &path);
};

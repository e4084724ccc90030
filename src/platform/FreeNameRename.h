#pragma once

#include <QString>

// Renames an item to a name that was free a moment before. One taken since
// (by another program, or a user in a shell) is left alone and the rename
// fails, rather than the item behind it being replaced without a trace;
// where the file system cannot refuse a taken name itself, it is looked at
// just before. A change of letter case only, on a file system that ignores
// it, gives the item a name that is its own, which cannot be refused as
// taken: ownName says so.
class FreeNameRename
{
public:
    static bool rename(const QString &from, const QString &to, bool ownName = false);

    // What became of a rename that is to be kept on the disk.
    enum class Kept {
        NotRenamed, // the rename failed (errno says why): nothing changed
        Kept,       // renamed, the folders of both names synced
        Undone,     // renamed but not known to be kept, so renamed back
        Stranded,   // renamed but not known to be kept, and the old name could not be given back
    };
    // rename(), then the folders of both names synced (a single folder
    // once); a rename whose folders cannot be synced is undone, unless the
    // old name has been taken since.
    static Kept renameKept(const QString &from, const QString &to, bool ownName = false);
};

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
};

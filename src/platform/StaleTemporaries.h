#pragma once

#include <QString>

// The temporary files of the program's saves, and those that saves cut short
// (a crash, a kill, a power cut) left behind.
//
// A save writes its new file under a temporary name beside the file it
// replaces and renames it into place; a copy is made whole under such a name
// before it takes its own. That name carries a marker no user picks, so that
// a file of the user's that merely looks alike (a hidden ".日記.qzb.backup",
// a "pref2.backup") is never taken for one.
//
// Only marked files are ever removed, only after a save succeeded, and only
// once they have been left untouched for some minutes: another running copy
// of the program (a second user session on the same home, a copy started
// from another build) may be writing one at this moment. The copies share no
// lock, but a save writes its temporary file in one go and renames it into
// place at once (a copy writes its file without pause), so one that has not
// changed for that long belongs to no save under way.
class StaleTemporaries
{
public:
    // The QTemporaryFile template of a save of path: hidden, beside path,
    // "." + its name + the marker + "XXXXXX". A name too long to leave room
    // for the rest is shortened.
    static QString templateFor(const QString &path);
    // A marked name beside path as templateFor makes it, its random part
    // drawn; for a temporary item that is not a file opened at once.
    static QString freshPathFor(const QString &path);
    // Whether name is the name of a temporary file of one of the program's
    // saves.
    static bool isMarked(const QString &name);
    // Removes the stale marked temporaries from the folder holding path.
    static void removeBeside(const QString &path);
};

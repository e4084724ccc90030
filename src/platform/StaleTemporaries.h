#pragma once

#include <QString>

// The temporary files of the program's saves and the staging items of its
// copies, and those that saves and copies cut short (a crash, a kill, a
// power cut) left behind.
//
// A save writes its new file under a temporary name beside the file it
// replaces and renames it into place; a copy is made whole, file or folder,
// under such a name before it takes its own. That name carries a marker no
// user picks, so that an item of the user's that merely looks alike (a
// hidden ".日記.qzb.backup", a "pref2.backup") is never taken for one.
//
// Only marked items are ever removed, only after a save or a copy into their
// folder succeeded, and only once they have been left untouched for some
// minutes: another running copy of the program (a second user session on
// the same home, a copy started from another build) may be writing one at
// this moment. The copies share no lock, but a save writes its temporary
// file in one go and renames it into place at once, and a copy writes its
// files and makes its folders without pause, so an item nothing in which has
// changed for that long belongs to no save or copy under way. A marked
// folder goes only when everything in it is what a copy makes (files,
// folders and links, the user's own, none of them changed for that long);
// its links are removed, never followed. It is first renamed to a fresh
// marked name of the sweep's own, so that a copy that was only held up and
// goes on after all finds its staging folder gone and fails, rather than
// passing off what is left of it as whole.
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
    // Whether name is the name of a temporary item of one of the program's
    // saves or copies.
    static bool isMarked(const QString &name);
    // Removes the stale marked temporaries from the folder holding path.
    static void removeBeside(const QString &path);
};

#pragma once

#include <QString>

#include <functional>

// Temporary files that saves cut short (a crash, a kill, a power cut) left
// beside the files the program writes.
//
// Only files of the program's own naming patterns are ever removed, and only
// once they have been left untouched for some minutes: another running copy
// of the program (a second user session on the same home, a copy started
// from another build) may be writing one at this moment. The copies share no
// lock, but a save writes its temporary file in one go and renames it into
// place at once, so one that has not changed for that long belongs to no
// save under way.
class StaleTemporaries
{
public:
    // Removes from folder the stale files whose names isTemporary accepts.
    static void remove(const QString &folder, const std::function<bool(const QString &name)> &isTemporary);
    // The first time in a run that a file of the preference folder or the
    // support folder is written: removes the stale temporaries that a save
    // file left there, "<name>.XXXXXX" beside "<name>". Elsewhere (a calendar
    // file in any of the user's folders) nothing is removed: a user's own
    // "<name>.backup" would have that shape.
    static void removeSaveFileTemporaries(const QString &path);
};

#pragma once

#include <QString>

// The desktop's trash, laid out as the freedesktop.org trash does it: the
// item goes into "files" of the trash of its own volume (the home trash in
// the user's data folder, else the volume's ".Trash/<uid>" or
// ".Trash-<uid>"), beside an info file in "info" that names where it came
// from and when it was deleted, so that the desktop can put it back.
//
// The info file is written and synced before the item moves, and the move
// is a rename within one volume: a crash at any moment leaves the item
// either where it was or in the trash with its info. On any failure the
// item stays where it was.
class DesktopTrash
{
public:
    // Moves the file or folder at path into the trash; false when it stays.
    static bool put(const QString &path);

private:
    // The trash folder ("…/Trash/") for an item of the volume of path,
    // made when missing; empty when there is none to use.
    static QString folderFor(const QString &path);
    static QString homeTrash();
    static QString volumeTrash(const QString &path);
    // Makes folder (owner only) with "files" and "info" in it.
    static bool ready(const QString &folder);
    // Creates a fresh info file in trash for an item named name, returning the
    // trash name it reserves; empty when none could be made.
    static QString reserve(const QString &trash, const QString &name, int *fd);
    static QByteArray infoText(const QString &path);
    static bool writeInfo(int fd, const QString &infoPath, const QByteArray &text);
    // Where moveIn leaves the item: where it was (not moved, or moved back),
    // in the trash for good, or in the trash without knowing that it stays
    // there, unable to go back.
    enum class Placed { Outside, Kept, Stranded };
    static Placed moveIn(const QString &path, const QString &target);
};

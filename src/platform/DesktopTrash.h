#pragma once

#include <QString>

struct stat;

// The desktop's trash, laid out as the freedesktop.org trash does it: the
// item goes into "files" of the trash of its own volume (the home trash in
// the user's data folder, else the volume's ".Trash/<uid>" or
// ".Trash-<uid>"), beside an info file in "info" that names where it came
// from and when it was deleted, so that the desktop can put it back.
//
// The info file is written and synced before the item moves, and the move
// is a rename within one volume: a crash at any moment leaves the item
// either where it was or in the trash with its info. On any failure the
// item stays where it was, unless it cannot go back.
//
// Before the info file is made, a reservation records it: a file of the
// program's own, marked as its temporaries are (see StaleTemporaries), that
// names the info file, holds its text and tells the item by its inode (and,
// for drives whose inode numbers do not last, by its kind, size and time).
// The info file is then made from a synced copy of its text under a marked
// name, linked to its own name or, on a drive that refuses links (FAT,
// exFAT), renamed to it; neither ever takes a name that is taken. The
// reservation stays until the move is on the disk, or the info file is
// removed again. One that a crash or a failed removal leaves behind proves
// which info file this program made: at the trash's next use, that info
// file is removed when the item it names in the trash is not the one the
// program moved. Info files the program cannot tell its own by this are
// never removed; a reservation of an older version, linked to its info
// file, is still read.
//
// Only real folders of the user's are used as "info" and "files": a link
// there could lead the trash into a folder of documents.
class DesktopTrash
{
public:
    // Where put() leaves the item: where it was (not moved, or moved back),
    // in the trash for good, or in the trash with its info file without
    // knowing that it stays there: the move could not be made durable, nor
    // undone.
    enum class Placed { Outside, Kept, Stranded };
    // Moves the file or folder at path into the trash.
    static Placed put(const QString &path);

private:
    // The trash folder ("…/Trash/") for an item of the volume of path,
    // made when missing; empty when there is none to use.
    static QString folderFor(const QString &path);
    static QString homeTrash();
    static QString volumeTrash(const QString &path);
    // Makes folder (owner only) with "files" and "info" in it.
    static bool ready(const QString &folder);
    // put() once the trash is found and no other put() runs in it.
    static Placed putInto(const QString &trash, const QString &source);
    // Takes a fresh info file name in trash for an item named name, first
    // recorded in the reservation open as fd at reservation with the item as
    // item tells it, and makes the info file holding text; returns the trash name it takes, empty when
    // none could be taken. *infoLeft tells an info file left without a
    // use, which the reservation must then outlive.
    static QString claim(const QString &trash, const QString &name, const QString &reservation, int fd,
                         const QByteArray &item, const QByteArray &text, bool *infoLeft);
    static QByteArray infoText(const QString &path);
    static Placed moveIn(const QString &path, const QString &target);
    // Settles what puts cut short left in trash: each reservation goes, and
    // the info file it made too when its item is not in the trash.
    static void sweep(const QString &trash);
    // The info file in trash that is the file reservation is; empty for none.
    static QString infoLinkedTo(const QString &trash, const struct stat &reservation);
    // Whether the info file's item is in the trash for good; an info file
    // without its item is removed. False when that cannot be made sure.
    static bool settle(const QString &trash, const QString &info);
    // settle() for a reservation that records its info file and its item:
    // the info file stays only beside the item that was moved.
    static bool settleRecorded(const QString &trash, const QByteArray &record);
};

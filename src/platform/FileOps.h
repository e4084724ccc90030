#pragma once

#include <QString>
#include <QStringList>

// Copying, moving, renaming and deleting files and folders on the user's
// behalf. No shell is involved; nothing is overwritten unless the caller asks
// for replacing; nothing is deleted outside the deletable roots; the names
// "." and ".." and names holding "/" or NUL or longer than the file system
// allows (255 bytes in its encoding) are refused. A copy, move or rename is
// on the disk (bytes and folders synced) before it is reported done; one
// that cannot be made so is undone and reported failed. Where the undo fails
// too, the change stands without being known to be on the disk, and the
// outcome the call returns says so.
class FileOps
{
public:
    // What became of a copy, move or rename.
    enum class Outcome {
        Done,   // made, and on the disk
        Failed, // not made: nothing changed
        // Made all the same, its undo having failed (the copy bears its
        // name, the item is at its new place or name), though it may not be
        // kept on the disk.
        NotKept,
        // A move to another drive whose copy could neither be kept on the
        // disk nor removed: the original is whole where it was, and the copy
        // bears the new name, though it may not be kept.
        CopyNotKept,
        // A move to another drive whose copy is whole at its new place and on
        // the disk, but whose original could not be removed: a file or link
        // is whole where it was, a folder may have lost part of what it held.
        OriginalLeft,
    };
    // What a copy, move or rename returns; true when it was Done.
    struct Result {
        Result(Outcome done)
            : outcome(done)
        {
        }
        explicit operator bool() const { return outcome == Outcome::Done; }
        Outcome outcome;
    };

    static bool isValidName(const QString &name);
    // Why the user may not give name to a new or renamed item, in words for
    // the user; empty when the name is fine. Beyond isValidName, such a name
    // holds no control character or line separator (it would split every
    // list that shows it) and does not start with "." (the item would be
    // hidden from every listing of the program, the navigator's included).
    static QString newNameRefusal(const QString &name);
    static bool isValidNewName(const QString &name) { return newNameRefusal(name).isEmpty(); }

    // Folders below which remove() may delete (each ending in "/"). By default
    // the documents folder and the preference folder.
    static void setDeletableRoots(const QStringList &roots);
    static QStringList deletableRoots();
    static bool isDeletable(const QString &path);

    // Copies a file or a whole folder into destFolder, as newName when given.
    static Result copy(const QString &source, const QString &destFolder, const QString &newName = {},
                       bool replace = false);
    // Moves a file or folder into destFolder, as newName when given; across
    // devices by copy, then remove.
    static Result move(const QString &source, const QString &destFolder, bool replace = false,
                       const QString &newName = {});
    // Renames a file or folder within its own folder.
    static Result rename(const QString &path, const QString &newName);
    // Deletes a file or a folder with everything in it.
    static bool remove(const QString &path);
    // Deletes path only when it lies strictly below root (links resolved), so
    // that a caller working inside one folder can never delete the folder
    // itself or anything outside it.
    static bool removeWithin(const QString &path, const QString &root);

    // path with the links in the folders above it resolved, the item itself
    // not followed: where the item is, however the path is spelled (links,
    // "..", relative); the path cleaned when its folder is not there.
    static QString resolvedPlace(const QString &path);

    // Why the last call that was not done was not, for the log.
    static QString errorString();

private:
    // Exists, or is a link (also one whose target is gone).
    static bool isPresent(const QString &path);
    // Deletes a file or link, or a folder with everything in it; no checks.
    // A folder loses all it can, also when some item in it cannot go.
    static bool removeItem(const QString &path);
    // A free name beside target for a copy not yet whole, marked as the
    // program's temporaries are (see StaleTemporaries), so that one a crash
    // leaves is swept away by a later copy or save into its folder.
    static QString stagingName(const QString &target);
    // A free hidden name beside target for an item of the user's stepping
    // aside; never a marked one, which a sweep could take.
    static QString asideName(const QString &target);
    // Puts the whole item staged beside target in the place of the item there,
    // synced before the old item is deleted; on failure the old item keeps
    // its name and staged is back.
    static bool replaceWith(const QString &staged, const QString &target);
    // Copies source to target through a synced copy under a hidden name.
    static Outcome placeCopy(const QString &source, const QString &target);
    // copyTree, leaving nothing behind when it fails.
    static bool copyWhole(const QString &source, const QString &target);
    static bool copyTree(const QString &source, const QString &target);
    static bool copyLink(const QString &source, const QString &target);
    // Copies a file's bytes and permissions into a new file, synced.
    static bool copyFile(const QString &source, const QString &target);
    // Syncs the folder holding path, so that the name there is kept.
    static bool synced(const QString &path);
    static bool prepareTarget(const QString &source, const QString &target, bool replace);
    // The path of name in destFolder, ready to be written; empty (with the
    // error set) when the name, the source or the folder is refused.
    static QString checkedTarget(const QString &source, bool present, const QString &destFolder,
                                 const QString &name, bool replace);
    static bool removeChecked(const QString &path, bool allowed, const QString &refusal);
    static bool fail(const QString &message);
    static Outcome failed(const QString &message);
    // After an undo of a change that took effect, the outcome: undone tells
    // whether the undo succeeded.
    static Outcome failedAfterUndo(bool undone, const QString &message);
};

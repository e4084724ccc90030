#pragma once

#include "platform/FileOps.h"
#include "shared/DocumentTrash.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

// The navigator's file commands, without a window: creating, renaming,
// deleting, duplicating, pasting and moving documents inside the documents
// folder. Each command tells the user why it refuses or fails (through the
// caution dialogs, as sheets on the given window) and returns the path of the
// item it made or changed, or nothing when nothing changed.
//
// A command that took effect but could not be made durable, nor undone, is
// told as such and returns the item's new path. So is a move to another drive
// that copied the item but could not remove the original, or whose copy
// could be neither kept nor removed: the user is told where the copy and the
// original stand, and the copy's path is returned.
//
// Refusals: nothing outside the documents folder is touched; the documents,
// backup and unused folders themselves are never deleted, renamed, duplicated
// or moved; an open document is never renamed, deleted or moved; nothing is
// ever replaced: a clash of names is refused or resolved with a fresh name.
class NaviOps
{
public:
    struct Folders {
        QString documents; // absolute, ending in "/"
        QString backup;    // absolute, ending in "/"; empty for none
        QString unused;    // absolute, ending in "/"; empty for none
    };
    enum class DocKind { Board, Card };

    NaviOps(const Folders &folders, std::function<bool(const QString &path)> isOpen, QObject *window = nullptr);

    // A new board (from the template board when one is given) or card
    // document named name in folder; the writer may append the extension.
    std::optional<QString> create(DocKind kind, const QString &folder, const QString &name,
                                  const QString &templatePath = {});
    // The document kind of a board or card, or nothing after telling the
    // user that only those can be renamed.
    std::optional<DocKind> renameKind(const QString &path);
    // Renames a closed board or card to newName; the document's backups follow.
    std::optional<QString> rename(const QString &path, const QString &newName);
    // Asks, then moves the file to the trash (or, where that cannot be done
    // and the user agrees, deletes it); with gPref(16) its backups go the
    // same way. Folders are not deleted. True when the file is gone.
    bool remove(const QString &path);
    // A copy of the file or folder beside it under a fresh name.
    std::optional<QString> duplicate(const QString &path);
    // Whether the item can be copied for pasting (files only).
    bool canCopy(const QString &path);
    // A copy of the file source in folder, under a fresh name when its own is taken.
    std::optional<QString> paste(const QString &source, const QString &folder);
    // Moves source into folder.
    std::optional<QString> move(const QString &source, const QString &folder);

    // A name for a copy of name that folder does not hold yet: name itself
    // when free and allowed, else "body のコピー.ext", then numbered.
    static QString freeName(const QString &folder, const QString &name, bool keepOwn);

    bool isSpecialFolder(const QString &path) const;
    bool isInsideDocuments(const QString &path) const;

private:
    bool refuse(const QString &message) const;
    // After a file command that was not done: true, once the user is told
    // that it took effect all the same but may not be kept (see
    // FileOps::Outcome); done says where the item is now.
    bool tookEffect(FileOps::Outcome outcome, const QString &done) const;
    // After a move to another drive that copied source to target but did not
    // end as a move: true, once the user is told where the copy and the
    // original stand.
    bool toldCopyAndOriginal(FileOps::Outcome outcome, const QString &source, const QString &target) const;
    bool ask(const QString &message, const QString &main) const;
    // Tells the user why name cannot be given, when it cannot.
    bool refusesName(const QString &name) const;
    bool refusesOpen(const QString &path) const;
    bool holdsOpenDocument(const QString &path) const;
    void removeBackups(const QString &document, DocumentTrash::Outcome outcome);
    std::optional<QString> copyInto(const QString &source, const QString &folder, bool keepOwn,
                                    const QString &failure);

    Folders m_folders;
    std::function<bool(const QString &)> m_isOpen;
    QObject *m_window = nullptr;
};

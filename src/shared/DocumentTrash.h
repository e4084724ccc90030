#pragma once

#include <QString>

class QObject;

// Deleting an item on the user's behalf, the one way for the whole program:
// into the desktop's trash; where that cannot be done, the item stays, and
// the user is asked whether to delete it for good instead. An item that
// reached the trash but is not known to stay there is told as such.
class DocumentTrash
{
public:
    enum class Outcome {
        Trashed, // in the trash, where the desktop can put it back
        Deleted, // deleted for good, as the user agreed
        Kept,    // where it was: the user declined, or was told why
    };

    // Questions and messages are sheets on window when one is given. A
    // delete for good removes nothing outside root.
    static Outcome discard(QObject *window, const QString &path, const QString &root);
    // Makes the item at path (a document's backups, say) follow a document
    // that went outcome's way; true when it did (into the trash: also when
    // not known to stay there).
    static bool follow(Outcome outcome, const QString &path, const QString &root);
};

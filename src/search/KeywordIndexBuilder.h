#pragma once

#include "search/KeywordIndexEntry.h"
#include "shared/FolderWalk.h"

#include <QList>
#include <QString>

class QObject;

// Builds the keyword index: walks the card documents of the documents
// folder (the current kind and the previous generation; the backup and
// unused folders left out), reads each as it is stored, password or not,
// and makes one entry of every page that carries a keyword, then writes
// the file. Reading never changes a document or its dates. No widget: what
// the user is told goes through the program's Ui. A document that cannot be
// read is named to the user with the reason; when the earlier index held
// entries of such a document, the earlier index is kept rather than replaced
// by a poorer one.
class KeywordIndexBuilder
{
public:
    enum class Outcome { NoFolder, Cancelled, NoKeywords, WriteFailed, KeptEarlier, Written };
    // A document the build could not read, and why.
    struct Unread {
        QString path;
        QString cause;
    };

    // Whether the build reads the file: a card document of the current kind
    // or of the previous generation.
    static bool isIndexed(const QString &path);

    // Reads one card document and adds an entry for each of its pages that
    // carries a keyword; a document that cannot be read adds nothing and is
    // kept in unread().
    void addDocument(const QString &path);
    // Adds the entries of every document of the walk, read on worker
    // threads while the walk's cancel check is asked with the event loop
    // running; false when the walk was cancelled.
    bool collect(FolderWalk &walk);
    const QList<KeywordIndexEntry> &entries() const { return m_entries; }
    const QList<Unread> &unread() const { return m_unread; }

    // The whole build into the file at path. The messages (no documents
    // folder, no keyword found, the file not written) go to the user, a
    // caution as a sheet on window when one is given. A cancelled walk
    // writes nothing, so the earlier index stays whole.
    Outcome make(const QString &path, QObject *window, FolderWalk::Cancelled cancelled);

private:
    // Whether the earlier index at path has entries of a document that was
    // not read now; such a document's entries would be lost.
    bool losesEntries(const QString &path) const;
    // Tells which documents were not read, why, and whether the earlier
    // index was kept.
    void tellUnread(qint32 unlisted, bool kept) const;

    QList<KeywordIndexEntry> m_entries;
    QList<Unread> m_unread;
};

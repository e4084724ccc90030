#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The finished cards waiting for the diary board (the transfer list gCtoB:
// the count, then five texts per card) kept in a file of the preference
// folder as well, so that a crash between the save of a card document and
// the posting at quit loses no card and posts none twice.
//
// A save writes its cards here before its document marks them as forwarded.
// Each entry remembers the save that collected it by an identifier that
// save writes into its document, in the same transaction as the cards: an
// entry whose document does not hold that identifier at the next start
// comes from a save that never reached the disk, and is left out. The
// document keeps the identifiers of all saves whose cards still wait here,
// so that a later save of it keeps their entries too. Each entry also has an
// id of its own, which the diary board keeps once it holds the card, so that
// posting the same entry again adds nothing.
//
// A rename or move of card documents that the program makes is recorded
// here before it is made (see CardJournalMove), so that the next start finds
// the entries' documents wherever a crash left them. A document is matched
// by the file itself, however its path is spelled. An entry whose document
// is gone for any other reason is told to the user, not left out in silence;
// one whose document's folder is away (a drive not mounted, a folder that
// cannot be entered) waits for it.
//
// A journal that is there but cannot be read is told and left as it is for
// the whole session; a damaged one is told and set aside under another name.
namespace CardTransferJournal {

struct Posting {
    QString id;
    QString save; // the save that collected the entry; empty = not known
};

// What the journal knows of each entry of gCtoB, in the list's order.
extern QList<Posting> gPostings;

QString path();

// A new identifier for one save of a card document.
QString newSave();

// The name of the card document member that holds the identifiers of saves.
QString savesMember();

// What a save of the document at path, identified by save, stores in its
// member savesMember(): save and the saves of the list's entries of path.
QByteArray savesFor(const QString &path, const QString &save);

// Whether the document at path is known not to hold save: it is not there,
// or it is read and holds no such save. False when it cannot be read.
bool documentLacks(const QString &path, const QString &save);

// Reads the journal into gCtoB and gPostings ("0" and none when there is no
// journal or it cannot be read), leaving out the entries of saves that never
// reached their document, and those whose document is gone. Returns what the
// user is to be told of a journal that cannot be read and of the entries
// whose document is gone; empty when there is nothing to tell.
QString restore();

// Appends the entries (five texts each) collected by the save identified
// by save, and writes the journal at once. False, with nothing appended,
// when the journal cannot be written.
bool append(const QStringList &entries, const QString &save);

// Takes back the last count entries after their document's save failed.
// The journal is written again; should that fail, the next start still
// leaves them out, as their document does not hold their save.
void takeBack(qint32 count);

// The documents at or below from are about to be moved to to: when entries
// wait for any of them, the move is recorded in the journal on the disk.
// False, with nothing recorded, when the journal cannot be written.
bool movingDocuments(const QString &from, const QString &to);

// The move from from to to was made, or failed, or was undone: the entries
// of the documents at or below from name where each document is now, in the
// list and in the journal.
void documentsMoved(const QString &from, const QString &to);

// The ids of the entries whose documents are at or below path, however
// either is spelled: asked before what is at path is deleted.
QStringList entriesAtOrBelow(const QString &path);

// What the user is to be asked of the entries of ids before their documents
// are deleted; empty when there are none.
QString deletionWarning(const QStringList &ids);

// The user deleted documents: those of the entries of ids that are gone
// leave the list and the journal. Returns what the user is to be told of
// them; empty when there are none.
QString documentsDeleted(const QStringList &ids);

// The ids of gCtoB's entries, in order (one per entry).
QStringList postingIds();

// Empties the list once its cards were posted and removes the journal.
// False when the journal is still there.
bool clear();

// Once the list was posted but for the given entries (their places in the
// list): keeps only those, in the list and in the journal, or clears both
// when there are none. False when the journal could not be written so.
bool keepOnly(const QList<qint32> &entries);

} // namespace CardTransferJournal

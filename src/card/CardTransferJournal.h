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
// Each entry remembers the stamp its card document had before that save: an
// entry whose document still has that stamp at the next start comes from a
// save that never reached the disk, and is left out. Each entry also has an
// id of its own, which the diary board keeps once it holds the card, so that
// posting the same entry again adds nothing.
namespace CardTransferJournal {

struct Posting {
    QString id;
    QByteArray before; // the card document's stamp before the save; empty = not known
};

// What the journal knows of each entry of gCtoB, in the list's order.
extern QList<Posting> gPostings;

QString path();

// Changes with every save of the document at path: the file's identity and
// the document's change counter. "-" when there is no file.
QByteArray documentStamp(const QString &path);

// Reads the journal into gCtoB and gPostings ("0" and none when there is no
// journal or it is damaged), leaving out the entries of saves that never
// reached their document.
void restore();

// Appends the entries (five texts each) collected by a save of a document
// whose stamp was before, and writes the journal at once. False, with
// nothing appended, when the journal cannot be written.
bool append(const QStringList &entries, const QByteArray &before);

// Takes back the last count entries after their document's save failed.
// The journal is written again; should that fail, the next start still
// leaves them out by their document's stamp.
void takeBack(qint32 count);

// The ids of gCtoB's entries, in order (one per entry).
QStringList postingIds();

// Empties the list once its cards were posted and removes the journal.
// False when the journal is still there.
bool clear();

} // namespace CardTransferJournal

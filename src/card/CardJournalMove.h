#pragma once

#include <QString>

// A rename or move that the program makes of a card document, or of a
// folder that may hold some: the finished cards waiting in the journal for
// those documents follow them. Made before the move, it records the move in
// the journal on the disk, so that a crash at any step leaves the entries
// able to find their documents; when it ends, the entries name where each
// document is then, whether the move took effect, failed or was undone.
class CardJournalMove
{
public:
    CardJournalMove(const QString &from, const QString &to);
    ~CardJournalMove();
    CardJournalMove(const CardJournalMove &) = delete;
    CardJournalMove &operator=(const CardJournalMove &) = delete;

    // False when entries wait for documents at or below from and the journal
    // could not be written: the move is not to be made, or they would be lost.
    bool recorded() const { return m_recorded; }
    // Why the move is not made, for the user, when it is not recorded.
    QString refusal() const;

private:
    QString m_from;
    QString m_to;
    bool m_recorded = false;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The navigator's kind filter: five slots of Mac file types, set from the
// entry of the kind pop-up, that decide which files are listed and with which
// picture, and whether the backup and unused folders are shown.
class NaviKindFilter
{
public:
    // The entries of the kind pop-up, in its order.
    enum Entry { AllDocuments = 0, Boards = 1, Cards = 2, AllFiles = 3 };
    // What a file is to the list, by the first slot it matches: 1..4 pick
    // the row's picture, a match of slot 5 alone lists it as any file.
    enum FileKind { NotListed = 0, Board = 1, Card = 2, OldBoard = 3, OldCard = 4, OtherFile = 5 };

    explicit NaviKindFilter(Entry entry = AllDocuments);

    void setEntry(Entry entry);
    Entry entry() const { return m_entry; }
    // Slot 1..5 (pKind1 .. pKind5).
    QByteArray slot(int index) const { return m_slots.at(index - 1); }
    // True while every file and folder is shown (the fifth slot is "any").
    bool listsEverything() const { return slot(5) == "any"; }

    // How the file at path is listed, NotListed when it is not.
    FileKind kindOf(const QString &path) const;

private:
    Entry m_entry = AllDocuments;
    std::array<QByteArray, 5> m_slots;
};

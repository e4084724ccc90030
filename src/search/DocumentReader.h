#pragma once

#include "card/CardDB.h"

#include <QString>

#include <functional>

class BoardDB;
class ContainerSnapshot;

// Reads a board or card document of the current format to look at it once,
// as the search and the reminder scan do: only the members that hold its
// header and its texts, from a container opened for reading alone, never
// written. A document whose password mayRead refuses is not read further
// than its header. Safe on any thread: it asks and tells the user nothing.
class DocumentReader
{
public:
    enum class Outcome { Read, Locked, Unreadable };
    // Whether a document protected by password ("no" for none, else its
    // verifier) may be read.
    using MayRead = std::function<bool(const QString &password)>;

    // The day records of a board.
    static Outcome board(const QString &path, BoardDB &board, const MayRead &mayRead);
    // The card pages of a card document, with their numbers (done and
    // pause states too), headings and bodies, and their keywords when
    // reading asks for them: not their links, dates of creation and change
    // or body styles.
    static Outcome card(const QString &path, CardDB &card, const MayRead &mayRead,
                        CardDB::Reading reading = CardDB::Reading::Texts);
    // The same, from the document open as doc.
    static Outcome card(const ContainerSnapshot &doc, CardDB &card, const MayRead &mayRead,
                        CardDB::Reading reading = CardDB::Reading::Texts);
};

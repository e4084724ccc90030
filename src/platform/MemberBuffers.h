#pragma once

#include <QByteArray>
#include <QtGlobal>

// The arrays in which members' bytes are read from a document or put
// together for a save, kept by the library once touched and handed out again.
// A loaded board keeps its texts, and a card document its pages' bodies, in
// the array their member was read into: made anew for every load and save,
// such arrays would be fresh memory each time, since the C library gives
// large freed blocks back to the system. An array goes back to be
// handed out again once no one uses it any more; a few unused ones are kept,
// holding not much more than the arrays in use, until release().
//
// Safe on any thread: the search reads documents on worker threads.
class MemberBuffers
{
public:
    // An array of size bytes (their contents undefined) that no one else
    // uses: the smallest unused kept array with room for them that they
    // fill for the most part, or a new one.
    // Empty when the memory cannot be had.
    static QByteArray take(qint64 size);
    // An empty array with room for at least room bytes, as take().
    static QByteArray takeRoom(qint64 room);
    // Keeps bytes (sharing them, not copying them) to be handed out again
    // once no one else uses them. Small arrays are left to the C library.
    static void keep(const QByteArray &bytes);
    // Lets go of every kept array: those still in use are freed by their
    // last user. For when the last document has closed.
    static void release();
    // The bytes held by kept arrays that no one uses, once those beyond
    // what is kept have gone.
    static qint64 unusedBytes();
};

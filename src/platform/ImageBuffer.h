#pragma once

#include <QtGlobal>

// The memory in which a document is held whole: built before it is written
// to its file, or read from its file when it is opened. One buffer serves
// every save and load of the session: a first touch of fresh memory costs
// far more than a copy into memory already touched, and a buffer made for
// each save would be fresh every time. The buffer grows to the largest
// document handled and is freed when the last document closes.
//
// One user at a time, whatever its thread: while a document holds the
// buffer, another is given none and makes its own memory.
class ImageBuffer
{
public:
    // The buffer, with room for at least size bytes, for the caller alone
    // until it gives it back; nullptr when another holds it or the memory
    // cannot be had.
    static unsigned char *take(qint64 size);
    // Gives back what take() returned (nullptr does nothing).
    static void giveBack(unsigned char *bytes);
    // Frees the buffer once no one holds it: the last document has closed.
    static void release();
    // The bytes the buffer has room for, 0 when there is none.
    static qint64 capacity();
};

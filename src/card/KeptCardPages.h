#pragma once

#include "card/CardPage.h"

#include <QList>

// The array of a card document's pages, kept when the document closes and
// handed to the next load. A document of thousands of pages holds them in
// one large block, which the C library maps afresh for every load and gives
// back to the system when the document closes: a document closed and opened
// again would touch all of it anew. Its pages' texts are freed; the array
// alone is kept, the largest one met, until release().
//
// Safe on any thread: the search reads card documents on worker threads.
class KeptCardPages
{
public:
    // count empty pages, in the kept array when it has room for them.
    static QList<CardPage> take(qsizetype count);
    // Keeps the array of pages for the next take() when no one else uses
    // it and it is larger than the one kept; the pages themselves go.
    static void keep(QList<CardPage> &pages);
    // Lets go of the kept array, and keeps none until the next take(). For
    // when the last document has closed: its pages may go only after.
    static void release();
    // The pages the kept array has room for, 0 when none is kept.
    static qsizetype capacity();
};

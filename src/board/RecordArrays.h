#pragma once

#include "board/DayRecord.h"

#include <QList>

// The array of a board's day records, kept once its board has gone and
// handed to the next load. A long diary's array is a megabyte or more, made
// anew at every load; the C library gives such a block back to the system
// when it is freed, so a board closed and opened again would touch all of
// it afresh.
//
// Safe on any thread: boards are also read on worker threads.
class RecordArrays
{
public:
    // An empty array with room for count records: the kept one when it has
    // the room and count is not small, else a new one.
    static QList<DayRecord> take(qsizetype count);
    // Keeps records' array, emptied, when no other board shares it and it
    // is the largest met so far; records is left empty.
    static void keep(QList<DayRecord> &records);
    // Lets go of the kept array, and keeps none until the next take(). For
    // when the last document has closed: its board may go only after.
    static void release();
    // The records the kept array has room for, 0 when none is kept.
    static qsizetype capacity();
};

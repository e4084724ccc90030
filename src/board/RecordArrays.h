#pragma once

#include "board/DayRecord.h"
#include "platform/KeptArray.h"

// The array of a board's day records, kept once its board has gone and
// handed to the next load: a long diary's array is a megabyte or more. A
// small board's records are left to the heap.
using RecordArrays = KeptArray<DayRecord, 64 * 1024>;

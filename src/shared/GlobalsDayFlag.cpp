/*
 * Reads and writes bit fields of 32-bit words and the gDflg day table. The table has one row per
 * year from 1995 and 31 columns for each month. Dates outside the table read as 0, and writes to
 * them are refused.
 */
#include "shared/Globals.h"

namespace Globals {

namespace {

constexpr qint32 kFirstYear = 1995;

// The field's mask as an unsigned word; bits past 31 are ignored.
quint32 fieldMask(qint32 first, qint32 count)
{
    if (count <= 0 || first < 0 || first > 31)
        return 0;
    // The field is clipped at bit 31, and the masks are built in 64 bits so that a shift by 32 is
    // defined. For example, first 28 and count 8 give last 32 and the mask 0xF0000000.
    const qint32 last = qMin(first + count, 32);
    const quint64 upTo = (quint64(1) << last) - 1;
    const quint64 below = (quint64(1) << first) - 1;
    return quint32(upTo & ~below);
}

// The table's row and column of a date, or false when it lies outside.
bool dayIndex(qint32 year, qint32 month, qint32 day, int *row, int *column)
{
    // Each month has 31 slots, whatever its length, so Feb 3 maps to column 31 + 2 = 33.
    if (year < kFirstYear || year >= kFirstYear + kDflgRows || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    *row = year - kFirstYear;
    *column = (month - 1) * 31 + day - 1;
    return true;
}

} // namespace

qint32 gBitR(qint32 word, qint32 first, qint32 count)
{
    const quint32 mask = fieldMask(first, count);
    return mask == 0 ? 0 : qint32((quint32(word) & mask) >> first);
}

qint32 gBitW(qint32 word, qint32 first, qint32 count, qint32 value)
{
    if (first < 0 || first > 31 || count < 0)
        return word;
    // When the field reaches bit 31, nothing above it is kept. Example: word 0xFF, first 4, count
    // 2 and value 1 give high 0xC0 and low 0x0F, so the result is 0xC0 + 0x10 + 0x0F = 0xDF.
    const quint32 high = first + count >= 32 ? 0 : quint32(word) & ~((quint32(1) << (first + count)) - 1);
    const quint32 low = quint32(word) & ((quint32(1) << first) - 1);
    return qint32(high + (quint32(value) << first) + low);
}

qint32 gConvBI(bool value, bool straight)
{
    return value == straight ? 1 : 0;
}

bool gConvIB(qint32 value, bool straight)
{
    return straight ? value > 0 : value <= 0;
}

qint32 gDayWord(qint32 year, qint32 month, qint32 day)
{
    int row = 0;
    int column = 0;
    // A date outside the table reads as 0, the same as an empty word.
    return dayIndex(year, month, day, &row, &column) ? gDflg[row][column] : 0;
}

bool gSetDayWord(qint32 year, qint32 month, qint32 day, qint32 word)
{
    int row = 0;
    int column = 0;
    if (!dayIndex(year, month, day, &row, &column))
        return false;
    gDflg[row][column] = word;
    return true;
}

} // namespace Globals

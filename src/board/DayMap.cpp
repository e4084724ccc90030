/*
 * Maps dates to day-word positions and moves the whole map in and out of a binary stream, year
 * rows outer and slots inner.
 */
#include "DayMap.h"

#include "platform/BinaryStream.h"
#include "shared/GlobalsDayFlag.h"

bool DayMap::locate(qint32 year, qint32 month, qint32 day, int *row, int *slot)
{
    // Every month gets 31 slots, so 1996-02-10 is row 1, slot 40, and February 31 also gets a
    // slot.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    *row = year - kFirstYear;
    *slot = (month - 1) * 31 + day - 1;
    return true;
}

void DayMap::clearLinks()
{
    for (int row = 0; row < kRows; ++row)
        for (int slot = 0; slot < kSlots; ++slot)
            setLink(row, slot, 0);
}

bool DayMap::read(BinaryStream &in)
{
    // The length is checked first, so a short stream leaves the map untouched.
    if (in.bytesLeft() < kByteSize)
        return false;
    for (Row &row : m_words)
        for (qint32 &word : row)
            word = in.readInt32();
    return in.ok();
}

void DayMap::write(BinaryStream &out, bool withLinks) const
{
    for (const Row &row : m_words)
        for (qint32 word : row)
            out.writeInt32(withLinks ? word : Globals::gBitW(word, 0, 16, 0));
}

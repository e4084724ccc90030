#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

class BinaryStream;

// The day map of a board: one 32-bit day word per date of the years 1995 to
// 2020, row = year - 1995, slot = (month - 1) * 31 + day - 1 (31 slots a month
// whatever its length). Bits 0-15 of a word link the day's first day record
// (or card item), the upper bits carry the holiday marks.
class DayMap
{
public:
    static constexpr int kRows = 26;
    static constexpr int kSlots = 372;
    static constexpr int kWords = kRows * kSlots;
    static constexpr qint32 kFirstYear = 1995;
    static constexpr qint32 kLastYear = 2020;
    // Bits 0-15 hold the link, so no index above this can be linked.
    static constexpr qint32 kMaxLink = 0xFFFF;
    // Bytes of the day map as a file stores it.
    static constexpr int kByteSize = kWords * 4;

    using Row = std::array<qint32, kSlots>;

    Row &operator[](int row) { return m_words[size_t(row)]; }
    const Row &operator[](int row) const { return m_words[size_t(row)]; }
    bool operator==(const DayMap &other) const { return m_words == other.m_words; }

    // The row and slot of a date; false when the date has no day word.
    static bool locate(qint32 year, qint32 month, qint32 day, int *row, int *slot);

    qint32 link(int row, int slot) const { return m_words[size_t(row)][size_t(slot)] & kMaxLink; }
    // Sets bits 0-15 of a word; bits 16-31 stay. index must lie in 0..kMaxLink.
    void setLink(int row, int slot, qint32 index)
    {
        Q_ASSERT(index >= 0 && index <= kMaxLink);
        qint32 &word = m_words[size_t(row)][size_t(slot)];
        word = (word & ~kMaxLink) | qBound(0, index, kMaxLink);
    }
    void clearLinks();

    // Reads the 9,672 words, year rows outer, slots inner; false on a short stream.
    bool read(BinaryStream &in);
    // Writes them in the same order, bits 0-15 cleared when withLinks is false.
    void write(BinaryStream &out, bool withLinks = true) const;

private:
    std::array<Row, kRows> m_words{};
};

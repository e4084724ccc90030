/*
 * Builds the byte images of the two calendar files. days() keeps one 32-bit word per slot of a 12
 * × 31 grid for each year from kFirstYear to kLastYear. It packs the weekday, holiday number,
 * old-month start and almanac item into the header's bit fields, then writes the words in order.
 * almanacDB() writes the version and, for each item, its name, month and yearly days.
 */
#include "calendar/CalendarFiles.h"

#include "calendar/AlmanacTable.h"
#include "calendar/HolidayTable.h"
#include "calendar/OldCalendar.h"
#include "platform/BinaryStream.h"

#include <QList>

namespace CalendarFiles {

namespace {

int slot(int month, int day)
{
    // Every month gets 31 slots, so a slot depends only on month and day; for example, March 5 is
    // 2 × 31 + 4 = 66.
    return (month - 1) * 31 + day - 1;
}

qsizetype index(const QDate &date)
{
    return qsizetype(date.year() - kFirstYear) * kSlotsPerYear + slot(date.month(), date.day());
}

} // namespace

QByteArray days(const HolidayTable &holidays, const OldCalendar &oldCalendar, const AlmanacTable &almanac)
{
    const int years = kLastYear - kFirstYear + 1;
    QList<quint32> words(qsizetype(years) * kSlotsPerYear, 0);

    // Only real dates are assigned here, so slots such as February 30 stay 0. dayOfWeek runs from
    // 1 (Monday) to 7 (Sunday), and % 7 turns Sunday into 0. This pass assigns, and the later
    // passes OR into the same words.
    for (QDate d(kFirstYear, 1, 1); d.year() <= kLastYear; d = d.addDays(1))
        words[index(d)] = quint32(d.dayOfWeek() % 7) << kWeekdayBit;

    for (int year = kFirstYear; year <= kLastYear; ++year) {
        const QMap<QDate, int> days = holidays.holidays(year);
        for (auto it = days.begin(); it != days.end(); ++it)
            words[index(it.key())] |= quint32(it.value()) << kHolidayBit;
    }

    for (const OldMonth &m : oldCalendar.months()) {
        // Marks the day an old month opens with the start flag, the month's number and its leap
        // flag.
        words[index(m.start)] |= (1u << kMonthStartBit) | (quint32(m.number) << kOldMonthBit)
                                 | (quint32(m.leap) << kLeapBit);
    }

    const QList<AlmanacTable::Item> &items = almanac.items();
    // Items are numbered from 1, so a 0 in the five-bit field means no item; AlmanacTable's limit
    // of 31 items keeps n + 1 within those bits.
    for (qsizetype n = 0; n < items.size(); ++n) {
        for (int row = 0; row < years; ++row) {
            // days[row] is the item's day in year kFirstYear + row, so the table must have been
            // loaded for this same year range.
            quint32 &word = words[row * kSlotsPerYear + slot(items[n].month, items[n].days[row])];
            // The field is cleared before it is set, so when two items share a day the later
            // item's number stays.
            word = (word & ~(0x1Fu << kAlmanacBit)) | (quint32(n + 1) << kAlmanacBit);
        }
    }

    BinaryStream out;
    for (quint32 word : words)
        out.writeUInt32(word);
    return out.data();
}

QByteArray almanacDB(const AlmanacTable &almanac, const QString &version)
{
    BinaryStream out;
    out.writePString(version.toUtf8());
    for (const AlmanacTable::Item &item : almanac.items()) {
        out.writePString(item.name.toUtf8());
        out.writeInt16(qint16(item.month));
        for (int day : item.days)
            out.writeInt16(qint16(day));
    }
    return out.data();
}

} // namespace CalendarFiles

/*
 * Converts a civil date to an old-calendar date using the per-day words from gDayWord. A word
 * whose low 6 bits equal 1 marks the first day of an old month and carries that month's number in
 * bits 6 to 9 and its leap flag in bit 10. of() looks for the nearest mark on or before the date,
 * first in the date's own month and then in the previous month, and counts the old day from it.
 * The remaining functions only format or name old dates and days.
 */
#include "shared/LunisolarDate.h"

#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"

namespace {

constexpr qint32 kMarkBits = 6;
constexpr qint32 kMonthFirstBit = 6;
constexpr qint32 kMonthBits = 4;
constexpr qint32 kLeapBit = 10;

bool isMark(qint32 word)
{
    return Globals::gBitR(word, 0, kMarkBits) == 1;
}

} // namespace

std::optional<qint32> LunisolarDate::lastMark(qint32 year, qint32 month, qint32 fromDay)
{
    // The search runs downward, so the latest mark at or before fromDay is the one found.
    for (qint32 d = fromDay; d >= 1; --d) {
        if (isMark(Globals::gDayWord(year, month, d)))
            return d;
    }
    return std::nullopt;
}

std::optional<LunisolarDate> LunisolarDate::fromMark(qint32 word, qint32 day)
{
    // fromMark never gives nullopt; the optional only matches of()'s return type.
    LunisolarDate date;
    date.month = Globals::gBitR(word, kMonthFirstBit, kMonthBits);
    date.leap = Globals::gBitR(word, kLeapBit, 1) == 1;
    date.day = day;
    return date;
}

std::optional<LunisolarDate> LunisolarDate::of(qint32 year, qint32 month, qint32 day)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1
        || day > Globals::gDayCount(year, month))
        return std::nullopt;
    if (const std::optional<qint32> first = lastMark(year, month, day))
        return fromMark(Globals::gDayWord(year, month, *first), day - *first + 1);
    if (year == kFirstYear && month == 1)
        return LunisolarDate{11, 29, false};
    const qint32 prevYear = month == 1 ? year - 1 : year;
    const qint32 prevMonth = month == 1 ? 12 : month - 1;
    const qint32 length = Globals::gDayCount(prevYear, prevMonth);
    if (const std::optional<qint32> first = lastMark(prevYear, prevMonth, length))
        return fromMark(Globals::gDayWord(prevYear, prevMonth, *first), day + length - *first + 1);
    // Old months are at most 30 days long: with no mark in two calendar
    // months the table holds no data for this date.
    return std::nullopt;
}

QString LunisolarDate::text() const
{
    return (leap ? QStringLiteral("閏") : QString()) + QStringLiteral("%1月%2日").arg(month).arg(day);
}

QString LunisolarDate::sixDayName(qint32 month, qint32 day)
{
    static const char16_t *const names[] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};
    // Months outside 1..12 (a table without proper data) take the row of month 12.
    const qint32 row = month >= 1 && month <= 12 ? month % 6 : 0;
    // A negative day is brought into 0..5 before use.
    const qint32 column = ((day % 6) + 6) % 6;
    // For example, month 1 day 1 gives (1 + 1) % 6 = 2, which is 先勝.
    return QString::fromUtf16(names[(row + column) % 6]);
}

QString LunisolarDate::moonName(qint32 day)
{
    switch (day) {
    case 1: return QStringLiteral("新月");
    case 8: return QStringLiteral("上弦の月");
    case 11: return QStringLiteral("十日余りの月");
    case 13: return QStringLiteral("十三夜月");
    case 14: return QStringLiteral("待宵月");
    case 15: return QStringLiteral("満月");
    case 16: return QStringLiteral("十六夜月");
    case 17: return QStringLiteral("立待月");
    case 18: return QStringLiteral("居待月");
    case 19: return QStringLiteral("寝待月");
    case 20: return QStringLiteral("更待月");
    case 23: return QStringLiteral("下弦の月");
    case 30: return QStringLiteral("晦日");
    default: return QString();
    }
}

QString LunisolarDate::moonPictureName(qint32 day)
{
    if (day < 1 || day > 30)
        return QString();
    // Day 5 gives "m05".
    return QStringLiteral("m%1").arg(day, 2, 10, QLatin1Char('0'));
}

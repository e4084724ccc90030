/*
 * Rebuilds the holiday bits of a DayMap in three passes that stamp() runs in order: clear, weekly
 * weekday bit, then every list rule month by month. Each map row holds one year counted from
 * DayMap::kFirstYear, and each month takes 31 slots whatever its length, so March 5 lies at (3 -
 * 1) * 31 + 5 - 1 = 66.
 */
#include "HolidayStamp.h"

#include "board/HolidayRule.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"

using Globals::gBitW;

namespace HolidayStamp {

void h_SetHoliday0(DayMap &map)
{
    for (int row = 0; row < DayMap::kRows; ++row)
        for (qint32 &word : map[row])
            word = gBitW(word, 16, 16, 0);
}

void h_SetHoliday1(DayMap &map, const std::array<bool, 7> &weekly)
{
    for (int row = 0; row < DayMap::kRows; ++row) {
        const qint32 year = DayMap::kFirstYear + row;
        for (qint32 month = 1; month <= 12; ++month) {
            for (qint32 day = 1; day <= Globals::gDayCount(year, month); ++day) {
                qint32 &word = map[row][(month - 1) * 31 + day - 1];
                // Written as 0 or 1 on every existing date; slots past a month's last day keep the
                // 0 left by h_SetHoliday0.
                word = gBitW(word, 16, 1, weekly[size_t(Globals::gCalcDow(year, month, day))] ? 1 : 0);
            }
        }
    }
}

void h_SetHoliday21(DayMap &map, qint32 row, const HolidayRule &rule, qint32 year, qint32 month)
{
    const qint32 day = rule.dayIn(year, month);
    int mapRow = 0;
    int slot = 0;
    // Dates for which locate gives no slot in the map are skipped.
    if (day == 0 || !DayMap::locate(year, month, day, &mapRow, &slot))
        return;
    qint32 &word = map[mapRow][slot];
    word = gBitW(word, 18, 1, 1);
    // Bits 19 and 20-28 are rewritten by every rule that names the date, so the last such row
    // decides them.
    word = gBitW(word, 19, 1, rule.holiday ? 0 : 1);
    word = gBitW(word, 20, 9, row);
}

void h_SetHoliday2(DayMap &map, const QList<BoardDB::HolidayRow> &rows)
{
    const qint32 count = qMin(qint32(rows.size()), BoardDB::kMaxHolidayRows);
    for (qint32 i = 0; i < count; ++i) {
        const std::optional<HolidayRule> rule = HolidayRule::parse(rows[i][2]);
        if (!rule)
            continue;
        // A rule for every year spans HolidayRule::kFirstYear to kLastYear, and one for every
        // month spans 1 to 12: with both zero it tries 25 × 12 = 300 months.
        const qint32 firstYear = rule->year == 0 ? HolidayRule::kFirstYear : rule->year;
        const qint32 lastYear = rule->year == 0 ? HolidayRule::kLastYear : rule->year;
        const qint32 firstMonth = rule->month == 0 ? 1 : rule->month;
        const qint32 lastMonth = rule->month == 0 ? 12 : rule->month;
        for (qint32 year = firstYear; year <= lastYear; ++year)
            for (qint32 month = firstMonth; month <= lastMonth; ++month)
                h_SetHoliday21(map, i, *rule, year, month);
    }
}

void stamp(DayMap &map, const std::array<bool, 7> &weekly, const QList<BoardDB::HolidayRow> &rows)
{
    h_SetHoliday0(map);
    h_SetHoliday1(map, weekly);
    h_SetHoliday2(map, rows);
}

} // namespace HolidayStamp

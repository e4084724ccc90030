#pragma once

#include "board/BoardDB.h"

#include <array>

struct HolidayRule;

// The holiday bits (16-31) of a board's day words, rebuilt from the board's
// weekly holidays and holiday list. Bits 0-15 are never touched.
//   bit 16     the date's weekday is a weekly holiday
//   bit 18     a rule of the holiday list names the date
//   bit 19     the last rule naming it is a working-day rule
//   bits 20-28 the list row of that rule (0 to 511)
// The result depends only on the inputs, never on the bits found before.
namespace HolidayStamp {

// Clears bits 16-31 of every word.
void h_SetHoliday0(DayMap &map);
// Sets bit 16 on every date whose weekday (0 = Sunday) is ticked in weekly.
// Weekdays come from the calendar itself; slots of dates that do not exist
// (February 30) are left clear.
void h_SetHoliday1(DayMap &map, const std::array<bool, 7> &weekly);
// Stamps the holiday list's rows, first to last, so that a later row that
// names the same date wins. Rows beyond what bits 20-28 can name, and rows
// whose code is damaged, are skipped.
void h_SetHoliday2(DayMap &map, const QList<BoardDB::HolidayRow> &rows);
// One rule in one month: nothing when the month lacks the rule's day.
void h_SetHoliday21(DayMap &map, qint32 row, const HolidayRule &rule, qint32 year, qint32 month);

// All three, in order.
void stamp(DayMap &map, const std::array<bool, 7> &weekly, const QList<BoardDB::HolidayRow> &rows);

} // namespace HolidayStamp

#pragma once

#include <QString>
#include <QtGlobal>

// Date arithmetic on plain integers: a date is year, month 1..12 and day
// 1..31; weekdays run 0 (Sunday) to 6 (Saturday); every year divisible by 4 is
// a leap year. Today is Globals::gYY, gMM, gDD. A packed month is
// year * 100 + month, 0 for none.
namespace Globals {

qint32 gUruu(qint32 year);
qint32 gDayCount(qint32 year, qint32 month);

// 1 after today, 0 today, -1 before today.
qint32 gDayBorA(qint32 y, qint32 m, qint32 d);
// Days from the date to today (positive for a past date).
qint32 gCalcPassDays(qint32 y, qint32 m, qint32 d);
// Days from today to the date (positive for a future date).
qint32 gCalcTillDays(qint32 y, qint32 m, qint32 d);
// The days until the date when it lies 1 to warnDays ahead, else 0.
qint32 gCalcPreWrn(qint32 y, qint32 m, qint32 d, qint32 warnDays);

// The packed next month, 0 after December 2019.
qint32 gCalenFore(qint32 y, qint32 m);
// The packed previous month, 0 before January 1995.
qint32 gCalenBack(qint32 y, qint32 m);
// Steps the month forward; false after December 2020, when it changes
// nothing (the caller tells the user, from the main thread).
[[nodiscard]] bool gNextMonth(qint32 &y, qint32 &m);
// Moves the date back by n days; false when that would go before January 1,
// 1995, where it stops (the caller tells the user, from the main thread: the
// date is also computed on worker threads).
[[nodiscard]] bool gMinusShiftDay(qint32 &y, qint32 &m, qint32 &d, qint32 n);

// The grid place column + 10 * row of the date in its month's grid whose
// weeks begin on firstWeekday (0..6).
qint32 gCalcRowCol(qint32 y, qint32 m, qint32 d, qint32 firstWeekday);
// Splits a grid cell number 0..41 into column and row.
void gConvRowColDay(qint32 &column, qint32 &row, qint32 cell);

// The day of the month that a weekday rule names, or 0: code = weekday + 10 * n;
// nth true: the n-th occurrence; false: the weekday in calendar row n.
qint32 gWeekDow(qint32 y, qint32 m, qint32 code, bool nth);
// A stored card day: the day itself (up to 31) or the day its weekday-in-month
// code (33..44) names, 0 when the month has none.
qint32 gDayWeekDow(qint32 y, qint32 m, qint32 day, qint32 weekday);
// The label of a weekday-in-month code, empty for other values.
QString gWeekString(qint32 day);
// The one-character weekday name (0 and 7 Sunday), empty for other values.
QString gDowString(qint32 weekday);
qint32 gCalcDow(qint32 y, qint32 m, qint32 d);
QString gCalcDowString(qint32 y, qint32 m, qint32 d);

// The day number of a leap year (March 1 = 61); month 0 gives day + 366.
qint32 gDayTotal(qint32 month, qint32 day);
qint32 gYMD2MJD(qint32 y, qint32 m, qint32 d);
void gMJD2YMD(qint32 mjd, qint32 &y, qint32 &m, qint32 &d);

// The current local date and time as "2010.6.5 / 9:3:7".
QString gNowDate();
// The current time in UTC as an iCalendar date-time, "20100604T230307Z".
QString gNowDateZuru();
// Sets gZuru to the whole hours local time is ahead of UTC.
void gGetTimeZone();
// Takes the computer's zone, found through localTime (the system's link to
// its zone), as the zone of the calendar files written (gTzflg, gTzid and
// the values of its block); leaves them when the zone is not found.
void gGetSystemZone(const QString &localTime);

} // namespace Globals

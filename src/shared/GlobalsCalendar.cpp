/*
 * Does date arithmetic for the program's calendar years and captures the clock and time zone into
 * the shared globals. Weekdays come from a Gregorian month key (0 Sunday to 6 Saturday), and day
 * differences from the Modified Julian Day pair gYMD2MJD and gMJD2YMD. Comparisons with today read
 * gYY, gMM and gDD, so those must be set first. Month and day stepping stops at 1995 below, and at
 * 2019 (gCalenFore) or 2020 (gNextMonth) above.
 */
#include "shared/Globals.h"

#include "platform/Clock.h"
#include "util/TimeZone.h"

#include <cmath>
#include <tuple>

namespace Globals {

namespace {

constexpr qint32 kFirstYear = 1995;
constexpr qint32 kLastBoardYear = 2019;
constexpr qint32 kLastMapYear = 2020;

qint32 mod7(qint64 value)
{
    // Keeps the remainder in 0..6 for negative values: -3 gives 4.
    return qint32(((value % 7) + 7) % 7);
}

// The Gregorian weekday key of a month: (key + day) mod 7 is the weekday.
qint64 monthKey(qint32 y, qint32 m)
{
    // January and February count as months 13 and 14 of the year before. Trace for 2000-01-01:
    // 1999 + 499 - 19 + 4 + 35 = 2518, and (2518 + 1) mod 7 = 6, which is Saturday.
    const qint64 year = m <= 2 ? qint64(y) - 1 : y;
    const qint64 month = m <= 2 ? qint64(m) + 12 : m;
    return year + year / 4 - year / 100 + year / 400 + (13 * month + 8) / 5;
}

} // namespace

qint32 gUruu(qint32 year)
{
    // Every fourth year, with no century rule. Within 1995..2020 the only century year is 2000,
    // which is a leap year.
    return year % 4 == 0 ? 1 : 0;
}

qint32 gDayCount(qint32 year, qint32 month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return 28 + gUruu(year);
    default:
        return 0;
    }
}

qint32 gDayBorA(qint32 y, qint32 m, qint32 d)
{
    const auto date = std::make_tuple(y, m, d);
    const auto today = std::make_tuple(gYY, gMM, gDD);
    // Lexicographic tuple comparison: 1 after today, 0 for today, -1 before.
    return date > today ? 1 : (date == today ? 0 : -1);
}

qint32 gCalcTillDays(qint32 y, qint32 m, qint32 d)
{
    // Positive for a future date: with today 2000-01-01, the date 2000-01-03 gives 2.
    return gYMD2MJD(y, m, d) - gYMD2MJD(gYY, gMM, gDD);
}

qint32 gCalcPassDays(qint32 y, qint32 m, qint32 d)
{
    return -gCalcTillDays(y, m, d);
}

qint32 gCalcPreWrn(qint32 y, qint32 m, qint32 d, qint32 warnDays)
{
    if (warnDays == 0)
        return 0;
    const qint32 till = gCalcTillDays(y, m, d);
    // Only a date 1 to warnDays days ahead gives its count; today, past dates and dates further
    // out give 0.
    return till > 0 && till <= warnDays ? till : 0;
}

qint32 gCalenFore(qint32 y, qint32 m)
{
    const qint32 year = m >= 12 ? y + 1 : y;
    const qint32 month = m >= 12 ? 1 : m + 1;
    // Gives the next month as yyyymm, or 0 beyond 2019: (2019, 11) gives 201912 and (2019, 12)
    // gives 0.
    return year > kLastBoardYear ? 0 : year * 100 + month;
}

qint32 gCalenBack(qint32 y, qint32 m)
{
    const qint32 year = m <= 1 ? y - 1 : y;
    const qint32 month = m <= 1 ? 12 : m - 1;
    // (1995, 1) gives 0.
    return year < kFirstYear ? 0 : year * 100 + month;
}

bool gNextMonth(qint32 &y, qint32 &m)
{
    if (m < 12) {
        ++m;
    } else if (y < kLastMapYear) {
        ++y;
        m = 1;
    } else {
        // After December 2020, y and m are left as they were.
        return false;
    }
    return true;
}

bool gMinusShiftDay(qint32 &y, qint32 &m, qint32 &d, qint32 n)
{
    // Steps one day at a time; n of 0 or less changes nothing and gives true. Example: 1995-01-02
    // minus 3 reaches 1995-01-01, then falls before 1995 and is clamped there with false.
    for (qint32 step = 0; step < n; ++step) {
        if (--d >= 1)
            continue;
        if (--m >= 1) {
            d = gDayCount(y, m);
            continue;
        }
        if (--y >= kFirstYear) {
            m = 12;
            d = 31;
            continue;
        }
        y = kFirstYear;
        m = 1;
        d = 1;
        return false;
    }
    return true;
}

qint32 gCalcRowCol(qint32 y, qint32 m, qint32 d, qint32 firstWeekday)
{
    const qint64 key = monthKey(y, m);
    // The column counts from firstWeekday (0 Sunday). The row is the day's week, less one when the
    // 1st's column is not after this day's column. January 2000 with Sunday first: the 1st (a
    // Saturday) gives 6, the 2nd gives 10 and the 8th gives 16.
    const qint32 column = mod7(key + d - firstWeekday);
    const qint32 firstColumn = mod7(key + 1 - firstWeekday);
    qint32 row = d / 7 + (d % 7 != 0 ? 1 : 0);
    if (firstColumn <= column)
        --row;
    return column + 10 * row;
}

void gConvRowColDay(qint32 &column, qint32 &row, qint32 cell)
{
    // Reads a cell numbered seven to a row, unlike the ten-based value of gCalcRowCol: 16 gives
    // column 2, row 2.
    column = cell % 7;
    row = cell / 7;
}

qint32 gCalcDow(qint32 y, qint32 m, qint32 d)
{
    return mod7(monthKey(y, m) + d);
}

qint32 gWeekDow(qint32 y, qint32 m, qint32 code, bool nth)
{
    if (code == 0)
        return 0;
    const qint32 weekday = code % 10;
    const qint32 n = code / 10;
    // The weekday of the 1st comes from the calendar itself, so that it does
    // not depend on the day-flag file or on the year lying in its table.
    const qint32 first = gCalcDow(y, m, 1);
    qint32 day = 0;
    // code is n * 10 + weekday. With nth, the day is the nth such weekday of the month; without
    // it, the weekday in the nth week row, where week 1 holds the 1st. January 2000 (the 1st a
    // Saturday), code 21: nth gives the 10th, the second Monday, and without nth gives the 3rd.
    if (nth)
        day = weekday < first ? weekday - first + 7 * n + 1 : weekday - first + 7 * n - 6;
    else
        day = weekday - first + 7 * (n - 1) + 1;
    // A day before the 1st or past the month's end gives 0, as code 11 without nth does in January
    // 2000.
    if (day < 1 || day > gDayCount(y, m))
        return 0;
    return day;
}

qint32 gDayWeekDow(qint32 y, qint32 m, qint32 day, qint32 weekday)
{
    // Day values 33..38 ask for the 1st to 6th such weekday of the month, and 39..44 for the
    // weekday of week 1 to 6: the ranges gWeekString labels.
    if (day <= 31)
        return day;
    if (day >= 39)
        return gWeekDow(y, m, (day - 38) * 10 + weekday, false);
    return gWeekDow(y, m, (day - 32) * 10 + weekday, true);
}

QString gWeekString(qint32 day)
{
    static const char *const labels[] = {"一", "二", "三", "四", "五", "六",
                                         "一週", "二週", "三週", "四週", "五週", "六週"};
    if (day < 33 || day > 44)
        return {};
    return QString::fromUtf8(labels[day - 33]);
}

QString gDowString(qint32 weekday)
{
    static const char *const names[] = {"日", "月", "火", "水", "木", "金", "土", "日"};
    // Index 7 names Sunday, as 0 does.
    if (weekday < 0 || weekday > 7)
        return {};
    return QString::fromUtf8(names[weekday]);
}

QString gCalcDowString(qint32 y, qint32 m, qint32 d)
{
    return gDowString(gCalcDow(y, m, d)) + QStringLiteral("曜日");
}

qint32 gDayTotal(qint32 month, qint32 day)
{
    static const qint32 before[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    // Counts the day within a leap year: March 1 gives 61. Month 0 gives day + 366.
    if (month == 0)
        return day + 366;
    if (month < 1 || month > 12)
        return 0;
    return before[month - 1] + day;
}

qint32 gYMD2MJD(qint32 y, qint32 m, qint32 d)
{
    double year = y;
    double month = m;
    if (m < 3) {
        year -= 1;
        month += 12;
    }
    // Modified Julian Day, with January and February counted as months 13 and 14 of the year
    // before. 2000-01-01: 730134 + 4 - 19 + 336 + 1 - 678912 = 51544.
    return qint32(std::floor(365.25 * year) + std::floor(year / 400) - std::floor(year / 100)
                  + std::floor(30.59 * (month - 2)) + d - 678912);
}

void gMJD2YMD(qint32 mjd, qint32 &y, qint32 &m, qint32 &d)
{
    // Inverse of gYMD2MJD. For 51544: yearPart 99, monthPart 14, day 1. A monthPart of 14 or 15
    // marks January or February of the next year, giving 2000-01-01.
    const double yearPart = std::floor((mjd - 15078.2) / 365.25);
    const double monthPart = std::floor((mjd - 14956.1 - std::floor(yearPart * 365.25)) / 30.6001);
    d = qint32(mjd - 14956 - std::floor(yearPart * 365.25) - std::floor(monthPart * 30.6001));
    const qint32 k = monthPart == 14 || monthPart == 15 ? 1 : 0;
    y = qint32(yearPart) + k + 1900;
    m = qint32(monthPart) - 1 - 12 * k;
}

QString gNowDate()
{
    const QDateTime now = Clock::now();
    const QDate date = now.date();
    const QTime time = now.time();
    // Fields are not zero-padded, giving for example "2000.1.1 / 9:5:3".
    return QStringLiteral("%1.%2.%3 / %4:%5:%6")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

QString gNowDateZuru()
{
    // Taken from the clock's own offset, so that zones of half and quarter
    // hours and a summer-time change during the run come out right.
    return Clock::now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

void gGetTimeZone()
{
    // Whole hours only, truncated toward zero: +5:30 gives 5 and -3:30 gives -3.
    gZuru = Clock::now().toLocalTime().offsetFromUtc() / 3600;
}

void gGetSystemZone(const QString &localTime)
{
    TimeZone zone(QString::fromLatin1(TimeZone::kZoneRoot), localTime);
    // When no zone is found, the five strings and gTzflg keep their previous values.
    if (!zone.GetZone())
        return;
    gTzid = zone.TZID;
    gTdtstart = zone.DTSTART;
    gTzoffsetto = zone.TZOFFSETTO;
    gTzoffsetfrom = zone.TZOFFSETFROM;
    gTzonename = zone.TZNAME;
    gTzflg = true;
}

} // namespace Globals

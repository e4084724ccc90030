/*
 * Checks the calendar globals against QDate, which serves as the reference for weekdays, modified
 * Julian day numbers, month lengths and grid cells over 1995 to 2020. Functions that measure from
 * today read gYY, gMM and gDD, which setToday writes directly. The time strings read Clock, which
 * nowStrings and timeZoneHours fix and cleanup resets. init calls resetState before every test and
 * preloads dialog texts 32 and 33, and the month and day stepping tests use a ScriptedUi to check
 * that no question reaches the user.
 */
#include "ScriptedUi.h"
#include "platform/Clock.h"
#include "shared/Globals.h"

#include <QtTest>

#include <ctime>

using namespace Globals;

namespace {

// Fixes the date that gCalcTillDays, gCalcPassDays, gCalcPreWrn and gDayBorA are checked against.
void setToday(int y, int m, int d)
{
    gYY = y;
    gMM = m;
    gDD = d;
}

// The day of the n-th weekday of a month, found by walking the month.
int nthWeekday(int y, int m, int weekday, int n)
{
    int seen = 0;
    for (int d = 1; d <= gDayCount(y, m); ++d) {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so % 7 gives the 0 = Sunday
        // numbering that the globals use.
        if (QDate(y, m, d).dayOfWeek() % 7 == weekday && ++seen == n)
            return d;
    }
    // When there is no n-th occurrence, such as a sixth Monday, the result is 0, the same as
    // gDayWeekDow gives.
    return 0;
}

} // namespace

class TstCalendar : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetState();
        gDialog[32] = QStringLiteral("最終年・最終月なので、繰り返せません。");
        gDialog[33] = QStringLiteral("有効年月日以前なので、繰り返せません。");
    }
    // Undoes the Clock::set calls of nowStrings and timeZoneHours, so each later test starts
    // without that fixed time.
    void cleanup() { Clock::reset(); }

    void everyDayOf1995To2020()
    {
        // The day-flag table is empty here: weekdays must not depend on it.
        for (QDate date(1995, 1, 1); date <= QDate(2020, 12, 31); date = date.addDays(1)) {
            const int y = date.year(), m = date.month(), d = date.day();
            const int weekday = date.dayOfWeek() % 7;
            QCOMPARE(gCalcDow(y, m, d), weekday);
            // QDate's Julian day number minus 2400001 is the modified Julian day: 1 January 2000
            // is 2451545 - 2400001 = 51544, the value dayTotals checks.
            QCOMPARE(gYMD2MJD(y, m, d), qint32(date.toJulianDay() - 2400001));
            qint32 yy = 0, mm = 0, dd = 0;
            gMJD2YMD(gYMD2MJD(y, m, d), yy, mm, dd);
            QCOMPARE(QDate(yy, mm, dd), date);
            QCOMPARE(gDayCount(y, m), date.daysInMonth());
            const int firstWeekday = QDate(y, m, 1).dayOfWeek() % 7;
            for (int start = 0; start < 7; ++start) {
                // lead counts the cells before day 1 when rows begin on weekday start. gCalcRowCol
                // packs column and row as column + 10 * row, so in a month starting on Wednesday
                // with start 0, day 5 sits in cell 7 and the result is 10.
                const int lead = (firstWeekday - start + 7) % 7;
                const int cell = lead + d - 1;
                QCOMPARE(gCalcRowCol(y, m, d, start), cell % 7 + 10 * (cell / 7));
            }
            // 2000 is a leap year, so gDayTotal counts 29 February in every year, and 1 March is
            // always day 61.
            const QDate leap(2000, m, d);
            QCOMPARE(gDayTotal(m, d), qint32(leap.dayOfYear()));
            QCOMPARE(gCalcDowString(y, m, d), gDowString(weekday) + QStringLiteral("曜日"));
        }
    }

    void weekdayRulesMatchAWalk()
    {
        for (int y = 1995; y <= 2030; ++y) {
            for (int m = 1; m <= 12; ++m) {
                for (int weekday = 0; weekday < 7; ++weekday) {
                    for (int n = 1; n <= 6; ++n) {
                        // Codes 33 to 38 ask for the first to sixth given weekday of the month.
                        // Codes 39 to 44 ask for that weekday in grid row 1 to 6 of a Sunday-first
                        // grid, which is 0 when the cell lies outside the month.
                        QCOMPARE(gDayWeekDow(y, m, 32 + n, weekday), nthWeekday(y, m, weekday, n));
                        const int firstWeekday = QDate(y, m, 1).dayOfWeek() % 7;
                        // Example: March 2000 starts on Wednesday (3), so Monday in row 1 is 1 - 3
                        // + 0 + 1 = -1, outside the month, while row 2 gives 6.
                        int inRow = weekday - firstWeekday + 7 * (n - 1) + 1;
                        if (inRow < 1 || inRow > gDayCount(y, m))
                            inRow = 0;
                        QCOMPARE(gDayWeekDow(y, m, 38 + n, weekday), inRow);
                    }
                }
            }
        }
    }

    void weekdayRulesInAWednesdayMonth()
    {
        // March 2000 begins on a Wednesday.
        QCOMPARE(gCalcRowCol(2000, 3, 1, 0), 3);
        QCOMPARE(gCalcRowCol(2000, 3, 5, 0), 10);
        QCOMPARE(gCalcRowCol(2000, 3, 8, 0), 13);
        QCOMPARE(gCalcRowCol(2000, 3, 1, 1), 2);
        QCOMPARE(gDayWeekDow(2000, 3, 33, 1), 6);
        QCOMPARE(gDayWeekDow(2000, 3, 39, 1), 0);
        QCOMPARE(gDayWeekDow(2000, 3, 40, 1), 6);
        // Code 38 with weekday 3 asks for a sixth Wednesday; March 2000 has only five, so the
        // answer is 0.
        QCOMPARE(gDayWeekDow(2000, 3, 38, 3), 0);
        // A code below 32 is a plain day number and comes back unchanged.
        QCOMPARE(gDayWeekDow(2000, 3, 17, 3), 17);
        QCOMPARE(gWeekDow(2000, 3, 0, true), 0);
    }

    void weekdayOfLaterYears()
    {
        // Today lies after the table's years; rules still resolve.
        QCOMPARE(gDayWeekDow(2026, 12, 34, 1), 14);
        QCOMPARE(gCalcDow(2026, 12, 13), 0);
    }

    void dayCounts_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("Feb 2000") << 2000 << 2 << 29;
        QTest::newRow("Feb 2019") << 2019 << 2 << 28;
        // Months outside 1 to 12 have 0 days.
        QTest::newRow("month 13") << 2019 << 13 << 0;
        QTest::newRow("month 0") << 2019 << 0 << 0;
    }

    void dayCounts()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(gDayCount(year, month), days);
    }

    void daysToAndFromToday()
    {
        setToday(2007, 12, 1);
        // From 1 December 2007, 31 days of December, 31 of January and 29 of February 2008 make
        // 91.
        QCOMPARE(gCalcTillDays(2008, 3, 1), 91);
        setToday(2010, 6, 15);
        // Both spans are one year plus five days, 365 + 5 = 370; gCalcTillDays counts a past date
        // as negative.
        QCOMPARE(gCalcPassDays(2009, 6, 10), 370);
        QCOMPARE(gCalcTillDays(2011, 6, 20), 370);
        QVERIFY(gCalcTillDays(2010, 3, 20) < 0);
        QCOMPARE(gCalcPreWrn(2010, 3, 20, 1000), 0);
        // An overflowing day rolls into the next month: 31 April counts as 1 May.
        QCOMPARE(gCalcTillDays(2010, 4, 31), gCalcTillDays(2010, 5, 1));
        // gCalcPreWrn returns the days left only when the date is 1 to n days ahead. 20 June is 5
        // days off, so limits 5 and 9 give 5, while limit 4, limit 0, today itself and a past date
        // give 0.
        QCOMPARE(gCalcPreWrn(2010, 6, 20, 5), 5);
        QCOMPARE(gCalcPreWrn(2010, 6, 20, 9), 5);
        QCOMPARE(gCalcPreWrn(2010, 6, 20, 4), 0);
        QCOMPARE(gCalcPreWrn(2010, 6, 20, 0), 0);
        QCOMPARE(gCalcPreWrn(2010, 6, 15, 5), 0);
    }

    void beforeOrAfterToday_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("result");
        QTest::newRow("today") << 2010 << 6 << 15 << 0;
        QTest::newRow("next day") << 2010 << 6 << 16 << 1;
        // Whole dates are compared, not fields one by one, so a later day in an earlier month
        // still lies before today.
        QTest::newRow("earlier month, later day") << 2010 << 5 << 31 << -1;
        QTest::newRow("later year") << 2011 << 1 << 1 << 1;
        // Day 0 falls before the 1st, and so before today.
        QTest::newRow("day 0") << 2010 << 6 << 0 << -1;
    }

    void beforeOrAfterToday()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, result);
        setToday(2010, 6, 15);
        QCOMPARE(gDayBorA(y, m, d), result);
    }

    void monthSteps()
    {
        // gCalenFore and gCalenBack return the next or previous month as year * 100 + month, and
        // return 0 past December 2019 or before January 1995.
        QCOMPARE(gCalenFore(2019, 12), 0);
        QCOMPARE(gCalenBack(1995, 1), 0);
        QCOMPARE(gCalenFore(2010, 12), 201101);
        QCOMPARE(gCalenBack(2010, 1), 200912);
        QCOMPARE(gCalenFore(2010, 5), 201006);

        ScriptedUi ui;
        qint32 y = 2019, m = 12;
        // gNextMonth steps the month in place and goes past 2019. At December 2020 it returns
        // false and leaves year and month unchanged.
        QVERIFY(gNextMonth(y, m));
        QCOMPARE(y * 100 + m, 202001);
        y = 2020;
        m = 12;
        QVERIFY(!gNextMonth(y, m));
        QCOMPARE(y * 100 + m, 202012);
        // The caller tells the user: the month is also stepped on workers.
        QVERIFY(ui.asked().isEmpty());
    }

    void shiftBack_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("into February") << QDate(2010, 3, 1) << 1 << QDate(2010, 2, 28) << false;
        QTest::newRow("two days") << QDate(2010, 3, 1) << 2 << QDate(2010, 2, 27) << false;
        QTest::newRow("over new year") << QDate(2010, 1, 1) << 3 << QDate(2009, 12, 29) << false;
        // Zero or negative days leave the date alone and still return true.
        QTest::newRow("no days") << QDate(2010, 1, 1) << 0 << QDate(2010, 1, 1) << false;
        QTest::newRow("negative") << QDate(2010, 1, 1) << -4 << QDate(2010, 1, 1) << false;
        // Going back past 1 January 1995 stops at that date and returns false.
        QTest::newRow("before 1995") << QDate(1995, 1, 2) << 5 << QDate(1995, 1, 1) << true;
    }

    void shiftBack()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        QFETCH(QDate, to);
        QFETCH(bool, stopped);
        ScriptedUi ui;
        qint32 y = from.year(), m = from.month(), d = from.day();
        QCOMPARE(gMinusShiftDay(y, m, d, days), !stopped);
        QCOMPARE(QDate(y, m, d), to);
        // The caller tells the user: the date is also reckoned on workers.
        QVERIFY(ui.asked().isEmpty());
    }

    void labels()
    {
        // Codes 33 to 38 give the bare numerals one to six, 39 to 44 give the same with 週
        // appended, and any other code gives an empty string.
        QCOMPARE(gWeekString(33), QStringLiteral("一"));
        QCOMPARE(gWeekString(38), QStringLiteral("六"));
        QCOMPARE(gWeekString(39), QStringLiteral("一週"));
        QCOMPARE(gWeekString(44), QStringLiteral("六週"));
        QCOMPARE(gWeekString(32), QString());
        QCOMPARE(gWeekString(45), QString());
        QCOMPARE(gDowString(0), QStringLiteral("日"));
        // Both 0 and 7 name Sunday; values outside 0 to 7 give an empty string.
        QCOMPARE(gDowString(7), QStringLiteral("日"));
        QCOMPARE(gDowString(6), QStringLiteral("土"));
        QCOMPARE(gDowString(8), QString());
        QCOMPARE(gDowString(-1), QString());
    }

    void gridCells()
    {
        qint32 column = -1, row = -1;
        // gConvRowColDay splits a cell index into cell % 7 and cell / 7, so 41 is column 6, row 5,
        // and 9 is column 2, row 1. This is a plain index, not the column + 10 * row form of
        // gCalcRowCol.
        gConvRowColDay(column, row, 41);
        QCOMPARE(column, 6);
        QCOMPARE(row, 5);
        gConvRowColDay(column, row, 9);
        QCOMPARE(column, 2);
        QCOMPARE(row, 1);
    }

    void dayTotals()
    {
        QCOMPARE(gDayTotal(3, 1), 61);
        QCOMPARE(gDayTotal(12, 31), 366);
        QCOMPARE(gDayTotal(0, 5), 371);
        QCOMPARE(gDayTotal(13, 5), 0);
        QCOMPARE(gYMD2MJD(2000, 1, 1), 51544);
        // January and February 2000 span 31 + 29 = 60 days.
        QCOMPARE(gYMD2MJD(2000, 3, 1) - gYMD2MJD(2000, 1, 1), 60);
    }

    void nowStrings_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("utc");
        const auto at = [](QDate day, QTime time, int offsetMinutes) {
            // A fixed UTC offset keeps each case independent of the machine's time zone.
            return QDateTime(day, time, Qt::OffsetFromUTC, offsetMinutes * 60);
        };
        QTest::newRow("June") << at(QDate(2010, 6, 5), QTime(8, 3, 7), 9 * 60)
                              << QStringLiteral("2010.6.5 / 8:3:7") << QStringLiteral("20100604T230307Z");
        QTest::newRow("new year") << at(QDate(2010, 12, 31), QTime(20, 0, 0), -5 * 60)
                                  << QStringLiteral("2010.12.31 / 20:0:0") << QStringLiteral("20110101T010000Z");
        QTest::newRow("leap day") << at(QDate(2012, 3, 1), QTime(3, 0, 0), 9 * 60)
                                  << QStringLiteral("2012.3.1 / 3:0:0") << QStringLiteral("20120229T180000Z");
        QTest::newRow("back over new year") << at(QDate(2011, 1, 1), QTime(2, 4, 5), 9 * 60)
                                            << QStringLiteral("2011.1.1 / 2:4:5") << QStringLiteral("20101231T170405Z");
        QTest::newRow("half-hour zone") << at(QDate(2010, 6, 5), QTime(8, 3, 7), 5 * 60 + 30)
                                        << QStringLiteral("2010.6.5 / 8:3:7") << QStringLiteral("20100605T023307Z");
    }

    void nowStrings()
    {
        QFETCH(QDateTime, local);
        QFETCH(QString, date);
        QFETCH(QString, utc);
        Clock::set(local);
        QCOMPARE(gNowDate(), date);
        QCOMPARE(gNowDateZuru(), utc);
    }

    void timeZoneHours_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("hours");
        // POSIX TZ strings give the offset west of UTC, so JST-9 is nine hours east. gZuru holds
        // hours east, and the 5:30 zone yields 5.
        QTest::newRow("Tokyo") << QByteArray("JST-9") << 9;
        QTest::newRow("New York") << QByteArray("EST5") << -5;
        QTest::newRow("Kolkata") << QByteArray("IST-5:30") << 5;
    }

    void timeZoneHours()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, hours);
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", zone);
        // tzset makes the C library reread TZ, so local time follows the new zone.
        tzset();
        Clock::set(QDateTime(QDate(2010, 6, 5), QTime(12, 0)));
        gGetTimeZone();
        // TZ is restored before the comparison, because a failing QCOMPARE returns at once and
        // would otherwise leave the process in the test zone.
        qputenv("TZ", saved);
        tzset();
        QCOMPARE(gZuru, hours);
    }
};

QTEST_GUILESS_MAIN(TstCalendar)
#include "tst_calendar.moc"

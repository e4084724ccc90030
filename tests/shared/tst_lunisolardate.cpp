/*
 * Checks LunisolarDate against three sources: the shipped day table, published dates, and the
 * Moon's positions computed with libnova. initTestCase loads the days data once and keeps a copy
 * in m_shipped. Each test copies it back into Globals::gDflg before reading or changing it,
 * because some tests plant marks or clear the table. In the table, a day word whose low six bits
 * equal 1 marks the first day of an old-calendar month. gBitR reads that word's month from bit 6
 * and its leap flag from bit 10. The moon-age test finds each new moon independently, from the
 * sign change of the Moon-Sun longitude difference.
 */
#include "services/DataFiles.h"
#include "shared/Globals.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/LunisolarDate.h"
#include "TestHome.h"

#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <QtTest>

// The old-calendar date, six-day cycle and moon age read from the shipped
// day table, checked against the table itself, against published dates and
// against the Moon's positions.
class TstLunisolarDate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDayFollowsTheMarks();
    void publishedDates_data();
    void publishedDates();
    void moonAgeCountsFromTheNewMoon();
    void sixDayCycle_data();
    void sixDayCycle();
    void moonNamesAndPictures_data();
    void moonNamesAndPictures();
    void datesOutsideTheTableHaveNone_data();
    void datesOutsideTheTableHaveNone();
    void tableWithoutMarks();

private:
    // The table as loaded; tests restore gDflg from it so changes made by one test do not carry
    // into another.
    Globals::DayFlagTable m_shipped{};
};

namespace {

constexpr int kFirstYear = LunisolarDate::kFirstYear;
constexpr int kLastYear = LunisolarDate::kLastYear;

bool isMark(qint32 word)
{
    // Only the exact value 1 in the low six bits counts; any other value there is not a month
    // start.
    return (word & 0x3F) == 1;
}

// The Moon's ecliptic longitude less the Sun's, in (-180, 180].
double elongation(double jd)
{
    ln_lnlat_posn moon{};
    ln_lnlat_posn sun{};
    ln_get_lunar_ecl_coords(jd, &moon, 0);
    ln_get_solar_ecl_coords(jd, &sun);
    // fmod keeps the sign of the difference, giving (-360, 360); the two adjustments fold it into
    // (-180, 180].
    double d = std::fmod(moon.lng - sun.lng, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

// The moment a day of Japan Standard Time (UTC+9) begins, as a Julian day.
double jstMidnight(const QDate &day)
{
    // A Julian day number labels noon UTC. Subtracting 0.5 gives UTC midnight, and a further 9/24
    // gives midnight at UTC+9.
    return double(day.toJulianDay()) - 0.5 - 9.0 / 24.0;
}

} // namespace

void TstLunisolarDate::initTestCase()
{
    TestHome home;
    Globals::resetState();
    DataFiles::OpenDays();
    m_shipped = Globals::gDflg;
    // Confirms the load worked: a month-start mark must appear on 1 January or 31 January of the
    // first year.
    QVERIFY(isMark(Globals::gDayWord(kFirstYear, 1, 1)) || isMark(Globals::gDayWord(kFirstYear, 1, 31)));
}

void TstLunisolarDate::everyDayFollowsTheMarks()
{
    // Walk forward through the whole table, counting on from each mark.
    Globals::gDflg = m_shipped;
    // The counters start as if the day before the table were day 28 of month 11. Each day first
    // increments day; a mark then resets it to 1 and takes the month and leap flag from the word.
    int month = 11, day = 28, leapDays = 0, yearEnds = 0, starts = 0;
    bool leap = false;
    for (QDate d(kFirstYear, 1, 1); d.year() <= kLastYear; d = d.addDays(1)) {
        const qint32 word = Globals::gDayWord(d.year(), d.month(), d.day());
        ++day;
        if (isMark(word)) {
            month = Globals::gBitR(word, 6, 4);
            leap = Globals::gBitR(word, 10, 1);
            day = 1;
            ++starts;
        }
        const std::optional<LunisolarDate> old = LunisolarDate::of(d.year(), d.month(), d.day());
        QVERIFY2(old, qPrintable(d.toString(Qt::ISODate)));
        QCOMPARE(old->month, month);
        QCOMPARE(old->day, day);
        QCOMPARE(old->leap, leap);
        QVERIFY(day <= 30);
        leapDays += leap;
        // A year end is crossed when 1 January is not itself a month start.
        yearEnds += d.month() == 1 && d.day() == 1 && day > 1;
    }
    // Every kind of walk occurred: month starts, leap months, year ends crossed.
    QVERIFY(starts > 300);
    // The days in leap months must add up to more than eight 29-day months.
    QVERIFY(leapDays > 8 * 29);
    QVERIFY(yearEnds > 20);
}

void TstLunisolarDate::publishedDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sixDay");
    QTest::newRow("first day of the table") << QDate(1995, 1, 1) << "12月1日" << "赤口";
    QTest::newRow("old new year 2012") << QDate(2012, 1, 23) << "1月1日" << "先勝";
    QTest::newRow("old year end across the calendar year") << QDate(2012, 1, 22) << "12月29日" << "仏滅";
    QTest::newRow("leap month begins") << QDate(2012, 4, 21) << "閏3月1日" << "先負";
    QTest::newRow("leap month ends") << QDate(2012, 5, 20) << "閏3月30日" << "友引";
    QTest::newRow("eclipse day") << QDate(2012, 5, 21) << "4月1日" << "仏滅";
    QTest::newRow("leap month of 2017") << QDate(2017, 6, 28) << "閏5月5日" << "先負";
    QTest::newRow("first day of the new era") << QDate(2019, 5, 1) << "3月27日" << "大安";
    QTest::newRow("last day of the table") << QDate(2019, 12, 31) << "12月6日" << "大安";
}

void TstLunisolarDate::publishedDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QFETCH(QString, sixDay);
    Globals::gDflg = m_shipped;
    const std::optional<LunisolarDate> old = LunisolarDate::of(date.year(), date.month(), date.day());
    QVERIFY(old);
    QCOMPARE(old->text(), text);
    QCOMPARE(LunisolarDate::sixDayName(old->month, old->day), sixDay);
}

void TstLunisolarDate::moonAgeCountsFromTheNewMoon()
{
    // The new moon falls in the Japanese day during which the Moon's longitude
    // overtakes the Sun's; the moon age shown is the days since then plus one.
    Globals::gDflg = m_shipped;
    QDate newMoon;
    bool nearMidnight = false;
    int checked = 0, nearMidnightMonths = 0;
    // The walk starts a month before the table, so the new moon preceding 1 January of the first
    // year is already known.
    double before = elongation(jstMidnight(QDate(kFirstYear - 1, 12, 1)));
    for (QDate d(kFirstYear - 1, 12, 1); d.year() <= kLastYear; d = d.addDays(1)) {
        const double after = elongation(jstMidnight(d.addDays(1)));
        // A change from negative to non-negative places the conjunction within day d. At full moon
        // the sign flips the other way, and the after < 30 bound keeps the crossing near zero.
        if (before < 0 && after >= 0 && after < 30) {
            newMoon = d;
            // Within about six minutes of midnight the positions alone cannot
            // tell the day: either neighbour is taken.
            nearMidnight = qMin(-before, after) < 0.05;
            nearMidnightMonths += nearMidnight;
        }
        before = after;
        // Days before the table, or before the first conjunction is found, only carry the
        // elongation forward.
        if (d.year() < kFirstYear || !newMoon.isValid())
            continue;
        const std::optional<LunisolarDate> old = LunisolarDate::of(d.year(), d.month(), d.day());
        QVERIFY(old);
        // For example, a new moon on the 1st and d on the 3rd give daysTo 2, so the expected moon
        // age is 3.
        const int expected = int(newMoon.daysTo(d)) + 1;
        if (nearMidnight)
            QVERIFY2(qAbs(old->day - expected) <= 1, qPrintable(d.toString(Qt::ISODate)));
        else
            QCOMPARE(old->day, expected);
        ++checked;
    }
    QVERIFY2(nearMidnightMonths < 8, qPrintable(QString::number(nearMidnightMonths)));
    // Every day of the table must have been checked exactly once.
    QCOMPARE(checked, int(QDate(kFirstYear, 1, 1).daysTo(QDate(kLastYear + 1, 1, 1))));
}

void TstLunisolarDate::sixDayCycle_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("names"); // days 0..5 of the row, day mod 6
    const QStringList one{"赤口", "先勝", "友引", "先負", "仏滅", "大安"};
    const QStringList two{"先勝", "友引", "先負", "仏滅", "大安", "赤口"};
    const QStringList three{"友引", "先負", "仏滅", "大安", "赤口", "先勝"};
    const QStringList four{"先負", "仏滅", "大安", "赤口", "先勝", "友引"};
    const QStringList five{"仏滅", "大安", "赤口", "先勝", "友引", "先負"};
    const QStringList other{"大安", "赤口", "先勝", "友引", "先負", "仏滅"};
    // rows is indexed by month, so months 0, 6 and 12 share a row, 1 and 7 share another, and so
    // on. rows.value returns other for months 13 to 15, which lie past the list's end. For
    // example, month 1 day 1 takes one.at(1), matching the published new-year row.
    const QList<QStringList> rows{other, one, two, three, four, five, other, one, two, three, four, five, other};
    for (int month = 0; month <= 15; ++month)
        QTest::addRow("month %d", month) << month << rows.value(month, other);
}

void TstLunisolarDate::sixDayCycle()
{
    QFETCH(int, month);
    QFETCH(QStringList, names);
    for (int day = 1; day <= 31; ++day)
        QCOMPARE(LunisolarDate::sixDayName(month, day), names.at(day % 6));
}

void TstLunisolarDate::moonNamesAndPictures_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    // Only certain days have a name. Days 1 to 30 have a picture named m plus the two-digit day;
    // days 0 and 31 have neither.
    QTest::newRow("new moon") << 1 << "新月" << "m01";
    QTest::newRow("no name") << 3 << "" << "m03";
    QTest::newRow("first quarter") << 8 << "上弦の月" << "m08";
    QTest::newRow("full moon") << 15 << "満月" << "m15";
    QTest::newRow("sixteenth night") << 16 << "十六夜月" << "m16";
    QTest::newRow("last quarter") << 23 << "下弦の月" << "m23";
    QTest::newRow("last day") << 30 << "晦日" << "m30";
    QTest::newRow("29th") << 29 << "" << "m29";
    QTest::newRow("31st (incomplete data)") << 31 << "" << "";
    QTest::newRow("0") << 0 << "" << "";
}

void TstLunisolarDate::moonNamesAndPictures()
{
    QFETCH(int, day);
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QCOMPARE(LunisolarDate::moonName(day), name);
    QCOMPARE(LunisolarDate::moonPictureName(day), picture);
}

void TstLunisolarDate::datesOutsideTheTableHaveNone_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("before the table") << 1994 << 12 << 31;
    QTest::newRow("first day after the table") << 2020 << 1 << 1;
    QTest::newRow("2020 from February") << 2020 << 2 << 10;
    QTest::newRow("today's real year") << 2026 << 12 << 14;
    // The table has a slot for 29 February 2019, but that date does not exist and must give no old
    // date.
    QTest::newRow("slot past the month's end") << 2019 << 2 << 29;
    QTest::newRow("month 13") << 2019 << 13 << 1;
}

void TstLunisolarDate::datesOutsideTheTableHaveNone()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    Globals::gDflg = m_shipped;
    // A mark planted in the spare row must not be found either.
    Globals::gSetDayWord(2020, 1, 1, 1 | 1 << 6);
    QVERIFY(!LunisolarDate::of(year, month, day));
}

void TstLunisolarDate::tableWithoutMarks()
{
    // With an empty table every word is 0, so no day carries a mark.
    Globals::gDflg = Globals::DayFlagTable{};
    // January 1995 has no month before it in the table.
    const std::optional<LunisolarDate> first = LunisolarDate::of(1995, 1, 10);
    QVERIFY(first);
    QCOMPARE(first->text(), QStringLiteral("11月29日"));
    QCOMPARE(LunisolarDate::sixDayName(first->month, first->day), QStringLiteral("先負"));
    // Later dates without a mark in two months have no old date.
    QVERIFY(!LunisolarDate::of(1995, 2, 10));
    QVERIFY(!LunisolarDate::of(2012, 3, 1));
    // A mark in the month before is counted across the month's end.
    Globals::gSetDayWord(2012, 1, 31, 1 | 7 << 6);
    const std::optional<LunisolarDate> counted = LunisolarDate::of(2012, 2, 15);
    QVERIFY(counted);
    QCOMPARE(counted->text(), QStringLiteral("7月16日"));
}

QTEST_GUILESS_MAIN(TstLunisolarDate)
#include "tst_lunisolardate.moc"

/*
 * Exercises HolidayStamp::stamp, which fills the upper half of each DayMap word from a seven-entry
 * weekly-holiday array and a list of holiday-table rows, leaving the 16 link bits untouched. In
 * these checks, bit 16 marks a weekly holiday, bit 18 a date listed by some row, bit 19 a working
 * day, and bits 20 to 28 the index of the row that applied; bits 17 and 29 to 31 stay clear. Each
 * stamp rewrites these bits from scratch, so stamping again with empty input restores the map, and
 * old flags never leak into the result.
 */
#include "board/HolidayStamp.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"

#include <QtTest>

using Globals::gBitR;

namespace {

// Builds one table row per code, in order, so a code's position in the list is the row index that
// stamp records.
QList<BoardDB::HolidayRow> rows(const QStringList &codes)
{
    QList<BoardDB::HolidayRow> list;
    for (const QString &code : codes)
        list.append({QStringLiteral("休み%1").arg(list.size()), QString(), code});
    return list;
}

// Reads the word for a date, or 0 when locate has no slot for it.
qint32 word(const DayMap &map, qint32 y, qint32 m, qint32 d)
{
    int row = 0;
    int slot = 0;
    if (!DayMap::locate(y, m, d, &row, &slot))
        return 0;
    return map[row][slot];
}

// A map whose links (bits 0-15) are all set, so that a test sees any change to them.
DayMap linkedMap()
{
    DayMap map;
    // The modulo keeps each link within its 16 bits.
    for (int row = 0; row < DayMap::kRows; ++row)
        for (int slot = 0; slot < DayMap::kSlots; ++slot)
            map.setLink(row, slot, (row * 7 + slot) % 0xFFFF);
    return map;
}

} // namespace

class TestHolidayStamp : public QObject
{
    Q_OBJECT

private slots:
    void weeklyHolidays();
    void stampTable_data();
    void stampTable();
    void damagedCodesWriteNothing();
    void rowsPastTheFieldAreSkipped();
    void resultIgnoresOldBits();
    void workingDayOnWeeklyHoliday();
};

void TestHolidayStamp::weeklyHolidays()
{
    DayMap map = linkedMap();
    const DayMap before = map;
    // Weekday index 0 is Sunday, matching gCalcDow; only those days should get bit 16.
    HolidayStamp::stamp(map, {true, false, false, false, false, false, false}, {});
    int sundays = 0;
    for (qint32 y = 1995; y <= 2020; ++y) {
        for (qint32 m = 1; m <= 12; ++m) {
            // locate gives a slot for days up to 31 in every month, so nonexistent dates such as
            // 30 February are checked as well and must stay unflagged.
            for (qint32 d = 1; d <= 31; ++d) {
                int row = 0;
                int slot = 0;
                QVERIFY(DayMap::locate(y, m, d, &row, &slot));
                const bool exists = d <= Globals::gDayCount(y, m);
                const bool sunday = exists && Globals::gCalcDow(y, m, d) == 0;
                QCOMPARE(gBitR(map[row][slot], 16, 1), sunday ? 1 : 0);
                QCOMPARE(gBitR(map[row][slot], 17, 15), 0);
                QCOMPARE(map.link(row, slot), before.link(row, slot));
                sundays += sunday ? 1 : 0;
            }
        }
    }
    QCOMPARE(sundays, 1357); // every Sunday from 1 January 1995 to 27 December 2020
    // An empty weekly array and an empty table clear everything the first stamp wrote, so every
    // word matches its state before.
    HolidayStamp::stamp(map, {}, {});
    for (int row = 0; row < DayMap::kRows; ++row)
        for (int slot = 0; slot < DayMap::kSlots; ++slot)
            QCOMPARE(map[row][slot], before[row][slot]);
}

void TestHolidayStamp::stampTable_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("working");
    QTest::addColumn<int>("row");

    // Table rules reach only 1995 to 2019, even though the weekly pass covers 2020: 29 February is
    // listed in 1996 and 2016 but not in 2020.
    const QStringList feb29{QStringLiteral("000002290+")};
    QTest::newRow("29 Feb 1996") << feb29 << QDate(1996, 2, 29) << true << false << 0;
    QTest::newRow("29 Feb 2016") << feb29 << QDate(2016, 2, 29) << true << false << 0;
    QTest::newRow("no 29 Feb 2020") << feb29 << QDate(2020, 2, 29) << false << false << 0;
    QTest::newRow("28 Feb 1997 untouched") << feb29 << QDate(1997, 2, 28) << false << false << 0;
    const QStringList day31{QStringLiteral("000000310+")};
    QTest::newRow("31 January") << day31 << QDate(2005, 1, 31) << true << false << 0;
    QTest::newRow("30 April untouched") << day31 << QDate(2005, 4, 30) << false << false << 0;
    QTest::newRow("1 May untouched") << day31 << QDate(2005, 5, 1) << false << false << 0;
    const QStringList monthEnd{QStringLiteral("000000320-")};
    // A '-' sign sets bit 19 as well as bit 18.
    QTest::newRow("month end 30 April") << monthEnd << QDate(2005, 4, 30) << true << true << 0;
    QTest::newRow("month end 28 Feb") << monthEnd << QDate(2005, 2, 28) << true << true << 0;
    QTest::newRow("month end 29 Feb") << monthEnd << QDate(2004, 2, 29) << true << true << 0;
    // Month end is resolved per year, so in 2004 it lands on 29 February and the 28th stays
    // unlisted.
    QTest::newRow("not 28 Feb of a leap year") << monthEnd << QDate(2004, 2, 28) << false << false << 0;
    const QStringList fifthTuesday{QStringLiteral("000000382+")};
    QTest::newRow("5th Tuesday") << fifthTuesday << QDate(2005, 5, 31) << true << false << 0;
    QTest::newRow("no 5th Tuesday in June") << fifthTuesday << QDate(2005, 6, 28) << false << false << 0;
    const QStringList rowOneMonday{QStringLiteral("000000401+")};
    // May 2005 starts on a Sunday, so the Monday of week row 1 is the 2nd; June starts on a
    // Wednesday, which leaves that Monday in May and stamps nothing in June.
    QTest::newRow("row 1 Monday, 1st a Sunday") << rowOneMonday << QDate(2005, 5, 2) << true << false << 0;
    QTest::newRow("row 1 Monday, 1st a Wednesday") << rowOneMonday << QDate(2005, 6, 6) << false << false << 0;
    const QStringList newYear{QStringLiteral("000001010+")};
    QTest::newRow("every year, 2019") << newYear << QDate(2019, 1, 1) << true << false << 0;
    QTest::newRow("every year, never 2020") << newYear << QDate(2020, 1, 1) << false << false << 0;
    const QStringList oneDay{QStringLiteral("200505030+")};
    QTest::newRow("one year") << oneDay << QDate(2005, 5, 3) << true << false << 0;
    QTest::newRow("only that year") << oneDay << QDate(2006, 5, 3) << false << false << 0;
    const QStringList later{QStringLiteral("000001010+"), QStringLiteral("000002110+"), QStringLiteral("000005050+"),
                            QStringLiteral("000001010-")};
    // Rows are applied in list order and a later match overwrites an earlier one, so 1 January
    // takes row 3's working-day sign and row index 3.
    QTest::newRow("the later row wins") << later << QDate(2005, 1, 1) << true << true << 3;
    QStringList earlier = later;
    earlier.swapItemsAt(0, 3);
    QTest::newRow("swapped rows: the holiday now wins") << earlier << QDate(2005, 1, 1) << true << false << 3;
    QTest::newRow("other rows keep theirs") << later << QDate(2005, 2, 11) << true << false << 1;
    QTest::newRow("no sign is a working day") << QStringList{QStringLiteral("000001010")} << QDate(2005, 1, 1) << true
                                              << true << 0;
    // The month-13 row at index 0 writes nothing, yet the valid row still records its own index,
    // 1.
    QTest::newRow("damaged row skipped") << QStringList{QStringLiteral("000013010+"), QStringLiteral("000001010+")}
                                         << QDate(2005, 1, 1) << true << false << 1;
}

void TestHolidayStamp::stampTable()
{
    QFETCH(QStringList, codes);
    QFETCH(QDate, date);
    DayMap map = linkedMap();
    const DayMap before = map;
    HolidayStamp::stamp(map, {}, rows(codes));
    const qint32 w = word(map, date.year(), date.month(), date.day());
    QTEST(gBitR(w, 18, 1) == 1, "listed");
    QTEST(gBitR(w, 19, 1) == 1, "working");
    QTEST(int(gBitR(w, 20, 9)), "row");
    QCOMPARE(gBitR(w, 16, 1), 0);
    QCOMPARE(gBitR(w, 29, 3), 0);
    QCOMPARE(gBitR(w, 0, 16), gBitR(word(before, date.year(), date.month(), date.day()), 0, 16));
}

void TestHolidayStamp::damagedCodesWriteNothing()
{
    DayMap map = linkedMap();
    const DayMap before = map;
    HolidayStamp::stamp(map, {},
                        rows({QStringLiteral("199412310+"), QStringLiteral("202001010+"), QStringLiteral("000000000+"),
                              QStringLiteral("000000330+"), QStringLiteral("000000997+"), QStringLiteral("000000347+"),
                              QStringLiteral("000099010+"), QString()}));
    // None of these codes parses: a year out of range, day 0, day 33, day 99, weekday 7 with a
    // weekday selector, month 99, and an empty code. So the map stays identical, links included.
    QVERIFY(map == before);
}

void TestHolidayStamp::rowsPastTheFieldAreSkipped()
{
    QStringList codes;
    for (int i = 0; i < BoardDB::kMaxHolidayRows + 3; ++i)
        codes << QStringLiteral("000001010+");
    DayMap map;
    HolidayStamp::stamp(map, {}, rows(codes));
    const qint32 w = word(map, 2005, 1, 1);
    // 511 is the largest value nine bits hold; rows whose index does not fit are left out instead
    // of spilling into bits 29 to 31.
    QCOMPARE(gBitR(w, 20, 9), 511);
    QCOMPARE(gBitR(w, 29, 3), 0);
}

void TestHolidayStamp::resultIgnoresOldBits()
{
    const QList<BoardDB::HolidayRow> list = rows({QStringLiteral("000000351+"), QStringLiteral("000000320-")});
    const std::array<bool, 7> weekly{true, false, false, false, false, false, true};
    DayMap clean;
    HolidayStamp::stamp(clean, weekly, list);
    DayMap dirty;
    // Every upper bit is set and every link is zero, so stamp has to clear old flags rather than
    // OR new ones into them.
    for (int row = 0; row < DayMap::kRows; ++row)
        for (int slot = 0; slot < DayMap::kSlots; ++slot)
            dirty[row][slot] = qint32(0xFFFF0000u);
    HolidayStamp::stamp(dirty, weekly, list);
    QVERIFY(dirty == clean);
    // Stamping an already stamped map changes nothing.
    HolidayStamp::stamp(clean, weekly, list);
    QVERIFY(dirty == clean);
}

void TestHolidayStamp::workingDayOnWeeklyHoliday()
{
    DayMap map;
    // 1 January 2006 is a Sunday.
    HolidayStamp::stamp(map, {true, false, false, false, false, false, false}, rows({QStringLiteral("000001010-")}));
    const qint32 w = word(map, 2006, 1, 1);
    // A working-day row does not clear the weekly bit: bits 16, 18 and 19 are all set, and the row
    // index is 0.
    QCOMPARE(gBitR(w, 16, 1), 1);
    QCOMPARE(gBitR(w, 18, 1), 1);
    QCOMPARE(gBitR(w, 19, 1), 1);
    QCOMPARE(gBitR(w, 20, 9), 0);
}

QTEST_GUILESS_MAIN(TestHolidayStamp)
#include "tst_holidaystamp.moc"

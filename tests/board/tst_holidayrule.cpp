/*
 * Exercises HolidayRule, whose ten-character codes hold a four-digit year (0000 for every year), a
 * two-digit month (00 for every month), a two-digit day selector, a weekday digit and a trailing
 * sign. fromMenus turns menu indices into a code and display text, parse reads a code back, and
 * dayIn resolves a parsed rule to a day of a given month or 0. Each fromMenus row also feeds its
 * code through parse, so writer and reader must agree on the format.
 */
#include "board/HolidayRule.h"

#include <QtTest>

class TestHolidayRule : public QObject
{
    Q_OBJECT

private slots:
    void menus();
    void fromMenus_data();
    void fromMenus();
    void parse_data();
    void parse();
    void dayIn_data();
    void dayIn();
};

void TestHolidayRule::menus()
{
    const QStringList days = HolidayRule::dayEntries();
    // Day menu: indices 0 to 30 are dates, 31 is month end, 32 is a blank separator, 33 to 38 are
    // the first to sixth weekday of the month, and 39 to 44 are week rows one to six; the code's
    // day field is the index plus one.
    QCOMPARE(days.size(), 45);
    QCOMPARE(days[0], QStringLiteral("1日"));
    QCOMPARE(days[31], QStringLiteral("月末"));
    QVERIFY(days[32].isEmpty());
    QCOMPARE(days[33], QStringLiteral("第1"));
    QCOMPARE(days[38], QStringLiteral("第6"));
    QCOMPARE(days[39], QStringLiteral("第1週"));
    QCOMPARE(days[44], QStringLiteral("第6週"));
    // Index 0 is every year, followed by 1995 to 2019, so index 11 gives 2005 and index 25 gives
    // 2019 in the rows below.
    QCOMPARE(HolidayRule::yearEntries().size(), 26);
    QCOMPARE(HolidayRule::yearEntries().last(), QStringLiteral("2019年"));
    QCOMPARE(HolidayRule::monthEntries().size(), 13);
    QCOMPARE(HolidayRule::weekdayEntries().value(6), QStringLiteral("土曜日"));
}

void TestHolidayRule::fromMenus_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("all first entries") << 0 << 0 << 0 << 0 << true << "000000010+" << "毎年毎月1日";
    QTest::newRow("new year") << 0 << 1 << 0 << 0 << true << "000001010+" << "毎年1月1日";
    // Day index 34 writes day field 35, the second weekday, and weekday 1 is Monday, giving
    // 000001351+.
    QTest::newRow("second Monday") << 0 << 1 << 34 << 1 << true << "000001351+" << "毎年1月第2月曜日";
    QTest::newRow("Sunday of week row 1") << 0 << 0 << 39 << 0 << true << "000000400+" << "毎年毎月第1週日曜日";
    // A false holiday flag writes '-' and adds the working-day suffix to the text.
    QTest::newRow("month end, working day") << 0 << 0 << 31 << 3 << false << "000000320-" << "毎年毎月月末(平日)";
    QTest::newRow("one date") << 11 << 5 << 2 << 0 << true << "200505030+" << "2005年5月3日";
    QTest::newRow("Saturday of week row 6") << 0 << 0 << 44 << 6 << true << "000000456+" << "毎年毎月第6週土曜日";
    QTest::newRow("first Sunday") << 0 << 0 << 33 << 0 << true << "000000340+" << "毎年毎月第1日曜日";
    // For a plain date the weekday menu is dropped and its digit is written as 0.
    QTest::newRow("weekday ignored for a date") << 0 << 0 << 14 << 5 << true << "000000150+" << "毎年毎月15日";
    // fromMenus does not check that the date exists; dayIn later yields 0 for such a day.
    QTest::newRow("31 February kept") << 0 << 2 << 30 << 0 << true << "000002310+" << "毎年2月31日";
    QTest::newRow("last year") << 25 << 12 << 30 << 0 << false << "201912310-" << "2019年12月31日(平日)";
}

void TestHolidayRule::fromMenus()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(bool, holiday);
    QFETCH(QString, code);
    QFETCH(QString, text);
    const HolidayRule rule = HolidayRule::fromMenus(year, month, day, weekday, holiday);
    QCOMPARE(rule.code(), code);
    QCOMPARE(rule.displayText(), text);
    // What the editor writes reads back as the same rule.
    const std::optional<HolidayRule> back = HolidayRule::parse(code);
    QVERIFY(back);
    QCOMPARE(back->code(), code);
}

void TestHolidayRule::parse_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("holiday");

    QTest::newRow("every year") << "000001010+" << true << 0 << 1 << 1 << true;
    QTest::newRow("working day") << "200505030-" << true << 2005 << 5 << 3 << false;
    // Only '+' marks a holiday; any other final character, or none at all, reads as a working day.
    QTest::newRow("other sign") << "200505030x" << true << 2005 << 5 << 3 << false;
    QTest::newRow("no sign") << "200505030" << true << 2005 << 5 << 3 << false;
    // Non-digit year characters read as 0, which is the every-year value and so passes the range
    // check.
    QTest::newRow("letters read as 0") << "abcd05030+" << true << 0 << 5 << 3 << true;
    // Weekday 7 passes here because a date selector ignores the weekday, while the same digit is
    // rejected for day 34 below.
    QTest::newRow("weekday of a date ignored") << "000001157+" << true << 0 << 1 << 15 << true;
    QTest::newRow("year before range") << "199401010+" << false << 0 << 0 << 0 << false;
    QTest::newRow("year 2020") << "202001010+" << false << 0 << 0 << 0 << false;
    QTest::newRow("month 13") << "000013010+" << false << 0 << 0 << 0 << false;
    QTest::newRow("day 0") << "000001000+" << false << 0 << 0 << 0 << false;
    // Day 33 matches the blank menu slot and is rejected, as are 0 and anything past 45; years
    // other than 0 must lie in 1995 to 2019.
    QTest::newRow("day 33") << "000001330+" << false << 0 << 0 << 0 << false;
    QTest::newRow("day 46") << "000001460+" << false << 0 << 0 << 0 << false;
    QTest::newRow("weekday 7") << "000001347+" << false << 0 << 0 << 0 << false;
    // An eight-character code lacks a weekday and a sign, so the weekday reads as 0 and the rule
    // as a working day.
    QTest::newRow("weekday missing reads as Sunday") << "00000134" << true << 0 << 1 << 34 << false;
    QTest::newRow("negative month") << "0000-1010+" << false << 0 << 0 << 0 << false;
    QTest::newRow("empty") << "" << false << 0 << 0 << 0 << false;
}

void TestHolidayRule::parse()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    const std::optional<HolidayRule> rule = HolidayRule::parse(code);
    QCOMPARE(rule.has_value(), valid);
    if (!valid)
        return;
    QTEST(rule->year, "year");
    QTEST(rule->month, "month");
    QTEST(rule->day, "day");
    QTEST(rule->holiday, "holiday");
}

void TestHolidayRule::dayIn_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("day");

    // January 2005 begins on a Saturday, May 2005 on a Sunday, June 2005 on a
    // Wednesday, July 2005 on a Friday.
    QTest::newRow("a date") << 2005 << 4 << "000000150+" << 15;
    QTest::newRow("31st of a 30-day month") << 2005 << 4 << "000000310+" << 0;
    QTest::newRow("29 February, common year") << 2005 << 2 << "000000290+" << 0;
    QTest::newRow("29 February, leap year") << 2004 << 2 << "000000290+" << 29;
    QTest::newRow("29 February 2000") << 2000 << 2 << "000000290+" << 29;
    QTest::newRow("month end, April") << 2005 << 4 << "000000320+" << 30;
    QTest::newRow("month end, February") << 2005 << 2 << "000000320+" << 28;
    QTest::newRow("month end, leap February") << 2016 << 2 << "000000320+" << 29;
    QTest::newRow("month end, December") << 2019 << 12 << "000000320+" << 31;
    // January 2005 starts on a Saturday, so its first Saturday is the 1st and its second Monday is
    // the 10th.
    QTest::newRow("1st Saturday is the 1st") << 2005 << 1 << "000000346+" << 1;
    QTest::newRow("2nd Monday") << 2005 << 1 << "000000351+" << 10;
    QTest::newRow("5th Sunday") << 2005 << 5 << "000000380+" << 29;
    QTest::newRow("5th Tuesday is the 31st") << 2005 << 5 << "000000382+" << 31;
    // May 2005 Wednesdays fall on the 4th, 11th, 18th and 25th, so a fifth one would be the 32nd
    // and dayIn gives 0.
    QTest::newRow("no 5th Wednesday") << 2005 << 5 << "000000383+" << 0;
    QTest::newRow("no 6th of anything") << 2005 << 5 << "000000390+" << 0;
    // Week rows run Sunday to Saturday, with row 1 holding the 1st; in June 2005 row 1 spans
    // Wednesday 1 to Saturday 4, so its Monday lies in May.
    QTest::newRow("row 1 Monday before the 1st") << 2005 << 6 << "000000401+" << 0;
    QTest::newRow("row 1 Saturday") << 2005 << 6 << "000000406+" << 4;
    QTest::newRow("row 1 Wednesday is the 1st") << 2005 << 6 << "000000403+" << 1;
    QTest::newRow("row 2 Monday") << 2005 << 6 << "000000411+" << 6;
    // July 2005 rows are 1–2, 3–9, 10–16, 17–23, 24–30 and 31 alone, so the Sunday of row 6 is the
    // 31st and its Monday would be 1 August.
    QTest::newRow("row 6 Sunday") << 2005 << 7 << "000000450+" << 31;
    QTest::newRow("row 6 Monday past the end") << 2005 << 7 << "000000451+" << 0;
    QTest::newRow("week rows start on Sunday") << 2005 << 5 << "000000400+" << 1;
}

void TestHolidayRule::dayIn()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, code);
    const std::optional<HolidayRule> rule = HolidayRule::parse(code);
    QVERIFY(rule);
    QTEST(rule->dayIn(year, month), "day");
}

QTEST_GUILESS_MAIN(TestHolidayRule)
#include "tst_holidayrule.moc"

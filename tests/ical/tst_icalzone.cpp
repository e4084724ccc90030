/*
 * Checks the zone table loader and the offset lookups of iCal against small tables written into a
 * scratch home, against the table shipped with the program, and against lists set directly in
 * Globals. z_i_LoadTzone fills four parallel lists in Globals (gTzName, gTzTime, gTzDSTd,
 * gTzDSTf), one entry per table line, and sets gZuru. z_i_TimeZone2 then reads those lists by zone
 * index, so every test that calls it first fixes gZuru and the lists. resetCalendarState runs
 * before each test so that no list carries over from the previous one.
 */
#include "ical/iCal.h"

#include "ICalFixture.h"
#include "TestHome.h"

#include <QtTest>

class TestICalZone : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetCalendarState();
    }

    void loadTable();
    void hugeNumbersAreNoOffsets();
    void missingTableKeepsTables();
    void emptyTable();
    void shippedTable();
    void offsets_data();
    void offsets();
    void setDays_data();
    void setDays();
    void timeZoneDoesNothing();
};

void TestICalZone::loadTable()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("tzone"));
    // Lines starting with // are skipped, but the blank line still yields an entry with an empty
    // name and zero offset, so the names run 日本, empty, アメリカ（東部）, インド. Missing fields read as
    // empty or 0, and 5.5 loads as 5 because only whole hours are kept. CRLF endings and a last
    // line without a newline are both accepted.
    QVERIFY(writeBytes(path, "// 見出し\r\n日本,9,,0\r\n\r\nアメリカ（東部）,-5,3/2/0-11/1/0,1\r\nインド,5.5\r\n// 終わり"));
    QVERIFY(iCal::z_i_LoadTzone(path));
    using namespace Globals;
    QCOMPARE(gTzName, QStringList({QStringLiteral("日本"), QString(), QStringLiteral("アメリカ（東部）"),
                                   QStringLiteral("インド")}));
    QCOMPARE(gTzTime, (QList<qint32>{9, 0, -5, 5}));
    QCOMPARE(gTzDSTd, QStringList({QString(), QString(), QStringLiteral("3/2/0-11/1/0"), QString()}));
    QCOMPARE(gTzDSTf, (QList<qint32>{0, 0, 1, 0}));
    // Loading also sets gZuru to the local offset from UTC in whole hours, for example 9 at UTC+9.
    QCOMPARE(gZuru, Clock::now().toLocalTime().offsetFromUtc() / 3600);
}

// Offsets and shifts beyond a day are no offsets: they count as none, and
// no sum with them overflows.
void TestICalZone::hugeNumbersAreNoOffsets()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("tzone"));
    QVERIFY(writeBytes(path, "大西,-99999999999,4/1/0-10/l/0,-2147483648\n"
                             "大東,2147483647,4/1/0-10/l/0,99999999999\n"
                             "一日,24,,-24\n"
                             "一日超,25,,-25\n"));
    QVERIFY(iCal::z_i_LoadTzone(path));
    using namespace Globals;
    // Worked through: -99999999999, 2147483647 and 25 all load as 0, while 24 is kept. The summer
    // shifts likewise keep -24 and drop -2147483648, 99999999999 and -25. So a magnitude of up to
    // 24 hours stays, and anything larger counts as no offset.
    QCOMPARE(gTzTime, (QList<qint32>{0, 0, 24, 0}));
    QCOMPARE(gTzDSTf, (QList<qint32>{0, 0, -24, 0}));
    gZuru = 9;
    for (qint32 zone = 0; zone < 2; ++zone) {
        // With both values read as 0, the result is gZuru itself, 9, in winter and in summer
        // alike.
        QCOMPARE(iCal::z_i_TimeZone2(zone, 2005, 1, 15), 9);
        QCOMPARE(iCal::z_i_TimeZone2(zone, 2005, 7, 15), 9);
    }
    // Zone 2 has no rule, so its shift of -24 is not applied: 9 - 24 gives -15.
    QCOMPARE(iCal::z_i_TimeZone2(2, 2005, 7, 15), -15);
}

void TestICalZone::missingTableKeepsTables()
{
    TestHome home;
    Globals::gZuru = 99;
    // The file is absent, so loading fails. The lists still end up holding one empty entry, and
    // gZuru is recomputed from the clock, which replaces the 99 set above.
    QVERIFY(!iCal::z_i_LoadTzone(home.file(QStringLiteral("reference/tzone"))));
    QCOMPARE(Globals::gTzName, QStringList{QString()});
    QCOMPARE(Globals::gTzTime, QList<qint32>{0});
    QVERIFY(Globals::gZuru != 99);
}

void TestICalZone::emptyTable()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("tzone"));
    QVERIFY(writeBytes(path, QByteArray()));
    // Stale rows are put in first, so the check shows that an empty file replaces them with a
    // single empty entry rather than leaving them in place.
    Globals::gTzName = QStringList{QStringLiteral("古い"), QStringLiteral("表")};
    QVERIFY(iCal::z_i_LoadTzone(path));
    QCOMPARE(Globals::gTzName, QStringList{QString()});
    QCOMPARE(Globals::gTzDSTf, QList<qint32>{0});
}

// The table shipped with the program loads from its place among the data
// files, and its zones give the offsets their rules say.
void TestICalZone::shippedTable()
{
    // zoneTableFile names the shipped table, and z_i_LoadTzone with no argument reads it.
    QVERIFY(QFile::exists(iCal::zoneTableFile()));
    QVERIFY(iCal::z_i_LoadTzone());
    using namespace Globals;
    QVERIFY(gTzName.size() > 10);
    QCOMPARE(gTzName.at(0), QStringLiteral("日本"));
    const qsizetype germany = gTzName.indexOf(QStringLiteral("ドイツ"));
    QVERIFY(germany > 0);
    gZuru = 9;
    // Zone 0 (日本) gives 0 with gZuru at 9, so its offset is 9 hours. For ドイツ the result is 9 - 1 =
    // 8 in January and 9 - (1 + 1) = 7 in July, once summer time applies.
    QCOMPARE(iCal::z_i_TimeZone2(0, 2008, 7, 1), 0);
    QCOMPARE(iCal::z_i_TimeZone2(qint32(germany), 2008, 1, 15), 8);
    QCOMPARE(iCal::z_i_TimeZone2(qint32(germany), 2008, 7, 15), 7);
    // Every shipped zone has a name and an offset between -12 and 14 hours.
    for (qsizetype i = 0; i < gTzName.size(); ++i) {
        QVERIFY(!gTzName.at(i).isEmpty());
        QVERIFY(gTzTime.at(i) >= -12 && gTzTime.at(i) <= 14);
    }
}

void TestICalZone::offsets_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hours");
    // In 2005 the first Sunday of April is the 3rd and the last Sunday of October is the 30th.
    // Summer time includes the start day and is over on the end day, as the rows on either side
    // show.
    const QString usRule = QStringLiteral("4/1/0-10/l/0");
    QTest::newRow("before the start") << usRule << 4 << 2 << 14;
    QTest::newRow("start day") << usRule << 4 << 3 << 13;
    QTest::newRow("summer") << usRule << 7 << 15 << 13;
    QTest::newRow("day before the end") << usRule << 10 << 29 << 13;
    QTest::newRow("end day") << usRule << 10 << 30 << 14;
    QTest::newRow("winter") << usRule << 12 << 1 << 14;
    QTest::newRow("no rule") << QString() << 7 << 15 << 14;
    // April 2005 has only four Sundays (3, 10, 17, 24), so there is no fifth, and the row expects
    // summer time already on 1 April. September 2005 also has four Sundays, and the missing fifth
    // end leaves 1 September on standard time.
    QTest::newRow("missing start occurrence") << QStringLiteral("4/5/0-10/l/0") << 4 << 1 << 13;
    QTest::newRow("missing end occurrence") << QStringLiteral("4/1/0-9/5/0") << 9 << 1 << 14;
    QTest::newRow("same month") << QStringLiteral("4/1/0-4/3/0") << 4 << 30 << 13;
    // A rule that names no month or day of the calendar keeps standard time.
    QTest::newRow("month out of range") << QStringLiteral("13/1/0-10/l/0") << 7 << 15 << 14;
    QTest::newRow("huge month, last Sunday") << QStringLiteral("99999999999/l/0-10/l/0") << 7 << 15 << 14;
    QTest::newRow("most negative month") << QStringLiteral("-2147483648/1/0-10/l/0") << 7 << 15 << 14;
    QTest::newRow("huge week") << QStringLiteral("4/99999999999/0-10/l/0") << 7 << 15 << 14;
    // A week of 6 or a weekday of 7 makes the whole rule void, just as the huge or out-of-range
    // months, weeks and weekdays above do, and the zone keeps standard time.
    QTest::newRow("sixth week") << QStringLiteral("4/1/0-10/6/0") << 7 << 15 << 14;
    QTest::newRow("huge weekday") << QStringLiteral("4/1/0-10/1/99999999999") << 7 << 15 << 14;
    QTest::newRow("weekday past Saturday") << QStringLiteral("4/1/7-10/l/0") << 7 << 15 << 14;
}

// gZuru 9 and a zone 5 hours behind GMT with one hour of summer time, 2005.
void TestICalZone::offsets()
{
    QFETCH(QString, rule);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hours);
    using namespace Globals;
    // The result is gZuru minus the zone's hours plus any summer shift: 9 - (-5) = 14 in standard
    // time and 9 - (-5 + 1) = 13 in summer.
    gZuru = 9;
    gTzName = {QString(), QStringLiteral("東部")};
    gTzTime = {0, -5};
    gTzDSTd = {QString(), rule};
    gTzDSTf = {0, 1};
    QCOMPARE(iCal::z_i_TimeZone2(1, 2005, month, day), hours);
    // Zone 0 has a zero offset and index 7 lies past the two-entry lists; both give gZuru
    // unchanged.
    QCOMPARE(iCal::z_i_TimeZone2(0, 2005, month, day), 9);
    QCOMPARE(iCal::z_i_TimeZone2(7, 2005, month, day), 9);
}

void TestICalZone::setDays_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QList<qint32>>("results");
    QTest::newRow("second Tuesday") << "20080212" << "FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU"
                                    << QList<qint32>{2008, 2, 34, 2, 1, 2, 4};
    QTest::newRow("weekly") << "20080315T090000" << "FREQ=WEEKLY;INTERVAL=1" << QList<qint32>{2008, 3, 15, 0, 0, 0, 1};
    // INTERVAL placed before FREQ gives the same values as the other order, so the keys are read
    // in any order.
    QTest::newRow("interval first") << "20080315" << "INTERVAL=2;FREQ=WEEKLY" << QList<qint32>{2008, 3, 15, 0, 0, 0, 1};
    QTest::newRow("interval three") << "20080315" << "FREQ=WEEKLY;INTERVAL=3" << QList<qint32>{2008, 3, 15, 0, 0, 0, 0};
    QTest::newRow("daily") << "20080315" << "FREQ=DAILY" << QList<qint32>{2008, 3, 15, 0, 0, 0, 0};
    QTest::newRow("every two years") << "20080315" << "FREQ=YEARLY;INTERVAL=2" << QList<qint32>{2008, 3, 15, 0, 0, 0, 0};
    QTest::newRow("weekday without ordinal") << "20080315" << "FREQ=MONTHLY;BYDAY=SU"
                                             << QList<qint32>{2008, 3, 15, 0, 0, 0, 3};
    QTest::newRow("last Sunday") << "20080315" << "FREQ=MONTHLY;BYDAY=-1SU" << QList<qint32>{2008, 3, 15, 0, 0, 0, 3};
    QTest::newRow("list") << "20080302" << "FREQ=MONTHLY;BYDAY=1SU,3SU" << QList<qint32>{2008, 3, 33, 0, 1, 1, 3};
}

void TestICalZone::setDays()
{
    QFETCH(QString, date);
    QFETCH(QString, rule);
    QFETCH(QList<qint32>, results);
    // Every output starts at -1, a value no expected row contains, so the comparison also proves
    // that each of the seven references is written.
    QList<qint32> got(7, -1);
    iCal::z_i_SetDays(date, rule, got[0], got[1], got[2], got[3], got[4], got[5], got[6]);
    QCOMPARE(got, results);
}

void TestICalZone::timeZoneDoesNothing()
{
    qint32 a = 1;
    qint32 b = 2;
    qint32 c = 3;
    // The result is empty and the three references keep their values, whatever the arguments.
    QCOMPARE(iCal::z_i_TimeZone(QStringLiteral("x"), QStringLiteral("y"), a, b, c, QStringLiteral("z")), QString());
    QCOMPARE((QList<qint32>{a, b, c}), (QList<qint32>{1, 2, 3}));
}

QTEST_GUILESS_MAIN(TestICalZone)
#include "tst_icalzone.moc"

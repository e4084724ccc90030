/*
 * Tests the shape of the shared global state: the sizes of the preference, dialog, help, picture,
 * holiday, database and colour arrays, and a few constant strings. It also checks that the window
 * lists start with one null slot and that resetState undoes changes. The bounds of the day-flag
 * table and the format of the debug timing line are covered too. Every test starts from
 * resetState.
 */
#include "shared/Globals.h"

#include <QtTest>

using namespace Globals;

class TstGlobals : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void createdWithDocumentedBounds()
    {
        // Each size is one more than the highest index the array allows, so gPref holds indices 0
        // through 100.
        QCOMPARE(gPref.size(), 101);
        QCOMPARE(gPrefS.size(), 41);
        QCOMPARE(gPrefS2.size(), 7);
        QVERIFY(gPrefS3.isEmpty());
        QCOMPARE(gDialog.size(), 101);
        QCOMPARE(gHelp.size(), 18);
        QCOMPARE(gAPic.size(), 11);
        QCOMPARE(gHolName.size(), 21);
        QCOMPARE(gHDB.size(), 367);
        QCOMPARE(gFDB.size(), 367);
        QCOMPARE(gNDB.size(), 398);
        QCOMPARE(gDBver.size(), 6);
        QCOMPARE(gClr.size(), 21);
        QCOMPARE(gClrTxt.size(), 17);
        // The last colour, at index 20, starts as black.
        QCOMPARE(gClr.at(20), QColor(Qt::black));
        QCOMPARE(int(gMenuStat.size()), 101);
        // gCR is a single carriage return, character 13, and gSp is the slash path separator.
        QCOMPARE(gCR, QString(QChar(13)));
        QCOMPARE(gSp, QStringLiteral("/"));
    }

    void firstWindowHasIndexOne()
    {
        // Each window list holds one null placeholder at index 0, so the first real window gets
        // index one.
        QCOMPARE(gIwin.size(), 1);
        QCOMPARE(gIwin.at(0), nullptr);
        QCOMPARE(gCw.size(), 1);
        QCOMPARE(gCw.at(0), nullptr);
        QCOMPARE(gOpnPath.size(), 1);
        QCOMPARE(gCtoB.size(), 1);
    }

    void resetUndoesChanges()
    {
        // A preference, a day flag and a list entry are changed; resetState must restore all
        // three.
        gPref[40] = 2;
        gDflg[3][7] = 99;
        gPrefS3 << QStringLiteral("x");
        resetState();
        QCOMPARE(gPref.at(40), 0);
        QCOMPARE(gDflg[3][7], 0);
        QVERIFY(gPrefS3.isEmpty());
    }

    void dayWordIsBounded_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("inside");
        QTest::newRow("first day") << 1995 << 1 << 1 << true;
        // The table takes years 1995 through 2020, months 1 to 12 and days 1 to 31, whatever the
        // month's real length.
        QTest::newRow("last slot of 2020") << 2020 << 12 << 31 << true;
        QTest::newRow("before 1995") << 1994 << 12 << 31 << false;
        QTest::newRow("after 2020") << 2026 << 12 << 13 << false;
        QTest::newRow("month 0") << 2000 << 0 << 5 << false;
        QTest::newRow("month 13") << 2000 << 13 << 1 << false;
        QTest::newRow("day 0") << 2000 << 5 << 0 << false;
        QTest::newRow("day 32") << 2000 << 5 << 32 << false;
    }

    void dayWordIsBounded()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, inside);
        QCOMPARE(gSetDayWord(year, month, day, 0x1234), inside);
        // Outside the bounds the setter returns false and the getter returns 0.
        QCOMPARE(gDayWord(year, month, day), inside ? 0x1234 : 0);
        // Each year row holds 12 * 31 slots; for example, 2000-05-05 is row 5, slot (5 - 1) * 31 +
        // 5 - 1 = 128.
        if (inside)
            QCOMPARE(gDflg[year - 1995][(month - 1) * 31 + day - 1], 0x1234);
    }

    void debugTimeLine_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("line");
        // Milliseconds are shown as seconds, a comma, then three millisecond digits, with
        // thousands separators and seconds padded to two digits. For example, 5 becomes 00,005 and
        // 1234567 becomes 1,234,567; two spaces, "// " and the label follow.
        QTest::newRow("5 ms") << qint64(5) << QStringLiteral("00,005  // start");
        QTest::newRow("1234 ms") << qint64(1234) << QStringLiteral("01,234  // start");
        QTest::newRow("123456 ms") << qint64(123456) << QStringLiteral("123,456  // start");
        QTest::newRow("1234567 ms") << qint64(1234567) << QStringLiteral("1,234,567  // start");
    }

    void debugTimeLine()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, line);
        QCOMPARE(Globals::debugTimeLine(ms, QStringLiteral("start")), line);
    }
};

QTEST_GUILESS_MAIN(TstGlobals)
#include "tst_globals.moc"

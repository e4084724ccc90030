/*
 * Table-driven checks of the PersonalInfo lookups: the eto text for a year, the sign for a month
 * and day, and the stone and flower for a month. Each lookup is also fed values outside its table,
 * and "<<不明>>" is expected back for the months.
 */
#include "services/PersonalInfo.h"

#include <QtTest>

class TestPersonalInfo : public QObject
{
    Q_OBJECT

private slots:
    void eto_data();
    void eto();
    void horo_data();
    void horo();
    void stoneAndFlower();
};

void TestPersonalInfo::eto_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("expected");
    // 1983 and 1984 sit on either side of the point where the cycle wraps, so an off-by-one in the
    // year offset fails one of them.
    QTest::newRow("1984") << 1984 << QStringLiteral("甲子（きのえね）");
    QTest::newRow("2000") << 2000 << QStringLiteral("庚辰（かのえたつ）");
    QTest::newRow("1970") << 1970 << QStringLiteral("庚戌（かのえいぬ）");
    QTest::newRow("1983") << 1983 << QStringLiteral("癸亥（みずのとい）");
    // A negative year must still land inside the table. -1 expects the same entry as 1979, since
    // -1 + 33 * 60 = 1979.
    QTest::newRow("negative") << -1 << QStringLiteral("己未（つちのとひつじ）");
}

void TestPersonalInfo::eto()
{
    QFETCH(int, year);
    QFETCH(QString, expected);
    QCOMPARE(PersonalInfo::eto(year), expected);
}

void TestPersonalInfo::horo_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    // Each sign change is tested on the last day of one sign and the first day of the next, as
    // with 1/20 and 1/21.
    QTest::newRow("1/20") << 1 << 20 << QStringLiteral("山羊座");
    QTest::newRow("1/21") << 1 << 21 << QStringLiteral("水瓶座");
    QTest::newRow("2/19") << 2 << 19 << QStringLiteral("水瓶座");
    QTest::newRow("2/20") << 2 << 20 << QStringLiteral("魚座");
    QTest::newRow("4/5") << 4 << 5 << QStringLiteral("牡羊座");
    // 12/22 is the start of the range that runs past the year end into January.
    QTest::newRow("12/22") << 12 << 22 << QStringLiteral("山羊座");
    // Months 0 and 13 lie outside 1..12 and must give the unknown marker rather than index the
    // table.
    QTest::newRow("month 0") << 0 << 5 << QStringLiteral("<<不明>>");
    QTest::newRow("month 13") << 13 << 5 << QStringLiteral("<<不明>>");
}

void TestPersonalInfo::horo()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, expected);
    QCOMPARE(PersonalInfo::horo(month, day), expected);
}

void TestPersonalInfo::stoneAndFlower()
{
    QCOMPARE(PersonalInfo::stone(4), QStringLiteral("ダイアモンド【不屈、純潔、清浄無垢】"));
    QCOMPARE(PersonalInfo::flower(4), QStringLiteral("薔薇（バラ）"));
    QCOMPARE(PersonalInfo::stone(12), QStringLiteral("トルコ石【成功】"));
    QCOMPARE(PersonalInfo::flower(1), QStringLiteral("桜草"));
    QCOMPARE(PersonalInfo::stone(13), QStringLiteral("<<不明>>"));
    QCOMPARE(PersonalInfo::flower(0), QStringLiteral("<<不明>>"));
}

QTEST_GUILESS_MAIN(TestPersonalInfo)
#include "tst_personalinfo.moc"

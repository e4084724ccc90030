/*
 * Tests the mapping between font numbers and family names in Globals, and the substitutes that
 * MacFonts installs. Classic font numbers must map to their names and back, including from
 * lowercase names. Families without a classic number get negative numbers that depend only on the
 * name. Unknown numbers give no name. After installSubstitutes, stored classic or Mac names must
 * draw with an installed Noto CJK family, so the tests need those families on the test machine.
 */
#include "shared/GlobalsStyle.h"
#include "shared/MacFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class TestMacFonts : public QObject
{
    Q_OBJECT

private slots:
    void classicNumbersKeepTheirNames_data();
    void classicNumbersKeepTheirNames();
    void otherFamiliesMapBackToTheirNames();
    void unknownNumbersNameNoFamily();
    void classicNamesDrawWithAJapaneseFamily_data();
    void classicNamesDrawWithAJapaneseFamily();
};

void TestMacFonts::classicNumbersKeepTheirNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("system") << 0 << "System";
    QTest::newRow("New York") << 2 << "New York";
    QTest::newRow("Geneva") << 3 << "Geneva";
    QTest::newRow("Monaco") << 4 << "Monaco";
    QTest::newRow("Times") << 20 << "Times";
    QTest::newRow("Helvetica") << 21 << "Helvetica";
    QTest::newRow("Courier") << 22 << "Courier";
    QTest::newRow("Osaka") << 16384 << "Osaka";
}

void TestMacFonts::classicNumbersKeepTheirNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(Globals::gGetFontName(number), name);
    // The lookup ignores case: the lowercase name gives the same number.
    QCOMPARE(Globals::gGetFontNum(name), number);
    QCOMPARE(Globals::gGetFontNum(name.toLower()), number);
}

void TestMacFonts::otherFamiliesMapBackToTheirNames()
{
    // The application font is Geneva; the name keeps Geneva's own number.
    QCOMPARE(Globals::gGetFontName(1), QStringLiteral("Geneva"));
    // An empty name gives 0, the System number.
    QCOMPARE(Globals::gGetFontNum(QString()), 0);
    // A Mac family without a classic number is known on any machine.
    const QString hiragino = QStringLiteral("Hiragino Mincho Pro");
    // Hiragino is not installed here, yet it gets a negative number that maps back to its name.
    QVERIFY(!QFontDatabase::families().contains(hiragino));
    QVERIFY(Globals::gGetFontNum(hiragino) < 0);
    QCOMPARE(Globals::gGetFontName(Globals::gGetFontNum(hiragino)), hiragino);
    // Installed families: the number comes from the name, never from where the
    // family stands in this machine's list.
    const QStringList families = QFontDatabase::families();
    // The test requires this family to be installed on the machine running it.
    QVERIFY(families.contains(QStringLiteral("Noto Sans CJK JP")));
    // Every installed family must map to a number whose name maps back to the same number.
    for (const QString &family : families) {
        const qint32 number = Globals::gGetFontNum(family);
        QCOMPARE(Globals::gGetFontNum(Globals::gGetFontName(number)), number);
    }
    QCOMPARE(Globals::gGetFontName(Globals::gGetFontNum(QStringLiteral("Noto Sans CJK JP"))),
             QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(Globals::gGetFontNum(QStringLiteral("Noto Sans CJK JP")),
             Globals::gGetFontNum(QStringLiteral("noto sans cjk jp")));
}

void TestMacFonts::unknownNumbersNameNoFamily()
{
    QCOMPARE(Globals::gGetFontName(999), QString());
    // Number 10 names no family even though it lies between classic numbers.
    QCOMPARE(Globals::gGetFontName(10), QString());
    // The number for a name that is unknown everywhere maps back to an empty name.
    QCOMPARE(Globals::gGetFontName(Globals::gGetFontNum(QStringLiteral("Not A Family Anywhere"))), QString());
}

void TestMacFonts::classicNamesDrawWithAJapaneseFamily_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("Osaka") << "Osaka" << "Noto Sans CJK JP";
    QTest::newRow("osaka, as boards store it") << "osaka" << "Noto Sans CJK JP";
    QTest::newRow("System") << "System" << "Noto Sans CJK JP";
    QTest::newRow("Times") << "Times" << "Noto Serif CJK JP";
    QTest::newRow("Monaco") << "Monaco" << "Noto Sans Mono CJK JP";
    QTest::newRow("Hiragino Mincho Pro") << "Hiragino Mincho Pro" << "Noto Serif CJK JP";
}

void TestMacFonts::classicNamesDrawWithAJapaneseFamily()
{
    QFETCH(QString, stored);
    QFETCH(QString, drawn);
    // Installed again for each row, so every row runs with the substitutes in place.
    MacFonts::installSubstitutes();
    QFont font(stored);
    // QFont keeps the stored name as its family; only QFontInfo reports the family actually drawn.
    QCOMPARE(font.family(), stored);
    QCOMPARE(QFontInfo(font).family(), drawn);
}

QTEST_MAIN(TestMacFonts)
#include "tst_macfonts.moc"

/*
 * Tests CardPage, a keyed page of values. On such a page a missing key differs from one stored as
 * zero, insert converts each value to the type tied to its key, and keyword keys sit at offsets
 * from FirstKeyword. Each test builds fresh pages and checks them through contains, value, the
 * typed getters, keys and operator==.
 */
#include "card/CardPage.h"

#include <QtTest>

class TestCardPage : public QObject
{
    Q_OBJECT

private slots:
    void missingIsNotZero();
    void valuesTakeTheirKeysType_data();
    void valuesTakeTheirKeysType();
    void keywordsComeAndGo();
    void removedKeysCompareEqual();
};

void TestCardPage::missingIsNotZero()
{
    CardPage page;
    QVERIFY(page.isEmpty());
    QVERIFY(!page.contains(CardPage::Pause));
    // For a missing key, value gives an invalid QVariant while num still reads 0, so only contains
    // tells a missing key from a zero.
    QVERIFY(!page.value(CardPage::Pause).isValid());
    QCOMPARE(page.num(CardPage::Pause), 0);
    page.insert(CardPage::Pause, 0);
    QVERIFY(page.contains(CardPage::Pause));
    QCOMPARE(page.value(CardPage::Pause), QVariant(0));
    QVERIFY(!page.isEmpty());
    page.remove(CardPage::Pause);
    QVERIFY(!page.contains(CardPage::Pause));
    QVERIFY(page.isEmpty());
    // A key below 0 names nothing.
    page.insert(-1, 5);
    QVERIFY(!page.contains(-1));
    QVERIFY(page.isEmpty());
}

void TestCardPage::valuesTakeTheirKeysType_data()
{
    QTest::addColumn<qint32>("key");
    QTest::addColumn<QVariant>("inserted");
    QTest::addColumn<QVariant>("stored");
    // Each row inserts one value and states what is stored: text becomes a qint32 for Year, a
    // number becomes text for Heading, text becomes UTF-8 bytes for Body, and UTF-8 bytes become
    // text for a keyword.
    QTest::newRow("number from text") << qint32(CardPage::Year) << QVariant(QStringLiteral("2009"))
                                      << QVariant(qint32(2009));
    QTest::newRow("heading from number") << qint32(CardPage::Heading) << QVariant(12) << QVariant(QStringLiteral("12"));
    QTest::newRow("body from text") << qint32(CardPage::Body) << QVariant(QStringLiteral("本文"))
                                    << QVariant(QStringLiteral("本文").toUtf8());
    QTest::newRow("keyword from bytes") << qint32(CardPage::FirstKeyword + 2) << QVariant(QStringLiteral("会議").toUtf8())
                                        << QVariant(QStringLiteral("会議"));
}

void TestCardPage::valuesTakeTheirKeysType()
{
    QFETCH(qint32, key);
    QFETCH(QVariant, inserted);
    QFETCH(QVariant, stored);
    CardPage page;
    page.insert(key, inserted);
    QCOMPARE(page.value(key), stored);
    // The metatype is checked on its own, so a value equal in content but stored as another type
    // still fails.
    QCOMPARE(page.value(key).metaType(), stored.metaType());
    QCOMPARE(page.text(key), stored.toString());
    QCOMPARE(page.bytes(key), stored.toByteArray());
    QCOMPARE(page.num(key), stored.toInt());
}

void TestCardPage::keywordsComeAndGo()
{
    CardPage page;
    page.insert(CardPage::FirstKeyword + 2, QStringLiteral("三"));
    // Inserting FirstKeyword + 2 alone creates no lower keyword keys.
    QVERIFY(!page.contains(CardPage::FirstKeyword));
    QVERIFY(page.contains(CardPage::FirstKeyword + 2));
    page.insert(CardPage::FirstKeyword, QStringLiteral("一"));
    // keys comes back in ascending order, not insertion order: FirstKeyword, inserted later, is
    // listed first.
    QCOMPARE(page.keys(), QList<qint32>({CardPage::FirstKeyword, CardPage::FirstKeyword + 2}));
    page.remove(CardPage::FirstKeyword + 2);
    QVERIFY(!page.contains(CardPage::FirstKeyword + 2));
    QCOMPARE(page.text(CardPage::FirstKeyword), QStringLiteral("一"));
    page.remove(CardPage::FirstKeyword);
    QVERIFY(page.isEmpty());
}

void TestCardPage::removedKeysCompareEqual()
{
    CardPage a, b;
    a.insert(CardPage::Heading, QStringLiteral("見出し"));
    b.insert(CardPage::Heading, QStringLiteral("見出し"));
    a.insert(CardPage::Forward, 2);
    a.insert(CardPage::FirstKeyword + 1, QStringLiteral("二"));
    QVERIFY(!(a == b));
    // Once both extra keys are removed, a holds only the Heading that b holds, so removal leaves
    // no trace in the comparison.
    a.remove(CardPage::Forward);
    a.remove(CardPage::FirstKeyword + 1);
    QVERIFY(a == b);
    b.insert(CardPage::Forward, 0);
    QVERIFY(!(a == b)); // present with 0 is not missing
}

QTEST_GUILESS_MAIN(TestCardPage)
#include "tst_cardpage.moc"

/*
 * Checks that a page layout turned into text by PageSetupText and read back keeps its page size,
 * orientation and margins, and that malformed text yields no layout at all.
 */
#include "print/PageSetupText.h"

#include <QTest>

class TestPageSetupText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
};

void TestPageSetupText::roundTrip_data()
{
    QTest::addColumn<QPageSize::PageSizeId>("size");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QMarginsF>("margins");
    QTest::newRow("A4 portrait") << QPageSize::A4 << QPageLayout::Portrait << QMarginsF(36, 36, 36, 36);
    // A fractional margin checks that the text keeps more than whole points.
    QTest::newRow("B5 landscape") << QPageSize::B5 << QPageLayout::Landscape << QMarginsF(10, 20, 30, 40.5);
    QTest::newRow("postcard, no margins") << QPageSize::Postcard << QPageLayout::Portrait << QMarginsF();
}

void TestPageSetupText::roundTrip()
{
    QFETCH(QPageSize::PageSizeId, size);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QMarginsF, margins);
    // Margins are set in points, so the comparison of the read-back margins uses the same unit.
    const QPageLayout layout(QPageSize(size), orientation, margins, QPageLayout::Point);
    const std::optional<QPageLayout> back = PageSetupText::toLayout(PageSetupText::fromLayout(layout));
    QVERIFY(back);
    QCOMPARE(back->pageSize().id(), size);
    QCOMPARE(back->orientation(), orientation);
    QCOMPARE(back->margins(QPageLayout::Point), margins);
}

void TestPageSetupText::refused_data()
{
    QTest::addColumn<QString>("text");
    // Each later row breaks one rule of the semicolon-separated text: fewer than eight fields, a
    // size that is not a number, a zero width, or a negative margin.
    QTest::newRow("empty") << "";
    QTest::newRow("too few fields") << "A4;595;842;portrait";
    QTest::newRow("not a number") << "A4;595;x;portrait;0;0;0;0";
    QTest::newRow("no page") << "A4;0;842;portrait;0;0;0;0";
    QTest::newRow("negative margin") << "A4;595;842;portrait;-1;0;0;0";
}

void TestPageSetupText::refused()
{
    QFETCH(QString, text);
    QVERIFY(!PageSetupText::toLayout(text));
}

// These tests paint nothing, so no application object is created.
QTEST_APPLESS_MAIN(TestPageSetupText)
#include "tst_pagesetuptext.moc"

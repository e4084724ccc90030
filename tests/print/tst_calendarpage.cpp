// The printed calendar page drawn into a picture: its lines and masks, the
// background preference and the records of a cell, plain or styled.
#include "print/CalendarPage.h"
#include "shared/GlobalsStyle.h"

#include "../board/GridFixture.h"

#include <QPainter>
#include <QtTest>

using namespace Globals;

namespace {

constexpr QSize kPage(578, 793);
constexpr QRgb kGrey = 0x9A9A9A;
constexpr QRgb kWhite = 0xFFFFFF;

// With the default margins (12, 8, 6, 6 mm: 34, 22, 17, 17 points), a grid of
// 350 x 240 with its header 15 high and its ruler 24 wide starts at (58, 37);
// 16 March 2005 is cell 17, from (208, 117) to (258, 157).
constexpr int kCellLeft = 208, kCellTop = 117;

QByteArray boldText(const QString &text)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(text, bold);
    return gStyleGet(doc);
}

} // namespace

class TestCalendarPage : public QObject
{
    Q_OBJECT

private slots:
    void linesAndMasks_data();
    void linesAndMasks();
    void styledRecord_data();
    void styledRecord();

private:
    // The page of the fixture's grid, printed at its size on screen with the
    // default margins and no page header.
    QImage print(GridFixture &fix, int backgrounds);
};

QImage TestCalendarPage::print(GridFixture &fix, int backgrounds)
{
    gPref[51] = 0;
    gPref[52] = backgrounds;
    gPref[53] = 0;
    gPref[54] = 12;
    gPref[55] = 8;
    gPref[56] = 6;
    gPref[57] = 6;
    QImage page(kPage, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter g(&page);
    CalendarPage calendar(*fix.grid, QSize(350, 240), 15, 24);
    calendar.draw(g, kPage, QStringLiteral("日記"), QDateTime(QDate(2005, 3, 7), QTime(10, 0)));
    return page;
}

void TestCalendarPage::linesAndMasks_data()
{
    QTest::addColumn<int>("backgrounds");
    QTest::newRow("colours") << 0;
    QTest::newRow("borders only") << 1;
}

void TestCalendarPage::linesAndMasks()
{
    QFETCH(int, backgrounds);
    GridFixture fix;
    fix.show(2005, 3);
    // A record long enough to run past the last column's edge.
    fix.addRecord(QDate(2005, 3, 19), boldText(QStringLiteral("土曜日は長い一日だった。朝から晩まで片付け。")));
    fix.grid->c_DrawDDtRect(3, 2);
    const QImage page = print(fix, backgrounds);
    const auto at = [&page](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
    // Row lines from x 34 to 408 at y 37, 77, ..., 278; column lines from y 22
    // to 277 at x 58, 108, ..., 408.
    for (int y : {37, 77, 117, 157, 197, 237, 278}) {
        QCOMPARE(at(34, y), kGrey);
        QCOMPARE(at(400, y), kGrey);
        QCOMPARE(at(409, y), kWhite);
    }
    for (int x : {108, 158, 208, 258, 308, 358, 408}) {
        QCOMPARE(at(x, 100), kGrey);
        QCOMPARE(at(x, 277), kGrey);
        QCOMPARE(at(x, 279), kWhite);
    }
    // The corner box and the header band.
    QCOMPARE(at(40, 22), kGrey);
    QCOMPARE(at(34, 30), kGrey);
    QCOMPARE(at(60, 24), backgrounds == 0 ? 0x99CCFF : kWhite);
    // The selected cell keeps its grey edges on paper.
    QCOMPARE(at(kCellLeft + 20, kCellTop), kGrey);
    QCOMPARE(at(kCellLeft + 20, kCellTop + 1), kWhite);
    // Nothing of the last column's record beyond the grid's right line.
    for (int x = 409; x < 578; ++x)
        for (int y = 125; y < 150; ++y)
            QCOMPARE(at(x, y), kWhite);
}

void TestCalendarPage::styledRecord_data()
{
    QTest::addColumn<int>("styled");   // board preference 49
    QTest::addColumn<QByteArray>("styleData");
    QTest::addColumn<QRgb>("below");   // the cell below the record's first line
    QTest::newRow("styled") << 1 << QByteArray("runs") << QRgb(0xFFC0C0);
    QTest::newRow("board shows no styles") << 0 << QByteArray("runs") << kWhite;
    QTest::newRow("no style data") << 1 << QByteArray() << kWhite;
}

void TestCalendarPage::styledRecord()
{
    QFETCH(int, styled);
    QFETCH(QByteArray, styleData);
    QFETCH(QRgb, below);
    GridFixture fix;
    fix.board.pPref[49] = styled;
    fix.show(2005, 3);
    fix.addRecord(QDate(2005, 3, 16), boldText(QStringLiteral("太字")), 0xFFC0C0, 0, styleData);
    const QImage page = print(fix, 0);
    // A styled record's picture starts 12 points below the cell's top line
    // (size 9 + 3) and covers the rest of the cell; a plain line has none.
    QCOMPARE(page.pixel(kCellLeft + 45, kCellTop + 11) & 0xFFFFFF, kWhite);
    QCOMPARE(page.pixel(kCellLeft + 45, kCellTop + 30) & 0xFFFFFF, below);
    QCOMPARE(page.pixel(kCellLeft + 49, kCellTop + 39) & 0xFFFFFF, below);
    QCOMPARE(page.pixel(kCellLeft + 51, kCellTop + 30) & 0xFFFFFF, kWhite);
    QCOMPARE(fix.grid->pIcnt[17], 1);
}

QTEST_MAIN(TestCalendarPage)
#include "tst_calendarpage.moc"

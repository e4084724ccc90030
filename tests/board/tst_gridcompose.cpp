// Composed grid pictures: grid lines, today and selection frames, cell
// fills, day-number and holiday colours, record lines and chain repairs,
// card items, styled text kept inside its cell, the weekday header and the
// month ruler; and a picture of a whole month for people to look at.
#include "GridFixture.h"
#include "ScriptedUi.h"
#include "board/grid/CellTextRenderer.h"

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

// These are the exact colours the composed picture uses for grid lines, the selection frame, the
// today frame and an empty cell.
const QRgb kLine = 0xFF9A9A9A;
const QRgb kBlue = 0xFF0000FF;
const QRgb kRed = 0xFFFF0000;
const QRgb kWhite = 0xFFFFFFFF;

// Alpha is forced opaque, so a pixel compares equal to the opaque constants above whatever alpha
// the image stores.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000;
}

// The darkest pixel of an area: the core of the text drawn there.
QColor ink(const QImage &image, const QRect &area)
{
    // Starts from white and keeps the pixel with the lowest red + green + blue sum, the first one
    // on ties. Antialiased edges are lighter than a stroke's core, so this approximates the text
    // colour. An area with nothing darker yields white.
    QColor darkest(Qt::white);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
                darkest = c;
        }
    return darkest;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel must lie within tolerance on its own; alpha is ignored.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

int count(const QImage &image, const QRect &area, const std::function<bool(const QColor &)> &test)
{
    // Both edges of the area are inclusive, as QRect's right() and bottom() are.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(QColor(image.pixel(x, y))) ? 1 : 0;
    return n;
}

bool reddish(const QColor &c)
{
    // The thresholds are loose so that antialiased red text still counts.
    return c.red() > 180 && c.green() < 120 && c.blue() < 120;
}

StyledText::Run redRun(const QString &text, int size)
{
    // The run is pure red text and, unlike the run helper of the renderer tests, names no font.
    StyledText::Run run;
    run.text = text;
    run.size = size;
    run.color = QColor(0xFF0000);
    return run;
}

QString screenshotDir()
{
    // The environment variable overrides the temporary directory. mkpath creates the folder so the
    // later save can write into it.
    const QString dir = qEnvironmentVariable("QUORVANE_SHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    return dir;
}

} // namespace

class TestGridCompose : public QObject
{
    Q_OBJECT

private slots:
    void gridLines()
    {
        // The default picture is 350 by 240: seven 50-pixel columns and six 40-pixel rows. Lines
        // are probed at x 0, 50 and 300 and at y 40 and 200.
        GridFixture f;
        f.show(2015, 10);
        const QImage &p = f.grid->pPicC;
        QCOMPARE(at(p, 0, 25), kLine);
        QCOMPARE(at(p, 50, 25), kLine);
        QCOMPARE(at(p, 300, 25), kLine);
        QCOMPARE(at(p, 25, 40), kLine);
        QCOMPARE(at(p, 25, 200), kLine);
        QCOMPARE(at(p, 40, 30), kWhite);
        QCOMPARE(at(p, 349, 25), kWhite); // no line on the right edge
        QCOMPARE(at(p, 25, 239), kWhite); // nor on the bottom edge
    }

    void todayAndSelectionFrames()
    {
        GridFixture f;
        Globals::gYY = 2015;
        Globals::gMM = 10;
        Globals::gDD = 14; // cell 17: column 3, row 2, x 150..199, y 80..119
        f.show(2015, 10);
        const QImage &p = f.grid->pPicC;
        // The red today frame sits one pixel inside the grey lines, at x 151 and 199 and y 81 and
        // 119. Meanwhile x 150 and 200 keep the line colour and x 152 stays white.
        QCOMPARE(at(p, 150, 100), kLine);
        QCOMPARE(at(p, 151, 100), kRed);
        QCOMPARE(at(p, 199, 100), kRed);
        QCOMPARE(at(p, 175, 81), kRed);
        QCOMPARE(at(p, 175, 119), kRed);
        QCOMPARE(at(p, 152, 100), kWhite);
        QCOMPARE(at(p, 200, 100), kLine);

        // Selecting the same cell draws blue on the grid lines themselves, outside the red frame,
        // which stays visible at x 151.
        f.grid->pCol = 3;
        f.grid->pRow = 2;
        f.grid->c_DrawCal();
        QCOMPARE(at(p, 150, 100), kBlue);
        QCOMPARE(at(p, 200, 100), kBlue);
        QCOMPARE(at(p, 175, 80), kBlue);
        QCOMPARE(at(p, 175, 120), kBlue);
        QCOMPARE(at(p, 151, 100), kRed);
    }

    void noTodayFrameOutsideTheGrid()
    {
        GridFixture f;
        f.show(2015, 10);
        // Every exact kRed pixel is counted, so a today frame anywhere would make the count
        // nonzero.
        QCOMPARE(count(f.grid->pPicC, f.grid->pPicC.rect(), [](const QColor &c) { return c.rgb() == kRed; }), 0);
    }

    void clickingMovesTheOneSelectionFrame()
    {
        GridFixture f;
        f.show(2015, 10);
        const int repaints = f.view.repaints;
        // The second click must erase the first frame: x 50 returns to grid grey, while the new
        // frame covers x 100..150 and y 80..120.
        f.grid->c_DrawDDtRect(1, 1);
        f.grid->c_DrawDDtRect(2, 2);
        const QImage &p = f.grid->pPicC;
        QCOMPARE(at(p, 50, 60), kLine);
        QCOMPARE(at(p, 100, 100), kBlue);
        // A 51 by 41 outline has 2 × 51 + 2 × 41 − 4 = 180 pixels, with each corner counted once,
        // so exactly one frame remains.
        QCOMPARE(count(p, p.rect(), [](const QColor &c) { return c.rgb() == kBlue; }), 2 * 51 + 2 * 41 - 4);
        // Each c_DrawDDtRect call asks the view for one repaint.
        QCOMPARE(f.view.repaints, repaints + 2);
        QCOMPARE(f.grid->pCol, 2);
        QCOMPARE(f.grid->pRow, 2);
    }

    void lastColumnAndRowFramesLoseTheirOuterSides()
    {
        GridFixture f;
        f.show(2015, 10);
        // Column 6 and row 5 are the last. Their frame's right side at x 350 and bottom at y 240
        // fall outside the 350 by 240 picture, so x 349 and y 239 must stay unframed.
        f.grid->c_DrawDDtRect(6, 5);
        const QImage &p = f.grid->pPicC;
        QCOMPARE(at(p, 300, 220), kBlue);
        QCOMPARE(at(p, 325, 200), kBlue);
        QVERIFY(at(p, 349, 220) != kBlue);
        QVERIFY(at(p, 325, 239) != kBlue);
    }

    void pressOutsideEndsTheSelection_data()
    {
        QTest::addColumn<int>("follow");
        QTest::addColumn<bool>("almanacOpen");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("almanac follows") << 1 << true << 1;
        QTest::newRow("almanac closed") << 1 << false << 0;
        QTest::newRow("almanac does not follow") << 0 << true << 0;
    }
    void pressOutsideEndsTheSelection()
    {
        QFETCH(int, follow);
        QFETCH(bool, almanacOpen);
        QFETCH(int, refreshes);
        GridFixture f;
        f.show(2015, 10);
        // Preference 14 and gDstat are set after show, so they only decide whether pressing
        // outside refreshes the almanac.
        Globals::gPref[14] = follow;
        Globals::gDstat = almanacOpen;
        // With nothing selected, pressing outside must not refresh the almanac.
        f.grid->c_DrawDDtRectOut();
        QCOMPARE(f.view.almanacRefreshes, 0);
        f.grid->c_DrawDDtRect(2, 2);
        f.grid->c_DrawDDtRectOut();
        // Pressing outside resets the selection to -1, -1 and restores the grid line where the
        // frame stood.
        QCOMPARE(f.grid->pCol, -1);
        QCOMPARE(f.grid->pRow, -1);
        QCOMPARE(at(f.grid->pPicC, 100, 100), kLine);
        QCOMPARE(f.view.almanacRefreshes, refreshes);
        // Only after a refresh are the almanac's target globals checked, packed into one number as
        // year × 10000 + month × 100 + day.
        if (refreshes)
            QCOMPARE(Globals::gYYt * 10000 + Globals::gMMt * 100 + Globals::gDDt, 20261213);
    }

    void firstRecordFillsTheCell_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("fullColours");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QRgb>("fill");
        // October 2015: 2015-10-14 is cell 17, 2015-09-28 cell 1.
        QTest::newRow("main month") << QDate(2015, 10, 14) << 0 << QPoint(195, 115) << QRgb(0xFFFFFFC6);
        // Cell 1 is column 1, row 0, covering x 50..99 and y 0..39. The probe sits near its lower
        // right corner.
        QTest::newRow("previous month, pale") << QDate(2015, 9, 28) << 0 << QPoint(95, 35) << QRgb(0xFFF5F5F5);
        QTest::newRow("previous month, full colours") << QDate(2015, 9, 28) << 1 << QPoint(95, 35)
                                                      << QRgb(0xFFFFFFC6);
    }
    void firstRecordFillsTheCell()
    {
        QFETCH(QDate, date);
        QFETCH(int, fullColours);
        QFETCH(QPoint, probe);
        QFETCH(QRgb, fill);
        GridFixture f;
        // Preference 16 asks for full colours on days outside the shown month. Without it, the
        // 0xFFFFC6 fill is toned down to 0xF5F5F5.
        f.board.pPref[16] = fullColours;
        f.addRecord(date, GridFixture::plain(QStringLiteral("会議")), 0xFFFFC6);
        // Only the first record's background fills the cell, so the second record's green must not
        // reach the probe.
        f.addRecord(date, GridFixture::plain(QStringLiteral("買い物")), 0x00FF00);
        f.show(2015, 10);
        QCOMPARE(at(f.grid->pPicC, probe.x(), probe.y()), fill);
    }

    void recordTextInItsColourOnItsLine()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        f.addRecord(date, GridFixture::plain(QStringLiteral("青い記録")), 0xFFFFFF, 0x0000FF);
        f.show(2015, 10);
        // Calendar size 9: line 1 has its baseline 22 below the cell's top.
        const QImage &p = f.grid->pPicC;
        const auto blue = [](const QColor &c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; };
        QVERIFY(count(p, QRect(152, 80 + 12, 46, 12), blue) > 0);
        QCOMPARE(count(p, QRect(152, 80 + 24, 46, 15), blue), 0);
    }

    void dayNumberColours_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("bits");      // day word bits 16..19
        QTest::addColumn<int>("national");  // national holiday number
        QTest::addColumn<int>("pref18");
        QTest::addColumn<int>("pref19");
        QTest::addColumn<QColor>("colour");
        // The pale variants are the colours expected for days of the neighbouring months shown in
        // the grid.
        const QColor red(0xFF0000), black(0, 0, 0), paleRed(0xF5BEBE), paleBlack(0xBEBEBE);
        QTest::newRow("weekday") << QDate(2015, 10, 15) << 0 << 0 << 0 << 0 << black;
        QTest::newRow("Saturday as weekly holiday") << QDate(2015, 10, 17) << 0x1 << 0 << 0 << 0 << red;
        QTest::newRow("listed holiday") << QDate(2015, 10, 22) << 0x4 << 0 << 0 << 0 << red;
        // 0x9 adds 0x8 to the weekly-holiday bit 0x1. The rows expect 0x8 to turn a red day back
        // to black, and 0xC does the same to the listed-holiday bit 0x4.
        QTest::newRow("weekly holiday listed as working day") << QDate(2015, 10, 24) << 0x9 << 0 << 0 << 0 << black;
        // National holiday 10 is written into bits 16 and up of the global day word. The rows
        // expect it red only when preferences 18 and 19 are both on.
        QTest::newRow("national, names off") << QDate(2015, 10, 12) << 0 << 10 << 1 << 0 << black;
        QTest::newRow("national, both on") << QDate(2015, 10, 12) << 0 << 10 << 1 << 1 << red;
        QTest::newRow("national listed working day") << QDate(2015, 10, 12) << 0xC << 10 << 1 << 1 << black;
        QTest::newRow("next month national listed working day")
            << QDate(2015, 11, 3) << 0xC << 5 << 1 << 1 << paleRed;
        QTest::newRow("next month Saturday") << QDate(2015, 11, 7) << 0x1 << 0 << 0 << 0 << paleRed;
        QTest::newRow("previous month weekday") << QDate(2015, 9, 29) << 0 << 0 << 0 << 0 << paleBlack;
    }
    void dayNumberColours()
    {
        QFETCH(QDate, date);
        QFETCH(int, bits);
        QFETCH(int, national);
        QFETCH(int, pref18);
        QFETCH(int, pref19);
        QFETCH(QColor, colour);
        GridFixture f;
        f.board.pPref[18] = pref18;
        f.board.pPref[19] = pref19;
        // Bits 16..19 of the board's own day word carry these flags; the low bits hold the day's
        // first record link, as the link tests below use them.
        f.dayWord(date) |= bits << 16;
        Globals::gSetDayWord(date.year(), date.month(), date.day(), national << 16);
        f.show(2015, 10);
        // A cell index maps to column index % 7 and row index / 7. For example, 15 October 2015 is
        // cell 18: column 4, row 2.
        const qint32 cell = f.grid->cc_ConvRowColR(date.year(), date.month(), date.day());
        const QRect area = f.grid->cellRect(cell % 7, cell / 7, f.grid->pPicC.size());
        // The 14 by 10 area one pixel inside the cell's top left corner holds the day number. A
        // tolerance of 40 absorbs antialiasing.
        const QColor found = ink(f.grid->pPicC, QRect(area.x() + 1, area.y() + 1, 14, 10));
        QVERIFY2(near(found, colour, 40), qPrintable(found.name() + " for " + colour.name()));
    }

    void holidayNames_data()
    {
        QTest::addColumn<int>("pref18");
        QTest::addColumn<int>("pref19");
        QTest::addColumn<int>("listed"); // 0 none, 1 listed holiday, 2 listed working day
        QTest::addColumn<bool>("redName");
        QTest::newRow("both on") << 1 << 1 << 0 << true;
        QTest::newRow("names off") << 1 << 0 << 0 << false;
        QTest::newRow("national off") << 0 << 1 << 0 << false;
        QTest::newRow("listed name whatever the preferences") << 0 << 0 << 1 << true;
        QTest::newRow("listed working day in the weekday colour") << 1 << 1 << 2 << false;
    }
    void holidayNames()
    {
        QFETCH(int, pref18);
        QFETCH(int, pref19);
        QFETCH(int, listed);
        QFETCH(bool, redName);
        GridFixture f;
        // National holiday 10 gets a name and is written into 12 October's global day word below.
        // pHday holds the board's own holiday names.
        Globals::gHolName[10] = QStringLiteral("体育の日");
        f.board.pHday = {{QStringLiteral("創立記念日"), QString(), QString()}};
        f.board.pPref[18] = pref18;
        f.board.pPref[19] = pref19;
        const QDate date(2015, 10, 12); // cell 15: column 1, row 2
        Globals::gSetDayWord(2015, 10, 12, 10 << 16);
        if (listed)
            f.dayWord(date) |= (listed == 2 ? 0xC : 0x4) << 16;
        f.show(2015, 10);
        // The name box lies right of the day number, at x 67..96 and y 81..92, inside cell 15 at x
        // 50..99 and y 80..119.
        const QRect name(50 + 17, 81, 30, 12);
        const int red = count(f.grid->pPicC, name, reddish);
        QCOMPARE(red > 0, redName);
        // A holiday name is not a record, so the cell's record count stays zero.
        QCOMPARE(f.grid->pIcnt[15], 0);
        // A listed working day still shows its name, but dark rather than red.
        if (listed == 2)
            QVERIFY(count(f.grid->pPicC, name, [](const QColor &c) { return c.red() < 80 && c.green() < 80; }) > 0);
    }

    void atMostFiveLinesButEveryRecordCounted()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        for (int i = 1; i <= 7; ++i)
            f.addRecord(date, GridFixture::plain(QStringLiteral("記録%1").arg(i)));
        // Seven records on one day: the cell's count holds all seven, the next cell holds none,
        // and the overflow is no error.
        f.show(2015, 10);
        QCOMPARE(f.grid->pIcnt[17], 7);
        QCOMPARE(f.grid->pIcnt[18], 0);
        QCOMPARE(f.grid->pErrCode, 0);
    }

    void badFirstLinkIsCut()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        // The low bits 999 point at no record, while 0x5 << 16 are flags that must survive the
        // repair.
        f.dayWord(date) = (0x5 << 16) | 999;
        f.show(2015, 10);
        // The bad link is cleared and the flags kept. pErrCode becomes 1 and the board is marked
        // changed, so the repair is saved.
        QCOMPARE(f.dayWord(date), 0x5 << 16);
        QCOMPARE(f.grid->pErrCode, 1);
        QVERIFY(f.board.pChanged);
        QCOMPARE(f.grid->pIcnt[17], 0);
    }

    void badLaterLinkKeepsTheGoodRecords()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        const qint32 first = f.addRecord(date, GridFixture::plain(QStringLiteral("一つ目")), 0xFFFFC6);
        const qint32 second = f.addRecord(date, GridFixture::plain(QStringLiteral("二つ目")));
        // The second record's link points past every record. The walk must keep both good records
        // and cut that link to 0.
        f.board.pRItem[second].next = 4000;
        f.show(2015, 10);
        QCOMPARE(f.grid->pIcnt[17], 2);
        QCOMPARE(f.board.pRItem[second].next, 0);
        // The day's first link still names the first record. Its second argument is (10 − 1) × 31
        // + (14 − 1) = 292 for 14 October.
        QCOMPARE(f.board.pCflg.link(20, 9 * 31 + 13), first);
        QCOMPARE(f.grid->pErrCode, 1);
        // Redrawing after the repair finds a sound chain: both records are counted and the first
        // one's background fills the cell.
        f.grid->c_DrawCal();
        QCOMPARE(f.grid->pIcnt[17], 2);
        QCOMPARE(at(f.grid->pPicC, 195, 115), QRgb(0xFFFFFFC6));
    }

    void cycleEndsTheWalk()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        const qint32 first = f.addRecord(date, GridFixture::plain(QStringLiteral("一つ目")));
        const qint32 second = f.addRecord(date, GridFixture::plain(QStringLiteral("二つ目")));
        // Pointing the second record back at the first closes a loop. The walk must stop after two
        // records and cut only the closing link.
        f.board.pRItem[second].next = first;
        f.show(2015, 10);
        QCOMPARE(f.grid->pIcnt[17], 2);
        QCOMPARE(f.board.pRItem[second].next, 0);
        QCOMPARE(f.board.pRItem[first].next, second);
        QCOMPARE(f.grid->pErrCode, 1);
    }

    void nothingBeforeTheFirstSetUp()
    {
        GridFixture f;
        f.addRecord(QDate(2015, 10, 14), GridFixture::plain(QStringLiteral("記録")), 0xFFFFC6);
        // A stale count of 9 and a target month are set by hand, but show never runs. Drawing
        // items then must change neither the count nor the cell.
        f.grid->pIcnt[17] = 9;
        f.grid->pYYt = 2015;
        f.grid->pMMt = 10;
        f.grid->cc_ConvTto1();
        f.grid->c_DrawCalItemR();
        QCOMPARE(f.grid->pIcnt[17], 9);
        QCOMPARE(at(f.grid->pPicC, 195, 115), kWhite);
    }

    void styledTextStaysInItsCell()
    {
        GridFixture f;
        // Preference 49 turns styled drawing on; the styles-off row below sets it to 0 and expects
        // plain text.
        f.board.pPref[49] = 1;
        // Five 24-point lines cannot fit a 40-pixel cell, so the red text must be clipped.
        StyledText::Run run = redRun(QStringLiteral("とても長い日本語の記録です。\rもう一行\rさらに一行\r四行目\r五行目"), 24);
        run.font = QStringLiteral("Osaka");
        f.addRecord(QDate(2015, 10, 14), GridFixture::styleString({run}), 0xC6FFFF, 0, QByteArray("styled"));
        f.show(2015, 10);
        const QImage &p = f.grid->pPicC;
        // Red ink appears inside cell 17 but none in the cell to its right or the one below, so
        // the text stays within its own cell.
        QVERIFY(count(p, QRect(151, 81, 49, 39), reddish) > 0);
        QCOMPARE(count(p, QRect(201, 81, 48, 39), reddish), 0);
        QCOMPARE(count(p, QRect(151, 121, 48, 39), reddish), 0);
        // The record's own background, 0xC6FFFF, fills the cell beside the text.
        QCOMPARE(at(p, 151, 84), QRgb(0xFFC6FFFF));
    }

    void lastShownStyledRecordFillsTheCell_data()
    {
        // A record is "S" + its background (styled) or "P" (plain); the cell
        // shows the background of the last styled record among its first five.
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("two styled") << QStringList{"S C6FFFF", "S FFEEDD"} << QRgb(0xFFFFEEDD);
        QTest::newRow("styled, then plain") << QStringList{"S C6FFFF", "P"} << QRgb(0xFFC6FFFF);
        QTest::newRow("plain, then styled") << QStringList{"P", "S FFEEDD"} << QRgb(0xFFFFEEDD);
        QTest::newRow("a sixth styled record is not shown")
            << QStringList{"S C6FFFF", "P", "P", "P", "P", "S FFEEDD"} << QRgb(0xFFC6FFFF);
        QTest::newRow("the fifth is") << QStringList{"S C6FFFF", "P", "P", "P", "S FFEEDD"} << QRgb(0xFFFFEEDD);
    }
    void lastShownStyledRecordFillsTheCell()
    {
        QFETCH(QStringList, records);
        QFETCH(QRgb, fill);
        GridFixture f;
        f.board.pPref[49] = 1;
        const StyledText::Run run = redRun(QStringLiteral("記録"), 12);
        // Each entry becomes one record on 14 October. A styled entry takes its background from
        // the hex after "S ", so "S FFEEDD" gives 0xFFEEDD.
        for (const QString &record : records) {
            if (record == QLatin1String("P"))
                f.addRecord(QDate(2015, 10, 14), GridFixture::plain(QStringLiteral("予定")));
            else
                f.addRecord(QDate(2015, 10, 14), GridFixture::styleString({run}), record.mid(2).toInt(nullptr, 16),
                            0, QByteArray("styled"));
        }
        f.show(2015, 10);
        // Every record is counted, including a sixth one that is not drawn.
        QCOMPARE(f.grid->pIcnt[17], qint32(records.size()));
        // The probe near the cell's lower right shows which background was chosen.
        QCOMPARE(at(f.grid->pPicC, 197, 116), fill);
        QVERIFY(count(f.grid->pPicC, QRect(151, 81, 49, 39), reddish) > 0);
    }

    void styledRecordsDrawnPlainWhenTheyMust_data()
    {
        QTest::addColumn<int>("pref49");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("styleData");
        QTest::addColumn<bool>("styled");
        // Only the first row draws styles. Plain text is expected when preference 49 is 0, the
        // view mode is 4, or the style data equals the board's pStyleInit or is empty.
        QTest::newRow("styled") << 1 << 0 << QByteArray("own") << true;
        QTest::newRow("styles off") << 0 << 0 << QByteArray("own") << false;
        QTest::newRow("three panes") << 1 << 4 << QByteArray("own") << false;
        QTest::newRow("default style data") << 1 << 0 << QByteArray("default") << false;
        QTest::newRow("no style data") << 1 << 0 << QByteArray() << false;
    }
    void styledRecordsDrawnPlainWhenTheyMust()
    {
        QFETCH(int, pref49);
        QFETCH(int, mode);
        QFETCH(QByteArray, styleData);
        QFETCH(bool, styled);
        GridFixture f;
        f.board.pPref[49] = pref49;
        f.board.pStyleInit = "default";
        f.view.mode = mode;
        const StyledText::Run run = redRun(QStringLiteral("記録"), 12);
        // The record's text colour is black, so red ink appears only when the run's own colour is
        // drawn.
        f.addRecord(QDate(2015, 10, 14), GridFixture::styleString({run}), 0xFFFFFF, 0x000000, styleData);
        f.show(2015, 10);
        QCOMPARE(count(f.grid->pPicC, QRect(151, 81, 49, 39), reddish) > 0, styled);
    }

    void cardItems_data()
    {
        QTest::addColumn<int>("pref5");
        QTest::addColumn<int>("pref8");
        QTest::addColumn<int>("finished");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QRgb>("fill");
        const QRgb yellow = 0xFFFFFF66;
        // Preference 5 picks highlighting: 0 none, 1 this card, and 2 open cards dated up to
        // today, 15 October here. With preference 8 at 2, a finished card stays unhighlighted.
        QTest::newRow("no highlight") << 0 << 0 << 0 << QDate(2015, 10, 14) << kWhite;
        QTest::newRow("highlight") << 1 << 0 << 0 << QDate(2015, 10, 14) << yellow;
        QTest::newRow("finished only") << 1 << 2 << 1 << QDate(2015, 10, 14) << kWhite;
        QTest::newRow("open up to today") << 2 << 0 << 0 << QDate(2015, 10, 14) << yellow;
        QTest::newRow("open after today") << 2 << 0 << 0 << QDate(2015, 10, 16) << kWhite;
    }
    void cardItems()
    {
        QFETCH(int, pref5);
        QFETCH(int, pref8);
        QFETCH(int, finished);
        QFETCH(QDate, date);
        QFETCH(QRgb, fill);
        GridFixture f(CalendarGrid::kCardBase);
        Globals::gYY = 2015;
        Globals::gMM = 10;
        Globals::gDD = 15;
        f.board.pPref[5] = pref5;
        f.board.pPref[8] = pref8;
        f.addCard(date, QStringLiteral("歯医者"), finished);
        f.show(2015, 10);
        const qint32 cell = f.grid->cc_ConvRowColR(date.year(), date.month(), date.day());
        const QRect area = f.grid->cellRect(cell % 7, cell / 7, f.grid->pPicC.size());
        // The highlight colour is probed two pixels inside the cell's bottom right corner.
        QCOMPARE(at(f.grid->pPicC, area.right() - 2, area.bottom() - 2), fill);
        // Cards are not records, so every cell's count stays zero.
        for (int i = 0; i < CalendarGrid::kCells; ++i)
            QCOMPARE(f.grid->pIcnt[size_t(i)], 0);
    }

    void cardCategoriesAndCycles()
    {
        GridFixture f(CalendarGrid::kCardBase);
        f.board.pPref[5] = 1;
        const QDate date(2015, 10, 14);
        const qint32 first = f.addCard(date, QStringLiteral("カテゴリ3"), 0, 3);
        f.board.pPItem[first].next = first; // a circle ends the walk
        f.show(2015, 10);
        f.grid->c_SelCalItem(2); // category 0 only
        QCOMPARE(at(f.grid->pPicC, 195, 115), kWhite);
        // With selection 5, the category-3 card is highlighted again.
        f.grid->c_SelCalItem(5);
        QCOMPARE(at(f.grid->pPicC, 195, 115), QRgb(0xFFFFFF66));
    }

    void separators_data()
    {
        QTest::addColumn<int>("pref44");
        QTest::addColumn<int>("pref46");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // With preference 44 on and 46 at 2, a blank line collapses: A, CR, CR, B becomes A, CR,
        // B.
        QTest::newRow("two line breaks") << 1 << 2 << QString() << "A\r\rB" << "A\rB";
        // With 46 at 1, a line equal to pPrefS[2] is emptied, but the line breaks around it stay.
        QTest::newRow("separator line") << 1 << 1 << "-----" << "A\r-----\rB" << "A\r\rB";
        QTest::newRow("no separator") << 1 << 0 << QString() << "A\r\rB" << "A\r\rB";
        QTest::newRow("separators kept") << 0 << 2 << QString() << "A\r\rB" << "A\r\rB";
        // An empty separator string leaves the text as it is.
        QTest::newRow("empty separator line") << 1 << 1 << QString() << "A\rB" << "A\rB";
    }
    void separators()
    {
        QFETCH(int, pref44);
        QFETCH(int, pref46);
        QFETCH(QString, line);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        GridFixture f;
        f.board.pPref[44] = pref44;
        f.board.pPref[46] = pref46;
        f.board.pPrefS[2] = line;
        // Mode 0 passes plain UTF-8 text. Mode 1, below, passes a style string and must yield the
        // same text.
        QCOMPARE(QString::fromUtf8(f.grid->c_DrawCalItemRTextCR(0, text.toUtf8())), expected);
        StyledText::Run bold, plain;
        bold.bold = true;
        bold.size = 12;
        bold.text = text.left(2);
        plain.size = 12;
        plain.text = text.mid(2);
        const StyledText styled =
            Globals::gStyleSet(f.grid->c_DrawCalItemRTextCR(1, GridFixture::styleString({bold, plain})));
        QCOMPARE(styled.text(), expected);
        // The bold run covering the first two characters keeps its bold after the separator pass.
        QVERIFY(styled.runs.first().bold);
    }

    void weekdayHeader_data()
    {
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<QList<bool>>("redColumns");
        QTest::newRow("Sunday first") << 0 << QList<bool>{true, false, false, false, false, false, true};
        QTest::newRow("Monday first") << 1 << QList<bool>{false, false, false, false, false, true, true};
    }
    void weekdayHeader()
    {
        QFETCH(int, weekStart);
        QFETCH(QList<bool>, redColumns);
        GridFixture f;
        // Preference 2 sets which weekday fills the first column; preferences 20 and 26 are on for
        // both rows.
        f.board.pPref[2] = weekStart;
        f.board.pPref[20] = 1;
        f.board.pPref[26] = 1;
        QImage header(350, 20, QImage::Format_RGB32);
        header.fill(Qt::black);
        {
            QPainter g(&header);
            // The image starts black, so 0x99CCFF at (2, 18) shows the header paints its own
            // background.
            f.grid->c_DrawCanvas2(g, 350);
        }
        QCOMPARE(at(header, 2, 18), QRgb(0xFF99CCFF));
        for (int i = 0; i < 7; ++i) {
            // Each 50-pixel column's name sits in a 16 by 14 box starting at x 50i + 18. The red
            // columns are Sunday and Saturday, and the others must not be red.
            const QRect name(50 * i + 18, 0, 16, 14);
            QCOMPARE(count(header, name, reddish) > 0, redColumns[i]);
            QVERIFY(ink(header, name).red() < 200 || redColumns[i]);
        }
    }

    void rulerBands_data()
    {
        QTest::addColumn<QDate>("rowStart");
        QTest::addColumn<bool>("split");
        // A row starting on 25 October ends on the 31st, while one starting on the 26th runs into
        // November. February 2015 has 28 days, so the 23rd splits; February 2016 has 29, so only
        // the 24th does.
        QTest::newRow("25th of a 31-day month") << QDate(2015, 10, 25) << false;
        QTest::newRow("26th of a 31-day month") << QDate(2015, 10, 26) << true;
        QTest::newRow("22 February 2015") << QDate(2015, 2, 22) << false;
        QTest::newRow("23 February 2015") << QDate(2015, 2, 23) << true;
        QTest::newRow("23 February 2016") << QDate(2016, 2, 23) << false;
        QTest::newRow("24 February 2016") << QDate(2016, 2, 24) << true;
    }
    void rulerBands()
    {
        QFETCH(QDate, rowStart);
        QFETCH(bool, split);
        GridFixture f;
        QImage ruler(24, 240, QImage::Format_RGB32);
        QPainter g(&ruler);
        // The first argument picks the ruler row; the date given is that row's first day.
        f.grid->c_DrawCanvas3(2, rowStart.year(), rowStart.month(), rowStart.day(), g);
        g.end();
        // Odd months use 0xFFFFC6 and even months 0xC6FFFF, so two adjacent months always differ.
        const QRgb own = rowStart.month() % 2 ? 0xFFFFFFC6 : 0xFFC6FFFF;
        const QRgb other = rowStart.month() % 2 ? 0xFFC6FFFF : 0xFFFFFFC6;
        // The left half, x 0..11, shows the row's starting month. The right half, x 12..23, takes
        // the next month's colour only when the row's seven days cross a month end.
        QCOMPARE(at(ruler, 2, 78), own);
        QCOMPARE(at(ruler, 11, 78), own);
        QCOMPARE(at(ruler, 12, 78), split ? other : own);
        QCOMPARE(at(ruler, 23, 78), split ? other : own);
    }

    void rulerLabelsTheMonthOnce()
    {
        GridFixture f;
        f.grid->setRulerSize(QSize(24, 240));
        f.show(2015, 10);
        // Rows start on 27 Sep, 4, 11, 18 and 25 Oct and 1 Nov: only the row
        // of the 11th carries the year and month.
        const auto black = [](const QColor &c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; };
        // Ruler rows are 40 pixels tall, and black ink may appear in row 2 only.
        for (int row = 0; row < 6; ++row)
            QCOMPARE(count(f.grid->pPicR, QRect(0, 40 * row + 1, 24, 38), black) > 0, row == 2);
    }

    void textColourOfTheFirstRecord()
    {
        GridFixture f;
        const QDate date(2015, 10, 14);
        const qint32 first = f.addRecord(date, GridFixture::plain(QStringLiteral("一")));
        const qint32 second = f.addRecord(date, GridFixture::plain(QStringLiteral("二")));
        f.show(2015, 10);
        // pDDt names the day whose first record is recoloured.
        f.grid->pDDt = 14;
        const int repaints = f.view.repaints;
        f.grid->c_SetTextColor(QColor(0x123456));
        QCOMPARE(f.board.pRItem[first].textColor, 0x123456);
        // Only the day's first record gets the new colour.
        QCOMPARE(f.board.pRItem[second].textColor, 0);
        QVERIFY(f.board.pChanged);
        // The open editor is closed once and the view repainted once.
        QCOMPARE(f.view.editorCloses, 1);
        QCOMPARE(f.view.repaints, repaints + 1);

        f.board.pChanged = false;
        f.grid->pDDt = 15;
        f.grid->c_SetTextColor(QColor(0x654321));
        // 15 October has no records, so nothing changes.
        QVERIFY(!f.board.pChanged);

        f.grid->pDDt = 14;
        // With pER false, the colour is still stored, but the editor is not closed and no repaint
        // follows.
        f.grid->pER = false;
        f.grid->c_SetTextColor(QColor(0x654321));
        QCOMPARE(f.board.pRItem[first].textColor, 0x654321);
        QCOMPARE(f.view.editorCloses, 1);
        QCOMPARE(f.view.repaints, repaints + 1);
    }

    void backgroundColoursOfTheClickedDay()
    {
        GridFixture f;
        ScriptedUi ui;
        const QDate date(2015, 10, 14);
        for (int i = 0; i < 3; ++i)
            f.addRecord(date, GridFixture::plain(QStringLiteral("記録")));
        f.show(2015, 10);
        // The position (175, 100) falls in cell 17, which is 14 October.
        f.grid->pX = 175;
        f.grid->pY = 100;
        // Three scripted answers, one per record: a colour, a cancel and another colour.
        ui.answerColor(0xFFFFC6).answerColor(std::nullopt).answerColor(0xC6FFFF);
        const int repaints = f.view.repaints;
        f.grid->c_SetBackColor();
        QCOMPARE(ui.asked().size(), 3);
        QCOMPARE(ui.asked().first(), QStringLiteral("color: 背景色を指定して下さい。"));
        QCOMPARE(f.board.pRItem[1].backColor, 0xFFFFC6);
        // The cancelled record keeps its white background.
        QCOMPARE(f.board.pRItem[2].backColor, 0xFFFFFF);
        QCOMPARE(f.board.pRItem[3].backColor, 0xC6FFFF);
        QCOMPARE(f.view.repaints, repaints + 1);

        f.board.pChanged = false;
        ui.answerColor(std::nullopt).answerColor(std::nullopt).answerColor(std::nullopt);
        // Cancelling all three changes no record, so the board stays unchanged and no repaint
        // follows.
        f.grid->c_SetBackColor();
        QVERIFY(!f.board.pChanged);
        QCOMPARE(f.view.repaints, repaints + 1);
    }

    void screenshotOfAMonth()
    {
        // A 700 by 540 picture gives 100 by 90 cells.
        GridFixture f(CalendarGrid::kRecord, QSize(700, 540));
        Globals::gYY = 2015;
        Globals::gMM = 11;
        Globals::gDD = 18;
        Globals::gHolName[4] = QStringLiteral("文化の日");
        Globals::gHolName[5] = QStringLiteral("勤労感謝の日");
        Globals::gSetDayWord(2015, 11, 3, 4 << 16);
        Globals::gSetDayWord(2015, 11, 23, 5 << 16);
        f.board.pPref[18] = 1;
        f.board.pPref[19] = 1;
        f.board.pPref[49] = 1;
        f.board.pPref[50] = 11;
        // Weekends and the two national holidays get the weekly-holiday bit 0x1 in the shifted
        // flag field.
        for (const QDate &d : {QDate(2015, 11, 1), QDate(2015, 11, 8), QDate(2015, 11, 15), QDate(2015, 11, 22),
                               QDate(2015, 11, 29), QDate(2015, 11, 7), QDate(2015, 11, 14), QDate(2015, 11, 21),
                               QDate(2015, 11, 28), QDate(2015, 11, 3), QDate(2015, 11, 23)})
            f.dayWord(d) |= 1 << 16;
        f.board.pHday = {{QString(), QString(), QString()}, {QStringLiteral("結婚記念日"), QString(), QString()}};
        // 12 November gets the listed-holiday bit 0x4, with 1 << 4 also set in the same shifted
        // field.
        f.dayWord(QDate(2015, 11, 12)) |= (0x4 | (1 << 4)) << 16;
        f.addRecord(QDate(2015, 11, 2), GridFixture::plain(QStringLiteral("歯医者 10:00")), 0xFFFFC6);
        f.addRecord(QDate(2015, 11, 2), GridFixture::plain(QStringLiteral("買い物リスト")));
        const qint32 tagged = f.addRecord(QDate(2015, 11, 5),
                                          GridFixture::plain(QStringLiteral("今日は朝から雨が降っていたので、一日中家で本を読んで過ごした。")),
                                          0xC6FFFF);
        f.board.pRItem[tagged].tag = QStringLiteral("読書");
        StyledText::Run title, body;
        title.text = QStringLiteral("旅行\r");
        title.size = 14;
        title.bold = true;
        title.color = QColor(0xCC0000);
        body.text = QStringLiteral("京都・紅葉");
        body.size = 11;
        body.color = QColor(0x006600);
        f.addRecord(QDate(2015, 11, 20), GridFixture::styleString({title, body}), 0xFFEEDD, 0, "styled");
        // Six records on 25 November exceed the five lines a cell shows.
        for (int i = 1; i <= 6; ++i)
            f.addRecord(QDate(2015, 11, 25), GridFixture::plain(QStringLiteral("予定その%1").arg(i)));
        f.grid->setRulerSize(QSize(24, 540));
        f.show(2015, 11);
        // November 2015 starts on a Sunday, so column 4, row 2 is cell 18, 19 November, next to
        // today's cell 17.
        f.grid->c_DrawDDtRect(4, 2);

        // The composite places the 20-high header at the top, shifted right 24 past the ruler; the
        // ruler goes at (0, 20) and the grid at (24, 20).
        QImage shot(24 + 700, 20 + 540, QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter g(&shot);
        g.translate(24, 0);
        f.grid->c_DrawCanvas2(g, 700);
        g.resetTransform();
        g.drawImage(0, 20, f.grid->pPicR);
        g.drawImage(24, 20, f.grid->pPicC);
        g.end();
        QVERIFY(shot.save(screenshotDir() + QStringLiteral("/calendar_month.png")));
    }

    void screenshotOfTheCardBase()
    {
        // Preference 5 at 2 highlights open cards up to today, 18 November. The December card
        // falls among the grid's trailing days.
        GridFixture f(CalendarGrid::kCardBase, QSize(700, 540));
        Globals::gYY = 2015;
        Globals::gMM = 11;
        Globals::gDD = 18;
        f.board.pPref[5] = 2;
        f.board.pPref[8] = 1;
        f.addCard(QDate(2015, 11, 4), QStringLiteral("企画書の締め切り"));
        f.addCard(QDate(2015, 11, 4), QStringLiteral("会議資料"), 1);
        f.addCard(QDate(2015, 11, 26), QStringLiteral("誕生日のお祝い"));
        f.addCard(QDate(2015, 12, 3), QStringLiteral("年末の準備"));
        f.show(2015, 11);
        QVERIFY(f.grid->pPicC.save(screenshotDir() + QStringLiteral("/calendar_cardbase.png")));
    }
};

QTEST_MAIN(TestGridCompose)
#include "tst_gridcompose.moc"

/*
 * Tests the colour helpers and a few window helpers in Globals. They cover integer and colour
 * conversion, light tints, explanation balloons, double-click timing, the window-modified mark,
 * masked icons and tool-window placement. Before each test, init resets the shared state and
 * installs two local hooks: recordBalloon in gPopExpl and toolFrames in gToolWindowFrame. Balloon
 * requests are therefore collected in g_balloons, and frame sizes come from fixed rectangles
 * rather than real windows.
 */
#include "platform/Ticks.h"
#include "shared/Globals.h"

#include <QtTest>

using namespace Globals;

namespace {
// Balloon indices passed to the hook, in call order; init clears the list so each test starts
// empty.
QList<qint32> g_balloons;
void recordBalloon(qint32 index)
{
    g_balloons << index;
}
// Kind 4 gets a 300x500 frame at y 43 and every other kind gets 240x200; the positions expected in
// toolWindowFrames are derived from these sizes.
QRect toolFrames(qint32 kind)
{
    return kind == 4 ? QRect(0, 43, 300, 500) : QRect(0, 0, 240, 200);
}
} // namespace

class TstColours : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetState();
        g_balloons.clear();
        gPopExpl = recordBalloon;
        gToolWindowFrame = toolFrames;
    }

    void conversions()
    {
        // 0x99CCFF splits into the bytes 0x99 = 153, 0xCC = 204 and 0xFF = 255, read as red, green
        // and blue.
        QCOMPARE(gClrItoC(0x99CCFF), QColor(153, 204, 255));
        QCOMPARE(gClrCtoI(QColor(153, 204, 255)), 0x99CCFF);
        // Every value must survive the round trip from integer to colour and back, including the
        // extremes 0 and 0xFFFFFF.
        for (qint32 value : {0, 0xFFFFFF, 0x010203, 0xFF0000, 0x00FF00, 0x0000FF})
            QCOMPARE(gClrCtoI(gClrItoC(value)), value);
    }

    void lightTints_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("tint");
        QTest::newRow("black") << 0 << QColor(190, 190, 190);
        // The row value packs red 20 and green 100 as red * 65536 + green * 256, with blue 0.
        QTest::newRow("dark green") << qint32(20 * 65536 + 100 * 256) << QColor(210, 245, 190);
        QTest::newRow("near white") << qint32(0xF6F6F6) << QColor(255, 255, 255);
        QTest::newRow("white") << qint32(0xFFFFFF) << QColor(255, 255, 255);
        // This row lies just below the near-white row, yet its expected tint is 245 grey rather
        // than white.
        QTest::newRow("one below") << qint32(0xF5FFFF) << QColor(245, 245, 245);
        QTest::newRow("red") << qint32(0xFF0000) << QColor(245, 190, 190);
    }

    void lightTints()
    {
        QFETCH(qint32, value);
        QFETCH(QColor, tint);
        QCOMPARE(gClrLight(value), tint);
    }

    void balloonFollowsChanges()
    {
        // With gAstat on, a repeated index produces no second balloon: the two calls with 5 record
        // it once, and -1 is then recorded as a change.
        gAstat = true;
        gGenExplWin(5, 1);
        gGenExplWin(5, 1);
        gGenExplWin(-1, 1);
        QCOMPARE(g_balloons, (QList<qint32>{5, -1}));
        // With gAstat off, no balloon is requested but gPopStats still takes the index, so the
        // list stays at two entries.
        gAstat = false;
        gGenExplWin(7, 1);
        QCOMPARE(gPopStats, 7);
        QCOMPARE(g_balloons.size(), 2);
    }

    void doubleClicks()
    {
        // gTic is set to now so the clicks count as close in time; an offset of 3 and 2 from 10,10
        // is accepted, while an offset of 6 in either direction is refused.
        gTic = qint32(Ticks::now());
        QVERIFY(gDblClick(10, 10, 13, 12));
        QVERIFY(!gDblClick(10, 10, 16, 10));
        QVERIFY(!gDblClick(10, 10, 10, 4));
        // The time of each call counts, whatever its result.
        QVERIFY(gDblClick(10, 10, 10, 10));
        // Ten seconds back puts gTic outside the double-click interval, even though the positions
        // are identical.
        gTic = qint32(Ticks::now() - 10 * Ticks::kPerSecond);
        QVERIFY(!gDblClick(10, 10, 10, 10));
    }

    void windowModifiedMark()
    {
        QObject window;
        gSetWindowModified(&window, true);
        QCOMPARE(window.property("windowModified").toBool(), true);
        gSetWindowModified(&window, false);
        QCOMPARE(window.property("windowModified").toBool(), false);
    }

    void maskedPicture()
    {
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QImage mask(32, 32, QImage::Format_RGB32);
        mask.fill(Qt::white);
        // The left half of the mask is black; the icon is expected at half size, opaque red at x 2
        // and transparent at x 13.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                mask.setPixel(x, y, qRgb(0, 0, 0));
        const QImage icon = gGetMaskedPicture(picture, mask);
        QCOMPARE(icon.size(), QSize(16, 16));
        QCOMPARE(qAlpha(icon.pixel(2, 8)), 255);
        QCOMPARE(qRed(icon.pixel(2, 8)), 255);
        QCOMPARE(qAlpha(icon.pixel(13, 8)), 0);
    }

    void toolWindowFrames()
    {
        qint32 top = 0, left = 0, bottom = 0, right = 0;
        // The screen's available bounds; the expected positions below are computed from them.
        gGetAvailableBounds(top, left, bottom, right);

        qint32 l = 50, t = 300, w = 200, h = 100;
        // A window already lying inside the bounds at top 300 keeps its rectangle.
        gFitAroundWin(1, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(50, 300, 200, 100));
        t = 0;
        // With top 0 the window is expected at left + 4 and bottom - 110, that is, its height of
        // 100 plus 10 above the bottom.
        gFitAroundWin(1, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(left + 4, bottom - 110, 200, 100));
        // With gPref[65] set, kind 3 is expected 596 from the left instead.
        gPref[65] = 1;
        l = 50, t = 300;
        gFitAroundWin(3, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(left + 596, bottom - 110, 200, 100));

        gPref[65] = 0;
        l = 0, t = 0, w = 0, h = 0;
        // Kind 4 is expected against the right edge at right - 300 - 8, taking its top of 43 from
        // toolFrames.
        gFitAroundWin(4, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(right - 300 - 8, 43, 300, 500));
        l = 0, t = 0, w = 0, h = 0;
        // Kind 5 stacks below kind 4 at 43 + 500 + 25, using kind 4's frame height, and lies 240 +
        // 8 in from the right edge.
        gFitAroundWin(5, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(right - 240 - 8, 43 + 500 + 25, 240, 200));
        l = 5, t = 0, w = 7, h = 9;
        // For kind 9 the rectangle is expected unchanged.
        gFitAroundWin(9, l, t, w, h);
        QCOMPARE(QRect(l, t, w, h), QRect(5, 0, 7, 9));
    }
};

QTEST_MAIN(TstColours)
#include "tst_colours.moc"

// Styled cell text: the background, runs sharing the baseline of the tallest
// run on their line, lines only at CR, nothing wrapped; and the older form
// that takes classic style-run tables.
#include "GridFixture.h"
#include "board/grid/CellTextRenderer.h"
#include "board/grid/GridFont.h"

#include <QTest>

namespace {

// The rows and columns holding anything but the background.
QRect inkBox(const QImage &image, const QRect &area, QRgb background)
{
    // The alpha byte is forced opaque on both sides, so only RGB decides. Each differing pixel is
    // united into the box, which stays null when every pixel of the inclusive area matches the
    // background.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) != (background | 0xFF000000))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Builds one run in Osaka, the same font the tests pass to ccc_DrawStyleHA, so the measured
// heights and ascents belong to the runs actually drawn.
StyledText::Run run(const QString &text, int size, QColor color = Qt::black)
{
    StyledText::Run r;
    r.text = text;
    r.size = size;
    r.color = color;
    r.font = QStringLiteral("Osaka");
    return r;
}

// Big-endian: the most significant of the low `bytes` bytes comes first, so word(258, 2) yields
// 0x01 0x02 and word(0x1234, 1) keeps only 0x34.
QByteArray word(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// One 20-byte table entry: a 4-byte start, a 2-byte height and a 2-byte ascent, two zero bytes,
// one face byte, one zero byte, a 2-byte size, then 16-bit red, green and blue.
QByteArray tableRun(quint32 start, int height, int ascent, int face, int size, quint16 r, quint16 g, quint16 b)
{
    return word(start, 4) + word(height, 2) + word(ascent, 2) + word(0, 2) + word(face, 1) + word(0, 1)
           + word(size, 2) + word(r, 2) + word(g, 2) + word(b, 2);
}

} // namespace

class TestCellTextRenderer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so the shared Globals start from their reset
    // state in each.
    void init() { Globals::resetState(); }

    void emptyTextIsTheBackgroundAlone_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<qint32>("colour");
        QTest::addColumn<QRgb>("fill");
        // With full false the colour is toned down. The rows expect 0xF8F9FA to come out white and
        // 0xFFFFC6 to come out as 0xF5F5F5.
        QTest::newRow("full colour") << true << qint32(0xF8F9FA) << QRgb(0xFFF8F9FA);
        QTest::newRow("pale tint of a light colour") << false << qint32(0xF8F9FA) << QRgb(0xFFFFFFFF);
        QTest::newRow("pale tint") << false << qint32(0xFFFFC6) << QRgb(0xFFF5F5F5);
    }
    void emptyTextIsTheBackgroundAlone()
    {
        QFETCH(bool, full);
        QFETCH(qint32, colour);
        QFETCH(QRgb, fill);
        // The style table is empty, so the plain text argument must leave no ink, and the image
        // keeps the requested 350 by 250 size.
        const QImage p = CellTextRenderer::ccc_DrawStyle(QByteArray(), "anything", 350, 250, full, colour);
        QCOMPARE(p.size(), QSize(350, 250));
        QVERIFY(inkBox(p, p.rect(), fill).isNull());
    }

    void runsShareTheTallestBaseline()
    {
        const QByteArray style = GridFixture::styleString({run("HH", 10), run("HH", 24)});
        const QImage p = CellTextRenderer::ccc_DrawStyle(style, {}, 350, 250, true, 0xFFFFFF);
        // The first area covers x 0..15, where the 10-point run starts. The second starts at x 17
        // (3 + 14), and the test requires its ink to be taller than the first area's.
        const QRect small = inkBox(p, QRect(0, 0, 16, 60), 0xFFFFFF);
        qint32 height10, ascent10;
        CellTextRenderer::ccc_DrawStyleHA(QStringLiteral("Osaka"), 10, height10, ascent10);
        const QRect big = inkBox(p, QRect(3 + 14, 0, 60, 60), 0xFFFFFF);
        QVERIFY(!small.isNull() && !big.isNull());
        // The bottom of the H ink marks each run's baseline. One pixel of slack allows for
        // antialiasing.
        QVERIFY2(qAbs(small.bottom() - big.bottom()) <= 1, "both runs stand on one baseline");
        QVERIFY(big.height() > small.height());
        QVERIFY(small.left() >= 3);
        qint32 height24, ascent24;
        CellTextRenderer::ccc_DrawStyleHA(QStringLiteral("Osaka"), 24, height24, ascent24);
        QVERIFY(height24 > height10 && ascent24 > ascent10 && height10 >= ascent10);
        // The tallest run's ascent places the baseline, so the big run's ink may reach at most one
        // pixel below ascent24.
        QVERIFY(big.bottom() <= ascent24 + 1);
    }

    void linesBreakOnlyAtCarriageReturns()
    {
        // X on a tall first run; then A, B and C of a smaller run, CR after A and B.
        const QByteArray style = GridFixture::styleString({run("X", 30), run("A\rB\rC", 12)});
        const QImage p = CellTextRenderer::ccc_DrawStyle(style, {}, 200, 200, true, 0xFFFFFF);
        qint32 h30, a30, h12, a12;
        CellTextRenderer::ccc_DrawStyleHA(QStringLiteral("Osaka"), 30, h30, a30);
        CellTextRenderer::ccc_DrawStyleHA(QStringLiteral("Osaka"), 12, h12, a12);
        // Each line band is as tall as the tallest run on it: h30 for the line of X and A, h12 for
        // the lines of B and C. Were h30 36 and h12 15, the bands would be y 0..35, 36..50 and
        // 51..65.
        const QRect first = inkBox(p, QRect(0, 0, 200, h30), 0xFFFFFF);
        const QRect second = inkBox(p, QRect(0, h30, 200, h12), 0xFFFFFF);
        const QRect third = inkBox(p, QRect(0, h30 + h12, 200, h12), 0xFFFFFF);
        QVERIFY(!first.isNull() && !second.isNull() && !third.isNull());
        QVERIFY(first.width() > second.width()); // X and A share the first line
        // Below the third band nothing may be drawn, so the two CRs make exactly three lines and
        // nothing else wraps.
        QVERIFY(inkBox(p, QRect(0, h30 + 2 * h12, 200, 200 - h30 - 2 * h12), 0xFFFFFF).isNull());
    }

    void longLinesAreCutNotWrapped()
    {
        const QByteArray style =
            GridFixture::styleString({run(QStringLiteral("とても長い一行の記録で、セルの幅を超えてしまう"), 12)});
        const QImage p = CellTextRenderer::ccc_DrawStyle(style, {}, 60, 80, true, 0xFFFFFF);
        qint32 h12, a12;
        CellTextRenderer::ccc_DrawStyleHA(QStringLiteral("Osaka"), 12, h12, a12);
        // Ink in the last ten columns of the first line shows the text runs right up to the
        // 60-pixel edge. Everything below the first line stays background, so nothing wrapped.
        QVERIFY(!inkBox(p, QRect(50, 0, 10, h12), 0xFFFFFF).isNull());
        QVERIFY(inkBox(p, QRect(0, h12 + 1, 60, 80 - h12 - 1), 0xFFFFFF).isNull());
    }

    // Only the beginning of a long line that reaches the cell's edge is drawn:
    // a narrow cell must show exactly the left part of what a wide one shows.
    void narrowCellShowsTheLeftOfAWideOne_data()
    {
        QTest::addColumn<QList<StyledText::Run>>("runs");
        QTest::addColumn<int>("width");
        const QString diary = QStringLiteral("朝から雨が降っていたので、駅まで歩くのをやめてバスに乗った。午後は図書館で資料を調べた。");
        QTest::newRow("one long run") << QList<StyledText::Run>{run(diary, 12)} << 60;
        // Three runs of differing size and colour run past the 90-pixel cell, so the cut falls
        // inside a later run, not the first.
        QTest::newRow("runs past the edge")
            << QList<StyledText::Run>{run(diary.left(12), 14), run(diary.mid(12), 12, Qt::blue), run(diary, 12)} << 90;
        QTest::newRow("several lines")
            << QList<StyledText::Run>{run(diary + QStringLiteral("\r") + diary.mid(5), 12)} << 45;
        // Letter pairs such as AV, AW and To are ones fonts commonly kern. A differently shaped
        // cut would shift the glyphs that remain.
        QTest::newRow("kerned Latin") << QList<StyledText::Run>{run(QStringLiteral("AVAWAYAVAWAYTATyTo").repeated(4), 12)}
                                     << 70;
        // A character stored as a UTF-16 surrogate pair sits among the text. The narrow image must
        // still match the wide one pixel for pixel.
        QTest::newRow("surrogate pair at the cut")
            << QList<StyledText::Run>{run(diary.left(15) + QStringLiteral("𠮷野家の牛丼") + diary, 12)} << 200;
        // The text is shorter than the cell, so both drawings must agree over the full 120 pixels.
        QTest::newRow("narrower than the cell") << QList<StyledText::Run>{run(QStringLiteral("短い記録"), 12)} << 120;
    }
    void narrowCellShowsTheLeftOfAWideOne()
    {
        QFETCH(QList<StyledText::Run>, runs);
        QFETCH(int, width);
        const QByteArray style = GridFixture::styleString(runs);
        const QImage narrow = CellTextRenderer::ccc_DrawStyle(style, {}, width, 80, true, 0xFFFFFF);
        const QImage wide = CellTextRenderer::ccc_DrawStyle(style, {}, 2000, 80, true, 0xFFFFFF);
        QVERIFY(!inkBox(narrow, narrow.rect(), 0xFFFFFF).isNull());
        // Pixel-for-pixel equality with the wide image's left strip means the cut moves no glyph
        // and changes no shape that stays visible.
        QCOMPARE(narrow, wide.copy(0, 0, width, 80));
    }

    // What reaches past the edge is not laid out at all: the advance drawn
    // covers the width but falls short of the whole line's.
    void longLineIsShapedOnlyToTheEdge()
    {
        const GridFont::Face &face = GridFont::face(QStringLiteral("Osaka"), 12);
        const QString line = QStringLiteral("会議は予定より一時間も長引き、結論は来週に持ち越しとなった。").repeated(3);
        QImage target(100, 20, QImage::Format_RGB32);
        QPainter g(&target);
        // The line is 90 characters. With a limit of 80, the returned advance must reach the limit
        // yet stay under half of the unlimited advance, so shaping stopped near the edge.
        const qreal drawn = GridFont::drawText(g, QPointF(0, 15), face, line, 80);
        QVERIFY(drawn >= 80);
        QVERIFY(drawn < GridFont::drawText(g, QPointF(0, 15), face, line) / 2);
        const QString word = line.left(3);
        // A three-character word fits inside 80, so the limit must not change its advance.
        QCOMPARE(GridFont::drawText(g, QPointF(0, 15), face, word, 80), GridFont::drawText(g, QPointF(0, 15), face, word));
    }

    void drawingStopsBelowTheHeight()
    {
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("行%1\r").arg(i);
        const QByteArray style = GridFixture::styleString({run(text, 12)});
        QImage target(100, 400, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter g(&target);
        // The cell is only 60 high inside a 400-high white target. Ink inside it and none below
        // shows that the 30 lines stop at the rectangle's bottom.
        CellTextRenderer::drawStyle(g, QRect(0, 0, 100, 60), style, true, 0xFFFFFF);
        g.end();
        QVERIFY(!inkBox(target, QRect(0, 0, 100, 60), 0xFFFFFF).isNull());
        QVERIFY(inkBox(target, QRect(0, 60, 100, 340), 0xFFFFFF).isNull());
    }

    void binaryNumbers()
    {
        // Bytes are read big-endian and unsigned. 0x01 0x02 is 1 × 256 + 2 = 258, an empty array
        // is 0, and 0xFF is 255 rather than a negative char.
        QCOMPARE(CellTextRenderer::ccc_BinToInt(QByteArray("\x01\x02", 2)), 258);
        QCOMPARE(CellTextRenderer::ccc_BinToInt(QByteArray()), 0);
        QCOMPARE(CellTextRenderer::ccc_BinToInt(QByteArray("\xFF", 1)), 255);
        // 5 << 8 is 0x500, with bits 8 and 10 set and bit 9 clear, so the second argument names
        // the bit tested.
        QVERIFY(CellTextRenderer::ccc_ChkOnOff(5 << 8, 8));
        QVERIFY(!CellTextRenderer::ccc_ChkOnOff(5 << 8, 9));
        QVERIFY(CellTextRenderer::ccc_ChkOnOff(5 << 8, 10));
    }

    void styleRunTables()
    {
        // The table's 2-byte count is zero, so it describes no runs and only the background
        // appears.
        const QImage empty = CellTextRenderer::z_ccc_DrawStyleXXX(QStringLiteral("文字"), word(0, 2), 100, 50,
                                                                  true, 0xFFFFFF);
        QVERIFY(inkBox(empty, empty.rect(), 0xFFFFFF).isNull());

        // Two runs: "あ" plain, then "■■" from Shift-JIS byte 2 in orange.
        const QByteArray table = word(2, 2) + tableRun(0, 16, 12, 0, 12, 0, 0, 0)
                                 + tableRun(2, 30, 24, 5, 24, 0xFF00, 0x8000, 0x00FF);
        // The second entry's 16-bit channels 0xFF00, 0x8000 and 0x00FF are expected to come out as
        // their high bytes, the 0xFF8000 orange counted below.
        const QImage p = CellTextRenderer::z_ccc_DrawStyleXXX(QStringLiteral("あ■■"), table, 200, 60, true,
                                                              0xFFFFFF);
        int orange = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                orange += (p.pixel(x, y) | 0xFF000000) == 0xFFFF8000 ? 1 : 0;
        // More than 20 pixels of exactly that orange shows the second entry's colour was used for
        // whole glyph strokes.
        QVERIFY(orange > 20);
        // The tallest entry is 30 high, so the single line must leave rows 31 to 59 blank.
        QVERIFY(inkBox(p, QRect(0, 31, 200, 29), 0xFFFFFF).isNull());
    }
};

QTEST_MAIN(TestCellTextRenderer)
#include "tst_celltextrenderer.moc"

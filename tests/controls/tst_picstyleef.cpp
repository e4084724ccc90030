/*
 * Tests PicStyleEf's Shift JIS byte check and PicStyle, which draws the field's styled text into
 * the 350 by 250 image pPic over a background colour. appendRun builds the text as runs with their
 * own pixel size and colour. lowestRowOf finds the bottom edge of a colour, which is how the tests
 * measure baselines and whether text is drawn in its stored colours or in colours passed through
 * Globals::gClrLight. In these tests, a first PicStyle argument of true keeps the run colours, and
 * false lightens both the text and the background.
 */
#include "controls/PicStyleEf.h"

#include "shared/GlobalsWindow.h"

#include "TestHome.h"

#include <QtTest>
#include <QtWidgets>

namespace {

void appendRun(PicStyleEf &field, const QString &text, int size, const QColor &color)
{
    QTextCursor cursor(field.document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    // Each run gets its own pixel size, and that size decides how far its line steps down in the
    // picture.
    format.setProperty(QTextFormat::FontPixelSize, size);
    format.setForeground(color);
    cursor.insertText(text, format);
}

// The lowest row holding a pixel of colour in the picture's left part, or -1.
int lowestRowOf(const QImage &image, const QColor &color, int top, int bottom)
{
    int lowest = -1;
    // The loop stops at the given bottom or at the image's last row, whichever comes first.
    for (int y = top; y < bottom && y < image.height(); ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y) == color)
                lowest = y;
    return lowest;
}

} // namespace

class TestPicStyleEf : public QObject
{
    Q_OBJECT

private slots:
    void chkByteSJIS_data();
    void chkByteSJIS();
    void emptyFieldKeepsPicture();
    void drawsOwnColours();
    void lightenedColours();
    void linesStepBySize();

private:
    TestHome m_home;
};

void TestPicStyleEf::chkByteSJIS_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("single");
    // Bytes 0x00 to 0x80 and 0xA0 to 0xDF are expected to count as single bytes, and 0x81 to 0x9F
    // and 0xE0 to 0xFF as the first byte of a pair; both ends of each range are checked.
    const QList<QPair<int, bool>> cases = {{0x00, true}, {0x41, true}, {0x80, true}, {0x81, false},
                                           {0x9F, false}, {0xA0, true}, {0xDF, true}, {0xE0, false},
                                           {0xFF, false}};
    for (const auto &[byte, single] : cases)
        QTest::addRow("0x%02X", byte) << byte << single;
}

void TestPicStyleEf::chkByteSJIS()
{
    QFETCH(int, byte);
    QFETCH(bool, single);
    // The byte under test sits between two ASCII letters, so only its own value decides the
    // result.
    const QByteArray text = QByteArray("a") + char(byte) + 'b';
    QCOMPARE(PicStyleEf::ChkByteSJIS(text, 2), single);
}

void TestPicStyleEf::emptyFieldKeepsPicture()
{
    PicStyleEf field;
    field.PicStyle(true, 0xFFFFFF);
    // With no text, PicStyle leaves pPic null and does not draw a blank picture.
    QVERIFY(field.pPic.isNull());
    appendRun(field, QStringLiteral("x"), 12, Qt::black);
    field.PicStyle(true, 0xFFFFFF);
    const QImage first = field.pPic;
    // After the field is cleared, PicStyle with different arguments keeps the earlier picture
    // unchanged.
    field.clear();
    field.PicStyle(false, 0x000000);
    QCOMPARE(field.pPic, first);
    QCOMPARE(first.size(), QSize(350, 250));
}

void TestPicStyleEf::drawsOwnColours()
{
    PicStyleEf field;
    appendRun(field, QStringLiteral("■■"), 16, QColor(0, 0, 255));
    appendRun(field, QStringLiteral("日記"), 16, QColor(255, 0, 0));
    field.PicStyle(true, 0x00FF00);
    const QImage image = field.pPic.convertToFormat(QImage::Format_RGB32);
    // The pixel (340, 240) is outside any text, so it shows the background colour passed to
    // PicStyle.
    QCOMPARE(image.pixelColor(340, 240), QColor(0, 255, 0));
    QVERIFY(lowestRowOf(image, QColor(0, 0, 255), 0, 40) >= 0);
    QVERIFY(lowestRowOf(image, QColor(255, 0, 0), 0, 40) >= 0);
    // After drawing, the cursor is expected to select only the last character.
    QCOMPARE(field.textCursor().selectedText(), QStringLiteral("記"));
    // A screenshot is written only when the environment variable is set.
    if (qEnvironmentVariableIsSet("QUORVANE_SHOT_DIR"))
        image.save(qEnvironmentVariable("QUORVANE_SHOT_DIR") + QStringLiteral("/picstyle.png"));
}

void TestPicStyleEf::lightenedColours()
{
    PicStyleEf field;
    appendRun(field, QStringLiteral("■■■"), 20, QColor(0, 0, 40));
    field.PicStyle(false, 0x102030);
    const QImage image = field.pPic.convertToFormat(QImage::Format_RGB32);
    // Both the background and the text colour come out lightened, and the original dark blue must
    // not appear anywhere in the scanned area.
    QCOMPARE(image.pixelColor(340, 240), Globals::gClrLight(0x102030));
    QVERIFY(lowestRowOf(image, Globals::gClrLight(0x000028), 0, 60) >= 0);
    QCOMPARE(lowestRowOf(image, QColor(0, 0, 40), 0, 60), -1);
}

void TestPicStyleEf::linesStepBySize()
{
    // Baselines: 12 + 2 for the first line; an empty line adds only 2; a line
    // with sizes 12 and 18 lies 18 + 2 below the one before.
    PicStyleEf field;
    appendRun(field, QStringLiteral("■\n\n■"), 12, QColor(0, 0, 255));
    appendRun(field, QStringLiteral("■"), 12, QColor(255, 0, 0));
    appendRun(field, QStringLiteral("x"), 18, QColor(255, 255, 255)); // sets the line's size only
    field.PicStyle(true, 0xFFFFFF);
    const QImage image = field.pPic.convertToFormat(QImage::Format_RGB32);
    // The first line's blue square has its bottom within rows 0 to 14, which contains baseline 14.
    const int firstBottom = lowestRowOf(image, QColor(0, 0, 255), 0, 15);
    // Only the third line is red, so its bottom row marks the third baseline.
    const int thirdBottom = lowestRowOf(image, QColor(255, 0, 0), 0, 60);
    QVERIFY(firstBottom >= 0);
    QVERIFY(thirdBottom >= 0);
    // Same-sized squares on baselines 14 and 14 + 2 + 18 + 2 = 36.
    QCOMPARE(thirdBottom - firstBottom, 22);
}

QTEST_MAIN(TestPicStyleEf)
#include "tst_picstyleef.moc"

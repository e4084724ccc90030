/*
 * Exercises the colour swatch widget: each test builds a ClrCanvas, sets its size and Clr, then
 * checks pixels of a grabbed image or the prompts ScriptedUi records when the swatch is clicked.
 * The expected picture is a one-pixel black frame around a fill of Clr, where Clr packs a colour
 * as 0xRRGGBB. The dialog tests create ScriptedUi before the click and script its answer, so no
 * real colour dialog is involved.
 */
#include "controls/ClrCanvas.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>
#include <QtWidgets>

namespace {

QImage render(ClrCanvas &swatch)
{
    // Converting to RGB32 lets pixelColor be compared with opaque QColor values whatever pixel
    // format the grab produced.
    return swatch.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestClrCanvas : public QObject
{
    Q_OBJECT

private slots:
    void newSwatchIsBlackInFrame();
    void paintsColourInsideFrame();
    void tinySwatchShowsOnlyFrame_data();
    void tinySwatchShowsOnlyFrame();
    void clickTakesChosenColour();
    void cancelKeepsColourAndRedraws();
    void promptIsOwnersCaption();
    void conversionsRoundTrip();

private:
    TestHome m_home;
};

void TestClrCanvas::newSwatchIsBlackInFrame()
{
    ClrCanvas swatch;
    swatch.resize(10, 10);
    QCOMPARE(swatch.Clr, 0);
    QCOMPARE(swatch.Caption, QStringLiteral("色を指定して下さい。"));
    // The centre pixel is black because the default Clr is 0.
    QCOMPARE(render(swatch).pixelColor(5, 5), QColor(Qt::black));
}

void TestClrCanvas::paintsColourInsideFrame()
{
    ClrCanvas swatch;
    swatch.resize(20, 12);
    swatch.Clr = 0x12AB34;
    const QImage image = render(swatch);
    // Corners (0,0) and (19,11) are frame pixels, while (1,1) and (18,10) are the first and last
    // inner pixels, so the fill is exactly 18 by 10.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(19, 11), QColor(Qt::black));
    QCOMPARE(image.pixelColor(1, 1), QColor(0x12, 0xAB, 0x34));
    QCOMPARE(image.pixelColor(18, 10), QColor(0x12, 0xAB, 0x34));
    // The saved image is only for inspection and is not checked.
    image.save(m_home.file(QStringLiteral("swatch.png")));
}

void TestClrCanvas::tinySwatchShowsOnlyFrame_data()
{
    // With 2 or fewer pixels on either axis, the one-pixel frame on both sides leaves no interior
    // to fill.
    QTest::addColumn<QSize>("size");
    QTest::newRow("2 wide") << QSize(2, 10);
    QTest::newRow("2 high") << QSize(10, 2);
    QTest::newRow("1 by 1") << QSize(1, 1);
}

void TestClrCanvas::tinySwatchShowsOnlyFrame()
{
    QFETCH(QSize, size);
    ClrCanvas swatch;
    swatch.resize(size);
    // White differs from the black frame, so any fill pixel would fail the loop below.
    swatch.Clr = 0xFFFFFF;
    const QImage image = render(swatch);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::black));
}

void TestClrCanvas::clickTakesChosenColour()
{
    ScriptedUi ui;
    ui.answerColor(0x3366CC);
    ClrCanvas swatch;
    swatch.resize(16, 16);
    swatch.Clr = 0x102030;
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(4, 4));
    // Each prompt is recorded as "color: " plus the caption, so a single entry with the default
    // Caption means exactly one dialog was asked.
    QCOMPARE(ui.asked(), QStringList{QStringLiteral("color: 色を指定して下さい。")});
    QCOMPARE(swatch.Clr, 0x3366CC);
    // The repaint after the click already shows the chosen colour.
    QCOMPARE(render(swatch).pixelColor(8, 8), QColor(0x33, 0x66, 0xCC));
}

void TestClrCanvas::cancelKeepsColourAndRedraws()
{
    ScriptedUi ui;
    ui.answerColor(std::nullopt);
    ClrCanvas swatch;
    swatch.resize(16, 16);
    // The swatch is shown and exposed so that real paint events happen and can be counted.
    swatch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&swatch));
    swatch.Clr = 0xFF0000;
    int paints = 0;
    // This local filter counts paint events and returns false, so painting still proceeds.
    struct Counter : QObject {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    // Installing the filter after exposure keeps the initial paints out of the count.
    swatch.installEventFilter(&counter);
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(ui.asked().size(), 1);
    QCOMPARE(swatch.Clr, 0xFF0000);
    // At least one paint after the cancelled dialog means the swatch is redrawn even though Clr
    // keeps its value.
    QVERIFY(paints >= 1);
}

void TestClrCanvas::promptIsOwnersCaption()
{
    ScriptedUi ui;
    ClrCanvas swatch;
    swatch.Caption = QStringLiteral("曜日の色（休日）を指定して下さい。");
    // No answer is scripted here; only the prompt text, taken from Caption, is checked.
    QTest::mouseClick(&swatch, Qt::LeftButton);
    QCOMPARE(ui.asked(), QStringList{QStringLiteral("color: 曜日の色（休日）を指定して下さい。")});
}

void TestClrCanvas::conversionsRoundTrip()
{
    ClrCanvas swatch;
    // Stepping by 0x010203 changes every byte as the loop advances, and the last value reached is
    // 0xFFFEFA, so 0xFFFFFF needs its own check below.
    for (qint32 value = 0; value <= 0xFFFFFF; value += 0x010203)
        QCOMPARE(swatch.ClrCtoI(swatch.ClrItoC(value)), value);
    QCOMPARE(swatch.ClrCtoI(swatch.ClrItoC(0xFFFFFF)), 0xFFFFFF);
    // The highest byte of the int is red and the lowest is blue.
    QCOMPARE(swatch.ClrItoC(0x123456), QColor(0x12, 0x34, 0x56));
}

QTEST_MAIN(TestClrCanvas)
#include "tst_clrcanvas.moc"

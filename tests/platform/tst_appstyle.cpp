/*
 * Runs with AppStyle installed for the whole application and checks two of its behaviours. The
 * toolbar overflow icons must contain drawn arrows whose tips sit on the side the layout direction
 * points to, at two icon sizes. Showing a window with a menu bar and a toolbar must not load any
 * image format plugin into the process. The plugin check reads the process's own memory map, so it
 * needs a /proc filesystem.
 */
#include "platform/AppStyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleOption>
#include <QToolBar>
#include <QtTest>

class TestAppStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void overflowArrowsAreDrawn_data();
    void overflowArrowsAreDrawn();
    void barsLoadNoImageFormatPlugin();
};

namespace {

// True when any mapped file's path contains an imageformats folder. It is also false when the map
// cannot be opened, which would let the check below pass.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// The column of the rightmost drawn pixel on the middle row: where the
// arrow's tips point.
int tipColumn(const QImage &image, bool fromRight)
{
    // Only the middle row is scanned, from the chosen edge inward. With fromRight false it gives
    // the leftmost drawn pixel, and it returns -1 when the row is fully transparent.
    const int y = image.height() / 2;
    for (int i = 0; i < image.width(); ++i) {
        const int x = fromRight ? image.width() - 1 - i : i;
        if (qAlpha(image.pixel(x, y)) > 0)
            return x;
    }
    return -1;
}

} // namespace

void TestAppStyle::initTestCase()
{
    // Installed before any widget exists, so every standard icon and bar in these tests is drawn
    // by this style.
    QApplication::setStyle(new AppStyle);
}

void TestAppStyle::overflowArrowsAreDrawn_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft;
    QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight;
}

void TestAppStyle::overflowArrowsAreDrawn()
{
    QFETCH(int, which);
    QFETCH(Qt::LayoutDirection, direction);
    QStyleOption option;
    option.direction = direction;
    const QIcon icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(which), &option);
    // At 32 pixels, left to right passes only when the rightmost opaque pixel is past column 21
    // (32 * 2 / 3), and right to left only when the leftmost is before column 10. At 16 the bounds
    // are 10 and 5.
    for (const int side : {16, 32}) {
        const QImage image = icon.pixmap(side).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        const int right = tipColumn(image, true);
        const int left = tipColumn(image, false);
        QVERIFY(right >= 0);
        // Vertical arrows only need some pixel drawn on the middle row.
        if (which == QStyle::SP_ToolBarVerticalExtensionButton)
            continue;
        // The tips lie in the half the arrows point to.
        if (direction == Qt::LeftToRight)
            QVERIFY(right > side * 2 / 3);
        else
            QVERIFY(left < side / 3);
    }
}

void TestAppStyle::barsLoadNoImageFormatPlugin()
{
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル"));
    window.addToolBar(QStringLiteral("道具"))->addAction(QStringLiteral("保存"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Checked after the window is exposed, so the bars have already been painted.
    QVERIFY(!imagePluginLoaded());
}

QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"

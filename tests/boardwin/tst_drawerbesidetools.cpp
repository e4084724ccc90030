#include "board/window/HTMLDrawer.h"
#include "controls/ToolbarBoard.h"
#include "navigator/NaviWin.h"
#include "phrases/SmsgWin.h"
#include "platform/ScreenFit.h"
#include "platform/ToolWindowLayer.h"
#include "shared/GlobalsWindow.h"
#include "style/StyleWin.h"

#include "BoardEditFixture.h"
#include "OffscreenScreen.h"

#include <QToolButton>

namespace {

// A desktop's screen, on which the tool windows take their default places.
const QSize kScreen(1440, 900);

} // namespace

// The HTML viewer's drawer widens the board window; the tool windows float
// above the board, and the window's own buttons that close the drawer must
// not slide under them.
class TestDrawerBesideTools : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void drawerKeepsClearOfTheTools_data();
    void drawerKeepsClearOfTheTools();

private:
    BoardEditFixture f;
    std::unique_ptr<ScreenFit> m_fit;
    std::unique_ptr<ToolWindowLayer> m_layer;
};

void TestDrawerBesideTools::init()
{
    f.setUp();
    ColorTables::initColorTxt(Globals::gClrTxt); // the palette's swatches, as at start
    // As in the program: windows are fitted to the screen as they are shown,
    // and the phrase list takes its default place below the navigator.
    m_fit = std::make_unique<ScreenFit>();
    Globals::gToolWindowFrame = [](qint32 kind) {
        return kind == 4 && NaviWin::current() ? NaviWin::current()->geometry() : QRect();
    };
    m_layer = std::make_unique<ToolWindowLayer>();
}

void TestDrawerBesideTools::cleanup()
{
    for (QWidget *tool : {static_cast<QWidget *>(StyleWin::current()), static_cast<QWidget *>(SmsgWin::current()),
                          static_cast<QWidget *>(NaviWin::current())})
        delete tool;
    m_layer.reset();
    Globals::gToolWindowFrame = nullptr;
    m_fit.reset();
    f.tearDown();
}

void TestDrawerBesideTools::drawerKeepsClearOfTheTools_data()
{
    QTest::addColumn<int>("gap");      // from the board's right edge to the navigator's left edge
    QTest::addColumn<bool>("growsRight");
    QTest::addColumn<bool>("realClock"); // else today is within the calendar
    QTest::newRow("room to the right") << 400 << true << false;
    QTest::newRow("next to the navigator") << 20 << false << false;
    QTest::newRow("partly under the navigator") << -60 << false << false;
    QTest::newRow("next to the navigator, real clock") << 20 << false << true;
}

void TestDrawerBesideTools::drawerKeepsClearOfTheTools()
{
    QFETCH(int, gap);
    QFETCH(bool, growsRight);
    QFETCH(bool, realClock);
    if (realClock)
        BoardEditFixture::useRealClock();
    m_layer->setProgramActive(true);
    QList<QWidget *> tools;
    for (QWidget *tool : {static_cast<QWidget *>(NaviWin::shared()), static_cast<QWidget *>(StyleWin::shared()),
                          static_cast<QWidget *>(SmsgWin::shared())}) {
        tool->show();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        tools << tool;
    }
    const QRect navigator = NaviWin::current()->frameGeometry();
    // The tools stand at the right edge of the screen.
    QVERIFY(navigator.right() > kScreen.width() - 20);

    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb"), [](BoardDB &b) {
        b.pPref[1] = BoardLayout::kThreePane;
        BoardEditFixture::addText(b, 2005, 3, 7, QStringLiteral("<b>今日は晴れ。</b>\r午後は公園を散歩した。"));
        // The day a clock after the calendar's years shows.
        BoardEditFixture::addText(b, 2019, 12, 31, QStringLiteral("<b>大晦日</b>\r実家で年越しそばを食べた。"));
    }));
    w->resize(560, 520);
    w->move(navigator.left() - gap - w->frameGeometry().width(), 80);
    QTRY_COMPARE(w->contentSize().width(), 560);
    const QRect before = w->geometry();
    const QRect memo = w->TextArea5->geometry();

    w->d_ShowDrawer();
    QVERIFY(w->pHdraw->isVisible());
    // The window took the drawer's whole width: the panes keep theirs.
    QTRY_COMPARE(w->contentSize().width(), 560);
    QCOMPARE(w->TextArea5->geometry(), memo);
    QCOMPARE(w->geometry().left() == before.left(), growsRight);
    // Its right edge, and the buttons there, lie left of every tool beside it.
    for (const QWidget *tool : tools) {
        const QRect frame = tool->frameGeometry();
        if (frame.top() <= w->frameGeometry().bottom() && frame.right() > before.right())
            QVERIFY2(!w->frameGeometry().intersects(frame), qPrintable(tool->objectName()));
    }
    for (const QString &caption : {QStringLiteral("ビューア"), QStringLiteral("設定")}) {
        const QToolButton *button = nullptr;
        for (const QToolButton *candidate : w->ToolbarBoard1->findChildren<QToolButton *>()) {
            if (candidate->text() == caption && candidate->isVisible())
                button = candidate;
        }
        QVERIFY2(button, qPrintable(caption));
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(w->frameGeometry().contains(place), qPrintable(caption));
        for (const QWidget *tool : tools)
            QVERIFY2(!tool->frameGeometry().intersects(place), qPrintable(caption + tool->objectName()));
    }
    if (realClock) {
        QList<QWidget *> shown{w};
        shown << tools;
        QVERIFY(screenPicture(kScreen, shown).save(screenshotFolder() + QStringLiteral("boardwin_drawer_beside_tools.png")));
    }

    // Closed, the drawer gives the window back its place and size.
    w->d_ShowDrawer();
    QVERIFY(!w->pHdraw->isVisible());
    QTRY_COMPARE(w->geometry(), before);
}

int main(int argc, char *argv[])
{
    return runOnScreen<TestDrawerBesideTools>(kScreen, argc, argv);
}
#include "tst_drawerbesidetools.moc"

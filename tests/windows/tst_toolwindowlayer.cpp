#include "platform/ToolWindowLayer.h"

#include "platform/AppPaths.h"
#include "services/ColorTables.h"
#include "shared/Globals.h"

#include "navigator/NaviWin.h"
#include "phrases/SmsgWin.h"
#include "search/window/FindWin.h"
#include "search/window/KeyFindWin.h"
#include "style/StyleWin.h"

#include "FrontDocuments.h"
#include "OffscreenScreen.h"
#include "Screenshot.h"

#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const QSize kScreen(1600, 1000);

// The place a window manager gave the find window on that screen.
const QRect kFindWinPlace(1110, 40, 480, 493);

} // namespace

// The style palette, the phrase list and the navigator stay above the board
// and card windows while the program is active, and only then; the find
// windows come above them while the user works in them.
class TestToolWindowLayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toolWindowsFloatOverDocuments_data();
    void toolWindowsFloatOverDocuments();
    void notWhileTheProgramIsInactive();
    void notWhileAModalWindowIsOpen();
    void shownWhileInactiveFloatsOnReturn();
    void findWindowsComeAboveTools_data();
    void findWindowsComeAboveTools();

private:
    QList<QWidget *> showTools();
    // Whether the window is kept above the others, as the widget and as the
    // window system know it.
    static bool above(const QWidget *window);
    // The shown windows from the bottom of the stack to its top, as a window
    // manager stacks them: the floating windows above the others and, in
    // each layer, the active window, raised as it was activated, on top.
    static QList<QWidget *> stacked(const QList<QWidget *> &raisedInOrder);
    // The window a click at the point of the screen reaches.
    static QWidget *topmostAt(const QList<QWidget *> &raisedInOrder, QPoint point);
    // The screen as the windows stacked on it show.
    static QImage screen(const QList<QWidget *> &raisedInOrder);

    FrontDocuments f;
    std::unique_ptr<ToolWindowLayer> m_layer;
};

void TestToolWindowLayer::init()
{
    f.setUp();
    ColorTables::initColorTxt(Globals::gClrTxt); // the palette's swatches, as at start
    m_layer = std::make_unique<ToolWindowLayer>();
}

void TestToolWindowLayer::cleanup()
{
    for (QWidget *tool : {static_cast<QWidget *>(StyleWin::current()), static_cast<QWidget *>(SmsgWin::current()),
                          static_cast<QWidget *>(NaviWin::current())})
        delete tool;
    m_layer.reset();
    f.tearDown();
}

bool TestToolWindowLayer::above(const QWidget *window)
{
    const bool widget = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const bool system = window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    if (widget != system)
        qWarning("the widget and the window system disagree");
    return widget && system;
}

QList<QWidget *> TestToolWindowLayer::stacked(const QList<QWidget *> &raisedInOrder)
{
    QList<QWidget *> order;
    for (QWidget *window : raisedInOrder) {
        if (window->isVisible())
            order << window;
    }
    const auto rank = [](const QWidget *window) { return 2 * int(above(window)) + int(window->isActiveWindow()); };
    std::stable_sort(order.begin(), order.end(),
                     [&](const QWidget *a, const QWidget *b) { return rank(a) < rank(b); });
    return order;
}

QWidget *TestToolWindowLayer::topmostAt(const QList<QWidget *> &raisedInOrder, QPoint point)
{
    const QList<QWidget *> order = stacked(raisedInOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if ((*it)->frameGeometry().contains(point))
            return *it;
    }
    return nullptr;
}

QImage TestToolWindowLayer::screen(const QList<QWidget *> &raisedInOrder)
{
    return screenPicture(kScreen, stacked(raisedInOrder));
}

QList<QWidget *> TestToolWindowLayer::showTools()
{
    const QList<QWidget *> tools{StyleWin::shared(), SmsgWin::shared(), NaviWin::shared()};
    for (QWidget *tool : tools) {
        tool->show();
        if (!QTest::qWaitForWindowExposed(tool))
            qWarning("a tool window was not shown");
    }
    return tools;
}

void TestToolWindowLayer::toolWindowsFloatOverDocuments_data()
{
    QTest::addColumn<bool>("realDate");
    QTest::newRow("pinned date") << false;
    QTest::newRow("today") << true;
}

void TestToolWindowLayer::toolWindowsFloatOverDocuments()
{
    QFETCH(bool, realDate);
    if (realDate)
        FrontDocuments::useRealClock();
    const QList<QWidget *> tools = showTools();
    BoardWin *board = f.board(0, true);
    CardWin *card = f.card(true);
    // A click into the board window makes it the active window.
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board));
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    for (QWidget *tool : tools)
        QTRY_VERIFY2(above(tool), qPrintable(tool->objectName()));
    QVERIFY(!above(board));
    QVERIFY(!above(card));
    QVERIFY(saveScreenshot(*tools.first(), QStringLiteral("toolwindowlayer-palette.png")));
}

void TestToolWindowLayer::notWhileTheProgramIsInactive()
{
    m_layer->setProgramActive(true);
    const QList<QWidget *> tools = showTools();
    f.board(0, true);
    m_layer->setProgramActive(false);
    for (QWidget *tool : tools)
        QVERIFY2(!above(tool), qPrintable(tool->objectName()));
    m_layer->setProgramActive(true);
    for (QWidget *tool : tools)
        QVERIFY2(above(tool), qPrintable(tool->objectName()));
}

void TestToolWindowLayer::notWhileAModalWindowIsOpen()
{
    m_layer->setProgramActive(true);
    const QList<QWidget *> tools = showTools();
    BoardWin *board = f.board(0, true);
    QDialog question(board);
    QList<bool> floatingDuring;
    // Looks once the events of the dialog's showing have been handled.
    QTimer::singleShot(0, &question, [&] {
        QTimer::singleShot(0, &question, [&] {
            for (QWidget *tool : tools)
                floatingDuring << above(tool);
            question.accept();
        });
    });
    question.exec();
    QCOMPARE(floatingDuring, QList<bool>({false, false, false}));
    for (QWidget *tool : tools)
        QTRY_VERIFY2(above(tool), qPrintable(tool->objectName()));
}

void TestToolWindowLayer::shownWhileInactiveFloatsOnReturn()
{
    m_layer->setProgramActive(false);
    QWidget *palette = StyleWin::shared();
    palette->show();
    QVERIFY(QTest::qWaitForWindowExposed(palette));
    QVERIFY(!above(palette));
    m_layer->setProgramActive(true);
    QVERIFY(above(palette));
    QVERIFY(palette->isVisible());
}

void TestToolWindowLayer::findWindowsComeAboveTools_data()
{
    QTest::addColumn<bool>("keyword");
    QTest::newRow("find window") << false;
    QTest::newRow("keyword window") << true;
}

void TestToolWindowLayer::findWindowsComeAboveTools()
{
    QFETCH(bool, keyword);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(0, 0), kScreen));
    FrontDocuments::useRealClock();
    QDir().mkpath(AppPaths::preferenceFolder());
    const QList<QWidget *> tools = showTools();
    BoardWin *board = f.board(4, true);
    QMainWindow *work = keyword ? static_cast<QMainWindow *>(KeyFindWin::shared())
                                : static_cast<QMainWindow *>(FindWin::open(3));
    QPointer<QMainWindow> closing(work);
    work->setGeometry(kFindWinPlace);
    work->show();
    work->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(work));
    const QList<QWidget *> raised = QList<QWidget *>{board} + tools + QList<QWidget *>{work};

    // The buttons the user presses first lie where the navigator stands.
    const QList<QPushButton *> buttons =
        keyword ? QList<QPushButton *>{KeyFindWin::current()->PushButton1}
                : QList<QPushButton *>{FindWin::shown()->PushButton1, FindWin::shown()->PushButton2};
    NaviWin *navigator = NaviWin::current();
    // The navigator stands at the right edge of the screen, beside the find window's top.
    navigator->move(kScreen.width() - navigator->frameGeometry().width(), 50);
    for (const QPushButton *button : buttons) {
        const QPoint centre = button->mapToGlobal(button->rect().center());
        QVERIFY2(navigator->frameGeometry().contains(centre), qPrintable(button->text()));
        QCOMPARE(topmostAt(raised, centre), work);
    }
    for (QWidget *tool : tools)
        QVERIFY2(above(tool), qPrintable(tool->objectName()));
    QVERIFY(screen(raised).save(screenshotFolder()
                                + (keyword ? QStringLiteral("toolwindowlayer-keyfindwin-above-navigator.png")
                                           : QStringLiteral("toolwindowlayer-findwin-above-navigator.png"))));

    // Back in the board window, the tools float over both again.
    board->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(board));
    QVERIFY(!above(work));
    for (const QPushButton *button : buttons)
        QCOMPARE(topmostAt(raised, button->mapToGlobal(button->rect().center())), navigator);
    work->close();
    QTRY_VERIFY(!closing);
}

int main(int argc, char *argv[])
{
    // A screen of 1600 by 1000 pixels, as the find window's place is given for.
    return runOnScreen<TestToolWindowLayer>(kScreen, argc, argv);
}
#include "tst_toolwindowlayer.moc"

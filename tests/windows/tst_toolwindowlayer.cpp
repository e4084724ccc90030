#include "platform/ToolWindowLayer.h"

#include "services/ColorTables.h"
#include "shared/Globals.h"

#include "navigator/NaviWin.h"
#include "phrases/SmsgWin.h"
#include "style/StyleWin.h"

#include "FrontDocuments.h"
#include "Screenshot.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The style palette, the phrase list and the navigator stay above the board
// and card windows while the program is active, and only then.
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

private:
    QList<QWidget *> showTools();
    // Whether the window is kept above the others, as the widget and as the
    // window system know it.
    static bool above(const QWidget *window);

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

QTEST_MAIN(TestToolWindowLayer)
#include "tst_toolwindowlayer.moc"

/*
 * Tests ScreenFit, which moves and, where needed, shrinks a window so that its content plus the
 * window manager's frame lies inside a screen's available area. fitted checks the placement rule
 * alone with worked rectangles. The other tests open the program's real windows through the app
 * fixture and use verifyWhole to check that each one, framed by kFrame, lies whole on the primary
 * screen. init loads the data and globals the windows read and installs a frame source reporting
 * kFrame before making the ScreenFit. cleanup deletes every opened window and clears the hooks.
 */
#include "platform/ScreenFit.h"

#include "card/window/CardWin.h"
#include "navigator/NaviWin.h"
#include "phrases/SmsgWin.h"
#include "search/FindWinPos.h"
#include "search/window/FindWin.h"
#include "search/window/KeyFindWin.h"
#include "services/ColorTables.h"
#include "services/DataFiles.h"
#include "services/ExplFile.h"
#include "services/MessageTable.h"
#include "style/StyleWin.h"
#include "windows/AnimeWin.h"
#include "windows/DaysWin.h"

#include "../app/AppFixture.h"
#include "DocumentsFolder.h"
#include "Screenshot.h"

#include <QScreen>
#include <QtTest>

// Windows are shown whole on their screen, with the frame the window manager
// draws around them: at their first place, at a stored place near the
// screen's edge, and when the frame becomes known only after the window is
// shown.
class TstScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitted_data();
    void fitted();
    void firstStart_data();
    void firstStart();
    void storedPlaceAtTheBottom_data();
    void storedPlaceAtTheBottom();
    void zoomedCardKeepsItsFrameOnScreen();
    void frameKnownAfterShow();
    void userMoveIsKept();

private:
    // The window the program shows for name, as at the first start.
    QWidget *open(const QString &name);
    // Available geometry leaves out panels and docks, so the checks below use the area windows may
    // occupy, not the whole screen.
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static void verifyWhole(const QWidget *window);

    AppFixture m_fx;
    std::unique_ptr<ScreenFit> m_fit;
    QList<QPointer<QWidget>> m_windows;
};

namespace {

// A frame as thick as many desktops draw: a title bar and broad borders.
const QMargins kFrame(8, 38, 8, 8);

} // namespace

void TstScreenFit::init()
{
    m_fx.start();
    useDocumentsFolder(*m_fx.home);
    QDir().mkpath(AppPaths::preferenceFolder());
    // What the program reads at start-up from the data folder it ships: the
    // palette's colours, the almanac's days and the character's pictures.
    Globals::gPrefS[13] = QStringLiteral("Quorvane Data");
    MessageTable::InitRscs();
    ColorTables::initColor(Globals::gClr);
    ColorTables::initColorTxt(Globals::gClrTxt);
    DataFiles::InitHoldayName();
    DataFiles::OpenDays();
    DataFiles::OpenADB();
    ExplFile::OpenExpl();
    // The explanation file must load; if it does not, the failure shows the messages the program
    // reported, joined by bars.
    QVERIFY2(Globals::gExpl, qPrintable(m_fx.ui->messages().join(QLatin1Char('|'))));
    const QDate today = Clock::today();
    Globals::gYY = today.year();
    Globals::gMM = today.month();
    Globals::gDD = today.day();
    m_fx.app->setToolWindow(App::ToolWin::Today, [] { return DaysWin::shared(); });
    m_fx.app->setToolWindow(App::ToolWin::Anime, [] { return AnimeWin::shared(); });
    m_fx.app->setToolWindow(App::ToolWin::Style, [] { return StyleWin::shared(); });
    m_fx.app->setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    m_fx.app->setToolWindow(App::ToolWin::Navi, [] { return NaviWin::shared(); });
    NaviWin::setShell(NaviWin::appShell(*m_fx.app));
    FindWin::setShell(FindWin::appShell(*m_fx.app));
    KeyFindWin::setShell(KeyFindWin::appShell(*m_fx.app));
    // Every window is measured with the same kFrame that verifyWhole adds, so a fitted window
    // passes the check exactly.
    ScreenFit::setFrameSource([](const QWidget *) { return kFrame; });
    m_fit = std::make_unique<ScreenFit>();
}

void TstScreenFit::cleanup()
{
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    // The phrase list opens the navigator to take its place below it.
    delete NaviWin::current();
    m_fit.reset();
    ScreenFit::setFrameSource({});
    NaviWin::setShell({});
    FindWin::setShell({});
    KeyFindWin::setShell({});
    m_fx.stop();
}

void TstScreenFit::verifyWhole(const QWidget *window)
{
    // geometry() is the content rectangle, and marginsAdded grows it by the frame: content at
    // (8,38) of size 300x200 becomes (0,0) of size 316x246.
    const QRect frame = window->geometry().marginsAdded(kFrame);
    QVERIFY2(area().contains(frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(area().x())
                                                    .arg(area().y())
                                                    .arg(area().width())
                                                    .arg(area().height())));
}

void TstScreenFit::fitted_data()
{
    QTest::addColumn<QRect>("content");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1280, 800);
    const QRect panelAbove(0, 27, 1280, 773);
    QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << kFrame << QSize() << screen
                                  << QRect(100, 100, 300, 200);
    // Content at y 10 would put the 38-pixel title bar at -28, so the content moves down to 38.
    QTest::newRow("title bar under the top") << QRect(100, 10, 300, 200) << kFrame << QSize() << screen
                                             << QRect(100, 38, 300, 200);
    // The frame's left edge would be at -4, so x becomes 8. The content bottom 794 plus the
    // 8-pixel border is 802, past 799, so y rises by 3 to 687.
    QTest::newRow("below the bottom by its frame") << QRect(4, 690, 386, 105) << kFrame << QSize() << screen
                                                   << QRect(8, 687, 386, 105);
    // Content from 1100 with width 200 ends at 1299, and the frame at 1307. The area ends at 1279,
    // so x drops by 28 to 1072.
    QTest::newRow("past the right edge") << QRect(1100, 300, 200, 100) << kFrame << QSize() << screen
                                         << QRect(1072, 300, 200, 100);
    // The frame top must not go above the panel's edge at 27, so y is 27 + 38 = 65.
    QTest::newRow("under a panel") << QRect(50, 20, 300, 200) << kFrame << QSize() << panelAbove
                                   << QRect(50, 65, 300, 200);
    // 800 minus 38 above and 8 below leaves 754 for the content, which is placed at the frame's
    // inset (8, 38).
    QTest::newRow("taller than the screen shrinks") << QRect(0, 0, 600, 900) << kFrame << QSize() << screen
                                                    << QRect(8, 38, 600, 754);
    // The minimum height of 780 wins over the 754 that fits. The top stays at 38, so the title bar
    // is kept and the overflow goes past the bottom.
    QTest::newRow("not below its minimum") << QRect(0, 0, 600, 900) << kFrame << QSize(300, 780) << screen
                                           << QRect(8, 38, 600, 780);
    // Without a frame only the content is kept inside: 1280 - 100 = 1180 and 800 - 100 = 700.
    QTest::newRow("no frame") << QRect(1200, 750, 100, 100) << QMargins() << QSize() << screen
                              << QRect(1180, 700, 100, 100);
    // The area is in global coordinates. The content bottom plus the frame reaches 1107, past
    // 1079, so y rises by 28 to 972 on the second screen.
    QTest::newRow("second screen") << QRect(2500, 1000, 200, 100) << kFrame << QSize()
                                   << QRect(1280, 0, 1920, 1080) << QRect(2500, 972, 200, 100);
}

void TstScreenFit::fitted()
{
    QFETCH(QRect, content);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(ScreenFit::fitted(content, frame, minimum, area), expected);
}

QWidget *TstScreenFit::open(const QString &name)
{
    QWidget *window = nullptr;
    if (name == QLatin1String("almanac")) {
        // Today's page, as a board's calendar chooses it.
        Globals::gYYt = Globals::gYY;
        Globals::gMMt = Globals::gMM;
        Globals::gDDt = Globals::gDD;
        m_fx.app->ShowTodayWin();
        window = DaysWin::current();
    } else if (name == QLatin1String("assistant")) {
        m_fx.app->ShowAnimeWin();
        window = AnimeWin::current();
    } else if (name == QLatin1String("style palette")) {
        m_fx.app->ShowStyleWin();
        window = StyleWin::current();
    } else if (name == QLatin1String("navigator")) {
        m_fx.app->ShowNaviWin();
        window = NaviWin::current();
    } else if (name == QLatin1String("phrase list")) {
        m_fx.app->ShowSmsgWin();
        window = SmsgWin::current();
    } else if (name == QLatin1String("new card")) {
        auto *card = new CardWin;
        card->pNo = 2;
        card->InitApp(-1, 0, 0);
        card->show();
        window = card;
    } else if (name == QLatin1String("find")) {
        window = FindWin::open(3);
        window->show();
    } else if (name == QLatin1String("keyword")) {
        window = KeyFindWin::shared();
        window->show();
    }
    // Every result, including a null one from an unknown name, is kept in QPointers, so cleanup
    // can delete them and skip any already gone.
    m_windows << window;
    return window;
}

void TstScreenFit::firstStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("realDate");
    for (const char *name :
         {"almanac", "assistant", "style palette", "navigator", "phrase list", "new card", "find", "keyword"}) {
        // Each window is opened twice: once at the fixture's pinned date and once at the real
        // date.
        QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, today", name) << QString::fromLatin1(name) << true;
    }
}

void TstScreenFit::firstStart()
{
    QFETCH(QString, name);
    QFETCH(bool, realDate);
    if (realDate) {
        // Today as it is, years after the calendar's last.
        Clock::reset();
        const QDate today = Clock::today();
        Globals::gYY = today.year();
        Globals::gMM = today.month();
        Globals::gDD = today.day();
    }
    QWidget *window = open(name);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    verifyWhole(window);
    // The file name turns spaces into hyphens and marks real-date rows, for example
    // screenfit-new-card-today.png.
    QVERIFY(saveScreenshot(*window, QStringLiteral("screenfit-%1%2.png")
                                        .arg(QString(name).replace(' ', '-'), realDate ? "-today" : "")));
}

void TstScreenFit::storedPlaceAtTheBottom_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("almanac") << QStringLiteral("almanac");
    QTest::newRow("style palette") << QStringLiteral("style palette");
    QTest::newRow("find") << QStringLiteral("find");
}

void TstScreenFit::storedPlaceAtTheBottom()
{
    QFETCH(QString, name);
    // Stored by an earlier run whose content ended at the screen's bottom.
    const int top = area().bottom() + 1 - 105;
    Globals::gPref[45] = 10;
    Globals::gPref[46] = top;
    Globals::gPref[49] = 400;
    Globals::gPref[50] = top;
    FindWinPos stored;
    // The stored find window is 480 high and also ends on the last row, so its frame too reaches
    // past the bottom.
    stored.frame = QRect(20, area().bottom() + 1 - 480, 480, 480);
    stored.sep1Top = 180;
    stored.sep2Top = 300;
    // The place is written before the window opens, so the opened window can read it.
    QVERIFY(stored.write(FindWinPos::path()));
    QWidget *window = open(name);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    verifyWhole(window);
}

void TstScreenFit::zoomedCardKeepsItsFrameOnScreen()
{
    auto *card = static_cast<CardWin *>(open(QStringLiteral("new card")));
    QVERIFY(QTest::qWaitForWindowExposed(card));
    card->WinZoom();
    verifyWhole(card);
    // The height check makes sure the zoomed card grew rather than passing by staying small.
    QVERIFY(card->height() > area().height() / 2);
}

void TstScreenFit::frameKnownAfterShow()
{
    // On X11 the frame is known only once the window manager has framed the
    // shown window.
    bool framed = false;
    // The lambda reads framed by reference, so changing framed later affects the next query.
    ScreenFit::setFrameSource([&framed](const QWidget *) { return framed ? kFrame : QMargins(); });
    QWidget window;
    window.setGeometry(area().right() + 1 - 200, area().bottom() + 1 - 100, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no frame known the window already fits and is left where it was set, its content ending
    // on the area's last row.
    QCOMPARE(window.geometry().bottom(), area().bottom());
    framed = true;
    // A move event whose old and new positions are the same makes ScreenFit ask for the frame
    // again. The window must then move in far enough for its frame to fit.
    QMoveEvent framing(window.pos(), window.pos());
    QCoreApplication::sendEvent(&window, &framing);
    verifyWhole(&window);
}

void TstScreenFit::userMoveIsKept()
{
    QWidget window;
    window.setGeometry(100, 100, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect partlyOff(area().right() - 50, 100, 200, 100);
    window.setGeometry(partlyOff);
    // A geometry set while the window is shown, as by a user's move, is left as it is, even though
    // it runs 149 pixels past the right edge.
    QCOMPARE(window.geometry(), partlyOff);
    // Shown again, it is placed whole again.
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    verifyWhole(&window);
}

QTEST_MAIN(TstScreenFit)
#include "tst_screenfit.moc"

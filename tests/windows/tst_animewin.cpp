/*
 * Tests the assistant window (AnimeWin) with a fake tick source and four solid-colour test frames,
 * so the frame on screen can be read back from one canvas pixel. init resets the globals, fills
 * gAPic, gHelp and the title, and points AnimeWin::ticks at fakeTicks. cleanup deletes any windows
 * a test left and restores Ticks::now, so the next open() asks AnimeWin::shared() again. Help
 * texts go through gGenExplWin, as the other windows send them, and are checked on ExplTxt, the
 * balloon pixmap and pAcnt. Board, card and almanac windows are opened only where a test checks
 * that their hover reports reach the balloon.
 */
#include "windows/AnimeWin.h"

#include "app/App.h"
#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "board/window/CalendarCanvas.h"
#include "BoardFixture.h"
#include "card/window/CardWin.h"
#include "dialogs/WidgetUi.h"
#include "platform/PictureFile.h"
#include "platform/Ticks.h"
#include "Screenshot.h"
#include "seams/Menu.h"
#include "services/ExplFile.h"
#include "services/PrefStore.h"
#include "shared/CautionDlg.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"
#include "windows/DaysWin.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>
#include <QtTest>

using namespace Globals;

// The assistant window: its frames, its balloon and the balloon's age, its
// layout, the caution pose, and the help indices the other windows send it.
class TstAnimeWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTitleAndEmptyBalloon();
    void windowMenuTogglesTheWindow();
    void framesAlternateEverySecond();
    void stillFrameWhenAnimationIsOff();
    void missingFrameDrawsNothing();
    void balloonShowsTheHelpText();
    void balloonClosesAfterItsSeconds_data();
    void balloonClosesAfterItsSeconds();
    void indexBeyondTheTextsChangesNothing();
    void randomTextsNeverShowTheFirst();
    void balloonPreferenceSetsTheWidth();
    void oneButtonCautionShowsThePose();
    void closingStopsTheTimers();
    void almanacZonesReachTheBalloon_data();
    void almanacZonesReachTheBalloon();
    void boardControlsReachTheBalloon();
    void cardControlsReachTheBalloon();
    void screenshotBesideABoard();

private:
    // Shows the shared assistant window and marks it open in gAstat, as the Window menu would.
    AnimeWin *open();
    BoardWin *openBoard();

    // Built with a fixed date and time for each test, and reset in cleanup only after the windows
    // are deleted.
    std::unique_ptr<BoardFixture> m_fix;
    // Guarded pointers let cleanup delete whatever is left: a window already destroyed reads as
    // null, and deleting null does nothing.
    QPointer<AnimeWin> m_window;
    QPointer<BoardWin> m_board;
    QPointer<DaysWin> m_almanac;
};

namespace {

// The count fakeTicks returns; tests move it forward to age the balloon. The rows of
// balloonClosesAfterItsSeconds give 60 ticks per second (3 s is 180 ticks).
qint64 g_ticks = 0;

qint64 fakeTicks()
{
    return g_ticks;
}

// Colours of gAPic frames 0 to 3; shownFrame maps a canvas pixel back to its index in this list.
const QList<QColor> kFrameColours{Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A 100 by 100 frame, the size of AnimeField, filled with one colour.
QImage solid(const QColor &colour)
{
    QImage frame(100, 100, QImage::Format_ARGB32);
    frame.fill(colour);
    return frame;
}

// Which of the four test frames the character canvas shows, -1 for none.
int shownFrame(const AnimeWin *w)
{
    // Samples the centre pixel; indexOf gives -1 for any colour that is not one of the four.
    return int(kFrameColours.indexOf(QColor(w->canvas().pixel(50, 50))));
}

bool showsBalloon(const AnimeWin *w, const char *name)
{
    const QImage expected = PictureFile::named(QLatin1String(name));
    const auto format = QImage::Format_ARGB32_Premultiplied;
    // Both images are brought to one format first, so only their pixels are compared; a picture
    // that cannot be loaded never matches.
    return !expected.isNull() && w->ExplField->pixmap().toImage().convertToFormat(format) == expected.convertToFormat(format);
}

} // namespace

void TstAnimeWin::init()
{
    m_fix = std::make_unique<BoardFixture>(QDateTime(QDate(2012, 9, 30), QTime(10, 0)));
    resetState();
    PrefStore::InitPref();
    // Eleven frame slots, only the first four filled; the rest stay null images.
    gAPic = QList<QImage>(11);
    for (int i = 0; i < kFrameColours.size(); ++i)
        gAPic[i] = solid(kFrameColours.at(i));
    // Eighty texts that each name their own index, so a test can tell which index reached the
    // balloon from the text alone.
    gHelp = QStringList(80);
    for (int i = 0; i < gHelp.size(); ++i)
        gHelp[i] = QStringLiteral("説明%1").arg(i);
    gAtitle = QStringLiteral("説明キャラ");
    // Marks the explanation data as present; screenshotBesideABoard clears it again to check that
    // ExplFile::OpenExpl sets it.
    gExpl = true;
    g_ticks = 1000;
    // From here every tick AnimeWin reads comes from g_ticks, until cleanup restores the real
    // clock.
    AnimeWin::ticks = &fakeTicks;
}

void TstAnimeWin::cleanup()
{
    // closingStopsTheTimers leaves its window already destroyed; the guarded pointer is then null
    // and this delete does nothing.
    delete m_window.data();
    delete m_board.data();
    delete m_almanac.data();
    AnimeWin::ticks = &Ticks::now;
    m_fix.reset();
}

AnimeWin *TstAnimeWin::open()
{
    m_window = AnimeWin::shared();
    m_window->show();
    // Set by hand because showing the window directly skips the Window-menu path that sets it.
    gAstat = true;
    // QVERIFY returns from the function it is in; inside the lambda a failure is still recorded
    // while open goes on to return the pointer.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window)); }();
    return m_window;
}

BoardWin *TstAnimeWin::openBoard()
{
    m_fix->prepareWindows();
    const QString path = m_fix->makeBoard(QStringLiteral("日記.qzb"), [](BoardDB &b) {
        BoardFixture::addText(b, 2012, 9, 30, QStringLiteral("十五夜。\r団子を作って月見をした。"));
    });
    m_board = new BoardWin;
    // Opened in the record state with the record path set before a_InitApp, which reads them.
    m_board->pWinStat = QStringLiteral("Record");
    m_board->pIdxPath0 = path;
    m_board->a_InitApp(QString(), 0, 0);
    m_board->setWindowTitle(QStringLiteral("日記.qzb"));
    m_board->resize(640, 420);
    m_board->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_board)); }();
    return m_board;
}

void TstAnimeWin::opensWithTitleAndEmptyBalloon()
{
    // A stale pop-up index; opening must reset it to -1.
    gPopStats = 7;
    AnimeWin *w = open();
    QCOMPARE(w->windowTitle(), QStringLiteral("説明キャラ"));
    // With the balloon preference at its default the window is 200 by 105 and the character field
    // sits 98 px in, right of the balloon.
    QCOMPARE(w->size(), QSize(200, 105));
    QCOMPARE(w->AnimeField->geometry(), QRect(98, 2, 100, 100));
    QCOMPARE(w->pAcnt, 1);
    QCOMPARE(gPopStats, -1);
    QCOMPARE(shownFrame(w), 1); // the canvas's backdrop
    QVERIFY(w->ExplTxt->text().isEmpty());
    // Fuki0 is the picture of the empty balloon; Fuki1 is the one shown with a text.
    QVERIFY(showsBalloon(w, "Fuki0"));
    QVERIFY(w->AnimeTimer->isActive() && w->ExplTimer->isActive());
    // Both timers fire every 500 ms; framesAlternateEverySecond finds each frame held for two
    // ticks, one second.
    QCOMPARE(w->AnimeTimer->interval(), 500);
    QCOMPARE(w->ExplTimer->interval(), 500);
}

void TstAnimeWin::windowMenuTogglesTheWindow()
{
    App app;
    // The App handles the Window menu; the factory tells it how to get the assistant window when
    // WinAnime opens it.
    app.setToolWindow(App::ToolWin::Anime, [] { return AnimeWin::shared(); });
    QAction *item = Menu::instance().item(QStringLiteral("WinAnime"));
    // The first WinAnime opens the window, sets gAstat and checks the menu item.
    QVERIFY(app.handleMenuAction(QStringLiteral("WinAnime")));
    m_window = AnimeWin::current();
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(gAstat);
    QVERIFY(item->isChecked());
    gGenExplWin(7, 2);
    QCOMPARE(m_window->ExplTxt->text(), gHelp.at(7));
    // A saved preferences dialog lays the open window out again.
    gPref[10] = 0;
    app.GenPrefDlgRefresh();
    // 104 is the width without the balloon, as balloonPreferenceSetsTheWidth also finds.
    QCOMPARE(m_window->width(), 104);
    // The second WinAnime closes it: gAstat cleared, the item unchecked and no current window
    // left.
    QVERIFY(app.handleMenuAction(QStringLiteral("WinAnime")));
    QVERIFY(!gAstat);
    QVERIFY(!item->isChecked());
    QVERIFY(!AnimeWin::current());
}

void TstAnimeWin::framesAlternateEverySecond()
{
    AnimeWin *w = open();
    QList<int> frames;
    // Eight timer ticks starting from pAcnt 1 give frames 0, 0, 1, 1 and again, each held for two
    // ticks.
    for (int tick = 0; tick < 8; ++tick) {
        w->AnimeTimer_Action();
        frames << shownFrame(w);
    }
    QCOMPARE(frames, (QList<int>{0, 0, 1, 1, 0, 0, 1, 1}));
    // pAcnt 0 is the caution pose: each RunAnime shows frame 3 and leaves the count at 0.
    w->pAcnt = 0;
    w->RunAnime();
    w->RunAnime();
    QCOMPARE(shownFrame(w), 3);
    QCOMPARE(w->pAcnt, 0);
    // With -1, the count while a text shows, RunAnime draws nothing new, so the pose frame stays.
    w->pAcnt = -1;
    w->RunAnime();
    QCOMPARE(shownFrame(w), 3);
}

void TstAnimeWin::stillFrameWhenAnimationIsOff()
{
    // gPref[20] at 0 turns the animation off: whatever pAcnt holds, RunAnime shows frame 2 and
    // leaves the count as it was.
    gPref[20] = 0;
    AnimeWin *w = open();
    for (qint32 count : {1, 3, 0, -1}) {
        w->pAcnt = count;
        w->RunAnime();
        QCOMPARE(shownFrame(w), 2);
        QCOMPARE(w->pAcnt, count);
    }
}

void TstAnimeWin::missingFrameDrawsNothing()
{
    // Only frame 1 exists; drawing a null frame must leave the canvas as it was.
    gAPic = QList<QImage>(11);
    gAPic[1] = solid(Qt::green);
    AnimeWin *w = open();
    const QImage before = w->canvas();
    for (int tick = 0; tick < 4; ++tick)
        w->RunAnime(); // frame 0 is missing, frame 1 is there
    QCOMPARE(shownFrame(w), 1);
    // pAcnt 1 would draw frame 0, which is null here, so the canvas keeps frame 1.
    w->pAcnt = 1;
    w->RunAnime();
    QCOMPARE(w->canvas(), before);
    gAPic.clear(); // no explanation file at all
    // With no frames at all, PopExpl and the caution pose that follows leave the canvas unchanged.
    gPopStats = 3;
    w->PopExpl();
    w->pAcnt = 0;
    w->RunAnime();
    QCOMPARE(w->canvas(), before);
    // A smaller frame leaves the rest of the canvas as it was.
    gAPic = QList<QImage>(11);
    // A 40 by 40 frame 3 is drawn at the top left: (20,20) turns blue while (70,70) keeps the
    // green of frame 1.
    gAPic[3] = solid(Qt::blue).scaled(40, 40);
    w->RunAnime();
    QCOMPARE(QColor(w->canvas().pixel(20, 20)), QColor(Qt::blue));
    QCOMPARE(QColor(w->canvas().pixel(70, 70)), QColor(Qt::green));
}

void TstAnimeWin::balloonShowsTheHelpText()
{
    AnimeWin *w = open();
    // A carriage return in a help text becomes a line break in the label.
    gHelp[5] = QStringLiteral("一行目\r二行目");
    // The time the text is shown is stamped into pETic from the fake ticks.
    g_ticks = 5000;
    gGenExplWin(5, 2);
    QCOMPARE(w->ExplTxt->text(), QStringLiteral("一行目\n二行目"));
    QCOMPARE(w->ExplTxt->font().pixelSize(), 10);
    QVERIFY(showsBalloon(w, "Fuki1"));
    // Showing a text draws frame 2 and sets pAcnt to -1, under which RunAnime keeps that frame.
    QCOMPARE(shownFrame(w), 2);
    QCOMPARE(w->pAcnt, -1);
    QCOMPARE(w->pETic, qint64(5000));
    w->RunAnime();
    QCOMPARE(shownFrame(w), 2);
    // A long text takes a smaller font so that it stays inside the balloon.
    gHelp[6] = QString(60, QChar(0x3042));
    gGenExplWin(6, 2);
    QVERIFY(w->ExplTxt->font().pixelSize() < 10);
    const QRect bounds(0, 0, w->ExplTxt->width(), 1000);
    // The wrapped text at the chosen size must fit within the label's height.
    QVERIFY(QFontMetrics(w->ExplTxt->font()).boundingRect(bounds, Qt::TextWordWrap, gHelp[6]).height()
            <= w->ExplTxt->height());
    // Back to index 5 while the ticks are still 5000, so the call below is a repeat of the same
    // index.
    gGenExplWin(5, 2);
    // The same index again changes nothing; -1 hides at once.
    g_ticks = 6000;
    gGenExplWin(5, 2);
    QCOMPARE(w->pETic, qint64(5000));
    // -1 empties the label, shows the empty balloon and sets pAcnt to 1, so the next RunAnime
    // draws frame 0.
    gGenExplWin(-1, 2);
    QVERIFY(w->ExplTxt->text().isEmpty());
    QVERIFY(showsBalloon(w, "Fuki0"));
    QCOMPARE(w->pAcnt, 1);
    w->RunAnime();
    QCOMPARE(shownFrame(w), 0);
}

void TstAnimeWin::balloonClosesAfterItsSeconds_data()
{
    QTest::addColumn<int>("pref");
    // gPref[11] holds the balloon's seconds; keptTicks is seconds times 60.
    QTest::addColumn<int>("keptTicks"); // the last age at which it still shows; -1 never closes
    QTest::newRow("default 3 s") << 3 << 180;
    QTest::newRow("1 s") << 1 << 60;
    QTest::newRow("10 s") << 10 << 600;
    // 7 is none of the known lengths, so the balloon still shows at age 0 but closes one tick
    // later.
    QTest::newRow("unknown value closes at once") << 7 << 0;
    // 0 keeps the balloon until it is hidden.
    QTest::newRow("never") << 0 << -1;
}

void TstAnimeWin::balloonClosesAfterItsSeconds()
{
    QFETCH(int, pref);
    QFETCH(int, keptTicks);
    gPref[11] = pref;
    AnimeWin *w = open();
    gGenExplWin(12, 2);
    QCOMPARE(w->ExplTxt->text(), QStringLiteral("説明12"));
    const qint64 shown = g_ticks;
    if (keptTicks >= 0) {
        // At exactly keptTicks of age the balloon still shows and gPopStats keeps the index; one
        // tick more closes it.
        g_ticks = shown + keptTicks;
        w->ExplTimer_Action();
        QCOMPARE(gPopStats, 12);
        g_ticks = shown + keptTicks + 1;
    } else {
        // An hour of ticks (60 × 3600); with the preference at 0 the balloon stays open.
        g_ticks = shown + 60 * 3600;
    }
    w->ExplTimer_Action();
    QCOMPARE(gPopStats, keptTicks >= 0 ? -1 : 12);
    QCOMPARE(w->ExplTxt->text().isEmpty(), keptTicks >= 0);
    // Closing returns pAcnt to 1, the idle animation; an open balloon keeps -1.
    QCOMPARE(w->pAcnt, keptTicks >= 0 ? 1 : -1);
}

void TstAnimeWin::indexBeyondTheTextsChangesNothing()
{
    AnimeWin *w = open();
    // One run first: frame 0 is drawn and pAcnt goes from 1 to 2.
    w->RunAnime();
    const QImage canvas = w->canvas();
    // gHelp.size() is one past the last text: no text, no new frame, the count unchanged and the
    // font still at 12 px.
    gGenExplWin(int(gHelp.size()), 2);
    QVERIFY(w->ExplTxt->text().isEmpty());
    QCOMPARE(w->pAcnt, 2);
    QCOMPARE(w->canvas(), canvas);
    QCOMPARE(w->ExplTxt->font().pixelSize(), 12);
}

void TstAnimeWin::randomTextsNeverShowTheFirst()
{
    // With gExplJoke on, index 0 and the out-of-range 900 both pick a random text, only ever from
    // index 1 up; 200 calls make both candidates appear.
    gExplJoke = true;
    gHelp = QStringList{QStringLiteral("説明0"), QStringLiteral("説明1"), QStringLiteral("説明2")};
    AnimeWin *w = open();
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        gGenExplWin(i % 2 ? 0 : 900, 2);
        seen.insert(w->ExplTxt->text());
    }
    QCOMPARE(seen, (QSet<QString>{QStringLiteral("説明1"), QStringLiteral("説明2")}));
}

void TstAnimeWin::balloonPreferenceSetsTheWidth()
{
    // Balloons off: the window is 104 wide, the character sits at x 2 and the balloon label is
    // hidden.
    gPref[10] = 0;
    AnimeWin *w = open();
    QCOMPARE(w->width(), 104);
    QCOMPARE(w->AnimeField->x(), 2);
    QVERIFY(!w->ExplField->isVisible());
    gPref[10] = 1;
    // What the preferences dialog does after it was saved.
    QVERIFY(QMetaObject::invokeMethod(w, "InitWin"));
    QCOMPARE(w->size(), QSize(200, 105));
    QCOMPARE(w->AnimeField->x(), 98);
    QVERIFY(w->ExplField->isVisible());
}

void TstAnimeWin::oneButtonCautionShowsThePose()
{
    // With WidgetUi installed the caution functions show real dialogs; it is removed at the end.
    WidgetUi ui;
    Ui::install(&ui);
    AnimeWin *w = open();
    gGenExplWin(5, 2);
    QCOMPARE(w->pAcnt, -1);
    // Sentinels that stay as they are if the queued check never runs inside the dialog.
    int during = 99;
    int frame = -2;
    auto answer = [&] {
        // Queued so it runs inside the dialog's event loop: it records pAcnt and the frame one
        // timer tick draws, then closes the dialog.
        QTimer::singleShot(0, [&] {
            during = w->pAcnt;
            w->AnimeTimer_Action();
            frame = shownFrame(w);
            if (auto *dialog = qobject_cast<CautionDlg *>(QApplication::activeModalWidget()))
                dialog->CloseApp(2);
        });
    };
    answer();
    // A one-button caution: while it is open the character holds the pose (pAcnt 0, frame 3);
    // afterwards pAcnt is back to 1.
    gCautionDlgNormal(1, QString(), QString(), QStringLiteral("OK"), QStringLiteral("保存できませんでした。"));
    QCOMPARE(during, 0);
    QCOMPARE(frame, 3);
    QCOMPARE(w->pAcnt, 1);
    QCOMPARE(w->ExplTxt->text(), QStringLiteral("説明5")); // the text stays until the next hide
    answer();
    gCautionDlgSheet(w, 1, QString(), QString(), QStringLiteral("OK"), QStringLiteral("シートの注意"));
    QCOMPARE(during, 0);
    QCOMPARE(w->pAcnt, 1);
    // A caution with two buttons, or the plain message, leaves the character alone.
    w->pAcnt = 3;
    answer();
    gCautionDlgNormal(2, QString(), QStringLiteral("キャンセル"), QStringLiteral("削除"), QStringLiteral("削除しますか？"));
    QCOMPARE(during, 3);
    w->pAcnt = 3;
    answer();
    gCautionDlg1(nullptr, QStringLiteral("メッセージ"));
    QCOMPARE(during, 3);
    Ui::install(nullptr);
}

void TstAnimeWin::closingStopsTheTimers()
{
    QAction *item = Menu::instance().item(QStringLiteral("WinAnime"));
    QVERIFY(item);
    // Checked beforehand so that the close has to uncheck it.
    item->setChecked(true);
    AnimeWin *w = open();
    // Moved to a known place so the close can be seen storing it in gPref[47] and gPref[48].
    w->move(300, 200);
    // Guarded, since closing may delete the timers; either gone or stopped passes.
    QPointer<QTimer> anime = w->AnimeTimer;
    QPointer<QTimer> expl = w->ExplTimer;
    w->close();
    QVERIFY(!anime || !anime->isActive());
    QVERIFY(!expl || !expl->isActive());
    QVERIFY(!gAstat);
    QVERIFY(!item->isChecked());
    QCOMPARE(gPref.value(47), w->x());
    QCOMPARE(gPref.value(48), w->y());
    QVERIFY(!AnimeWin::current());
    // Reports after the close reach no window.
    gGenExplWin(9, 2);
    // gPopStats still takes the index though no balloon is there to show it.
    QCOMPARE(gPopStats, 9);
    // The closed window goes away only once events are processed, so the test waits for the
    // pointer to clear.
    QTRY_VERIFY(m_window.isNull());
    // Reopening: the stored place, an empty balloon.
    AnimeWin *again = open();
    QCOMPARE(again->pos(), QPoint(gPref.value(47), gPref.value(48)));
    QCOMPARE(gPopStats, -1);
    QVERIFY(again->ExplTxt->text().isEmpty());
}

void TstAnimeWin::almanacZonesReachTheBalloon_data()
{
    // dx runs across the almanac tab strip; each of the four tabs gives one help index, 14 to 17.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expected");
    QTest::newRow("こよみ") << 20 << 14;
    QTest::newRow("記念日") << 80 << 15;
    QTest::newRow("国内の出来事") << 150 << 16;
    QTest::newRow("海外の出来事") << 250 << 17;
}

void TstAnimeWin::almanacZonesReachTheBalloon()
{
    QFETCH(int, dx);
    QFETCH(int, expected);
    gPref[10] = 1;
    AnimeWin *w = open();
    m_almanac = DaysWin::shared();
    m_almanac->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_almanac));
    // The pointer must be inside the almanac window for GenPopExpl to report anything.
    QCursor::setPos(m_almanac->geometry().center());
    m_almanac->GenPopExpl(m_almanac->TabPanel1->x() + dx, m_almanac->TabPanel1->y() + 10);
    QCOMPARE(w->ExplTxt->text(), gHelp.at(expected));
    // Past the last tab GenPopExpl reports -1 and the balloon empties.
    m_almanac->GenPopExpl(m_almanac->TabPanel1->x() + 330, m_almanac->TabPanel1->y() + 10);
    QVERIFY(w->ExplTxt->text().isEmpty());
}

void TstAnimeWin::boardControlsReachTheBalloon()
{
    gPref[10] = 1;
    BoardWin *board = openBoard();
    AnimeWin *w = open();
    QCursor::setPos(board->geometry().center());
    // Centre of a control in centralWidget coordinates, which a_GenPopExpl expects.
    const auto at = [board](QWidget *control) { return control->mapTo(board->centralWidget(), control->rect().center()); };
    const std::pair<QWidget *, int> controls[] = {{board->Year, 1}, {board->Month, 2}, {board->Canvas3, 56}};
    for (const auto &[control, index] : controls) {
        const QPoint p = at(control);
        board->a_GenPopExpl(p.x(), p.y());
        QCOMPARE(w->ExplTxt->text(), gHelp.at(index));
    }
    // The card-base pop-up has a text only in the card-base window.
    const QPoint item = at(board->SelectItem);
    board->a_GenPopExpl(item.x(), item.y());
    // SelectItem reports nothing in a board window, so the text from Canvas3 is still shown.
    QCOMPARE(w->ExplTxt->text(), gHelp.at(56));
}

void TstAnimeWin::cardControlsReachTheBalloon()
{
    gPref[10] = 1;
    CardWin card;
    card.InitApp(-1, 0, 0);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    AnimeWin *w = open();
    QCursor::setPos(card.geometry().center());
    const std::pair<QWidget *, int> controls[] = {{card.Keyword, 28}, {card.PageList, 52}};
    for (const auto &[control, index] : controls) {
        const QPoint p = control->mapTo(card.centralWidget(), control->rect().center());
        card.GenPopExpl(p.x(), p.y());
        QCOMPARE(w->ExplTxt->text(), gHelp.at(index));
    }
    // (1,1) lies on no control, so the balloon empties.
    card.GenPopExpl(1, 1);
    QVERIFY(w->ExplTxt->text().isEmpty());
}

void TstAnimeWin::screenshotBesideABoard()
{
    BoardWin *board = openBoard();
    // Read after the message table, as at start-up: it sets the first help texts.
    gExpl = false;
    // Reads the shipped explanation file into gHelp; on failure the message lists what the
    // fixture's dialogs reported.
    ExplFile::OpenExpl();
    QVERIFY2(gExpl, qPrintable(m_fix->ui().messages().join(QLatin1Char('|'))));
    AnimeWin *w = open();
    QCursor::setPos(board->geometry().center());
    const QPoint calendar = board->Canvas1->mapTo(board->centralWidget(), board->Canvas1->rect().center());
    board->a_GenPopExpl(calendar.x(), calendar.y());
    // Index 5 is the help for the calendar canvas.
    QCOMPARE(w->ExplTxt->text(), gHelp.value(5));
    QVERIFY(!w->ExplTxt->text().isEmpty());
    const QPixmap left = board->grab();
    const QPixmap right = w->grab();
    // The board on the left and the assistant to its right after a 16 px grey gap, both aligned to
    // the bottom edge.
    QImage shot(left.width() + right.width() + 16, qMax(left.height(), right.height()), QImage::Format_ARGB32);
    shot.fill(QColor(90, 90, 90));
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + 16, shot.height() - right.height(), right);
    painter.end();
    QVERIFY(shot.save(screenshotFolder() + QStringLiteral("animewin_beside_board.png")));
}

QTEST_MAIN(TstAnimeWin)
#include "tst_animewin.moc"

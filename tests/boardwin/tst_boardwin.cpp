/*
 * Drives the board window through Qt Test, with each private slot covering one behaviour: layout,
 * separator drags, view switching, toolbar and menu states, closing and saving, help lookup, find
 * jumps, the diary wizard, printing or screenshots. Most tests build a board file through
 * BoardFixture and open a BoardWin on it with openWindow. init gives every test a fresh fixture
 * whose clock stands at 2005-03-07 10:00 UTC, and cleanup deletes any window still alive before
 * dropping that fixture. Dialog answers such as caution choices and save paths are queued on the
 * fixture's ui() before the action that asks for them. Tests that need the application shell run
 * inside withShell, which builds an App with a BoardWindowFactory and clears the Window menu's
 * document entries afterwards.
 */
#include "app/App.h"
#include "board/BoardDB.h"
#include "board/DayMap.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/BoardLayout.h"
#include "board/window/BoardWin.h"
#include "board/window/BoardWindowFactory.h"
#include "board/window/CalendarCanvas.h"
#include "board/window/SeparatorGhost.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/ToolbarBoard.h"
#include "dialogs/DaysWizard.h"
#include "platform/Clock.h"
#include "platform/FileMeta.h"
#include "print/PrintTarget.h"
#include "seams/Menu.h"
#include "services/DataFiles.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsStyle.h"

#include "BoardFixture.h"
#include "PdfTarget.h"
#include "platform/AppStyle.h"
#include "Screenshot.h"
#include "shared/MacFonts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

#include <malloc.h>

using namespace Globals;

namespace {

// Lets the tests call the fixture's addText as a plain function, both inside makeBoard edits and
// on an open window's pBrd.
constexpr auto addText = &BoardFixture::addText;

// Returns the plain text of the first record that is on the given day, or an empty string when no
// record is. Styled text is turned into plain text through gStyleSet, so comparisons ignore
// formatting.
QString recordText(const BoardDB &board, qint32 y, qint32 m, qint32 d)
{
    // Scanning starts at index 1, so entry 0 is never read. The loop is bounded both by pRIcnt and
    // by the list's real size, so a count larger than the list cannot index past its end.
    for (qint32 i = 1; i < board.pRIcnt && i < board.pRItem.size(); ++i) {
        const DayRecord &r = board.pRItem.at(i);
        if (r.isOn(y, m, d))
            return gStyleSet(r.text).text();
    }
    return {};
}

// Reads a whole file for byte-for-byte comparisons before and after an action.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, missing or a folder, yields an empty array rather than failing
    // the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the Paint events reaching the widgets it is installed on, so a test can wait for a first
// paint to happen.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    // Counting is the only thing the filter adds: it hands each event on to the base class, so
    // painting itself still goes ahead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// Answers the next modal dialog by running step on it once it is shown.
template <typename Dialog>
void whenShown(std::function<void(Dialog *)> step)
{
    // The zero-delay timer queues the step on the event loop. It therefore runs after the caller
    // has gone on to open the modal dialog and is blocked in that dialog's loop.
    QTimer::singleShot(0, [step] {
        // Waits until the active modal widget is a Dialog. If it never becomes one, the check
        // fails and the step is skipped.
        QTRY_VERIFY(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
        step(qobject_cast<Dialog *>(QApplication::activeModalWidget()));
    });
}

} // namespace

// Holds one private slot per test; Qt Test runs each slot with init before it and cleanup after
// it, and feeds a slot the rows of its matching _data slot.
class TestBoardWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutTable_data();
    void layoutTable();
    void separatorDrag_data();
    void separatorDrag();
    void releaseWithoutDragKeepsSeparator();
    void storedSeparatorsClamped_data();
    void storedSeparatorsClamped();
    void viewSwitches();
    void longListMakesRowTextsWhenShown();
    void calendarComposedOnceAtOpening();
    void toolbarVariants_data();
    void toolbarVariants();
    void closeDecisions_data();
    void closeDecisions();
    void closeQuestionShowsTitleAsIs();
    void unreadableBoardIsNotOpened();
    void saveAsPassword_data();
    void saveAsPassword();
    void saveSuggestsNameAndAddsExtension_data();
    void saveSuggestsNameAndAddsExtension();
    void addedExtensionAsksBeforeReplacing();
    void saveOntoOpenBoard_data();
    void saveOntoOpenBoard();
    void modifiedMarkInTitle_data();
    void modifiedMarkInTitle();
    void windowMenuFollowsSave();
    void frameKeptOverReopen();
    void menuEnabling_data();
    void menuEnabling();
    void helpIndex_data();
    void helpIndex();
    void findJumpValidatesDate_data();
    void findJumpValidatesDate();
    void diaryWizardStoresSummary_data();
    void diaryWizardStoresSummary();
    void diaryWizardCancelStoresNothing();
    void printedListing_data();
    void printedListing();
    void screenshots();

private:
    // Writes a board file in the fixture's documents folder, letting edit fill the BoardDB first,
    // and returns its path.
    QString makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit = {}) const
    {
        return m_fix->makeBoard(name, edit);
    }
    // Opens a record board window on path, or on a new untitled board when path is empty.
    BoardWin *openWindow(const QString &path);
    // Fills a board with four records in March 2005; the one on the 7th has two lines split by a
    // carriage return.
    void japaneseBoard(BoardDB &board);
    void holidays(BoardDB &board);
    // Today is the machine's real date from here on.
    void useRealClock() const;
    // Runs body with the application shell opening board windows.
    static void withShell(const std::function<void(App &)> &body);

    // Rebuilt by init for every test. It supplies the fixed clock, the documents folder and the
    // queued dialog answers.
    std::unique_ptr<BoardFixture> m_fix;
    // Guarded pointers, so windows that closed and deleted themselves read as null in cleanup
    // instead of dangling.
    QList<QPointer<BoardWin>> m_windows;
    // Filled by the MenuDelDoc hook set in openWindow, so tests can see whether a close reached
    // the point of removing its menu entry.
    QList<qint32> m_removed; // list numbers the windows took out of the Window menu
};

void TestBoardWin::init()
{
    // The fixed date is what "Present", the find fallbacks and the wizard heading expect:
    // 2005-03-07.
    m_fix = std::make_unique<BoardFixture>(QDateTime(QDate(2005, 3, 7), QTime(10, 0), Qt::UTC));
    m_fix->prepareWindows();
    m_removed.clear();
}

void TestBoardWin::cleanup()
{
    // Deleting a null QPointer's data is a no-op, so windows already gone through close are
    // skipped.
    for (const QPointer<BoardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    // Windows are deleted first and the fixture last, so no window outlives the fixture it was
    // prepared under.
    m_fix.reset();
}

BoardWin *TestBoardWin::openWindow(const QString &path)
{
    // Each window is recorded in m_windows before initialisation, so cleanup deletes it even if a
    // later check fails.
    auto *window = new BoardWin;
    m_windows << window;
    window->pWinStat = QStringLiteral("Record");
    window->pIdxPath0 = path;
    // Every window opened here carries list number 3, which is what unreadableBoardIsNotOpened
    // expects to see handed to MenuDelDoc.
    window->pNo = 3;
    // Stands in for the Window menu's removal hook, recording the number instead of touching a
    // menu.
    window->MenuDelDoc = [this](qint32 n) { m_removed << n; };
    window->a_InitApp(QString(), 0, 0);
    // A new board keeps whatever title a_InitApp gave it; a file-backed one shows the file name
    // alone, without its folder.
    if (!path.isEmpty())
        window->setWindowTitle(QFileInfo(path).fileName());
    return window;
}

void TestBoardWin::useRealClock() const
{
    // prepareWindows is run again after the reset so the window set-up picks up the real date
    // instead of the fixture's one.
    Clock::reset();
    m_fix->prepareWindows();
}

void TestBoardWin::withShell(const std::function<void(App &)> &body)
{
    {
        // The App and its factory live only for this block. The factory is declared second, so it
        // is destroyed before the App.
        App app;
        app.setOpeningPause(0);
        BoardWindowFactory boards(app);
        app.setDocWindowFactory(&boards);
        body(app);
    }
    // Runs after the shell is gone, so document entries the windows added to the shared Window
    // menu do not leak into the next test.
    Menu::instance().removeDocEntriesAfterFirst();
}

void TestBoardWin::japaneseBoard(BoardDB &board)
{
    addText(board, 2005, 3, 1, QStringLiteral("ひな祭りの準備。桃の花を買う。"));
    addText(board, 2005, 3, 7, QStringLiteral("月曜日の会議で新しい企画を発表した。\r夜は友人と食事。"));
    addText(board, 2005, 3, 14, QStringLiteral("ホワイトデーのお返しを選ぶ。"));
    addText(board, 2005, 3, 21, QStringLiteral("春分の日。墓参りに行く。"));
}

// What a user's board carries: the national holidays shown, Sundays as the
// weekly holiday and one holiday of the board's own list.
void TestBoardWin::holidays(BoardDB &board)
{
    board.pPref[18] = 1;
    board.pPref[19] = 1;
    // 2005-01-02 is a Sunday, and stepping seven days visits each Sunday of 2005 until the year
    // changes.
    for (QDate day(2005, 1, 2); day.year() == 2005; day = day.addDays(7)) {
        int row, slot;
        // QVERIFY in a void helper returns from the helper only, so the caller goes on with a
        // partly filled board if a day cannot be located.
        QVERIFY(DayMap::locate(day.year(), day.month(), day.day(), &row, &slot));
        board.pCflg[row][slot] |= 1 << 16;
    }
    board.pHday[0] = {QStringLiteral("創立記念日"), QStringLiteral("会社の創立記念日"), QString()};
    board.pHmax = 1;
    int row, slot;
    QVERIFY(DayMap::locate(2005, 3, 10, &row, &slot));
    board.pCflg[row][slot] |= 1 << 18; // row 0 of the list
}

// ---------------------------------------------------------------- layout

void TestBoardWin::layoutTable_data()
{
    // Each row names one control and the frame BoardLayout::compute must give it for a given mode,
    // content size and scroll bar setting.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("scrollBar");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("frame");

    // The content area is 600 by 400 except in one row that checks the smallest sizes.
    const QSize standard(600, 400);
    QTest::newRow("calendar grid") << 0 << standard << true << "Canvas1" << QRect(30, 44, 550, 338);
    QTest::newRow("calendar bar") << 0 << standard << true << "ScrollBar1" << QRect(581, 44, 16, 338);
    QTest::newRow("calendar arrows") << 0 << standard << false << "LittleArrows1" << QRect(584, 44, 13, 23);
    // Controls of another view are not hidden by size; they are parked far above the window at y =
    // -1000.
    QTest::newRow("calendar list parked") << 0 << standard << true << "ItemList" << QRect(6, -1000, 390, 60);
    QTest::newRow("list records") << 1 << standard << true << "ItemList" << QRect(6, 3, 590, 314);
    QTest::newRow("list text") << 1 << standard << true << "EditField2" << QRect(160, 324, 420, 60);
    // The memo keeps a 60-pixel height and shrinks only in width, 420 down to 220, when the
    // content drops to 400 by 326.
    QTest::newRow("list text, minimum") << 1 << QSize(400, 326) << true << "EditField2" << QRect(160, 250, 220, 60);
    QTest::newRow("list grid parked") << 1 << standard << true << "Canvas1" << QRect(30, -1000, 350, 240);
    QTest::newRow("three grid") << 4 << standard << false << "Canvas1" << QRect(30, 44, 235, 173);
    QTest::newRow("three bar") << 4 << standard << false << "ScrollBar1" << QRect(265, 44, 16, 173);
    QTest::newRow("three list") << 4 << standard << true << "ItemList" << QRect(6, 223, 275, 161);
    QTest::newRow("three memo") << 4 << standard << true << "TextArea5" << QRect(286, 28, 310, 356);
    QTest::newRow("three caption") << 4 << standard << true << "StaticText1" << QRect(291, 8, 200, 20);
    QTest::newRow("three tag") << 4 << standard << true << "BevelTag" << QRect(545, 4, 50, 20);
}

void TestBoardWin::layoutTable()
{
    QFETCH(int, mode);
    QFETCH(QSize, content);
    QFETCH(bool, scrollBar);
    QFETCH(QString, control);
    QFETCH(QRect, frame);
    // Only mode, content and scrollBar are set; every other input keeps its default.
    BoardLayout::Input input;
    input.mode = mode;
    input.content = content;
    input.scrollBar = scrollBar;
    const BoardLayout::Result result = BoardLayout::compute(input);
    QCOMPARE(result.frame(control), frame);
    // The vertical lines drawn between panes are checked for the three-pane view and for the
    // calendar with a scroll bar. They sit just beside the grid's bar (280) and the memo's right
    // edge (595).
    if (mode == 4) {
        QCOMPARE(result.edgeLines, (QList<QRect>{QRect(280, 44, 1, 173), QRect(595, 28, 1, 356)}));
    } else if (mode == 0 && scrollBar) {
        QCOMPARE(result.edgeLines, QList<QRect>{QRect(596, 44, 1, 338)});
    }
}

// ---------------------------------------------------------------- separators

void TestBoardWin::separatorDrag_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("release");
    QTest::addColumn<int>("position");

    // Each row gives the pointer's y or x on press and on release, and the separator position
    // expected after release. Free moves land 2 short of the release: 259 gives 257.
    QTest::newRow("down 40") << true << 219 << 259 << 257;
    QTest::newRow("above the limit") << true << 219 << 20 << 158;
    // The lower clamp is the content height less 102: 400 - 100 - 2 = 298. A release at 390
    // therefore stops at 298.
    QTest::newRow("below the limit") << true << 219 << 390 << 298;
    QTest::newRow("right 50") << false << 283 << 333 << 331;
    QTest::newRow("left of the limit") << false << 283 << 10 << 188;
    QTest::newRow("right of the limit") << false << 283 << 590 << 498;
}

void TestBoardWin::separatorDrag()
{
    QFETCH(bool, horizontal);
    QFETCH(int, press);
    QFETCH(int, release);
    QFETCH(int, position);
    // pPref[1] = 4 opens the board in the three-pane view, the one with both separators.
    BoardWin *w = openWindow(makeBoard(QStringLiteral("sep.qzb"), [](BoardDB &b) { b.pPref[1] = 4; }));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Adds the frame's extra height, so the content area comes out at exactly 600 by 400, the size
    // the rows' numbers assume.
    w->resize(600, 400 + (w->height() - w->contentSize().height()));
    QTRY_COMPARE(w->contentSize(), QSize(600, 400));
    const QSize content = w->contentSize();
    // The list's bottom edge and the memo's right edge are recorded so the test can check that
    // only the dragged side of each pane moves.
    const int listBottom = w->ItemList->y() + w->ItemList->height();
    const int memoRight = w->TextArea5->x() + w->TextArea5->width();
    if (horizontal) {
        w->Event_MouseMove(100, press);
        w->Event_MouseDown(100, press);
        w->Event_MouseDrag(100, release);
        QVERIFY(w->Canvas4->dragging);
        QCOMPARE(w->ItemList->y(), 223); // only the bar moves during the drag
        w->Event_MouseUp(100, release);
        // Clamps the row's figure between the fixed upper limit 158 and the height-based lower
        // one: for "down 40", max(257, 158) = 257 and min(257, 298) = 257.
        const int expected = qMin(qMax(position, 158), content.height() - 100 - 2);
        QCOMPARE(w->pSepAy, expected);
        // The grid keeps its top at 44, so its height follows the separator; the list starts 6
        // below the bar.
        QCOMPARE(w->Canvas1->height(), expected - 44);
        QCOMPARE(w->ItemList->y(), expected + 6);
        QCOMPARE(w->ItemList->y() + w->ItemList->height(), listBottom);
    } else {
        w->Event_MouseMove(press, 100);
        w->Event_MouseDown(press, 100);
        w->Event_MouseDrag(release, 100);
        w->Event_MouseUp(release, 100);
        // The left limit is 188 and the right limit is 600 - 102 = 498; the memo starts 5 right of
        // the bar, its caption 5 further.
        const int expected = qMin(qMax(position, 188), content.width() - 100 - 2);
        QCOMPARE(w->pSepBx, expected);
        QCOMPARE(w->TextArea5->x(), expected + 5);
        QCOMPARE(w->TextArea5->x() + w->TextArea5->width(), memoRight);
        QCOMPARE(w->StaticText1->x(), w->TextArea5->x() + 5);
    }
    QVERIFY(!w->Canvas4->dragging);
    // After release the drag ghost is parked above the window, outside the visible area.
    QCOMPARE(w->Canvas4->geometry(), QRect(10, -100, 100, 7));
}

void TestBoardWin::releaseWithoutDragKeepsSeparator()
{
    BoardWin *w = openWindow(makeBoard(QStringLiteral("sep.qzb"), [](BoardDB &b) { b.pPref[1] = 4; }));
    w->show();
    // An earlier drag leaves a tracked position behind.
    w->Event_MouseMove(100, 219);
    w->Event_MouseDown(100, 219);
    w->Event_MouseDrag(100, 250);
    w->Event_MouseUp(100, 250);
    const int before = w->pSepAy;
    // before + 2 is where the pointer sits over a bar at before, matching the 2-pixel offset the
    // drag rows show. A press and release there with no drag in between must leave the separator
    // alone.
    w->Event_MouseMove(100, before + 2);
    w->Event_MouseDown(100, before + 2);
    w->Event_MouseUp(100, before + 2);
    QCOMPARE(w->pSepAy, before);
}

void TestBoardWin::storedSeparatorsClamped_data()
{
    QTest::addColumn<int>("storedY");
    QTest::addColumn<int>("storedX");
    QTest::addColumn<int>("sepAy");
    QTest::addColumn<int>("sepBx");

    // With nothing stored, the separators sit at 217 and 281. Stored values inside the limits are
    // kept, and values beyond the window fall back to 100 short of its size.
    QTest::newRow("none stored") << 0 << 0 << 217 << 281;
    QTest::newRow("stored within") << 250 << 300 << 250 << 300;
    // The limits for stored values are 160 and 190, which the drag rows do not share (158 and
    // 188).
    QTest::newRow("too high, too far left") << 20 << 30 << 160 << 190;
    // -1 marks rows whose expected position depends on the window's size rather than a fixed
    // number.
    QTest::newRow("beyond the window") << 9000 << 9000 << -1 << -1;
}

void TestBoardWin::storedSeparatorsClamped()
{
    QFETCH(int, storedY);
    QFETCH(int, storedX);
    QFETCH(int, sepAy);
    QFETCH(int, sepBx);
    BoardWin *w = openWindow(makeBoard(QStringLiteral("stored.qzb"), [&](BoardDB &b) {
        b.pPref[1] = 4;
        // pPref2[5] and pPref2[6] hold the separator positions saved with the board, vertical and
        // horizontal in that order.
        b.pPref2[5] = storedY;
        b.pPref2[6] = storedX;
    }));
    const QSize content = w->contentSize();
    QCOMPARE(w->pSepAy, sepAy < 0 ? content.height() - 100 : sepAy);
    QCOMPARE(w->pSepBx, sepBx < 0 ? content.width() - 100 : sepBx);
}

// ---------------------------------------------------------------- views

void TestBoardWin::calendarComposedOnceAtOpening()
{
    BoardWin *w = openWindow(makeBoard(QStringLiteral("once.qzb"), [this](BoardDB &b) { japaneseBoard(b); }));
    // Composed while the window opened, at the size it is shown with: the
    // first paint shows that picture.
    const qint64 opening = w->grid()->pPicC.cacheKey();
    PaintCounter paints;
    w->Canvas1->installEventFilter(&paints);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(w->grid()->pPicC.cacheKey(), opening);
    QCOMPARE(w->grid()->pPicC.size(), w->Canvas1->size());
    // A change composes the grid afresh on the next paint.
    w->c_DrawCal();
    QTRY_VERIFY(w->grid()->pPicC.cacheKey() != opening);
}

void TestBoardWin::longListMakesRowTextsWhenShown()
{
    // Records whose first lines are long: rows that kept their texts would
    // hold 4 KiB each.
    constexpr int kRecords = 1500;
    // Each first line is 2000 UTF-16 characters, about 4 KB, so any row holding its own copy would
    // overshoot the budget below at once.
    const QString line(2000, QChar(0x65E5));
    BoardWin *w = openWindow(makeBoard(QStringLiteral("long.qzb"), [&](BoardDB &b) {
        for (int i = 0; i < kRecords; ++i) {
            // Records fall on 1500 consecutive days from 2001-01-01, so the last is 1499 days
            // later: 1461 days reach 2005-01-01 and 38 more give 2005-02-08.
            const QDate day = QDate(2001, 1, 1).addDays(i);
            addText(b, day.year(), day.month(), day.day(), QString::number(i) + line + QStringLiteral("\r二行目"));
        }
    }));
    w->show();
    // What any first list costs (fonts, the view's set-up) is paid by
    // another window first.
    BoardWin *small = openWindow(makeBoard(QStringLiteral("short.qzb"), [&](BoardDB &b) {
        addText(b, 2001, 1, 1, QString::number(1) + line + QStringLiteral("\r二行目"));
    }));
    small->show();
    // Switching the small board to the list first pays the one-off costs, so the measurement below
    // sees only what the long list itself keeps.
    small->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("List"), {}, false});
    // glibc's mallinfo2 counts bytes in use from the heap (uordblks) plus those in separately
    // mapped blocks (hblkhd), so large allocations are included.
    const auto heap = [] { return qint64(mallinfo2().uordblks + mallinfo2().hblkhd); };
    const qint64 before = heap();
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("List"), {}, false});
    const qint64 held = heap() - before;
    QCOMPARE(w->ItemList->topLevelItemCount(), kRecords);
    // The budget is under 1 KiB per row: 1500 × 1024 = 1,536,000 bytes.
    QVERIFY2(held < kRecords * 1024, qPrintable(QStringLiteral("%1 bytes for the list").arg(held)));
    // Every row still gives its texts when it is read, sorted by date.
    const QTreeWidgetItem *last = w->ItemList->topLevelItem(kRecords - 1);
    QCOMPARE(last->text(0).left(10), QStringLiteral("2005-02-08"));
    // Column 1 shows the whole first line, ending in the long text, but not the record's second
    // line.
    QVERIFY(last->text(1).endsWith(line));
    QVERIFY(!last->text(1).contains(QStringLiteral("二行目")));
}

void TestBoardWin::viewSwitches()
{
    BoardWin *w = openWindow(makeBoard(QStringLiteral("views.qzb"), [this](BoardDB &b) { japaneseBoard(b); }));
    w->show();
    QCOMPARE(w->pMode, 0);
    QVERIFY(w->Canvas1->isVisible());
    QVERIFY(!w->ItemList->isVisible());
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("List"), {}, false});
    QCOMPARE(w->pMode, 1);
    QVERIFY(w->ItemList->isVisible());
    QVERIFY(!w->Canvas1->isVisible());
    // Four rows, one per record of japaneseBoard; row 3 is the latest, 2005-03-21, because rows
    // are sorted by date.
    QCOMPARE(w->ItemList->topLevelItemCount(), 4);
    // Back to the calendar with a row selected puts its date on the calendar.
    w->ItemList->setCurrentItem(w->ItemList->topLevelItem(3));
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("Calendar"), {}, true});
    QCOMPARE(w->pMode, 0);
    // The calendar moves to the selected row's date, and pER2 is set alongside.
    QCOMPARE(QDate(w->pYYt, w->pMMt, w->pDDt), QDate(2005, 3, 21));
    QVERIFY(w->pER2);
    // The month buttons move the calendar and its pop-ups.
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::PushButton, {}, QStringLiteral("Next"), {}, false});
    // The month pop-up shows months in the form "4月"; one "Next" from March moves it to April.
    QCOMPARE(w->Month->currentText(), QStringLiteral("4月"));
    w->ToolbarBoard1_Action(ToolButton{ToolButton::Kind::PushButton, {}, QStringLiteral("Present"), {}, false});
    // "Present" returns to the clock's date, the fixture's fixed 2005-03-07, not to the date
    // chosen from the list.
    QCOMPARE(QDate(w->pYYt, w->pMMt, w->pDDt), QDate(2005, 3, 7));
}

void TestBoardWin::toolbarVariants_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("height");

    // Empty names are entries between buttons. The three-pane bar has no view buttons but adds
    // Drawer, and the card-base bar has Refresh in place of Save and Wizard.
    const QStringList calendar{"Calendar", "List", "", "Save", "", "Prev", "Present", "Next", "", "Wizard", "", "Pref"};
    const QStringList three{"Save", "", "Prev", "Present", "Next", "", "Wizard", "", "Drawer", "", "Pref"};
    const QStringList cardBase{"Calendar", "List", "", "Prev", "Present", "Next", "", "Refresh", "", "Pref"};
    // Styles 0 and 4 give a 55-pixel bar, styles 1 and 3 a 39-pixel one.
    QTest::newRow("calendar") << "Record" << 0 << 0 << calendar << 55;
    QTest::newRow("list, small") << "Record" << 1 << 1 << calendar << 39;
    QTest::newRow("three-pane, icons only small") << "Record" << 4 << 3 << three << 39;
    QTest::newRow("three-pane, text only") << "Record" << 4 << 4 << three << 55;
    QTest::newRow("card base") << "CardBase" << 0 << 0 << cardBase << 55;
}

void TestBoardWin::toolbarVariants()
{
    QFETCH(QString, kind);
    QFETCH(int, view);
    QFETCH(int, style);
    QFETCH(QStringList, names);
    QFETCH(int, height);
    BoardWin *w;
    if (kind == QLatin1String("Record")) {
        w = openWindow(makeBoard(QStringLiteral("bar.qzb"), [&](BoardDB &b) {
            b.pPref[1] = view;
            // pPref[40] picks the toolbar style for the board.
            b.pPref[40] = style;
        }));
    } else {
        // A card-base window is opened without a board file, with only its kind set before
        // a_InitApp.
        w = new BoardWin;
        m_windows << w;
        w->pWinStat = kind;
        w->a_InitApp(QString(), 0, 0);
    }
    QStringList shown;
    for (int i = 0; i < w->ToolbarBoard1->Count(); ++i)
        shown << w->ToolbarBoard1->Item(i).Name;
    QCOMPARE(shown, names);
    QCOMPARE(w->pToolbarH, height);
    const ToolButton first = w->ToolbarBoard1->Item(0);
    // Captions are empty only for styles 2 and 3, the icon-only styles in these rows.
    QCOMPARE(first.Caption.isEmpty(), style == 2 || style == 3);
    // When the first button is the Calendar view button, it shows as pushed, since every such row
    // opens in a view whose bar starts with it.
    if (first.Name == QLatin1String("Calendar"))
        QVERIFY(first.Pushed);
}

// ---------------------------------------------------------------- closing

void TestBoardWin::closeDecisions_data()
{
    QTest::addColumn<bool>("changed");
    // -1 queues no answer; the others are the caution dialog's buttons. Main saves, Third closes
    // without saving and Cancel keeps the window.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("newBoard");
    QTest::addColumn<bool>("dialogCancelled");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    QTest::newRow("unchanged") << false << -1 << false << false << false << true << false;
    QTest::newRow("changed, don't save") << true << int(Ui::Third) << false << false << false << true << false;
    QTest::newRow("changed, cancel") << true << int(Ui::Cancel) << false << false << false << false << false;
    QTest::newRow("changed, save") << true << int(Ui::Main) << false << false << false << true << true;
    QTest::newRow("changed, save fails") << true << int(Ui::Main) << false << false << true << false << false;
    // For a new board, Main leads on to the save dialog, whose answer is queued too; an empty path
    // means that dialog was cancelled.
    QTest::newRow("new, save, dialog cancelled") << true << int(Ui::Main) << true << true << false << false << false;
    QTest::newRow("new, save through dialog") << true << int(Ui::Main) << true << false << false << true << true;
}

void TestBoardWin::closeDecisions()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, newBoard);
    QFETCH(bool, dialogCancelled);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    const QString path = newBoard ? QString() : makeBoard(QStringLiteral("close.qzb"));
    BoardWin *w = openWindow(path);
    w->show();
    if (changed) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("閉じる前の編集"));
        // Adding a record through the board marks it changed, which is what makes closing ask its
        // question.
        w->pBrd->AddRDB(2005, 3, 7, doc, QString());
        QVERIFY(w->pBrd->pChanged);
    }
    if (answer >= 0)
        m_fix->ui().answerCaution(answer);
    // A new board has no file, so the file to inspect afterwards is the one the save dialog is
    // told to pick.
    const QString target = newBoard ? m_fix->docs() + QStringLiteral("新しいボード.qzb") : path;
    if (newBoard && answer == int(Ui::Main))
        m_fix->ui().answerPath(dialogCancelled ? QString() : target);
    if (saveFails) {
        // The file's place is taken by a folder, so the save cannot write.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    }
    QPointer<BoardWin> guard(w);
    const bool closed = w->close();
    QCOMPARE(closed, closes);
    // The menu-removal hook fires once for a close that goes through and never for one that is
    // stopped.
    QCOMPARE(m_removed.size(), closes ? 1 : 0);
    QCOMPARE(m_fix->ui().answersLeft(), 0);
    // Every queued answer must have been used. A failed save may raise a message nobody answered,
    // so only that row may leave one.
    QVERIFY(m_fix->ui().unanswered().isEmpty() || saveFails);
    if (closes)
        QTRY_VERIFY(guard.isNull());
    BoardDB reread;
    reread.pIdxPath = target;
    // A file in the target's place is read back and must hold the edit only when a save was
    // expected. Where no file exists, nothing can have been written.
    if (QFileInfo(target).isFile()) {
        QVERIFY(reread.InitAppB());
        QCOMPARE(recordText(reread, 2005, 3, 7) == QStringLiteral("閉じる前の編集"), written);
    } else {
        QVERIFY(!written);
    }
    // A close that is stopped keeps the unsaved edit on the board.
    if (!closes)
        QVERIFY(w->pBrd->pChanged); // the edit is still there to save
}

void TestBoardWin::closeQuestionShowsTitleAsIs()
{
    BoardWin *w = openWindow(makeBoard(QStringLiteral("日記帳.qzb")));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("編集"));
    w->pBrd->AddRDB(2005, 3, 7, doc, QString());
    m_fix->ui().answerCaution(Ui::Cancel);
    // true means the close was stopped, as answering Cancel should do. The question shows the file
    // name exactly as the title gives it.
    QVERIFY(w->Event_CancelClose());
    QCOMPARE(m_fix->ui().messages().value(0), QStringLiteral("「日記帳.qzb」は内容が変更されています。保存しますか？"));
}

void TestBoardWin::unreadableBoardIsNotOpened()
{
    const QString path = m_fix->docs() + QStringLiteral("broken.qzb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a board at all");
    file.close();
    // The broken file's bytes are kept so the test can prove that opening and closing the window
    // never rewrites it.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    BoardWin *w = openWindow(path);
    QVERIFY(!w->loaded());
    QPointer<BoardWin> guard(w);
    // Closing a window whose board failed to load goes through without any queued answer and still
    // gives up list number 3.
    QVERIFY(w->close());
    QCOMPARE(m_removed, QList<qint32>{3});
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void TestBoardWin::saveAsPassword_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("copy confirmed") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestBoardWin::saveAsPassword()
{
    QFETCH(bool, confirmed);
    const QString path = makeBoard(QStringLiteral("secret.qzb"));
    BoardWin *w = openWindow(path);
    // The board is given a password verifier and an old modification date before Save As.
    w->pBrd->pPass = QStringLiteral("verifier");
    const QDateTime earlier(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    w->pBrd->pDateM = earlier;
    const QString copy = m_fix->docs() + QStringLiteral("copy.qzb");
    m_fix->ui().answerPath(confirmed ? copy : QString());
    w->FileSaveAs_Action();
    // A confirmed Save As leaves the board with pPass "no"; a cancelled dialog leaves the verifier
    // as it was.
    QCOMPARE(w->pBrd->pPass, confirmed ? QStringLiteral("no") : QStringLiteral("verifier"));
    QCOMPARE(QFileInfo::exists(copy), confirmed);
    if (confirmed) {
        QCOMPARE(w->documentTitle(), QStringLiteral("copy.qzb"));
        // After the copy, the original file carries the earlier date that was set in pDateM.
        QCOMPARE(FileMeta::modified(path), earlier);
    }
}

void TestBoardWin::saveSuggestsNameAndAddsExtension_data()
{
    // An empty board name means a new, untitled board. addExtensions is written into gPref[67]
    // before the window opens.
    QTest::addColumn<QString>("board"); // empty: a new board
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<int>("addExtensions");
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("written");
    // The save dialog is always answered with "旅行" without an extension. When extensions are on,
    // the file written is 旅行.qzb.
    QTest::newRow("new board") << "" << false << 1 << "名称未設定.qzb" << "旅行.qzb";
    QTest::newRow("save as") << "日記.qzb" << true << 1 << "日記.qzb" << "旅行.qzb";
    // Save As suggests the open file's name, with the extension added even when that file had
    // none.
    QTest::newRow("save as, file without extension") << "日記" << true << 1 << "日記.qzb" << "旅行.qzb";
    QTest::newRow("extensions off") << "" << false << 0 << "名称未設定" << "旅行";
}

void TestBoardWin::saveSuggestsNameAndAddsExtension()
{
    QFETCH(QString, board);
    QFETCH(bool, saveAs);
    QFETCH(int, addExtensions);
    QFETCH(QString, suggested);
    QFETCH(QString, written);
    gPref[67] = addExtensions;
    BoardWin *w = openWindow(board.isEmpty() ? QString() : makeBoard(board));
    addText(*w->pBrd, 2005, 3, 7, QStringLiteral("出発"));
    // The answered path lacks an extension, so the suffix, when it is added, comes from the window
    // and not from the dialog.
    m_fix->ui().answerPath(m_fix->docs() + QStringLiteral("旅行"));
    if (saveAs)
        w->FileSaveAs_Action();
    else
        w->FileSave_Action();
    QCOMPARE(m_fix->ui().suggestedNames(), QStringList{suggested});
    QCOMPARE(w->pBrd->pDoc, m_fix->docs() + written);
    QCOMPARE(w->documentTitle(), written);
    BoardDB read;
    read.pIdxPath = m_fix->docs() + written;
    // Reading the written file back proves the record reached the disk under the expected name.
    QVERIFY(read.InitAppBclass(false));
    QCOMPARE(recordText(read, 2005, 3, 7), QStringLiteral("出発"));
    // A file under the bare name may exist only when extensions are off.
    QCOMPARE(QFileInfo::exists(m_fix->docs() + QStringLiteral("旅行")), written == QStringLiteral("旅行"));
}

void TestBoardWin::addedExtensionAsksBeforeReplacing()
{
    gPref[67] = 1;
    const QString other = m_fix->docs() + QStringLiteral("旅行.qzb");
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("someone else's");
    file.close();
    BoardWin *w = openWindow(QString());
    addText(*w->pBrd, 2005, 3, 7, QStringLiteral("出発"));
    // answerPath returns the answering object, so the replace question's Cancel is queued behind
    // the path.
    m_fix->ui().answerPath(m_fix->docs() + QStringLiteral("旅行")).answerCaution(Ui::Cancel);
    w->FileSave_Action();
    // The clash with 旅行.qzb is found only after the extension is added to the chosen path, and it
    // still raises the replace question.
    QCOMPARE(m_fix->ui().messages(), QStringList{"「旅行.qzb」はすでにあります。置き換えますか？"});
    // Cancelling the replace leaves the board untitled and unsaved, the other file untouched and
    // no bare-named file created.
    QVERIFY(w->pBrd->pDoc.isEmpty());
    QVERIFY(w->pBrd->pChanged);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("someone else's"));
    QVERIFY(!QFileInfo::exists(m_fix->docs() + QStringLiteral("旅行")));
}

void TestBoardWin::saveOntoOpenBoard_data()
{
    QTest::addColumn<QString>("target"); // "other", "link" to the other, "own"
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("realClock");
    for (const bool realClock : {false, true}) {
        const char *clock = realClock ? "real clock" : "clock in 2005";
        // Every case runs twice: once with the fixture's 2005 clock and once with the machine's
        // real date.
        QTest::addRow("save as onto the other window's board, %s", clock) << "other" << true << realClock;
        QTest::addRow("save as through a link to it, %s", clock) << "link" << true << realClock;
        // Without Save As the second window holds a new board, so its first save chooses the path.
        QTest::addRow("first save onto it, %s", clock) << "other" << false << realClock;
        QTest::addRow("save as onto its own file, %s", clock) << "own" << true << realClock;
    }
}

void TestBoardWin::saveOntoOpenBoard()
{
    QFETCH(QString, target);
    QFETCH(bool, saveAs);
    QFETCH(bool, realClock);
    if (realClock)
        useRealClock();
    const QString first = makeBoard(QStringLiteral("一.qzb"));
    // The second board's file exists only for Save As; otherwise second is empty and the second
    // window opens a new board.
    const QString second = saveAs ? makeBoard(QStringLiteral("二.qzb")) : QString();
    const QString link = m_fix->docs() + QStringLiteral("link.qzb");
    // A symbolic link to the first board, so the check must treat the linked path as the first
    // board's file.
    QVERIFY(QFile::link(first, link));
    const QByteArray firstBytes = fileBytes(first);
    withShell([&](App &app) {
        app.GenWinBoard(first, QString(), 0, 0);
        app.GenWinBoard(second, QString(), 0, 0);
        // Two GenWinBoard calls leave three entries in gIwin. The window under test is the last
        // one, the one opened on second.
        QCOMPARE(gIwin.size(), 3);
        BoardWin *w = gIwin.at(2);
        addText(*w->pBrd, w->pYYt, w->pMMt, 1, QStringLiteral("二の文"));
        // "own" picks the window's own file, "link" the link and anything else the first board's
        // file.
        const QString chosen = target == QLatin1String("own") ? second : target == QLatin1String("link") ? link : first;
        m_fix->ui().answerPath(chosen);
        if (saveAs)
            w->FileSaveAs_Action();
        else
            w->FileSave_Action();
        if (target == QLatin1String("own")) {
            // Saving onto its own file needs no message and clears the changed flag.
            QVERIFY(m_fix->ui().messages().isEmpty());
            QVERIFY(!w->pBrd->pChanged);
        } else {
            // Any target that is another open window's board, directly or through the link, is
            // refused with the "document is open" message. The window keeps its old path and its
            // edit, and the first file stays byte-for-byte the same.
            QCOMPARE(m_fix->ui().messages(), QStringList{"書類がオープン中です。書類を閉じてから処理を行って下さい。"});
            QCOMPARE(w->pBrd->pDoc, second);
            QVERIFY(w->pBrd->pChanged);
            QCOMPARE(fileBytes(first), firstBytes);
        }
        delete gIwin.at(1);
        delete gIwin.at(2);
    });
}

void TestBoardWin::modifiedMarkInTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("realClock");
    QTest::newRow("plain name") << "日記.qzb" << false;
    QTest::newRow("plain name, real clock") << "日記.qzb" << true;
    // Qt treats "[*]" in a widget title as the place for the modified mark. This row checks such a
    // name is still shown exactly as given, with the mark added after it.
    QTest::newRow("name holding the mark's placeholder") << "a[*]b.qzb" << false;
}

void TestBoardWin::modifiedMarkInTitle()
{
    QFETCH(QString, name);
    QFETCH(bool, realClock);
    if (realClock)
        useRealClock();
    BoardWin *w = openWindow(makeBoard(name));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowHandle()->title(), name);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("編集"));
    // The record goes on the window's current day, which the real-clock row takes from today's
    // date.
    w->pBrd->AddRDB(w->pYYt, w->pMMt, w->pDDt, doc, QString());
    QVERIFY(w->pBrd->pChanged);
    QVERIFY(w->isWindowModified());
    // The native window's title gains "*" at its end once the board is changed, and loses it again
    // after a save.
    QCOMPARE(w->windowHandle()->title(), name + QStringLiteral("*"));
    w->FileSave_Action();
    QVERIFY(!w->isWindowModified());
    QCOMPARE(w->windowHandle()->title(), name);
    QCOMPARE(w->documentTitle(), name);
}

void TestBoardWin::windowMenuFollowsSave()
{
    withShell([&](App &app) {
        app.GenWinBoard(QString(), QString(), 0, 0);
        BoardWin *w = gIwin.at(1);
        // Each window's Window-menu entry is looked up by the window's list number.
        QAction *entry = Menu::instance().docEntry(w->pNo);
        // An untitled board's entry is "ボード：" followed by the untitled name; after each save it is
        // just the file name.
        QCOMPARE(entry->text(), QStringLiteral("ボード：名称未設定"));
        m_fix->ui().answerPath(m_fix->docs() + QStringLiteral("新しい.qzb"));
        w->FileSave_Action();
        QCOMPARE(entry->text(), QStringLiteral("新しい.qzb"));
        m_fix->ui().answerPath(m_fix->docs() + QStringLiteral("写し.qzb"));
        w->FileSaveAs_Action();
        QCOMPARE(entry->text(), QStringLiteral("写し.qzb"));
        delete w;
    });
}

void TestBoardWin::frameKeptOverReopen()
{
    const QString path = makeBoard(QStringLiteral("位置.qzb"));
    const QPoint place(120, 140);
    const QSize size(640, 420);
    // The first round moves and resizes the window before showing it and then closes it. The
    // second round reopens the same board without touching the frame and expects the same place
    // and size back.
    for (int round = 0; round < 2; ++round) {
        BoardWin *w = openWindow(path);
        if (round == 0) {
            w->move(place);
            w->resize(size);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->pos(), place);
        QCOMPARE(w->size(), size);
        QVERIFY(w->close());
    }
}

// ---------------------------------------------------------------- menus

void TestBoardWin::menuEnabling_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("view");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    // Items enabled in every record board view; a card-base window is expected to have all of them
    // disabled.
    const QStringList always{"FileClose", "FileSave", "FileSaveAs", "FilePrint", "EditSelectAll", "OpWizard"};
    QTest::newRow("calendar") << "Record" << 0 << (always + QStringList{"FilePrintImg", "OpRepaireboard"})
                              << QStringList{"OpAddmsg", "EditPasteFitStyle"};
    QTest::newRow("list") << "Record" << 1 << always << QStringList{"FilePrintImg", "OpAddmsg"};
    QTest::newRow("three-pane") << "Record" << 4 << always << QStringList{"FilePrintImg"};
    QTest::newRow("card base") << "CardBase" << 0 << QStringList{"WinZoom"}
                               << (always + QStringList{"FilePrintImg", "OpAddmsg", "EditPasteFitStyle",
                                                        "OpRepaireboard"});
}

void TestBoardWin::menuEnabling()
{
    QFETCH(QString, kind);
    QFETCH(int, view);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    BoardWin *w;
    if (kind == QLatin1String("Record")) {
        w = openWindow(makeBoard(QStringLiteral("menu.qzb"), [&](BoardDB &b) { b.pPref[1] = view; }));
    } else {
        w = new BoardWin;
        m_windows << w;
        w->pWinStat = kind;
        w->a_InitApp(QString(), 0, 0);
    }
    w->show();
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    // No text control in focus adds its own edit items.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // Menu states are recomputed for the now active window before they are read.
    Menu::instance().updateItems();
    for (const QString &item : enabled)
        QVERIFY2(Menu::instance().item(item)->isEnabled(), qPrintable(item));
    for (const QString &item : disabled)
        QVERIFY2(!Menu::instance().item(item)->isEnabled(), qPrintable(item));
}

void TestBoardWin::helpIndex_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("view");
    QTest::addColumn<QPoint>("point");
    // helpIndexAt gives no value (shown as -2) or a value, where -1 is itself a value.
    QTest::addColumn<int>("index"); // -2: nothing passed

    QTest::newRow("year") << "Record" << 0 << QPoint(50, 10) << 1;
    QTest::newRow("month") << "Record" << 0 << QPoint(130, 10) << 2;
    // The same place gives index 3 on a card-base window, whose category pop-up is shown, and
    // nothing on a record board, where that pop-up is hidden.
    QTest::newRow("hidden category pop-up") << "Record" << 0 << QPoint(300, 10) << -2;
    QTest::newRow("category pop-up") << "CardBase" << 0 << QPoint(300, 10) << 3;
    QTest::newRow("weekday header") << "Record" << 0 << QPoint(100, 35) << 4;
    QTest::newRow("grid") << "Record" << 0 << QPoint(100, 100) << 5;
    QTest::newRow("grid's top edge line") << "Record" << 0 << QPoint(100, 44) << -1;
    QTest::newRow("month ruler") << "Record" << 0 << QPoint(15, 100) << 56;
    QTest::newRow("record list") << "Record" << 1 << QPoint(100, 100) << 57;
    QTest::newRow("empty place") << "Record" << 1 << QPoint(50, 380) << -1;
    QTest::newRow("day memo") << "Record" << 4 << QPoint(400, 200) << 79;
    QTest::newRow("tag button") << "Record" << 4 << QPoint(560, 10) << 78;
}

void TestBoardWin::helpIndex()
{
    QFETCH(QString, kind);
    QFETCH(int, view);
    QFETCH(QPoint, point);
    QFETCH(int, index);
    BoardWin *w;
    if (kind == QLatin1String("Record")) {
        w = openWindow(makeBoard(QStringLiteral("help.qzb"), [&](BoardDB &b) { b.pPref[1] = view; }));
    } else {
        w = new BoardWin;
        m_windows << w;
        w->pWinStat = kind;
        w->a_InitApp(QString(), 0, 0);
    }
    // Adds the frame's extra height so the content is 600 by 400, the area the rows' points are
    // given in.
    w->resize(600, 400 + (w->height() - w->contentSize().height()));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->contentSize(), QSize(600, 400));
    const std::optional<qint32> found = w->helpIndexAt(point.x(), point.y());
    QCOMPARE(found.value_or(-2), index);
}

// ---------------------------------------------------------------- find jump

void TestBoardWin::findJumpValidatesDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("current");

    // Only the leading date counts; text after it, such as a weekday, is allowed.
    QTest::newRow("found day") << "2005-03-14" << QDate(2005, 3, 14);
    QTest::newRow("day with text after it") << "2006-11-02 (木)" << QDate(2006, 11, 2);
    // A date that does not exist, lies outside the board's years or is missing entirely leaves the
    // window on the fixture's 2005-03-07.
    QTest::newRow("no such day") << "2005-02-30" << QDate(2005, 3, 7);
    QTest::newRow("before the board's years") << "1990-01-01" << QDate(2005, 3, 7);
    QTest::newRow("after the board's years") << "2031-05-01" << QDate(2005, 3, 7);
    QTest::newRow("no date") << "abc" << QDate(2005, 3, 7);
}

void TestBoardWin::findJumpValidatesDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, current);
    BoardWin *w = openWindow(makeBoard(QStringLiteral("find.qzb"), [this](BoardDB &b) { japaneseBoard(b); }));
    w->a_SelItemFromFind(text, 0, 0);
    QCOMPARE(QDate(w->pYYt, w->pMMt, w->pDDt), current);
    // The year pop-up follows the jump, in the form "2005年".
    QCOMPARE(w->Year->currentText(), QStringLiteral("%1年").arg(current.year()));
}

// ---------------------------------------------------------------- diary wizard

void TestBoardWin::diaryWizardStoresSummary_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("calendar") << 0;
    QTest::newRow("three-pane") << 4;
}

void TestBoardWin::diaryWizardStoresSummary()
{
    QFETCH(int, view);
    BoardWin *w = openWindow(makeBoard(QStringLiteral("wizard.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        addText(b, 2005, 3, 7, QStringLiteral("前の記録"));
    }));
    w->show();
    QString heading;
    QString firstSentence;
    // Queued before a_GenDiaryWizard, which blocks while the wizard is modal, so the step runs
    // from inside the wizard's event loop.
    whenShown<DaysWizard>([&](DaysWizard *wizard) {
        // If a check fails and leaves the step early, the guard clicks Cancel, so the modal wizard
        // closes and the test does not hang.
        auto leave = qScopeGuard([wizard] { wizard->CancelBtn->click(); });
        heading = wizard->StaticText4->text();
        QVERIFY(wizard->pMax > 0);
        wizard->ForeBtn->click(); // the first question
        // Choosing an entry of the first question's pop-up and clicking Add puts a sentence into
        // WizText1; that sentence is read back for the check below.
        wizard->WizPop1->setCurrentIndex(2);
        wizard->AddBtn->click();
        firstSentence = wizard->WizText1->toPlainText().trimmed();
        // Steps forward until the page with index 2, the one where the summary text is edited.
        while (wizard->pTab != 2)
            wizard->ForeBtn->click();
        wizard->WizText2->append(QStringLiteral("自分で書き足した一文。"));
        // The guard is dismissed before Save, so it does not click Cancel on a wizard that has
        // already been saved.
        leave.dismiss();
        wizard->SaveBtn->click();
    });
    w->a_GenDiaryWizard();
    QCOMPARE(heading, QStringLiteral("2005年3月7日の「今日の出来事」"));
    QVERIFY(!firstSentence.isEmpty());
    const QString stored = recordText(*w->pBrd, 2005, 3, 7);
    // The stored record starts with the first sentence and ends with the typed line. The day's
    // earlier record is replaced, not kept.
    QVERIFY2(stored.startsWith(firstSentence), qPrintable(stored));
    QVERIFY(stored.endsWith(QStringLiteral("自分で書き足した一文。")));
    QVERIFY(!stored.contains(QStringLiteral("前の記録")));
    // The window's pointer to the wizard is cleared once the wizard is done.
    QVERIFY(w->pDw.isNull());
    // In the three-pane view the memo and the list show the new record at once.
    if (view == 4) {
        QVERIFY(w->TextArea5->toPlainText().endsWith(QStringLiteral("自分で書き足した一文。")));
        QCOMPARE(w->ItemList->topLevelItemCount(), 1);
    }
}

void TestBoardWin::diaryWizardCancelStoresNothing()
{
    BoardWin *w = openWindow(makeBoard(QStringLiteral("wizard.qzb"), [](BoardDB &b) {
        addText(b, 2005, 3, 7, QStringLiteral("前の記録"));
    }));
    whenShown<DaysWizard>([](DaysWizard *wizard) {
        wizard->ForeBtn->click();
        wizard->WizPop1->setCurrentIndex(2);
        wizard->AddBtn->click();
        // Cancelling after an answer has been added leaves the day's old record as it was and the
        // board unchanged.
        wizard->CancelBtn->click();
    });
    w->a_GenDiaryWizard();
    QCOMPARE(recordText(*w->pBrd, 2005, 3, 7), QStringLiteral("前の記録"));
    QVERIFY(!w->pBrd->pChanged);
}

// ---------------------------------------------------------------- printing

void TestBoardWin::printedListing_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("list view") << 1;
    QTest::newRow("calendar view") << 0;
}

void TestBoardWin::printedListing()
{
    QFETCH(int, view);
    BoardWin *w = openWindow(makeBoard(QStringLiteral("print.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        japaneseBoard(b);
        addText(b, 2005, 4, 3, QStringLiteral("消える記録"));
    }));
    // A record deleted after the list was filled is not printed; a list out
    // of sight is printed as the board stands, with a record added since.
    QTextDocument empty;
    // Adding an empty document removes the record on that day.
    w->pBrd->AddRDB(2005, 4, 3, empty, QString());
    if (view == 0)
        addText(*w->pBrd, 2005, 3, 25, QStringLiteral("追加の記録"));
    PdfTarget target;
    target.path = m_fix->home().file(QStringLiteral("records.pdf"));
    // Printing goes to a PDF through the installed target, and the target is uninstalled
    // afterwards so later tests print normally.
    PrintTarget::install(&target);
    w->a_PrintBDB();
    PrintTarget::install(nullptr);
    const QString text = target.text();
    QVERIFY2(text.contains(QStringLiteral("print.qzb")), qPrintable(text));
    // "ページ" appears once, in the one page's footer, and no English "page" appears.
    QCOMPARE(text.count(QStringLiteral("ページ")), 1); // one page, one footer
    QVERIFY(!text.contains(QStringLiteral("page"), Qt::CaseInsensitive));
    QStringList dates{"2005-03-01 (火)", "2005-03-07 (月)", "2005-03-14 (月)", "2005-03-21 (月)"};
    if (view == 0)
        dates << QStringLiteral("2005-03-25 (金)");
    qsizetype at = 0;
    // Each date must be found at or after the previous one's position, so the records come out in
    // date order.
    for (const QString &date : dates) {
        const qsizetype found = text.indexOf(date, at);
        QVERIFY2(found >= at, qPrintable(date));
        at = found;
    }
    // The second line of the 2005-03-07 record is printed too, not only the first line shown in
    // the list.
    QVERIFY(text.contains(QStringLiteral("夜は友人と食事。")));
    QCOMPARE(text.contains(QStringLiteral("追加の記録")), view == 0);
    QVERIFY(!text.contains(QStringLiteral("消える記録")));
    QVERIFY(!text.contains(QStringLiteral("2005-04-03")));
}

// ---------------------------------------------------------------- screenshots

void TestBoardWin::screenshots()
{
    // As the program shows them, with its own style and interface font.
    QApplication::setStyle(new AppStyle);
    // The style and interface font are set before any window opens, so each screenshot uses them.
    MacFonts::installInterfaceFont();
    const QStringList names{"boardwin_calendar.png", "boardwin_list.png", "boardwin_threepane.png"};
    const QList<int> views{0, 1, 4};
    for (int i = 0; i < views.size(); ++i) {
        // One board per view: calendar, list and three-pane, each with the same records and
        // holidays.
        BoardWin *w = openWindow(makeBoard(QStringLiteral("日記 %1.qzb").arg(i), [&](BoardDB &b) {
            b.pPref[1] = views.at(i);
            japaneseBoard(b);
            holidays(b);
        }));
        w->resize(640, 480);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // In the list view, row 1 is selected so the picture shows a selected row.
        if (views.at(i) == 1)
            w->ItemList->setCurrentItem(w->ItemList->topLevelItem(1));
        QVERIFY(w->grab().save(screenshotFolder() + names.at(i)));
    }
}

// Creates the QApplication the widgets need and runs every private slot in turn.
QTEST_MAIN(TestBoardWin)
#include "tst_boardwin.moc"

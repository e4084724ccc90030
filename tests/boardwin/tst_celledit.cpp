// Calendar clicks, the in-cell editor and the styled-text setting of a board.
#include "BoardEditFixture.h"

#include "dialogs/DaysWizard.h"

#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QTreeWidget>

using namespace Globals;

namespace {

// "重要な会議" with its first word bold in another font and size.
QByteArray styledMeeting()
{
    // Builds two runs: the first is bold, size 20, in "Times"; the second keeps every run default.
    // Both go through a QTextDocument and gStyleGet, so the bytes have the same form the board
    // stores for a record. plainBoardKeepsUntouchedRecord compares a stored record byte for byte
    // with a second call to this function, so two calls must give equal bytes.
    StyledText styled;
    StyledText::Run bold;
    bold.bold = true;
    bold.size = 20;
    bold.font = QStringLiteral("Times");
    bold.text = QStringLiteral("重要");
    StyledText::Run plain;
    plain.text = QStringLiteral("な会議");
    styled.runs << bold << plain;
    QTextDocument doc;
    styled.toDocument(doc);
    return gStyleGet(doc);
}

// Answers the next diary wizard with a summary and "登録".
void answerWizard(const QString &summary)
{
    // The zero-delay timer runs only once an event loop turns, which is after the caller has
    // opened the wizard. QTRY_VERIFY keeps polling until the wizard is the active modal widget,
    // and only then is it filled in.
    QTimer::singleShot(0, [summary] {
        QTRY_VERIFY(qobject_cast<DaysWizard *>(QApplication::activeModalWidget()));
        auto *wizard = qobject_cast<DaysWizard *>(QApplication::activeModalWidget());
        // The summary goes into the wizard's text field, and SaveBtn_Action then registers it, as
        // the "登録" button would.
        wizard->WizText2->setPlainText(summary);
        wizard->SaveBtn_Action();
    });
}

// Both editors of a record, each on a day in range and with today's real date.
void addEditorRows()
{
    // The two flags cross to give four rows. recordWindow uses the record edit window from
    // a_GenEditWin instead of the in-cell editor. realClock puts the fixture on the system clock,
    // so "today" is the real date and not one in 2005.
    QTest::addColumn<bool>("recordWindow");
    QTest::addColumn<bool>("realClock");
    QTest::newRow("in-cell editor") << false << false;
    QTest::newRow("record edit window") << true << false;
    QTest::newRow("in-cell editor, real clock") << false << true;
    QTest::newRow("record edit window, real clock") << true << true;
}

} // namespace

class TestCellEdit : public QObject
{
    Q_OBJECT

private slots:
    // Each test function and each data row gets a fresh fixture: setUp runs before it and tearDown
    // after it.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void singleClickMakesCurrentDate();
    void doubleClickNearness_data();
    void doubleClickNearness();
    void clickOnGridLineTakesCellBefore();
    void clickBefore1995Ignored();
    void contextMenuRows_data();
    void contextMenuRows();
    void contextClickLeavesEditorAndFrame();
    void editorStores_data();
    void editorStores();
    void editorKeepsRecordTag();
    void editorFollowsCellOnResize();
    void closedEditorStaysHiddenOnResize();
    void undoStopsAtLoadedText();
    void leavingCalendarViewStoresEditor();
    void gridMoveStoresEditor_data();
    void gridMoveStoresEditor();
    void saveStoresAndKeepsEditorOpen();
    void plainBoardStoresRecordFont();
    void plainBoardKeepsUntouchedRecord_data();
    void plainBoardKeepsUntouchedRecord();
    void wizardSummaryOutlivesOpenEditor_data();
    void wizardSummaryOutlivesOpenEditor();
    void styledBoardKeepsRuns();
    void compositionGoesToEditorsDay();
    void styleQuestion_data();
    void styleQuestion();
    void screenshotInCellEditor();

private:
    // Makes a board named 日記.qzb, lets the caller seed its BoardDB through edit, and opens it in a
    // window. The tests that use this helper click days in March 2005 and expect the opened view
    // to show them.
    BoardWin *openMarch(const std::function<void(BoardDB &)> &edit = {})
    {
        return f.openWindow(f.makeBoard(QStringLiteral("日記.qzb"), edit));
    }
    BoardEditFixture f;
};

// ---------------------------------------------------------- clicks

void TestCellEdit::singleClickMakesCurrentDate()
{
    // A single click moves the window's date (pYYt/pMMt/pDDt) and the global date (gYYt/gMMt/gDDt)
    // to the clicked day. It also puts the grid frame on the day's cell, but it does not open the
    // editor.
    BoardWin *w = openMarch();
    BoardEditFixture::click(w, 2005, 3, 15);
    QCOMPARE(QList<qint32>({w->pYYt, w->pMMt, w->pDDt}), QList<qint32>({2005, 3, 15}));
    QCOMPARE(QList<qint32>({gYYt, gMMt, gDDt}), QList<qint32>({2005, 3, 15}));
    // cc_ConvRowColR gives a cell index of row*7 + column. For example, index 16 is column 16 % 7
    // = 2 and row 16 / 7 = 2.
    const qint32 cell = w->grid()->cc_ConvRowColR(2005, 3, 15);
    QCOMPARE(w->grid()->pCol, cell % 7);
    QCOMPARE(w->grid()->pRow, cell / 7);
    QVERIFY(!w->pEF1Focus);
}

void TestCellEdit::doubleClickNearness_data()
{
    // shift is how far the second press lands from the first click's point. 5 pixels to the right
    // still counts as a double click, but 6 pixels along either axis does not.
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("opens");
    QTest::newRow("same point") << QPoint(0, 0) << true;
    QTest::newRow("5 right") << QPoint(5, 0) << true;
    QTest::newRow("6 right") << QPoint(6, 0) << false;
    QTest::newRow("6 down") << QPoint(0, 6) << false;
}

void TestCellEdit::doubleClickNearness()
{
    QFETCH(QPoint, shift);
    QFETCH(bool, opens);
    BoardWin *w = openMarch();
    BoardEditFixture::click(w, 2005, 3, 15);
    // gTic is set to now so that the timing always counts as a double click. That leaves distance
    // as the only thing these rows vary.
    gTic = qint32(Ticks::now());
    BoardEditFixture::press(w, BoardEditFixture::cellPoint(w, 2005, 3, 15) + shift);
    QCOMPARE(w->pEF1Focus, opens);
    QCOMPARE(BoardEditFixture::editor(w)->isVisible(), opens);
    if (opens)
        QCOMPARE(QList<qint32>({w->pMemoYY, w->pMemoMM, w->pMemoDD}), QList<qint32>({2005, 3, 15}));
}

void TestCellEdit::clickOnGridLineTakesCellBefore()
{
    BoardWin *w = openMarch();
    CalendarGrid *grid = w->grid();
    // The point lies exactly on a grid line: pPosX[3] and pPosY[2], taken relative to the canvas.
    // A press there must pick column 2, row 1, which is the cell before the line on both axes.
    const QPoint on = w->Canvas1->pos() + QPoint(grid->pPosX[3], grid->pPosY[2]);
    // Moving gTic 100000 back makes the press count as a lone single click, not as the second half
    // of a double click.
    gTic = qint32(Ticks::now()) - 100000;
    BoardEditFixture::press(w, on);
    QCOMPARE(grid->pCol, 2);
    QCOMPARE(grid->pRow, 1);
}

void TestCellEdit::clickBefore1995Ignored()
{
    BoardWin *w = openMarch([](BoardDB &b) { b.pPref[2] = 1; }); // weeks start on Monday
    // Index 0 in both combo boxes shows the earliest month. The check on the next line shows that,
    // with weeks starting on Monday, cell 0 holds 26 December 1994.
    w->Year->setCurrentIndex(0);
    w->Month->setCurrentIndex(0);
    QCOMPARE(w->grid()->cc_ConvRowColR(1994, 12, 26), 0);
    // The grid column, row and day are recorded after selecting 2 January 1995. A click on a 1994
    // cell must leave all three as they were, and the year must stay 1995.
    BoardEditFixture::click(w, 1995, 1, 2);
    const QList<qint32> selected{w->grid()->pCol, w->grid()->pRow, w->pDDt};
    BoardEditFixture::click(w, 1994, 12, 26);
    QCOMPARE(QList<qint32>({w->grid()->pCol, w->grid()->pRow, w->pDDt}), selected);
    QCOMPARE(gYYt, 1995);
    // A press on 31 December 1994 still counts as the first of a double
    // click that ends 4 pixels away on 1 January 1995.
    const QPoint newYear = BoardEditFixture::cellPoint(w, 1995, 1, 1, QPoint(2, 5));
    // The first press counts as a fresh single click. The second press gets gTic set to now, so it
    // completes a double click. The editor then opens on the day under the second press.
    gTic = qint32(Ticks::now()) - 100000;
    BoardEditFixture::press(w, newYear - QPoint(4, 0));
    gTic = qint32(Ticks::now());
    BoardEditFixture::press(w, newYear);
    QVERIFY(w->pEF1Focus);
    QCOMPARE(QList<qint32>({w->pMemoYY, w->pMemoMM, w->pMemoDD}), QList<qint32>({1995, 1, 1}));
}

void TestCellEdit::contextMenuRows_data()
{
    // rows lists the expected texts of the context menu's actions, in order. view seeds pPref[1].
    // Day 7 holds a record and day 8 is empty, and only day 7 shows 背景色設定. The view-4 row has no
    // 編集ウィンドウ表示.
    QTest::addColumn<QString>("winStat");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("rows");
    const QString sep; // a separator has no text
    QTest::newRow("record day") << "Record" << 0 << 7
                                << QStringList{"編集ウィンドウ表示", "記録ウィザード...", "背景色設定...", sep, "新規カード"};
    QTest::newRow("empty day") << "Record" << 0 << 8
                               << QStringList{"編集ウィンドウ表示", "記録ウィザード...", sep, "新規カード"};
    QTest::newRow("three panes") << "Record" << 4 << 7
                                 << QStringList{"記録ウィザード...", "背景色設定...", sep, "新規カード"};
    QTest::newRow("card base") << "CardBase" << 0 << 7 << QStringList{"新規カード"};
}

void TestCellEdit::contextMenuRows()
{
    QFETCH(QString, winStat);
    QFETCH(int, view);
    QFETCH(int, day);
    QFETCH(QStringList, rows);
    // The CardBase row opens a window with an empty path and that window status, instead of a
    // seeded board.
    BoardWin *w = winStat == QLatin1String("Record") ? openMarch([&](BoardDB &b) {
        b.pPref[1] = view;
        BoardEditFixture::addText(b, 2005, 3, 7, QStringLiteral("会議"));
    })
                                                     : f.openWindow(QString(), winStat);
    BoardEditFixture::press(w, BoardEditFixture::cellPoint(w, 2005, 3, day), Qt::RightButton);
    QStringList shown;
    for (const QAction *action : w->ContextualMenu1->actions())
        shown << action->text();
    QCOMPARE(shown, rows);
    // Whichever menu appears, the right click also moves the global day gDDt to the clicked day.
    QCOMPARE(gDDt, day);
    // The menu is closed here so that it does not stay open into cleanup.
    w->ContextualMenu1->close();
}

void TestCellEdit::contextClickLeavesEditorAndFrame()
{
    BoardWin *w = openMarch();
    // The editor is opened on the 10th before the right click on the 22nd. The checks below show
    // that the right click leaves the editor open on the 10th (pMemoDD) and leaves the grid
    // frame's column in place. Only the window day pDDt moves to the 22nd.
    BoardEditFixture::doubleClick(w, 2005, 3, 10);
    const qint32 col = w->grid()->pCol;
    BoardEditFixture::press(w, BoardEditFixture::cellPoint(w, 2005, 3, 22), Qt::RightButton);
    w->ContextualMenu1->close();
    QVERIFY(w->pEF1Focus);
    QCOMPARE(w->grid()->pCol, col);
    QCOMPARE(w->pDDt, 22); // the commands act on the right-clicked day
    QCOMPARE(w->pMemoDD, 10);
}

// ---------------------------------------------------------- in-cell editor

void TestCellEdit::editorStores_data()
{
    // stored is the text seeded on the 15th. typed replaces the whole editor text. after is the
    // text expected in the board once the editor closes. changed is the expected pChanged flag.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // "-" leaves the loaded text as it is
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("empty day, nothing typed") << "" << "-" << "" << false;
    QTest::newRow("empty day, text typed") << "" << "桜が咲いた" << "桜が咲いた" << true;
    QTest::newRow("record emptied") << "会議" << "" << "" << true;
    QTest::newRow("record untouched") << "会議" << "-" << "会議" << false;
    QTest::newRow("record changed") << "会議" << "会議は延期" << "会議は延期" << true;
}

void TestCellEdit::editorStores()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    BoardWin *w = openMarch([&](BoardDB &b) {
        if (!stored.isEmpty())
            BoardEditFixture::addText(b, 2005, 3, 15, stored);
    });
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    QVERIFY(w->pEF1Focus);
    QCOMPARE(BoardEditFixture::editor(w)->toPlainText(), stored);
    // The editor opens with the loaded text and the cursor at position 0.
    QCOMPARE(BoardEditFixture::editor(w)->textCursor().position(), 0);
    if (typed != QLatin1String("-")) {
        BoardEditFixture::editor(w)->selectAll();
        BoardEditFixture::editor(w)->insertPlainText(typed);
    }
    // A click on another day closes the editor and stores its text. Unchanged text leaves pChanged
    // false, and emptied text removes the record entirely. Closing also resets pMemoYY/MM/DD to 0.
    BoardEditFixture::click(w, 2005, 3, 16);
    QVERIFY(!w->pEF1Focus);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), after);
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 15) != nullptr, !after.isEmpty());
    QCOMPARE(w->pBrd->pChanged, changed);
    QCOMPARE(QList<qint32>({w->pMemoYY, w->pMemoMM, w->pMemoDD}), QList<qint32>({0, 0, 0}));
}

void TestCellEdit::editorKeepsRecordTag()
{
    // The record carries the tag "2". The cursor opens at position 0, so the typed text goes in
    // front, giving 京都へ旅行, and the tag is kept.
    BoardWin *w = openMarch([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 15, QStringLiteral("旅行"), "2"); });
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("京都へ"));
    BoardEditFixture::click(w, 2005, 3, 16);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), QStringLiteral("京都へ旅行"));
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 15)->tag, QStringLiteral("2"));
    // Emptied, the record goes, tag and all.
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    BoardEditFixture::editor(w)->clear();
    BoardEditFixture::click(w, 2005, 3, 16);
    QVERIFY(!BoardEditFixture::record(*w->pBrd, 2005, 3, 15));
}

void TestCellEdit::editorFollowsCellOnResize()
{
    BoardWin *w = openMarch();
    BoardEditFixture::doubleClick(w, 2005, 3, 19); // a Saturday: the last column
    // The canvas is split into 7 columns and 6 rows. The editor sits at the cell's top left corner
    // and is one column wide plus 17 and one row high plus 1. For example, with a canvas 700 wide,
    // column 6 starts at int(6*700/7.0) = 600 and the editor is 117 wide.
    const auto expected = [w] {
        const QSize c = w->Canvas1->size();
        const qint32 cell = w->grid()->cc_ConvRowColR(2005, 3, 19);
        return QRect(w->Canvas1->x() + int((cell % 7) * c.width() / 7.0),
                     w->Canvas1->y() + int((cell / 7) * c.height() / 6.0), int(c.width() / 7.0) + 17,
                     int(c.height() / 6.0) + 1);
    };
    QCOMPARE(BoardEditFixture::editor(w)->geometry(), expected());
    w->resize(723, 517);
    // After the resize, the layout can settle late, so QTRY_COMPARE waits until the editor's
    // geometry matches the new cell.
    QTRY_COMPARE(BoardEditFixture::editor(w)->geometry(), expected());
}

void TestCellEdit::closedEditorStaysHiddenOnResize()
{
    BoardWin *w = openMarch([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 15, QStringLiteral("会議")); });
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    // The later single click on the same day closes the editor. The resize must not bring it back:
    // it stays hidden and is parked at a negative y.
    BoardEditFixture::click(w, 2005, 3, 15);
    w->resize(700, 520);
    QCoreApplication::processEvents();
    QVERIFY(!BoardEditFixture::editor(w)->isVisible());
    QVERIFY(BoardEditFixture::editor(w)->y() < 0);
}

void TestCellEdit::undoStopsAtLoadedText()
{
    BoardWin *w = openMarch([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 15, QStringLiteral("会議")); });
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    TextAreaJP2Undo *editor = BoardEditFixture::editor(w);
    // The three typed characters change the text. Ten undos are more than the edits made, and undo
    // must stop at the text loaded from the record rather than going back to empty.
    QTest::keyClicks(editor, QStringLiteral("abc"));
    QVERIFY(editor->toPlainText() != QStringLiteral("会議"));
    for (int i = 0; i < 10; ++i)
        editor->EditUndo_Action();
    QCOMPARE(editor->toPlainText(), QStringLiteral("会議"));
}

void TestCellEdit::leavingCalendarViewStoresEditor()
{
    BoardWin *w = openMarch();
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("花見"));
    // Switching to the list panel stores the editor's text and closes the editor. The list then
    // holds exactly one item. Back in the calendar, the editor stays hidden.
    w->a_SwitchPanel(BoardLayout::kList);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), QStringLiteral("花見"));
    QVERIFY(!w->pEF1Focus);
    QCOMPARE(w->ItemList->topLevelItemCount(), 1);
    w->a_SwitchPanel(BoardLayout::kCalendar);
    QVERIFY(!BoardEditFixture::editor(w)->isVisible());
}

void TestCellEdit::gridMoveStoresEditor_data()
{
    QTest::addColumn<bool>("realClock");
    QTest::addColumn<QString>("move");
    // Each move, a scroll or a find jump, is run once with the fixed 2005 clock and once with the
    // real clock.
    for (const bool realClock : {false, true}) {
        const char *clock = realClock ? "real clock" : "clock in 2005";
        QTest::addRow("scroll bar, %s", clock) << realClock << "scroll";
        QTest::addRow("find jump, %s", clock) << realClock << "find";
    }
}

void TestCellEdit::gridMoveStoresEditor()
{
    QFETCH(bool, realClock);
    QFETCH(QString, move);
    if (realClock)
        BoardEditFixture::useRealClock();
    BoardWin *w = openMarch();
    // The 10th of the window's current month is used, so with the real clock this is a day in the
    // current month.
    const QDate day(w->pYYt, w->pMMt, 10);
    BoardEditFixture::doubleClick(w, day.year(), day.month(), day.day());
    QVERIFY(w->cellEditorOpen());
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("花見"));
    // Moving the scroll bar back by 6, or jumping through find to 2005-06-01, moves the grid.
    // Either move must store the editor's text and close the editor.
    if (move == QLatin1String("scroll"))
        w->ScrollBar1->setValue(w->ScrollBar1->value() - 6);
    else
        w->a_SelItemFromFind(QStringLiteral("2005-06-01"), 0, 0);
    QVERIFY(!w->cellEditorOpen());
    QVERIFY(!BoardEditFixture::editor(w)->isVisible());
    QCOMPARE(BoardEditFixture::text(*w->pBrd, day.year(), day.month(), day.day()), QStringLiteral("花見"));
}

void TestCellEdit::saveStoresAndKeepsEditorOpen()
{
    BoardWin *w = openMarch();
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("花見"));
    // a_FileSave writes the editor's text into the board but keeps the editor open. pChanged is
    // then cleared by hand, so the later close must find the text already stored and not mark the
    // board changed again.
    w->a_FileSave();
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), QStringLiteral("花見"));
    QVERIFY(w->pEF1Focus);
    w->pBrd->pChanged = false;
    BoardEditFixture::click(w, 2005, 3, 16);
    QVERIFY(!w->pBrd->pChanged);
}

void TestCellEdit::plainBoardStoresRecordFont()
{
    // The record is stored styled while pPref[48] is 0; styleQuestion reads that same index back
    // as its styled setting. Opening this board raises the caution question, and answering Cancel
    // leaves the record styled.
    const QString path = f.makeBoard(QStringLiteral("日記.qzb"), [](BoardDB &b) {
        QVERIFY(b.AddRDB2(2005, 3, 15, styledMeeting(), {}, {}, {}));
        b.pPref[48] = 0;
    });
    f.ui->answerCaution(Ui::Cancel); // the question about styled records
    BoardWin *w = f.openWindow(path);
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    // With pPref[48] at 0, the editor in use is EditField1[0]. The editor shows only the plain
    // text, and the stored result is that text in the board's record style, so the runs are lost.
    QVERIFY(BoardEditFixture::editor(w) == w->EditField1[0]);
    QCOMPARE(BoardEditFixture::editor(w)->toPlainText(), QStringLiteral("重要な会議"));
    BoardEditFixture::editor(w)->moveCursor(QTextCursor::End);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("。"));
    BoardEditFixture::click(w, 2005, 3, 16);
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 15)->text,
             BoardEditFixture::recordStyle(*w->pBrd, QStringLiteral("重要な会議。")));
}

void TestCellEdit::plainBoardKeepsUntouchedRecord_data()
{
    addEditorRows();
}

void TestCellEdit::plainBoardKeepsUntouchedRecord()
{
    QFETCH(bool, recordWindow);
    QFETCH(bool, realClock);
    if (realClock)
        BoardEditFixture::useRealClock();
    qint32 y, m, d;
    // todayInRange fills y, m and d with today's date, and the seeded record goes on that day.
    CalendarGrid::todayInRange(y, m, d);
    const QString path = f.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &b) {
        QVERIFY(b.AddRDB2(y, m, d, styledMeeting(), {}, {}, {}));
        b.pPref[48] = 0;
    });
    f.ui->answerCaution(Ui::Cancel); // the question about styled records
    BoardWin *w = f.openWindow(path);
    // The record is opened in either editor and closed without edits. The styled bytes must come
    // back unchanged, and pChanged must stay false.
    if (recordWindow) {
        w->a_GenEditWin();
        QCOMPARE(RecordEditWin::existing()->fieldInUse()->toPlainText(), QStringLiteral("重要な会議"));
        RecordEditWin::existing()->close();
    } else {
        BoardEditFixture::doubleClick(w, y, m, d);
        QCOMPARE(BoardEditFixture::editor(w)->toPlainText(), QStringLiteral("重要な会議"));
        BoardEditFixture::click(w, y, m, d - 1);
    }
    QCOMPARE(BoardEditFixture::record(*w->pBrd, y, m, d)->text, styledMeeting());
    QVERIFY(!w->pBrd->pChanged);
}

void TestCellEdit::wizardSummaryOutlivesOpenEditor_data()
{
    addEditorRows();
}

void TestCellEdit::wizardSummaryOutlivesOpenEditor()
{
    QFETCH(bool, recordWindow);
    QFETCH(bool, realClock);
    if (realClock)
        BoardEditFixture::useRealClock();
    qint32 y, m, d;
    CalendarGrid::todayInRange(y, m, d);
    // The record 古い sits on today's date, and the window must open on that date. An editor is open
    // on the record while the wizard writes its summary.
    BoardWin *w = openMarch([&](BoardDB &b) { BoardEditFixture::addText(b, y, m, d, QStringLiteral("古い")); });
    QCOMPARE(QList<qint32>({w->pYYt, w->pMMt, w->pDDt}), QList<qint32>({y, m, d}));
    if (recordWindow)
        w->a_GenEditWin();
    else
        BoardEditFixture::doubleClick(w, y, m, d);
    // answerWizard must be armed before a_GenDiaryWizard, because that call does not return until
    // the wizard has been answered.
    answerWizard(QStringLiteral("要約"));
    w->a_GenDiaryWizard();
    if (recordWindow) {
        QCOMPARE(RecordEditWin::existing()->fieldInUse()->toPlainText(), QStringLiteral("要約"));
        RecordEditWin::existing()->close();
    } else {
        // c_SetSchEditOut closes the in-cell editor. The editor now holds the wizard's text, and
        // closing it must not write 古い back.
        w->c_SetSchEditOut();
    }
    QCOMPARE(BoardEditFixture::text(*w->pBrd, y, m, d), QStringLiteral("要約"));
}

void TestCellEdit::styledBoardKeepsRuns()
{
    QByteArray stored;
    BoardWin *w = openMarch([&](BoardDB &b) {
        // pPref[48] set to 1 makes the editor in use EditField1[1]. The runs take the board's font
        // pPrefS[1] and size pPref[47], so the two runs differ only in bold.
        b.pPref[48] = 1;
        StyledText styled;
        StyledText::Run bold;
        bold.bold = true;
        bold.font = b.pPrefS.value(1);
        bold.size = b.pPref.value(47);
        bold.text = QStringLiteral("重要");
        StyledText::Run plain = bold;
        plain.bold = false;
        plain.text = QStringLiteral("な会議");
        styled.runs << bold << plain;
        QTextDocument doc;
        styled.toDocument(doc);
        stored = gStyleGet(doc);
        QVERIFY(b.AddRDB2(2005, 3, 15, stored, {}, {}, {}));
    });
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    QVERIFY(BoardEditFixture::editor(w) == w->EditField1[1]);
    QTextCursor cursor(BoardEditFixture::editor(w)->document());
    // A cursor at position 1 reports the format of the first character, 重, which must still be
    // bold in the editor.
    cursor.setPosition(1);
    QVERIFY(cursor.charFormat().font().bold());
    BoardEditFixture::click(w, 2005, 3, 16);
    // Closing without edits must leave the stored bytes equal to the seeded ones and pChanged
    // false.
    QVERIFY(!w->pBrd->pChanged);
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 15)->text, stored);
}

void TestCellEdit::compositionGoesToEditorsDay()
{
    BoardWin *w = openMarch();
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    QTRY_VERIFY(BoardEditFixture::editor(w)->hasFocus());
    // The typed text is committed, while はなみ is still an uncommitted composition when the 16th is
    // double-clicked. That composition must land in the 15th's record, and the editor reopens,
    // empty, on the 16th.
    BoardEditFixture::type(BoardEditFixture::editor(w), QStringLiteral("今日は"));
    BoardEditFixture::compose(BoardEditFixture::editor(w), QStringLiteral("はなみ"));
    BoardEditFixture::doubleClick(w, 2005, 3, 16);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), QStringLiteral("今日ははなみ"));
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 16), QString());
    QCOMPARE(w->pMemoDD, 16);
    QCOMPARE(BoardEditFixture::editor(w)->toPlainText(), QString());
}

// ---------------------------------------------------------- styled text

void TestCellEdit::styleQuestion_data()
{
    // twoStyles picks one run or two. view seeds pPref[1]. answer primes the caution question,
    // with -1 meaning unprimed. asked is the expected number of questions (0 or 1). styledSetting
    // is pPref[48] after opening. stripped means the record was rewritten in plain record style.
    QTest::addColumn<bool>("twoStyles");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("styledSetting");
    QTest::addColumn<bool>("stripped");
    // No question is asked for a record with a single run, or in view 4. Third strips the styles,
    // Cancel keeps them, and Main switches the board to the styled setting 1.
    QTest::newRow("single run") << false << 0 << -1 << false << 0 << false;
    QTest::newRow("three panes") << true << 4 << -1 << false << 0 << false;
    QTest::newRow("remove") << true << 0 << int(Ui::Third) << true << 0 << true;
    QTest::newRow("cancel") << true << 0 << int(Ui::Cancel) << true << 0 << false;
    QTest::newRow("change") << true << 0 << int(Ui::Main) << true << 1 << false;
}

void TestCellEdit::styleQuestion()
{
    QFETCH(bool, twoStyles);
    QFETCH(int, view);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, styledSetting);
    QFETCH(bool, stripped);
    QByteArray styledText;
    const QString path = f.makeBoard(QStringLiteral("色.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        b.pPref[48] = 0;
        StyledText styled;
        StyledText::Run red;
        red.color = QColor(Qt::red);
        red.text = QStringLiteral("赤い");
        StyledText::Run black;
        black.text = QStringLiteral("花");
        styled.runs << red;
        if (twoStyles)
            styled.runs << black;
        QTextDocument doc;
        styled.toDocument(doc);
        styledText = gStyleGet(doc);
        QVERIFY(b.AddRDB2(2005, 3, 15, styledText, {}, {}, {}));
        BoardEditFixture::addText(b, 2005, 3, 16, QStringLiteral("白い雲"));
    });
    if (answer >= 0)
        f.ui->answerCaution(answer);
    BoardWin *w = f.openWindow(path);
    QCOMPARE(f.ui->asked().size(), asked ? 1 : 0);
    QCOMPARE(w->pBrd->pPref.value(48), styledSetting);
    // Only the answers that rewrite a record or change the setting mark the board changed.
    QCOMPARE(w->pBrd->pChanged, answer == Ui::Third || answer == Ui::Main);
    const QByteArray now = BoardEditFixture::record(*w->pBrd, 2005, 3, 15)->text;
    QCOMPARE(now == styledText, !stripped);
    if (stripped)
        QCOMPARE(now, BoardEditFixture::recordStyle(*w->pBrd, QStringLiteral("赤い花")));
    // The plain record on the 16th stays the same whatever the answer.
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 16), QStringLiteral("白い雲"));
}

void TestCellEdit::screenshotInCellEditor()
{
    // The screenshot shows two records and the in-cell editor open on the 9th with two lines of
    // text.
    BoardWin *w = openMarch([](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 1, QStringLiteral("ひな祭りの準備"));
        BoardEditFixture::addText(b, 2005, 3, 14, QStringLiteral("ホワイトデー"));
    });
    BoardEditFixture::doubleClick(w, 2005, 3, 9);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("歯医者\n午後三時"));
    QVERIFY(saveScreenshot(*w, QStringLiteral("boardedit_incell.png")));
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestCellEdit)
#include "tst_celledit.moc"

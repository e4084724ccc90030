// The record edit window and the board window's side of it.
#include "BoardEditFixture.h"
#include "ModalDriver.h"
#include "board/window/BoardWinPref.h"
#include "controls/ToolButton.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

using namespace Globals;

// Every test drives the one RecordEditWin through a BoardWin opened by the fixture, and that board
// holds a single record on 2005/3/15. The fixture is set up and torn down around every data row.
class TestRecordEditWin : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void loadShowsDayAndTitle();
    void closeStores_data();
    void closeStores();
    void singleClickMovesToClickedDay();
    void doubleClickLeavesWindowAlone();
    void secondBoardGetsItsOwnText();
    void undoRestartsOnEveryLoad();
    void shortcutsUndoAndRedo_data();
    void shortcutsUndoAndRedo();
    void saveStoresAndCloses();
    void preferencesCloseBothEditors();
    void closingBoardStoresBeforeQuestion();
    void plainBoardStoresRecordFont();
    void goneOwnerDropsText();
    void selectAllActsOnWindowField();
    void pasteFitStyleGoesToWindowField();
    void compositionGoesToWindowsDay();
    void screenshot();

private:
    // Boards get different names so that two of them can be open at once. The record's last
    // argument is its tag, which singleClickMovesToClickedDay checks is kept after a store.
    BoardWin *openBoard(const QString &name = QStringLiteral("日記.qzb"))
    {
        return f.openWindow(f.makeBoard(name, [](BoardDB &b) {
            BoardEditFixture::addText(b, 2005, 3, 15, QStringLiteral("会議の資料を作る"), "1");
        }));
    }
    // Clicking the day first makes it the board's chosen day, and a_GenEditWin then opens that day
    // in the window.
    static void load(BoardWin *w, qint32 day)
    {
        BoardEditFixture::click(w, 2005, 3, day);
        w->a_GenEditWin();
    }
    // The window is one shared instance, so field() reads the field of whichever board loaded it
    // last.
    static TextAreaJP2Undo *field() { return RecordEditWin::instance().fieldInUse(); }
    BoardEditFixture f;
};

void TestRecordEditWin::loadShowsDayAndTitle()
{
    BoardWin *w = openBoard();
    load(w, 15);
    RecordEditWin &window = RecordEditWin::instance();
    // The title joins the board's file name, without its extension, to the day. The record's text
    // is loaded with the cursor at its start, and the board and the window point at each other
    // through pREwin and pOwner.
    QCOMPARE(window.windowTitle(), QStringLiteral("日記:2005/3/15"));
    QCOMPARE(field()->toPlainText(), QStringLiteral("会議の資料を作る"));
    QCOMPARE(field()->textCursor().position(), 0);
    QVERIFY(w->pREwin);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pOwner.data(), w);
}

void TestRecordEditWin::closeStores_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("typed"); // "-" types nothing
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    // A close that finds the text as it was loaded leaves pChanged false, even on an empty day.
    // Any change, including emptying a record, is stored and marks the board changed.
    QTest::newRow("empty day unchanged") << 16 << "-" << "" << false;
    QTest::newRow("record unchanged") << 15 << "-" << "会議の資料を作る" << false;
    QTest::newRow("record emptied") << 15 << "" << "" << true;
    QTest::newRow("new text") << 16 << "散歩" << "散歩" << true;
}

void TestRecordEditWin::closeStores()
{
    QFETCH(int, day);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    BoardWin *w = openBoard();
    load(w, day);
    if (typed != QLatin1String("-")) {
        field()->selectAll();
        field()->insertPlainText(typed);
    }
    QVERIFY(RecordEditWin::instance().close());
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, day), after);
    QCOMPARE(w->pBrd->pChanged, changed);
    QVERIFY(!w->pREwin);
    // existing() only turns null after the event loop has run, so the check waits for it.
    QTRY_VERIFY(!RecordEditWin::existing());
}

void TestRecordEditWin::singleClickMovesToClickedDay()
{
    BoardWin *w = openBoard();
    load(w, 15);
    field()->moveCursor(QTextCursor::End);
    field()->insertPlainText(QStringLiteral("。"));
    // A single click on another day first stores the edited text, keeping the record's tag, and
    // then reloads the window on the clicked day, which is empty here.
    BoardEditFixture::click(w, 2005, 3, 20);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 15), QStringLiteral("会議の資料を作る。"));
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 15)->tag, QStringLiteral("1"));
    QCOMPARE(RecordEditWin::instance().pDD, 20);
    QCOMPARE(RecordEditWin::instance().windowTitle(), QStringLiteral("日記:2005/3/20"));
    QCOMPARE(field()->toPlainText(), QString());
}

void TestRecordEditWin::doubleClickLeavesWindowAlone()
{
    BoardWin *w = openBoard();
    load(w, 15);
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    // The first click of the double click reloaded the same day.
    QCOMPARE(RecordEditWin::instance().pDD, 15);
    // The second click opens the in-cell editor, shown by pEF1Focus, while the window stays with
    // its owner.
    QVERIFY(w->pEF1Focus);
    QVERIFY(w->pREwin);
}

void TestRecordEditWin::secondBoardGetsItsOwnText()
{
    BoardWin *first = openBoard(QStringLiteral("一.qzb"));
    BoardWin *second = openBoard(QStringLiteral("二.qzb"));
    load(first, 16);
    field()->insertPlainText(QStringLiteral("一の文"));
    // Loading a day of another board stores the first board's text into that board alone and hands
    // the window over, which clears first->pREwin.
    load(second, 17);
    QCOMPARE(BoardEditFixture::text(*first->pBrd, 2005, 3, 16), QStringLiteral("一の文"));
    QVERIFY(!first->pREwin);
    QVERIFY(second->pREwin);
    field()->insertPlainText(QStringLiteral("二の文"));
    RecordEditWin::instance().close();
    QCOMPARE(BoardEditFixture::text(*second->pBrd, 2005, 3, 17), QStringLiteral("二の文"));
    // Neither text reaches the other board or the other day.
    QCOMPARE(BoardEditFixture::text(*first->pBrd, 2005, 3, 17), QString());
    QCOMPARE(BoardEditFixture::text(*second->pBrd, 2005, 3, 16), QString());
}

void TestRecordEditWin::undoRestartsOnEveryLoad()
{
    BoardWin *w = openBoard();
    load(w, 15);
    QTest::keyClicks(field(), QStringLiteral("xyz"));
    load(w, 16);
    QTest::keyClicks(field(), QStringLiteral("ab"));
    // Ten undos are more than the two keys typed on day 16. If the history from day 15 had been
    // kept, undoing past day 16's empty start would bring back day 15's text instead of an empty
    // field.
    for (int i = 0; i < 10; ++i)
        field()->EditUndo_Action();
    QCOMPARE(field()->toPlainText(), QString());
}

void TestRecordEditWin::shortcutsUndoAndRedo_data()
{
    QTest::addColumn<bool>("realClock");
    // Both rows run the same check, one with the fixed 2005 clock and one with the real clock. The
    // year and month come from pYYt and pMMt instead of 2005/3.
    QTest::newRow("clock in 2005") << false;
    QTest::newRow("real clock") << true;
}

void TestRecordEditWin::shortcutsUndoAndRedo()
{
    QFETCH(bool, realClock);
    if (realClock)
        BoardEditFixture::useRealClock();
    BoardWin *w = openBoard();
    BoardEditFixture::click(w, w->pYYt, w->pMMt, 15);
    w->a_GenEditWin();
    RecordEditWin &window = RecordEditWin::instance();
    // The shortcuts only reach the field once the window is active and the field has focus, so
    // both are waited for before typing.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), field());
    const QString loaded = field()->toPlainText();
    QTest::keyClicks(field(), QStringLiteral("xyz"));
    const QString typed = field()->toPlainText();
    QVERIFY(typed != loaded);
    // Each typed key is one undo step here, so three Ctrl+Z bring back the loaded text and three
    // Ctrl+Shift+Z bring back the typed one.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field()->toPlainText(), loaded);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field()->toPlainText(), typed);
}

void TestRecordEditWin::saveStoresAndCloses()
{
    BoardWin *w = openBoard();
    load(w, 18);
    field()->insertPlainText(QStringLiteral("読書"));
    // Saving the board stores the open window's text first and then closes the window.
    w->a_FileSave();
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 18), QStringLiteral("読書"));
    QVERIFY(!w->pREwin);
    QTRY_VERIFY(!RecordEditWin::existing());
}

void TestRecordEditWin::preferencesCloseBothEditors()
{
    BoardWin *w = openBoard();
    load(w, 18);
    field()->insertPlainText(QStringLiteral("読書"));
    // The in-cell editor on another day, opened without a click that would
    // move the record edit window there too.
    w->c_SetSchEdit(BoardEditFixture::cellPoint(w, 2005, 3, 19).x() - w->Canvas1->x(),
                    BoardEditFixture::cellPoint(w, 2005, 3, 19).y() - w->Canvas1->y());
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("映画"));
    // The sheet must already find both texts stored and both editors closed.
    bool storedBeforeSheet = false;
    // The callback runs while the preferences sheet is shown, so it sees the state at that moment.
    // Cancel then closes the sheet without changing anything.
    ModalDriver<BoardWinPref> driver([&](BoardWinPref *sheet) {
        storedBeforeSheet = BoardEditFixture::text(*w->pBrd, 2005, 3, 18) == QStringLiteral("読書")
            && BoardEditFixture::text(*w->pBrd, 2005, 3, 19) == QStringLiteral("映画")
            && !w->pREwin && !w->pEF1Focus;
        sheet->Cancel->click();
    });
    ToolButton pref;
    pref.Name = QStringLiteral("Pref");
    w->ToolbarBoard1_Action(pref);
    // The sheet must have been shown exactly once.
    QCOMPARE(driver.shown(), 1);
    QVERIFY(storedBeforeSheet);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 18), QStringLiteral("読書"));
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 19), QStringLiteral("映画"));
}

void TestRecordEditWin::closingBoardStoresBeforeQuestion()
{
    BoardWin *w = openBoard();
    load(w, 18);
    field()->insertPlainText(QStringLiteral("読書"));
    f.ui->answerCaution(Ui::Cancel); // keep the window to look at its board
    // Close is refused because the question is answered Cancel. Even so, the window's text is
    // already stored and the window is gone, so the store comes before the question.
    QVERIFY(!w->close());
    QCOMPARE(f.ui->asked().size(), 1);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 18), QStringLiteral("読書"));
    QVERIFY(!w->pREwin);
    QTRY_VERIFY(!RecordEditWin::existing());
}

void TestRecordEditWin::plainBoardStoresRecordFont()
{
    BoardWin *w = openBoard();
    // With index 48 at 0, the window uses style index 0. The stored record then holds what
    // recordStyle makes of the plain text, not the bare text.
    QCOMPARE(w->pBrd->pPref.value(48), 0);
    load(w, 18);
    QCOMPARE(RecordEditWin::instance().pStyleIdx, 0);
    field()->insertPlainText(QStringLiteral("読書"));
    RecordEditWin::instance().close();
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 18)->text,
             BoardEditFixture::recordStyle(*w->pBrd, QStringLiteral("読書")));
}

void TestRecordEditWin::goneOwnerDropsText()
{
    BoardWin *w = openBoard();
    // The three-pane layout is set before load. Deleting the board then leaves the window without
    // an owner, and closing the window afterwards stores nothing, not even into a board opened
    // later.
    w->pBrd->pPref[1] = BoardLayout::kThreePane;
    load(w, 18);
    field()->insertPlainText(QStringLiteral("残る"));
    delete w;
    BoardWin *other = openBoard(QStringLiteral("別.qzb"));
    RecordEditWin::instance().close();
    QCOMPARE(BoardEditFixture::text(*other->pBrd, 2005, 3, 18), QString());
    QVERIFY(!other->pBrd->pChanged);
}

void TestRecordEditWin::selectAllActsOnWindowField()
{
    BoardWin *w = openBoard();
    load(w, 15);
    // Select all from the board acts on the window's field while the window is open, and leaves
    // the in-cell editor without a selection.
    w->EditSelectAll_Action();
    QCOMPARE(field()->textCursor().selectedText(), QStringLiteral("会議の資料を作る"));
    QVERIFY(!BoardEditFixture::editor(w)->textCursor().hasSelection());
}

void TestRecordEditWin::compositionGoesToWindowsDay()
{
    BoardWin *w = openBoard();
    load(w, 18);
    RecordEditWin &window = RecordEditWin::instance();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(field()->hasFocus());
    BoardEditFixture::type(field(), QStringLiteral("雨の"));
    // The composed ひ is still uncommitted when the click comes. It must land in day 18 together
    // with the typed text, not in day 19, where the window moves.
    BoardEditFixture::compose(field(), QStringLiteral("ひ"));
    BoardEditFixture::click(w, 2005, 3, 19);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 18), QStringLiteral("雨のひ"));
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 19), QString());
    QCOMPARE(window.pDD, 19);
}

void TestRecordEditWin::pasteFitStyleGoesToWindowField()
{
    BoardWin *w = openBoard();
    QApplication::clipboard()->clear();
    // With an empty clipboard, the paste reports false, both before and after the window is
    // opened.
    QVERIFY(!w->a_EditPasteFitStyle(false));
    load(w, 15);
    QVERIFY(!w->a_EditPasteFitStyle(false)); // nothing to paste yet
    QApplication::clipboard()->setText(QStringLiteral("と予算表"));
    QTextCursor end = field()->textCursor();
    end.movePosition(QTextCursor::End);
    field()->setTextCursor(end);
    // The clipboard text goes in at the field's cursor, which was moved to the end. The clipboard
    // is cleared again afterwards.
    QVERIFY(w->a_EditPasteFitStyle(true));
    QCOMPARE(field()->toPlainText(), QStringLiteral("会議の資料を作ると予算表"));
    QApplication::clipboard()->clear();
}

void TestRecordEditWin::screenshot()
{
    BoardWin *w = openBoard();
    load(w, 15);
    field()->moveCursor(QTextCursor::End);
    field()->insertPlainText(QStringLiteral("\n午後は図書館で調べもの。\n夕方に報告書をまとめる。"));
    QVERIFY(saveScreenshot(RecordEditWin::instance(), QStringLiteral("recordeditwin.png")));
}

QTEST_MAIN(TestRecordEditWin)
#include "tst_recordeditwin.moc"

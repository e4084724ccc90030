// The record list of a board window, the day memo of the three-pane view
// and its tag button and chooser.
#include "BoardEditFixture.h"

#include "board/RecordListRows.h"
#include "dialogs/TagDlg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTreeWidget>

using namespace Globals;

namespace {

// Answers the next tag chooser: selects a row (-1 none) and presses a button.
void answerTagDlg(int row, bool execute)
{
    // The answer is queued with a zero-delay timer because the click that opens the modal chooser
    // does not return until the chooser closes, so this helper is called just before that click.
    QTimer::singleShot(0, [row, execute] {
        // Waits until the chooser really is the active modal widget, so the cast on the next line
        // finds it instead of acting on whatever was active before.
        QTRY_VERIFY(qobject_cast<TagDlg *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<TagDlg *>(QApplication::activeModalWidget());
        // Row -1 leaves the selection alone, which lets a test press execute with no row chosen;
        // PushButton2 executes and PushButton1 cancels.
        if (row >= 0)
            dialog->ListBox1->setCurrentItem(dialog->ListBox1->topLevelItem(row));
        (execute ? dialog->PushButton2 : dialog->PushButton1)->click();
    });
}

// Gathers the text of column c from every top-level row in order; in the record list, column 0
// holds the date and column 1 the row's text.
QStringList column(const QTreeWidget *list, int c)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(c);
    return texts;
}

} // namespace

// Qt Test case for the record list, the three-pane day memo and the tag chooser; every test
// function runs between init and cleanup, so each starts from a freshly set-up fixture.
class TestDayMemo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Tears the fixture down after every test function, and after every data row of a data-driven
    // one.
    void cleanup() { f.tearDown(); }

    // Each _data slot fills a table, and QTest runs the paired slot once for each of its rows.
    void listRows_data();
    void listRows();
    void refillKeepsSelectedRecord();
    void hiddenListFilledWhenShown();
    void hiddenListFilledWhenRead();
    void listSortFromSettings();
    void selectRowOfCurrentDate();
    void listShowsSelectedRecord();
    void rowSelectionMovesMemo();
    void listFollowsCompactingSave_data();
    void listFollowsCompactingSave();
    void memoOfEmptyDay();
    void unchangedMemoStoresNothing();
    void emptiedMemo_data();
    void emptiedMemo();
    void tagNotCarriedToNextDay();
    void lostTagAskedAfterSwitch();
    void alignmentsOnlyForExistingParagraphs();
    void tagButton_data();
    void tagButton();
    void chooserRows();
    void compositionGoesToMemosDay();
    void memoAfterCalendarYears_data();
    void memoAfterCalendarYears();
    void refusedMemoIsToldAndKept();
    void screenshotThreePane();
    void markFollowsStoredText_data();
    void markFollowsStoredText();

private:
    // Builds a board named 三面.qzb with the three-pane layout in pPref[1] and opens it; the
    // optional edit runs after the layout is set, so a caller can add records or override it.
    BoardWin *openThreePane(const std::function<void(BoardDB &)> &edit = {})
    {
        return f.openWindow(f.makeBoard(QStringLiteral("三面.qzb"), [&](BoardDB &b) {
            b.pPref[1] = BoardLayout::kThreePane;
            if (edit)
                edit(b);
        }));
    }
    // Shared by every test function, but set up again in init and torn down in cleanup, so no
    // state carries over between tests.
    BoardEditFixture f;
};

// Besides the fixture, installs a global tag table whose indices the tests rely on: 0 is the word
// tag 仕事, 1 a picture tag with no caption, 2 the word tag 旅行. gTagFlg set to true marks the table
// as read.
void TestDayMemo::init()
{
    f.setUp();
    // A 16×16 solid yellow image is enough to give the picture tag a non-null icon.
    QImage star(16, 16, QImage::Format_ARGB32);
    star.fill(Qt::yellow);
    gTag = {Tag{QStringLiteral("text"), QStringLiteral("仕事"), {}}, Tag{QStringLiteral("pict"), QString(), star},
            Tag{QStringLiteral("text"), QStringLiteral("旅行"), {}}};
    gTagFlg = true;
}

// ---------------------------------------------------------- record list

void TestDayMemo::listRows_data()
{
    // divide goes into pPref[46] and separator into pPrefS[2]; together they decide how one
    // record's text is cut into list rows.
    QTest::addColumn<int>("divide");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    // Records store line breaks as carriage returns (code 13), not as newlines.
    const QString cr(QChar(13));
    QTest::newRow("first line") << 0 << "" << "一行目" + cr + "二行目" << QStringList{"一行目"};
    // Mode 1 cuts only where the separator ends a line: "朝・" CR "夜" gives 朝 and 夜, while "朝・夜" on
    // one line stays a single row.
    QTest::newRow("by separator") << 1 << "・" << "朝・" + cr + "夜" << QStringList{"朝", "夜"};
    QTest::newRow("separator without break") << 1 << "・" << "朝・夜" << QStringList{"朝・夜"};
    // Mode 2 cuts at empty lines, and a single break inside a row becomes a space: "一" CR CR "二"
    // CR "三" gives 一 and "二 三".
    QTest::newRow("by empty line") << 2 << "" << "一" + cr + cr + "二" + cr + "三"
                                   << QStringList{"一", "二 三"};
    // An empty line at the end still opens a row, so the trailing break leaves an empty second
    // row.
    QTest::newRow("trailing separator") << 2 << "" << "一" + cr + cr << QStringList{"一", ""};
}

void TestDayMemo::listRows()
{
    QFETCH(int, divide);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [&](BoardDB &b) {
        b.pPref[46] = divide;
        b.pPrefS[2] = separator;
        BoardEditFixture::addText(b, 2005, 3, 15, text);
    }));
    // The list is filled when its panel is shown.
    w->a_SwitchPanel(BoardLayout::kList);
    QCOMPARE(column(w->ItemList, 1), rows);
    // Column 0 shows the date as year-month-day with the weekday in parentheses; 2005-03-15 was a
    // Tuesday.
    QCOMPARE(column(w->ItemList, 0).value(0), QStringLiteral("2005-03-15 (火)"));
}

void TestDayMemo::refillKeepsSelectedRecord()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("十日"));
        BoardEditFixture::addText(b, 2005, 3, 20, QStringLiteral("二十日"));
    }));
    w->a_SwitchPanel(BoardLayout::kList);
    // Rows run in date order here, so row 1 is the 20th; selecting it loads that record into
    // EditField2.
    w->ItemList->setCurrentItem(w->ItemList->topLevelItem(1));
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("二十日"));
    // A record that sorts before the selected one moves its row down.
    BoardEditFixture::addText(*w->pBrd, 2005, 3, 1, QStringLiteral("一日"));
    // Refilling puts the 1st in row 0 and moves the 20th to row 2; the selection has to follow the
    // record, not the row number.
    w->l1_SetListItem();
    QCOMPARE(w->ItemList->currentItem()->text(1), QStringLiteral("二十日"));
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("二十日"));
}

void TestDayMemo::hiddenListFilledWhenShown()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("十日"));
        BoardEditFixture::addText(b, 2005, 3, 20, QStringLiteral("二十日"));
    }));
    // The calendar view leaves the list empty until it is shown.
    QCOMPARE(w->ItemList->topLevelItemCount(), 0);
    // The list stays hidden, so this refresh must not fill it yet.
    BoardEditFixture::addText(*w->pBrd, 2005, 3, 1, QStringLiteral("一日"));
    w->refreshRecordList();
    QTextDocument empty;
    // Storing an empty document for the 10th removes that record, which is why 十日 is missing from
    // the rows at the end.
    w->pBrd->AddRDB(2005, 3, 10, empty, QString());
    // Opens the cell editor on the 15th; its unstored text 花見 has to reach the list when the list
    // panel is shown.
    BoardEditFixture::doubleClick(w, 2005, 3, 15);
    BoardEditFixture::editor(w)->insertPlainText(QStringLiteral("花見"));
    w->a_SwitchPanel(BoardLayout::kList);
    QCOMPARE(column(w->ItemList, 1), QStringList({"一日", "花見", "二十日"}));
    QCOMPARE(column(w->ItemList, 0).value(1), QStringLiteral("2005-03-15 (火)"));
}

void TestDayMemo::hiddenListFilledWhenRead()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("十日"));
    }));
    w->a_SwitchPanel(BoardLayout::kList);
    // Selects the only record, the 10th, while the list is visible, then hides it again.
    w->ItemList->setCurrentItem(w->ItemList->topLevelItem(0));
    w->a_SwitchPanel(BoardLayout::kCalendar);
    // Edits while the list is out of sight: its rows are refilled before
    // they are read, and its selection follows its record.
    BoardEditFixture::addText(*w->pBrd, 2005, 3, 1, QStringLiteral("一日"));
    BoardEditFixture::addText(*w->pBrd, 2005, 3, 25, QStringLiteral("二十五日"));
    // Marks the hidden rows out of date; they are rebuilt only when something reads them.
    w->refreshRecordList();
    // Day 1 is a decoy: reading the selected row must refill first and report the 10th, even
    // though the new record on the 1st now sits in row 0.
    w->pDDt = 1;
    QVERIFY(w->l1_SetListDay());
    QCOMPARE(w->pDDt, 10);
    // Selecting by date on the hidden list finds the 25th's row, and the count of three proves the
    // refill took both new records in.
    w->pDDt = 25;
    w->l1_SetListSelect();
    QVERIFY(w->ItemList->currentItem());
    QCOMPARE(w->ItemList->currentItem()->text(1), QStringLiteral("二十五日"));
    QCOMPARE(w->ItemList->topLevelItemCount(), 3);
}

void TestDayMemo::listSortFromSettings()
{
    const QString path = f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("い"));
        BoardEditFixture::addText(b, 2005, 3, 20, QStringLiteral("あ"));
        // Sort settings stored in the board; with these, い on the 10th comes before あ on the 20th.
        b.pPref2[7] = 1;
        b.pPref2[8] = -1;
    });
    BoardWin *w = f.openWindow(path);
    w->a_SwitchPanel(BoardLayout::kList);
    QCOMPARE(column(w->ItemList, 1), QStringList({"い", "あ"}));
    BoardWin *fresh = f.openWindow(f.makeBoard(QStringLiteral("新.qzb")));
    // A board without stored sort settings gets 1 in pPref2[8].
    QCOMPARE(fresh->pBrd->pPref2.value(8), 1);
}

void TestDayMemo::selectRowOfCurrentDate()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        // Mode 2 cuts "a", empty line, "b" into two rows for the same day; selecting by date picks
        // the first of them.
        b.pPref[46] = 2;
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("a") + QString(2, QChar(13)) + "b");
    }));
    w->pYYt = 2005;
    w->pMMt = 3;
    w->pDDt = 10;
    w->l1_SetListSelect();
    QCOMPARE(w->ItemList->currentItem()->text(1), QStringLiteral("a"));
    // A day without a record clears the selection instead of keeping the previous row.
    w->pDDt = 11;
    w->l1_SetListSelect();
    QVERIFY(w->ItemList->selectedItems().isEmpty());
    // With no current row, l1_SetListDay returns false and leaves pDDt at 11.
    w->ItemList->setCurrentItem(nullptr);
    QVERIFY(!w->l1_SetListDay());
    QCOMPARE(w->pDDt, 11);
}

void TestDayMemo::listShowsSelectedRecord()
{
    BoardWin *w = f.openWindow(f.makeBoard(QStringLiteral("一覧.qzb"), [](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 10, QStringLiteral("上") + QChar(13) + "下");
    }));
    w->a_SwitchPanel(BoardLayout::kList);
    w->ItemList->setCurrentItem(w->ItemList->topLevelItem(0));
    // EditField2 shows the record with its carriage return turned into a newline.
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("上\n下"));
    // Going back to the calendar carries the selected record's day over as the current date.
    w->a_SwitchPanel(BoardLayout::kCalendar);
    QCOMPARE(w->pDDt, 10);
}

void TestDayMemo::rowSelectionMovesMemo()
{
    BoardWin *w = openThreePane([](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 6, 1, QStringLiteral("衣替え"));
        BoardEditFixture::addText(b, 2005, 3, 8, QStringLiteral("雨"));
    });
    BoardEditFixture::click(w, 2005, 3, 8);
    // Types 大 at the start of the 8th's memo without storing it, to check that choosing a row
    // stores the memo before it loads another day.
    w->TextArea5->moveCursor(QTextCursor::Start);
    BoardEditFixture::type(w->TextArea5, QStringLiteral("大"));
    // Rows are found by the date prefix in column 0.
    w->ItemList->setCurrentItem(w->ItemList->findItems(QStringLiteral("2005-06-01"), Qt::MatchStartsWith).value(0));
    QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("衣替え"));
    // Choosing the row moves the current date and the memo's month to 2005-06-01, while the 8th
    // keeps the edit as 大雨.
    QCOMPARE(QList<qint32>({w->pYYt, w->pMMt, w->pDDt, w->pMemoMM}), QList<qint32>({2005, 6, 1, 6}));
    QCOMPARE(w->pMMm, 6);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 8), QStringLiteral("大雨"));
    QCOMPARE(w->ItemList->currentItem()->text(1), QStringLiteral("衣替え"));
}

void TestDayMemo::listFollowsCompactingSave_data()
{
    QTest::addColumn<bool>("realClock");
    QTest::newRow("today in the calendar") << false;
    QTest::newRow("real clock") << true;
}

void TestDayMemo::listFollowsCompactingSave()
{
    QFETCH(bool, realClock);
    // Both rows take the day from CalendarGrid::todayInRange, so the test also runs on the
    // machine's own date.
    if (realClock)
        BoardEditFixture::useRealClock();
    qint32 y, m, d;
    CalendarGrid::todayInRange(y, m, d);
    BoardWin *w = openThreePane([&](BoardDB &b) {
        BoardEditFixture::addText(b, y, m, 8, QStringLiteral("八日"));
        BoardEditFixture::addText(b, y, m, 20, QStringLiteral("二十日"));
        BoardEditFixture::addText(b, y, m, 25, QStringLiteral("二十五日"));
    });
    // Clearing the 8th's memo and moving to the 9th stores empty text with no tag, which deletes
    // the 8th's record.
    w->i_ShowItemAll(y, m, 8);
    w->TextArea5->clear();
    w->i_ShowItemAll(y, m, 9);
    // The save clears pChanged and compacts the records; the rows must then still lead to the
    // records they show.
    w->FileSave_Action();
    QVERIFY(!w->pBrd->pChanged);
    QCOMPARE(w->pBrd->pRIcnt, 3); // the deleted record is gone, the others moved up
    // The rows still lead to their own records.
    const QString twentieth = RecordListRows::dateText(y, m, 20);
    w->ItemList->setCurrentItem(w->ItemList->findItems(twentieth, Qt::MatchExactly).value(0));
    QCOMPARE(QList<qint32>({w->pMMt, w->pDDt}), QList<qint32>({m, 20}));
    QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("二十日"));
    const QString twentyFifth = RecordListRows::dateText(y, m, 25);
    // printedRecords gives each record as its date line, its text and an empty line, all joined
    // with gCR.
    QCOMPARE(w->printedRecords(), twentieth + gCR + QStringLiteral("二十日") + gCR + gCR + twentyFifth + gCR
                                      + QStringLiteral("二十五日") + gCR + gCR);
}

// ---------------------------------------------------------- day memo

void TestDayMemo::memoOfEmptyDay()
{
    // At open, the tag button already shows 仕事, the caption of tag 0 on the 7th's record, so the
    // memo starts on that day.
    BoardWin *w = openThreePane([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 7, "今日", "0"); });
    QCOMPARE(w->BevelTag->text(), QStringLiteral("仕事"));
    BoardEditFixture::click(w, 2005, 3, 8);
    QCOMPARE(w->TextArea5->toPlainText(), QString());
    // An empty day still gets the board's memo font size from pPref[47].
    QCOMPARE(w->TextArea5->document()->defaultFont().pixelSize(), w->pBrd->pPref.value(47));
    // Both the button caption and pMemoTag are cleared, so the 7th's tag is not left on the empty
    // day.
    QCOMPARE(w->BevelTag->text(), QString());
    QCOMPARE(w->pMemoTag, QString());
    // The header spells out the date with the full weekday name.
    QCOMPARE(w->StaticText1->text(), QStringLiteral("2005年 3月 8日（火曜日）"));
    QCOMPARE(w->pMemoDD, 8);
}

void TestDayMemo::unchangedMemoStoresNothing()
{
    BoardWin *w = openThreePane([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 9, "晴れ", "2"); });
    // Visiting loads the record's tag into pMemoTag; leaving without an edit must not mark the
    // board changed.
    BoardEditFixture::click(w, 2005, 3, 9);
    QCOMPARE(w->pMemoTag, QStringLiteral("2"));
    BoardEditFixture::click(w, 2005, 3, 10);
    QVERIFY(!w->pBrd->pChanged);
}

void TestDayMemo::emptiedMemo_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("kept");
    QTest::newRow("no tag") << "" << false;
    // The tag is the chooser row to pick, so "1" chooses the picture tag.
    QTest::newRow("tag chosen") << "1" << true;
}

void TestDayMemo::emptiedMemo()
{
    QFETCH(QString, tag);
    QFETCH(bool, kept);
    // An emptied memo with no tag deletes the day's record, while a chosen tag keeps it with empty
    // text; either way the board counts as changed.
    BoardWin *w = openThreePane([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 9, "晴れ"); });
    BoardEditFixture::click(w, 2005, 3, 9);
    w->TextArea5->clear();
    if (!tag.isEmpty()) {
        answerTagDlg(tag.toInt(), true);
        w->BevelTag->click();
    }
    BoardEditFixture::click(w, 2005, 3, 10);
    const DayRecord *record = BoardEditFixture::record(*w->pBrd, 2005, 3, 9);
    QCOMPARE(record != nullptr, kept);
    if (kept)
        QCOMPARE(record->tag, tag);
    QVERIFY(w->pBrd->pChanged);
}

void TestDayMemo::tagNotCarriedToNextDay()
{
    // The tag table is taken as unread, so the button cannot show a caption for any tag.
    gTagFlg = false; // no tag file was read
    BoardWin *w = openThreePane([](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 9, "晴れ", "2");
        BoardEditFixture::addText(b, 2005, 3, 10, "曇り");
    });
    BoardEditFixture::click(w, 2005, 3, 9);
    BoardEditFixture::click(w, 2005, 3, 10);
    // The 10th has no tag, so the 9th's "2" must not stay in pMemoTag and be stored on the 10th
    // when leaving it.
    QCOMPARE(w->pMemoTag, QString());
    BoardEditFixture::click(w, 2005, 3, 11);
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 10)->tag, QString());
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 9)->tag, QStringLiteral("2"));
    QVERIFY(!w->pBrd->pChanged);
}

void TestDayMemo::lostTagAskedAfterSwitch()
{
    BoardWin *w = openThreePane([](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 9, "晴れ");
        // Tag "7" lies past the three-entry table, so reaching the 10th shows message 45 and asks
        // for a new tag.
        BoardEditFixture::addText(b, 2005, 3, 10, "曇り", "7");
    });
    BoardEditFixture::click(w, 2005, 3, 9);
    w->TextArea5->moveCursor(QTextCursor::End);
    w->TextArea5->insertPlainText(QStringLiteral("のち雨"));
    // Captured by reference so the answering lambda can record which day the memo holds while the
    // chooser is up.
    qint32 memoDayDuringQuestion = 0;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<TagDlg *>(QApplication::activeModalWidget()));
        memoDayDuringQuestion = w->pMemoDD;
        auto *dialog = qobject_cast<TagDlg *>(QApplication::activeModalWidget());
        dialog->ListBox1->setCurrentItem(dialog->ListBox1->topLevelItem(2));
        dialog->PushButton2->click();
    });
    // The 9th's edit is stored before the question, and the memo already holds the 10th when the
    // chooser opens.
    BoardEditFixture::click(w, 2005, 3, 10);
    QCOMPARE(f.ui->messages(), QStringList({gDialog.value(45)}));
    QCOMPARE(memoDayDuringQuestion, 10);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 9), QStringLiteral("晴れのち雨"));
    // Row 2 makes the new tag "2" with caption 旅行; it reaches the 10th's record only when the memo
    // leaves that day.
    QCOMPARE(w->pMemoTag, QStringLiteral("2"));
    QCOMPARE(w->BevelTag->text(), QStringLiteral("旅行"));
    BoardEditFixture::click(w, 2005, 3, 11);
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 10)->tag, QStringLiteral("2"));
}

void TestDayMemo::alignmentsOnlyForExistingParagraphs()
{
    BoardWin *w = openThreePane();
    BoardEditFixture::click(w, 2005, 3, 9);
    // Two paragraphs, the first set to absolute right alignment before the memo leaves the day.
    w->TextArea5->setPlainText(QStringLiteral("右\n中"));
    QTextCursor cursor(w->TextArea5->document()->begin());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    cursor.setBlockFormat(right);
    BoardEditFixture::click(w, 2005, 3, 10);
    // The record was created with its alignments; a longer list than the
    // text's paragraphs is applied to the paragraphs there are.
    const_cast<DayRecord *>(BoardEditFixture::record(*w->pBrd, 2005, 3, 9))->alignments = "3,2,1,3";
    // Four alignment entries against two paragraphs: entry 3 gives the first paragraph
    // AlignRight|AlignAbsolute and entry 2 centres the second; the extra entries add no
    // paragraphs.
    BoardEditFixture::click(w, 2005, 3, 9);
    QTextBlock first = w->TextArea5->document()->begin();
    QCOMPARE(first.blockFormat().alignment(), Qt::AlignRight | Qt::AlignAbsolute);
    QCOMPARE(first.next().blockFormat().alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(w->TextArea5->document()->blockCount(), 2);
}

// ---------------------------------------------------------- tags

void TestDayMemo::tagButton_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("execute");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("picture");
    // Row 3 is the chooser's delete row after the three tags; deleting and executing with no row
    // both clear the tag, while cancelling keeps tag 0 and its caption 仕事.
    QTest::newRow("word tag") << 2 << true << "2" << "旅行" << false;
    QTest::newRow("picture tag") << 1 << true << "1" << "" << true;
    QTest::newRow("delete row") << 3 << true << "" << "" << false;
    QTest::newRow("no row") << -1 << true << "" << "" << false;
    QTest::newRow("cancel keeps") << 1 << false << "0" << "仕事" << false;
}

void TestDayMemo::tagButton()
{
    QFETCH(int, row);
    QFETCH(bool, execute);
    QFETCH(QString, tag);
    QFETCH(QString, caption);
    QFETCH(bool, picture);
    BoardWin *w = openThreePane([](BoardDB &b) { BoardEditFixture::addText(b, 2005, 3, 9, "晴れ", "0"); });
    BoardEditFixture::click(w, 2005, 3, 9);
    // The answer must be queued before the click, which blocks while the chooser is open.
    answerTagDlg(row, execute);
    w->BevelTag->click();
    QCOMPARE(w->pMemoTag, tag);
    QCOMPARE(w->BevelTag->text(), caption);
    QCOMPARE(!w->BevelTag->icon().isNull(), picture);
    // The chooser changes only the memo's tag; the record keeps "0" until the memo leaves the day
    // and stores it.
    QCOMPARE(BoardEditFixture::record(*w->pBrd, 2005, 3, 9)->tag, QStringLiteral("0"));
    BoardEditFixture::click(w, 2005, 3, 10);
    const DayRecord *stored = BoardEditFixture::record(*w->pBrd, 2005, 3, 9);
    QCOMPARE(stored->tag, tag);
}

void TestDayMemo::chooserRows()
{
    TagDlg dialog;
    // fill adds one row per tag and then the ＜削除＞ row, with a picture tag's image shown as the
    // icon in column 1.
    dialog.fill(gTag);
    QCOMPARE(dialog.ListBox1->topLevelItemCount(), 4);
    QCOMPARE(dialog.ListBox1->topLevelItem(3)->text(1), QStringLiteral("＜削除＞"));
    QCOMPARE(dialog.ListBox1->topLevelItem(0)->text(1), QStringLiteral("仕事"));
    QVERIFY(!dialog.ListBox1->topLevelItem(1)->icon(1).isNull());
    QVERIFY(dialog.ListBox1->selectedItems().isEmpty());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("タグ設定"));
    // Filling again replaces the rows, so an empty table leaves only the delete row.
    dialog.fill({});
    QCOMPARE(dialog.ListBox1->topLevelItemCount(), 1);
    dialog.ListBox1->setCurrentItem(dialog.ListBox1->topLevelItem(0));
    dialog.PushButton2->click();
    // choice gives the selected row's index after execute, here 0 for the lone delete row; cancel
    // gives kCancelled.
    QCOMPARE(dialog.choice(), 0);
    dialog.PushButton1->click();
    QCOMPARE(dialog.choice(), TagDlg::kCancelled);
}

void TestDayMemo::compositionGoesToMemosDay()
{
    BoardWin *w = openThreePane();
    BoardEditFixture::click(w, 2005, 3, 9);
    w->TextArea5->setFocus();
    // Focus arrives asynchronously, so this waits for it before typing and composing into the
    // memo.
    QTRY_VERIFY(w->TextArea5->hasFocus());
    BoardEditFixture::type(w->TextArea5, QStringLiteral("今日は"));
    // Text still being composed when the day changes has to be stored on the 9th, not on the 10th
    // that is loaded next.
    BoardEditFixture::compose(w->TextArea5, QStringLiteral("ゆき"));
    BoardEditFixture::click(w, 2005, 3, 10);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 9), QStringLiteral("今日はゆき"));
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 10), QString());
    QCOMPARE(w->TextArea5->toPlainText(), QString());
    QCOMPARE(w->pMemoDD, 10);
}

void TestDayMemo::memoAfterCalendarYears_data()
{
    // An invalid date leaves the machine's clock in charge; a valid one sets the clock and the
    // global today to that day.
    QTest::addColumn<QDate>("today"); // invalid: the machine's clock
    QTest::newRow("real clock") << QDate();
    QTest::newRow("years after the calendar") << QDate(2031, 6, 15);
}

void TestDayMemo::memoAfterCalendarYears()
{
    QFETCH(QDate, today);
    BoardEditFixture::useRealClock();
    if (today.isValid()) {
        Clock::set(QDateTime(today, QTime(10, 0), Qt::UTC));
        gYY = today.year();
        gMM = today.month();
        gDD = today.day();
    }
    BoardWin *w = openThreePane();
    // The memo holds the day the calendar shows, the last of its years.
    QCOMPARE(QList<qint32>({w->pMemoYY, w->pMemoMM, w->pMemoDD}), QList<qint32>({2019, 12, 31}));
    QCOMPARE(QList<qint32>({w->pYYt, w->pMMt, w->pDDt}), QList<qint32>({2019, 12, 31}));
    BoardEditFixture::type(w->TextArea5, QStringLiteral("大晦日"));
    // A resize stores the memo and shows its day again.
    w->Event_Resized();
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2019, 12, 31), QStringLiteral("大晦日"));
    QCOMPARE(QList<qint32>({w->pYYt, w->pMMt, w->pDDt}), QList<qint32>({2019, 12, 31}));
    BoardEditFixture::type(w->TextArea5, QStringLiteral("。"));
    BoardEditFixture::click(w, 2019, 12, 30);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2019, 12, 31), QStringLiteral("大晦日。"));
    BoardEditFixture::type(w->TextArea5, QStringLiteral("大掃除"));
    // a_FileSave stores the unsaved 大掃除 memo of the 30th before saving, and no message is shown.
    w->a_FileSave();
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2019, 12, 30), QStringLiteral("大掃除"));
    QVERIFY(f.ui->messages().isEmpty());
}

void TestDayMemo::refusedMemoIsToldAndKept()
{
    BoardWin *w = openThreePane();
    BoardEditFixture::click(w, 2005, 3, 9);
    // Moves the memo to a year the board cannot hold, so storing it fails both on leaving the day
    // and on saving; that gives two messages.
    w->pMemoYY = 2031; // a day the board has no room for
    BoardEditFixture::type(w->TextArea5, QStringLiteral("消えない"));
    BoardEditFixture::click(w, 2005, 3, 10);
    w->a_FileSave();
    QCOMPARE(f.ui->messages().size(), 2);
    QVERIFY(f.ui->messages().first().contains(QStringLiteral("メモの内容を保存できませんでした")));
    // After the failure the memo keeps its text and its year, and nothing reaches the 9th.
    QCOMPARE(w->TextArea5->toPlainText(), QStringLiteral("消えない"));
    QCOMPARE(w->pMemoYY, 2031);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, 2005, 3, 9), QString());
    // Emptied, the memo lets the day go without a word.
    w->TextArea5->clear();
    // An emptied memo has nothing to store, so it moves to the 10th without another message.
    BoardEditFixture::click(w, 2005, 3, 10);
    QCOMPARE(w->pMemoDD, 10);
    QCOMPARE(f.ui->messages().size(), 2);
}

void TestDayMemo::screenshotThreePane()
{
    BoardWin *w = openThreePane([](BoardDB &b) {
        BoardEditFixture::addText(b, 2005, 3, 1, QStringLiteral("ひな祭りの準備。桃の花を買う。"));
        // The 7th carries tag 2 and a carriage return inside its text, so the picture shows a tag
        // caption and a two-line memo.
        BoardEditFixture::addText(b, 2005, 3, 7, QStringLiteral("月曜日の会議で新しい企画を発表した。\r夜は友人と食事。"), "2");
        BoardEditFixture::addText(b, 2005, 3, 21, QStringLiteral("春分の日。墓参りに行く。"));
    });
    BoardEditFixture::click(w, 2005, 3, 7);
    QVERIFY(saveScreenshot(*w, QStringLiteral("boardedit_threepane_memo.png")));
}

void TestDayMemo::markFollowsStoredText_data()
{
    // Each mode runs with the fixture's clock and with the machine's clock.
    QTest::addColumn<bool>("threePane"); // typing into the day memo, else into the cell editor
    QTest::addColumn<bool>("realClock");
    QTest::newRow("day memo") << true << false;
    QTest::newRow("day memo, real clock") << true << true;
    QTest::newRow("cell editor") << false << false;
    QTest::newRow("cell editor, real clock") << false << true;
}

void TestDayMemo::markFollowsStoredText()
{
    QFETCH(bool, threePane);
    QFETCH(bool, realClock);
    if (realClock)
        BoardEditFixture::useRealClock();
    qint32 y, m, d;
    CalendarGrid::todayInRange(y, m, d);
    const QString name = threePane ? QStringLiteral("三面") : QStringLiteral("日記");
    BoardWin *w = f.openWindow(f.makeBoard(name + QStringLiteral(".qzb"), [&](BoardDB &b) {
        b.pPref[1] = threePane ? BoardLayout::kThreePane : BoardLayout::kCalendar;
        BoardEditFixture::addText(b, y, m, 9, QStringLiteral("晴れ"));
    }));
    // The title is the board's name without its extension.
    QCOMPARE(w->windowHandle()->title(), name);
    const auto field = [&]() -> TextAreaJP2Undo * {
        return threePane ? w->TextArea5 : BoardEditFixture::editor(w);
    };
    // Opens a day in the right editor, then sends End so typing appends after the stored text.
    const auto enter = [&](qint32 day) {
        if (threePane)
            BoardEditFixture::click(w, y, m, day);
        else
            BoardEditFixture::doubleClick(w, y, m, day);
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_End);
    };
    // The window's changed flag and its title as shown.
    const auto title = [w] { return QStringList{w->isWindowModified() ? "*" : "-", w->windowHandle()->title()}; };
    const QStringList unmarked{QStringLiteral("-"), name};
    const QStringList marked{QStringLiteral("*"), name + QLatin1Char('*')};
    enter(9);
    QCOMPARE(title(), unmarked);
    // Typed, and typed away again: the day's text is as it was.
    QTest::keyClicks(field(), QStringLiteral("ab"));
    QCOMPARE(field()->toPlainText(), QStringLiteral("晴れab"));
    QCOMPARE(title(), unmarked);
    QTest::keyClick(field(), Qt::Key_Backspace);
    QTest::keyClick(field(), Qt::Key_Backspace);
    QCOMPARE(title(), unmarked);
    BoardEditFixture::click(w, y, m, 10);
    QCOMPARE(title(), unmarked);
    // Typed and left: the day's text changed.
    enter(9);
    QTest::keyClicks(field(), QStringLiteral("xy"));
    QCOMPARE(title(), unmarked);
    // Leaving the day stores "晴れxy", and only then do the flag and the title's '*' appear.
    BoardEditFixture::click(w, y, m, 10);
    QCOMPARE(BoardEditFixture::text(*w->pBrd, y, m, 9), QStringLiteral("晴れxy"));
    QCOMPARE(title(), marked);
    // Saving clears both the flag and the mark.
    w->FileSave_Action();
    QCOMPARE(title(), unmarked);
}

// The class is declared in this source file with Q_OBJECT, so its moc output is included here;
// QTEST_MAIN creates the application and runs every test slot.
QTEST_MAIN(TestDayMemo)
#include "tst_daymemo.moc"

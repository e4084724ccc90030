/*
 * Exercises the board preferences sheet, BoardWinPref, with Qt Test. It checks that values written
 * with setValues come back unchanged from values(), and that card-base boards hide the controls
 * they lack. It also covers the holiday list editor, the separator check on Save, default colours,
 * and copying settings from another board file. sampleValues builds a BoardPrefs from a freshly
 * initialised BoardDB, makeBoard saves a board file into a per-test documents folder, and
 * openWindow opens such a file in a BoardWin, so later tests can reach the sheet from a real
 * window through ModalDriver, whose callback receives each dialog it sees. init runs before every
 * test and pins the clock to 10 May 2007; cleanup deletes every window opened and restores the
 * clock.
 */
#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "board/window/BoardWin.h"
#include "board/window/BoardWinPref.h"
#include "controls/ClrCanvas.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolButton.h"
#include "dialogs/KeyNewName.h"
#include "platform/Clock.h"
#include "services/ColorTables.h"
#include "services/DataFiles.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"

#include "ModalDriver.h"
#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Globals;

namespace {

using Edit = std::function<void(BoardPrefs &)>;

// Starts from the InitPref defaults, sets pPassAble, and adds three holiday rows with pHmax kept
// equal to their count. It then fills a BoardPrefs for either a card base or an ordinary board.
// Passing the installed font families keeps the font fields consistent with PopupMenu5, which
// opening checks lists every family.
BoardPrefs sampleValues(bool cardBase)
{
    BoardDB board;
    board.InitPref();
    board.pPassAble = true;
    board.pHday = {{QStringLiteral("元日"), QStringLiteral("毎年1月1日"), QStringLiteral("000001010+")},
                   {QStringLiteral("創立記念日"), QStringLiteral("毎年5月10日"), QStringLiteral("000005100+")},
                   {QStringLiteral("出勤日"), QStringLiteral("毎年毎月月末(平日)"), QStringLiteral("000000320-")}};
    board.pHmax = 3;
    return BoardPrefs::fill(board, cardBase, false, QFontDatabase::families());
}

// Serialises the head, the three pref blocks, the holiday block and the item block, so two
// snapshots compare equal only if none of these saved parts changed;
// cancelOrUnchangedSaveLeavesBoard relies on this to tell a content change apart from the pChanged
// flag.
QList<QByteArray> members(BoardDB &board)
{
    return {board.SaveContentHead(), board.SaveContentPref(), board.SaveContentPref2(),
            board.SaveContentPref3(), board.SaveContentHday(), board.SaveContentItem()};
}

// Collects one column from every top-level row in display order; the tests read column 0 for the
// holiday name, column 1 for its description and column 2 for its code string.
QStringList rowTexts(const QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

} // namespace

// Each private slot is a test case; a slot ending in _data supplies rows for the slot of the same
// name without that suffix, and init and cleanup wrap every case.
class TestBoardWinPref : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opening();
    void tabRoundTrip_data();
    void tabRoundTrip();
    void cardBaseHidesWhatItLacks();
    void styleBoxes();
    void dayMenuEnablesWeekday();
    void addHoliday_data();
    void addHoliday();
    void addHolidayCancelled();
    void holidayListFull();
    void moveAndDelete();
    void saveChecksSeparator_data();
    void saveChecksSeparator();
    void defaultColours();
    void copyRefusals_data();
    void copyRefusals();
    void copyAnotherBoard();
    void cancelOrUnchangedSaveLeavesBoard_data();
    void cancelOrUnchangedSaveLeavesBoard();
    void savedSheetAppliesToWindow();
    void cardBaseWindowSheet();
    void screenshots();

private:
    // Returns the saved file's path, or an empty string when SaveBDBclass fails.
    QString makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit = {});
    BoardWin *openWindow(const QString &path);

    // m_home gives each test its own folder tree; m_ui records the messages shown and supplies
    // scripted answers to path and colour questions.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_docs;
    // QPointer turns null when a window is destroyed elsewhere, so deleting window.data() in
    // cleanup is then a harmless delete of a null pointer.
    QList<QPointer<BoardWin>> m_windows;
};

// Recreates home and scripted UI before resetState, then loads the message, colour, holiday-name
// and day tables that the sheet's prompts and lists read. gYY, gMM and gDD mirror the fixed clock,
// so savedSheetAppliesToWindow always sees May 2007 as the current month.
void TestBoardWinPref::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    resetState();
    MessageTable::InitRscs();
    ColorTables::initColor(gClr);
    DataFiles::InitHoldayName();
    DataFiles::OpenDays();
    // copyRefusals builds paths into this folder as the home path plus this folder name, so the
    // two must match.
    m_docs = m_home->makeFolder(QStringLiteral("書類"));
    gPrefS[19] = m_docs;
    Clock::set(QDateTime(QDate(2007, 5, 10), QTime(10, 0), Qt::UTC));
    gYY = 2007;
    gMM = 5;
    gDD = 10;
}

// Deletes the windows first, while the clock and home folder they may use still exist, then undoes
// the rest of init in reverse.
void TestBoardWinPref::cleanup()
{
    for (const QPointer<BoardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    Clock::reset();
    m_ui.reset();
    m_home.reset();
}

// Board defaults come from InitAppB. The optional edit runs before pDoc is set, so an edit cannot
// change where the file is written.
QString TestBoardWinPref::makeBoard(const QString &name, const std::function<void(BoardDB &)> &edit)
{
    BoardDB board;
    board.InitAppB();
    if (edit)
        edit(board);
    board.pDoc = m_docs + name;
    return board.SaveBDBclass() ? board.pDoc : QString();
}

// The window is registered in m_windows before a_InitApp runs, so cleanup still deletes it if
// initialisation fails part way.
BoardWin *TestBoardWinPref::openWindow(const QString &path)
{
    auto *window = new BoardWin;
    m_windows << window;
    window->pWinStat = QStringLiteral("Record");
    window->pIdxPath0 = path;
    window->pNo = 3;
    window->a_InitApp(QString(), 0, 0);
    return window;
}

// Checks a fresh sheet with no values set. There are 8 tabs and the General tab is current. The
// day menu has 45 entries: index 31 is 月末, 32 is an empty item, and 33 to 44 are the week entries
// from 第1 to 第6週.
void TestBoardWinPref::opening()
{
    BoardWinPref sheet;
    QCOMPARE(sheet.windowTitle(), QStringLiteral("設定"));
    QCOMPARE(sheet.TabPanel1->count(), 8);
    QCOMPARE(sheet.currentTab(), int(BoardWinPref::General));
    QCOMPARE(sheet.PopupMenu4->count(), 45);
    QCOMPARE(sheet.PopupMenu4->itemText(31), QStringLiteral("月末"));
    QVERIFY(sheet.PopupMenu4->itemText(32).isEmpty());
    QCOMPARE(sheet.PopupMenu4->itemText(33), QStringLiteral("第1"));
    QCOMPARE(sheet.PopupMenu4->itemText(44), QStringLiteral("第6週"));
    QVERIFY(!sheet.PopupMenu1->isEnabled());
    // PushButton2 deletes and PushButton3/PushButton4 move the selected row up/down, as
    // moveAndDelete shows; all three stay disabled while no row is selected.
    QVERIFY(!sheet.PushButton2->isEnabled() && !sheet.PushButton3->isEnabled() && !sheet.PushButton4->isEnabled());
    QVERIFY(sheet.StSunday->isChecked() && sheet.ScArrow->isChecked() && sheet.RadioButtonH->isChecked());
    QVERIFY(sheet.Save->isDefault());
    QCOMPARE(sheet.PopupMenu5->count(), QFontDatabase::families().size());
}

// What setValues puts into the controls, values() reads back, tab by tab.
void TestBoardWinPref::tabRoundTrip_data()
{
    // Each row pairs a card-base flag with an edit applied on top of sampleValues, mostly touching
    // the fields shown on one tab.
    QTest::addColumn<bool>("cardBase");
    QTest::addColumn<Edit>("edit");

    QTest::newRow("general") << false << Edit([](BoardPrefs &v) {
        v.openMode = BoardPrefs::OpenThreePane;
        v.protectEnabled = true;
        v.protect = true;
        v.scramble = true;
    });
    QTest::newRow("general, no choice") << false << Edit([](BoardPrefs &v) { v.openMode = BoardPrefs::OpenNone; });
    QTest::newRow("toolbar") << false << Edit([](BoardPrefs &v) {
        v.toolbarRow = 1;
        v.smallIcons = true;
    });
    QTest::newRow("style") << false << Edit([](BoardPrefs &v) {
        v.calendarFont = QFontDatabase::families().value(0);
        // A font name absent from PopupMenu5 must still survive the round trip unchanged.
        v.recordFont = QStringLiteral("Not Installed Here");
        v.calendarSizeRow = 6;
        v.recordSizeRow = 0;
        v.styledText = true;
        v.styledCalendar = true;
    });
    QTest::newRow("style locked") << false << Edit([](BoardPrefs &v) {
        v.styleLocked = true;
        v.styledText = true;
    });
    QTest::newRow("calendar") << false << Edit([](BoardPrefs &v) {
        v.mondayStart = true;
        v.scrollBar = true;
        v.neighboursInFull = true;
    });
    QTest::newRow("calendar, card base") << true << Edit([](BoardPrefs &v) {
        v.mondayStart = true;
        v.finished = 1;
    });
    QTest::newRow("colour") << false << Edit([](BoardPrefs &v) { v.colours = {1, 2, 3, 4, 5, 6, 7, 8}; });
    QTest::newRow("colour, card base") << true << Edit([](BoardPrefs &v) {
        v.colours[7] = 0x123456;
        v.eventBackground = 2;
    });
    QTest::newRow("holidays 1") << false << Edit([](BoardPrefs &v) {
        v.nationalHolidays = true;
        v.holidayNames = true;
        v.weekly = {true, false, false, true, false, false, true};
    });
    // Drops one of the three sample rows, so the list must end up with two.
    QTest::newRow("holidays 2") << true << Edit([](BoardPrefs &v) { v.holidays.removeFirst(); });
    QTest::newRow("list") << false << Edit([](BoardPrefs &v) {
        v.itemMode = BoardPrefs::ItemsByBlankLines;
        v.blankLinesRow = 8;
        v.separator = QStringLiteral("――");
        v.joinOnCalendar = true;
    });
}

// The second setValues must replace the holiday rows rather than append to them, which the final
// row count against holidays.size() proves.
void TestBoardWinPref::tabRoundTrip()
{
    QFETCH(bool, cardBase);
    QFETCH(Edit, edit);
    BoardPrefs values = sampleValues(cardBase);
    edit(values);
    BoardWinPref sheet;
    sheet.setValues(values);
    QVERIFY(sheet.values() == values);
    // Shown twice (as a copy does), nothing is added.
    sheet.setValues(values);
    QVERIFY(sheet.values() == values);
    QCOMPARE(sheet.ListBox1->topLevelItemCount(), values.holidays.size());
}

// The same sheet is switched from card base to ordinary board, so setValues must recompute
// visibility on every call, not just the first. For a card base the copy button, style and font
// controls and the separator field are hidden. The background-colour control, Canvas[7], GroupBox6
// and two labels are shown, and OpenAll is disabled.
void TestBoardWinPref::cardBaseHidesWhatItLacks()
{
    BoardWinPref sheet;
    sheet.setValues(sampleValues(true));
    for (QWidget *hidden : QList<QWidget *>{sheet.ApplySet, sheet.CheckBox10, sheet.CheckBox11, sheet.GroupBox8,
                                            sheet.PopupMenu5, sheet.CheckBox14, sheet.CheckBox12, sheet.GroupBox9,
                                            sheet.EditField1, sheet.CheckBox16})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!sheet.SchBkClr->isHidden());
    QVERIFY(!sheet.Canvas[7]->isHidden());
    QVERIFY(!sheet.GroupBox6->isHidden());
    QVERIFY(!sheet.StaticText11->isHidden());
    QVERIFY(!sheet.StaticText18->isHidden());
    QVERIFY(!sheet.OpenAll->isEnabled());

    sheet.setValues(sampleValues(false));
    QVERIFY(!sheet.ApplySet->isHidden());
    QVERIFY(sheet.SchBkClr->isHidden() && sheet.Canvas[7]->isHidden() && sheet.GroupBox6->isHidden());
    QVERIFY(sheet.StaticText11->isHidden() && sheet.StaticText18->isHidden());
    QVERIFY(!sheet.CheckBox10->isHidden());
}

// CheckBox12 depends on CheckBox14. Unchecking 14 clears and disables 12, and checking 14 again
// re-enables 12 but leaves it unchecked.
void TestBoardWinPref::styleBoxes()
{
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.styledText = true;
    values.styledCalendar = true;
    sheet.setValues(values);
    QVERIFY(sheet.CheckBox12->isEnabled());
    sheet.CheckBox14->click();
    QVERIFY(!sheet.CheckBox12->isChecked() && !sheet.CheckBox12->isEnabled());
    sheet.CheckBox14->click();
    QVERIFY(sheet.CheckBox12->isEnabled());
    QVERIFY(!sheet.CheckBox12->isChecked());

    // With styleLocked both boxes are disabled, and CheckBox14 shows checked whatever the user
    // could choose.
    values.styleLocked = true;
    values.styledCalendar = false;
    sheet.setValues(values);
    QVERIFY(sheet.CheckBox14->isChecked() && !sheet.CheckBox14->isEnabled());
    QVERIFY(!sheet.CheckBox12->isChecked() && !sheet.CheckBox12->isEnabled());
}

// Index 39 is one of the week entries (33 to 44), so the weekday menu is enabled. Index 14 is a
// plain day and disables it again. The resulting description reads 毎月15日, so day index 14 gives
// day 15. Weekday index 1, chosen while the menu was enabled, leaves no trace in the added row.
void TestBoardWinPref::dayMenuEnablesWeekday()
{
    BoardWinPref sheet;
    sheet.PopupMenu4->setCurrentIndex(39);
    QVERIFY(sheet.PopupMenu1->isEnabled());
    sheet.PopupMenu1->setCurrentIndex(1);
    sheet.PopupMenu4->setCurrentIndex(14);
    QVERIFY(!sheet.PopupMenu1->isEnabled());
    sheet.AddHoliday2(QStringLiteral("x"));
    QCOMPARE(sheet.ListBox1->topLevelItem(0)->text(2), QStringLiteral("000000150+"));
    QCOMPARE(sheet.ListBox1->topLevelItem(0)->text(1), QStringLiteral("毎年毎月15日"));
}

// year, month, day and weekday are combo indices. working picks RadioButtonN instead of
// RadioButtonH. offered is the preselected text in the name dialog, and typed is what the script
// enters. In the first row, day index 34 is the entry after 第1 at 33, giving 第2; weekday 1 gives
// 月曜日 and year 0 gives 毎年. In the second row, month 0 gives 毎月, day 31 gives 月末 and year 11 gives
// 2005. An empty typed name still adds a row.
void TestBoardWinPref::addHoliday_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<bool>("working");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    QTest::newRow("holiday") << 0 << 1 << 34 << 1 << false << "個別休日" << "成人の日" << "毎年1月第2月曜日"
                             << "000001351+";
    QTest::newRow("working day") << 11 << 0 << 31 << 0 << true << "平日" << "" << "2005年毎月月末(平日)"
                                 << "200500320-";
}

// Row 1 is selected beforehand to prove the new row is appended as row 3, with the existing
// selection kept rather than moved to it.
void TestBoardWinPref::addHoliday()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(bool, working);
    QFETCH(QString, offered);
    QFETCH(QString, typed);
    BoardWinPref sheet;
    sheet.setValues(sampleValues(false));
    sheet.ListBox1->topLevelItem(1)->setSelected(true);
    sheet.PopupMenu2->setCurrentIndex(year);
    sheet.PopupMenu3->setCurrentIndex(month);
    sheet.PopupMenu4->setCurrentIndex(day);
    sheet.PopupMenu1->setCurrentIndex(weekday);
    (working ? sheet.RadioButtonN : sheet.RadioButtonH)->click();
    QString prompt;
    QString preset;
    ModalDriver<KeyNewName> driver([&](KeyNewName *dialog) {
        prompt = dialog->StaticText1->text();
        preset = dialog->EditField1->selectedText();
        dialog->EditField1->setText(typed);
        dialog->PushButton2->click();
    });
    sheet.BevelButton1->click();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(prompt, QStringLiteral("名称を入力して下さい。"));
    QCOMPARE(preset, offered);
    QCOMPARE(sheet.ListBox1->topLevelItemCount(), 4);
    const QTreeWidgetItem *row = sheet.ListBox1->topLevelItem(3);
    QCOMPARE(row->text(0), typed);
    QTEST(row->text(1), "text");
    QTEST(row->text(2), "code");
    QVERIFY(!row->isSelected());
    QVERIFY(sheet.ListBox1->topLevelItem(1)->isSelected());
}

// Cancelling the name dialog with PushButton1 adds nothing, although the dialog was still shown
// once.
void TestBoardWinPref::addHolidayCancelled()
{
    BoardWinPref sheet;
    ModalDriver<KeyNewName> driver([](KeyNewName *dialog) { dialog->PushButton1->click(); });
    sheet.BevelButton1->click();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(sheet.ListBox1->topLevelItemCount(), 0);
}

// resize pads the three sample rows with empty ones up to kMaxHolidayRows. No ModalDriver is set
// up because a full list must refuse the click with one message before any name is asked for.
void TestBoardWinPref::holidayListFull()
{
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.holidays.resize(BoardDB::kMaxHolidayRows);
    sheet.setValues(values);
    sheet.BevelButton1->click(); // no name is asked for
    QCOMPARE(sheet.ListBox1->topLevelItemCount(), BoardDB::kMaxHolidayRows);
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().first().contains(QStringLiteral("512件")));
}

// Traces rows a, b, c with a selected. Moving up leaves a first, and two moves down give b, c, a
// with the selection following a. A further move down changes nothing. The code column shows the
// whole row moved, not just its name. Deleting c then leaves b, a, and the delete button stays
// enabled only while something is still selected.
void TestBoardWinPref::moveAndDelete()
{
    BoardWinPref sheet;
    sheet.setValues(sampleValues(false));
    const QStringList names = rowTexts(sheet.ListBox1, 0);
    sheet.ListBox1->topLevelItem(0)->setSelected(true);
    QVERIFY(sheet.PushButton2->isEnabled() && sheet.PushButton4->isEnabled());
    sheet.PushButton3->click(); // the first row stays
    QCOMPARE(rowTexts(sheet.ListBox1, 0), names);
    sheet.PushButton4->click();
    sheet.PushButton4->click();
    QCOMPARE(rowTexts(sheet.ListBox1, 0), (QStringList{names[1], names[2], names[0]}));
    QVERIFY(sheet.ListBox1->topLevelItem(2)->isSelected());
    sheet.PushButton4->click(); // the last row stays
    QCOMPARE(rowTexts(sheet.ListBox1, 0), (QStringList{names[1], names[2], names[0]}));
    QCOMPARE(rowTexts(sheet.ListBox1, 2).last(), QStringLiteral("000001010+"));
    sheet.ListBox1->clearSelection();
    sheet.ListBox1->topLevelItem(1)->setSelected(true);
    sheet.PushButton2->click();
    QCOMPARE(rowTexts(sheet.ListBox1, 0), (QStringList{names[1], names[0]}));
    QCOMPARE(sheet.PushButton2->isEnabled(), !sheet.ListBox1->selectedItems().isEmpty());
}

// Only separator mode with an empty separator is refused; a single space counts as a separator,
// and the other modes accept an empty one.
void TestBoardWinPref::saveChecksSeparator_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("saved");

    QTest::newRow("string line, empty") << int(BoardPrefs::ItemsBySeparator) << "" << false;
    QTest::newRow("string line, a space") << int(BoardPrefs::ItemsBySeparator) << " " << true;
    QTest::newRow("blank lines, empty") << int(BoardPrefs::ItemsByBlankLines) << "" << true;
    QTest::newRow("none, empty") << int(BoardPrefs::ItemsNone) << "" << true;
}

// Save is clicked on the Colour tab, so the separator check runs whichever tab is showing. A
// refusal keeps the sheet visible with pReturn false and exactly one message.
void TestBoardWinPref::saveChecksSeparator()
{
    QFETCH(int, mode);
    QFETCH(QString, separator);
    QFETCH(bool, saved);
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.itemMode = mode;
    values.separator = separator;
    sheet.setValues(values);
    sheet.setCurrentTab(BoardWinPref::Colour);
    sheet.show();
    sheet.Save->click();
    QCOMPARE(sheet.pReturn, saved);
    QCOMPARE(sheet.isVisible(), !saved);
    QCOMPARE(m_ui->messages().size(), saved ? 0 : 1);
    // Cancel never checks.
    sheet.Cancel->click();
    QVERIFY(!sheet.pReturn);
    QVERIFY(!sheet.isVisible());
}

// DefaultColor must replace all eight uniform colours with kDefaultColours. Clicking a canvas asks
// for a colour with its Caption as the prompt, recorded by the scripted UI with a "color: "
// prefix, and stores the scripted answer in that slot.
void TestBoardWinPref::defaultColours()
{
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.colours.fill(0x102030);
    sheet.setValues(values);
    QCOMPARE(sheet.Canvas[5]->Caption, QStringLiteral("奇数月の背景色を指定して下さい。"));
    sheet.DefaultColor->click();
    QVERIFY(sheet.values().colours == BoardPrefs::kDefaultColours);
    m_ui->answerColor(0xFF0000);
    QTest::mouseClick(sheet.Canvas[4], Qt::LeftButton);
    QCOMPARE(sheet.values().colours[4], 0xFF0000);
    QCOMPARE(m_ui->asked().last(), QStringLiteral("color: 平日の色を指定して下さい。"));
}

// Three refusals, each with exactly one expected message: the sheet's own board reached through a
// path containing "..", a file with the card extension, and a board file whose content fails to
// load.
void TestBoardWinPref::copyRefusals_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("message");

    QTest::newRow("this board, another spelling") << "書類/../書類/会社.qzb" << "現在開いている書類を指定しました。読み込みは行われません。";
    QTest::newRow("a card document") << "書類/メモ.qzc" << "未登録のファイルタイプです。";
    QTest::newRow("an unreadable board") << "書類/壊れた.qzb" << "書類「壊れた.qzb」を読み込めなかったので、設定は変更していません。";
}

// pPathOrg names the sheet's own board so that a differently spelled path to it can be recognised.
// Every refusal must leave values() exactly as it was set.
void TestBoardWinPref::copyRefusals()
{
    QFETCH(QString, chosen);
    QFETCH(QString, message);
    const QString own = makeBoard(QStringLiteral("会社.qzb"));
    QFile broken(m_docs + QStringLiteral("壊れた.qzb"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a board at all");
    broken.close();
    QFile card(m_docs + QStringLiteral("メモ.qzc"));
    QVERIFY(card.open(QIODevice::WriteOnly));
    card.close();

    BoardWinPref sheet;
    sheet.pPathOrg = own;
    const BoardPrefs values = sampleValues(false);
    sheet.setValues(values);
    m_ui->answerPath(m_home->path() + chosen);
    sheet.ApplySet->click();
    QCOMPARE(m_ui->messages(), QStringList{message});
    QVERIFY(sheet.values() == values);
}

// The other board starts on Monday, has Saturday marked and uses a different colour in slot 3. It
// also carries one holiday and a font name not installed here. After the copy, those calendar,
// colour and holiday settings come from the other board. The open mode, item mode, separator and
// calendar font keep the sheet's own values.
void TestBoardWinPref::copyAnotherBoard()
{
    const QString other = makeBoard(QStringLiteral("学校.qzb"), [](BoardDB &b) {
        b.pPref[1] = 1;
        b.pPref[2] = 1;
        b.pPref[26] = 1;
        b.pPref[34] = 0x0000FF;
        b.pPref[46] = 0;
        b.pPrefS[0] = QStringLiteral("Not Installed");
        b.pHday = {{QStringLiteral("夏休み"), QStringLiteral("毎年8月1日"), QStringLiteral("000008010+")}};
        b.pHmax = 1;
    });
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.openMode = BoardPrefs::OpenThreePane;
    values.itemMode = BoardPrefs::ItemsBySeparator;
    values.separator = QStringLiteral("***");
    values.calendarFont = QFontDatabase::families().value(0);
    sheet.setValues(values);
    m_ui->answerPath(other);
    sheet.ApplySet->click();
    QVERIFY(m_ui->messages().isEmpty());
    const BoardPrefs copied = sheet.values();
    QCOMPARE(copied.openMode, int(BoardPrefs::OpenThreePane));
    QVERIFY(copied.mondayStart);
    QVERIFY(copied.weekly[6]);
    QCOMPARE(copied.colours[3], 0x0000FF);
    QCOMPARE(copied.itemMode, int(BoardPrefs::ItemsBySeparator));
    QCOMPARE(copied.separator, QStringLiteral("***"));
    QCOMPARE(copied.calendarFont, values.calendarFont);
    // The holiday list is replaced by the other board's single row, not merged, and no row is left
    // selected, so delete is disabled.
    QCOMPARE(rowTexts(sheet.ListBox1, 0), QStringList{QStringLiteral("夏休み")});
    QVERIFY(!sheet.PushButton2->isEnabled());
    QCOMPARE(sheet.PopupMenu5->count(), QFontDatabase::families().size());
    // The document test recorded by the scripted UI must accept the chosen board's file.
    QVERIFY(m_ui->documentTest()(other));
}

void TestBoardWinPref::cancelOrUnchangedSaveLeavesBoard_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("cancel") << false;
    QTest::newRow("save unchanged") << true;
}

// The board starts from non-default prefs written through BoardPrefs::apply, plus two raw pref
// values, so the sheet opens on real board data through the toolbar's Pref action. Either way the
// saved content is unchanged. Saving without edits still sets pChanged, while a cancelled edit to
// WeekBox[3] leaves it false.
void TestBoardWinPref::cancelOrUnchangedSaveLeavesBoard()
{
    QFETCH(bool, save);
    const QString path = makeBoard(QStringLiteral("会社.qzb"), [](BoardDB &b) {
        BoardPrefs values = BoardPrefs::fill(b, false, false, {});
        values.weekly[0] = values.weekly[6] = true;
        values.nationalHolidays = true;
        values.holidays = {{QStringLiteral("創立記念日"), QStringLiteral("毎年5月10日"), QStringLiteral("000005100+")}};
        values.apply(b);
        b.pPref[46] = 1;
        b.pPrefS[2] = QStringLiteral("---");
    });
    BoardWin *window = openWindow(path);
    const QList<QByteArray> before = members(*window->pBrd);
    QVERIFY(!window->pBrd->pChanged);
    ModalDriver<BoardWinPref> driver([save](BoardWinPref *sheet) {
        // A change made and then cancelled is lost with the sheet.
        if (!save)
            sheet->WeekBox[3]->click();
        (save ? sheet->Save : sheet->Cancel)->click();
    });
    ToolButton pref;
    pref.Name = QStringLiteral("Pref");
    window->ToolbarBoard1_Action(pref);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(members(*window->pBrd), before);
    QCOMPARE(window->pBrd->pChanged, save);
}

// Saving Monday start moves the grid's first day from 29 to 30 April and sets pPref[2]. Ticking
// WeekBox[6] sets pPref[26] and changes the flag cell of Saturday 12 May, located in pCflg through
// DayMap::locate. Both take effect as soon as the sheet closes.
void TestBoardWinPref::savedSheetAppliesToWindow()
{
    const QString path = makeBoard(QStringLiteral("会社.qzb"));
    BoardWin *window = openWindow(path);
    // May 2007 starts its Sunday grid on 29 April.
    QCOMPARE(QDate(window->grid()->pYY1, window->grid()->pMM1, window->grid()->pDD1), QDate(2007, 4, 29));
    ModalDriver<BoardWinPref> driver([](BoardWinPref *sheet) {
        sheet->StMonday->click();
        sheet->WeekBox[6]->click();
        sheet->Save->click();
    });
    window->a_ShowPrefDlg();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(QDate(window->grid()->pYY1, window->grid()->pMM1, window->grid()->pDD1), QDate(2007, 4, 30));
    QCOMPARE(window->pBrd->pPref[2], 1);
    QCOMPARE(window->pBrd->pPref[26], 1);
    int row = 0;
    int slot = 0;
    QVERIFY(DayMap::locate(2007, 5, 12, &row, &slot)); // a Saturday
    QCOMPARE(gBitR(window->pBrd->pCflg[row][slot], 16, 1), 1);
    QVERIFY(window->pBrd->pChanged);

    QString handedOver;
    // The second opening shows Monday still checked, so the sheet reads the board's saved prefs.
    // pPathOrg receives the board's own path, which is what lets a copy of the board onto itself
    // be refused.
    ModalDriver<BoardWinPref> back([&handedOver](BoardWinPref *sheet) {
        QVERIFY(sheet->StMonday->isChecked());
        handedOver = sheet->pPathOrg;
        sheet->StSunday->click();
        sheet->Save->click();
    });
    window->a_ShowPrefDlg();
    QCOMPARE(handedOver, path);
    QCOMPARE(QDate(window->grid()->pYY1, window->grid()->pMM1, window->grid()->pDD1), QDate(2007, 4, 29));
}

// Builds a card-base window directly, with no document path. pChanged is cleared after setting
// pPref[8] and pPref[9], so only the sheet can set it again. FinShow visibility is sampled both on
// the tab shown first and on the Calendar tab. Clicking FinShowGl and saving flips pPref[8] to 1
// and pPref[9] to 0.
void TestBoardWinPref::cardBaseWindowSheet()
{
    auto *window = new BoardWin;
    m_windows << window;
    window->pWinStat = QStringLiteral("CardBase");
    window->a_InitApp(QString(), 0, 0);
    window->pBrd->pPref[8] = 0;
    window->pBrd->pPref[9] = 1;
    window->pBrd->pChanged = false;
    bool applySetShown = true;
    bool finishedShown = false;
    ModalDriver<BoardWinPref> driver([&](BoardWinPref *sheet) {
        applySetShown = sheet->ApplySet->isVisible();
        finishedShown = sheet->FinShow->isVisible();
        sheet->setCurrentTab(BoardWinPref::Calendar);
        finishedShown = finishedShown || sheet->FinShow->isVisible();
        sheet->FinShowGl->click();
        sheet->Save->click();
    });
    window->a_ShowPrefDlg();
    QCOMPARE(driver.shown(), 1);
    QVERIFY(!applySetShown);
    QVERIFY(finishedShown);
    QCOMPARE(window->pBrd->pPref[8], 1);
    QCOMPARE(window->pBrd->pPref[9], 0);
    QVERIFY(window->pBrd->pChanged);
}

// names is indexed by tab number, so it must list the tabs in order, one per tab up to TabCount.
// Row 1 is selected so the holidays tabs show a selection with the row buttons enabled. The card
// base is captured only on the Style and Colour tabs.
void TestBoardWinPref::screenshots()
{
    const QStringList names{"general", "toolbar", "style", "calendar", "colour", "holidays1", "holidays2", "list"};
    BoardWinPref sheet;
    BoardPrefs values = sampleValues(false);
    values.openMode = BoardPrefs::OpenCalendar;
    values.protectEnabled = true;
    values.weekly[0] = values.weekly[6] = true;
    values.nationalHolidays = values.holidayNames = true;
    values.itemMode = BoardPrefs::ItemsBySeparator;
    values.separator = QStringLiteral("――――");
    values.styledText = true;
    sheet.setValues(values);
    sheet.ListBox1->topLevelItem(1)->setSelected(true);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    for (int tab = 0; tab < BoardWinPref::TabCount; ++tab) {
        sheet.setCurrentTab(tab);
        QVERIFY(saveScreenshot(sheet, QStringLiteral("boardwinpref_%1_%2.png").arg(tab + 1).arg(names[tab])));
    }
    BoardWinPref cardBase;
    cardBase.setValues(sampleValues(true));
    cardBase.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cardBase));
    for (int tab : {int(BoardWinPref::Style), int(BoardWinPref::Colour)}) {
        cardBase.setCurrentTab(tab);
        QVERIFY(saveScreenshot(cardBase, QStringLiteral("boardwinpref_cardbase_%1.png").arg(names[tab])));
    }
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestBoardWinPref)
#include "tst_boardwinpref.moc"

/*
 * Tests BoardPrefs, the set of values a settings sheet works on. fill reads them from a BoardDB's
 * pPref, pPrefS, pHday and related fields, given whether the board is a card base, whether the
 * application allows protection, and the installed fonts. apply writes them back, marks the board
 * changed and returns a week-start shift. Most tests set raw indices on a default board and check
 * both the sheet values and what apply stores, including how out-of-range values are normalised.
 * Others cover the string-fitting and font-matching helpers, holiday stamping of pCflg, copyFrom,
 * and that fill followed by apply leaves every saved member byte-identical.
 */
#include "board/BoardPrefs.h"
#include "board/HolidayStamp.h"
#include "shared/Globals.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

namespace {

// The installed font list given to fill. "Osaka" is capitalised so the default stored "osaka"
// matches it without regard to case.
const QStringList kFonts{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("ヒラギノ角ゴ"), QStringLiteral("Osaka")};

// The three Init calls give a board its default settings, with no file, host or document path.
BoardDB newBoard()
{
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    return board;
}

// The bytes a save writes of every member but the records' chain.
QList<QByteArray> members(BoardDB &board)
{
    // The order is fixed, so comparing two lists compares each member with its own earlier bytes.
    return {board.SaveContentHead(), board.SaveContentPref(), board.SaveContentPref2(),
            board.SaveContentPref3(), board.SaveContentHday(), board.SaveContentItem()};
}

using Prefs = QList<std::pair<int, qint32>>;

} // namespace

class TestBoardPrefs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void openMode_data();
    void openMode();
    void protection_data();
    void protection();
    void toolbar_data();
    void toolbar();
    void weekStartShift_data();
    void weekStartShift();
    void fonts();
    void styleLock();
    void colours();
    void listTab_data();
    void listTab();
    void separatorCheck();
    void storedStringsFit();
    void holidayListApplied();
    void cardBaseWritesItsOwn();
    void copyFrom();
    void unchangedSaveIsByteIdentical();

private:
    // Recreated for each test in init and destroyed in cleanup in the reverse order.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestBoardPrefs::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // Clears Globals so values set by one test, such as gPref, never reach the next.
    Globals::resetState();
}

void TestBoardPrefs::cleanup()
{
    m_ui.reset();
    m_home.reset();
}

// Each tab's settings, as a board holds them, come back unchanged through
// fill and apply.
void TestBoardPrefs::roundTrip_data()
{
    // cardBase selects the card-base form of both fill and apply. Each row lists pPref index and
    // value pairs that must survive the round trip.
    QTest::addColumn<bool>("cardBase");
    QTest::addColumn<Prefs>("prefs");

    QTest::newRow("general") << false << Prefs{{1, 1}, {9, 1}, {10, 1}};
    QTest::newRow("toolbar") << false << Prefs{{40, 3}};
    QTest::newRow("style") << false << Prefs{{50, 24}, {47, 18}, {48, 1}, {49, 1}};
    QTest::newRow("calendar") << false << Prefs{{2, 1}, {15, 1}, {16, 1}, {8, 7}};
    QTest::newRow("calendar, card base") << true << Prefs{{2, 1}, {15, 1}, {16, 0}, {8, 1}};
    QTest::newRow("colour") << false << Prefs{{31, 0x123456}, {37, 0xABCDEF}, {5, 9}, {38, 0x010203}};
    QTest::newRow("colour, card base") << true << Prefs{{31, 0x123456}, {5, 2}, {38, 0x010203}};
    QTest::newRow("holidays 1") << false << Prefs{{18, 1}, {19, 1}, {20, 1}, {26, 1}};
    QTest::newRow("list") << false << Prefs{{46, 10}, {44, 1}};
    QTest::newRow("list, card base untouched") << true << Prefs{{46, 10}, {44, 1}};
}

void TestBoardPrefs::roundTrip()
{
    QFETCH(bool, cardBase);
    QFETCH(Prefs, prefs);
    BoardDB board = newBoard();
    // pPassAble true enables the protection setting, so a stored pPref[9] of 1 is kept rather than
    // saved as 0.
    board.pPassAble = true;
    for (const auto &[index, value] : prefs)
        board.pPref[index] = value;
    board.pPrefS[0] = QStringLiteral("Noto Sans CJK JP");
    board.pPrefS[1] = QStringLiteral("ヒラギノ角ゴ");
    board.pPrefS[2] = QStringLiteral("――");
    const QList<qint32> before = board.pPref;
    const BoardPrefs values = BoardPrefs::fill(board, cardBase, false, kFonts);
    // A return of 0 means the week start did not move.
    QCOMPARE(values.apply(board), 0);
    for (const auto &[index, value] : prefs)
        QCOMPARE(board.pPref[index], value);
    // For a board window, the first 51 values must come back exactly as they were. For a card base
    // only the row's own indices are checked, because its apply rewrites others (see
    // cardBaseWritesItsOwn).
    if (!cardBase)
        QCOMPARE(board.pPref.mid(0, 51), before.mid(0, 51));
    QCOMPARE(board.pPrefS.mid(0, 3), (QStringList{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("ヒラギノ角ゴ"),
                                                   QStringLiteral("――")}));
    // apply marks the board changed even when every value is the same.
    QVERIFY(board.pChanged);
    // And the values the sheet reads back from a board just written are the same.
    QVERIFY(BoardPrefs::fill(board, cardBase, false, kFonts) == values);
}

// Stored pPref[1] maps to a shown mode and a saved value. 2 and 9 show OpenNone and save 0, and a
// card base has no three-pane mode, so its 4 also shows OpenNone and saves 0.
void TestBoardPrefs::openMode_data()
{
    QTest::addColumn<bool>("cardBase");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("saved");

    QTest::newRow("calendar") << false << 0 << int(BoardPrefs::OpenCalendar) << 0;
    QTest::newRow("list") << false << 1 << int(BoardPrefs::OpenList) << 1;
    QTest::newRow("three panes") << false << 4 << int(BoardPrefs::OpenThreePane) << 4;
    QTest::newRow("2 shows none, saves calendar") << false << 2 << int(BoardPrefs::OpenNone) << 0;
    QTest::newRow("other shows none") << false << 9 << int(BoardPrefs::OpenNone) << 0;
    QTest::newRow("card base list") << true << 1 << int(BoardPrefs::OpenList) << 1;
    QTest::newRow("card base has no three panes") << true << 4 << int(BoardPrefs::OpenNone) << 0;
}

void TestBoardPrefs::openMode()
{
    QFETCH(bool, cardBase);
    QFETCH(int, stored);
    BoardDB board = newBoard();
    board.pPref[1] = stored;
    const BoardPrefs values = BoardPrefs::fill(board, cardBase, false, kFonts);
    QTEST(int(values.openMode), "shown");
    values.apply(board);
    QTEST(board.pPref[1], "saved");
}

// Protection is enabled when the application allows it or the board was opened with its password,
// and never for a card base. A stored 2 shows ticked and saves as 1, and a disabled setting saves
// 0. The pPref[10] of 3 set below saves as 1 for a board window and 0 for a card base.
void TestBoardPrefs::protection_data()
{
    QTest::addColumn<bool>("cardBase");
    QTest::addColumn<bool>("appProtects");
    QTest::addColumn<bool>("openedWithPassword");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("saved9");

    QTest::newRow("application allows") << false << true << false << 1 << true << true << 1;
    QTest::newRow("opened with its password") << false << false << true << 2 << true << true << 1;
    QTest::newRow("neither: disabled, saved off") << false << false << false << 1 << false << false << 0;
    QTest::newRow("card base never") << true << true << true << 1 << false << false << 0;
}

void TestBoardPrefs::protection()
{
    QFETCH(bool, cardBase);
    QFETCH(bool, appProtects);
    QFETCH(bool, openedWithPassword);
    QFETCH(int, stored);
    BoardDB board = newBoard();
    board.pPassAble = openedWithPassword;
    board.pPref[9] = stored;
    board.pPref[10] = 3;
    const BoardPrefs values = BoardPrefs::fill(board, cardBase, appProtects, kFonts);
    QTEST(values.protectEnabled, "enabled");
    QTEST(values.protect, "ticked");
    values.apply(board);
    QTEST(board.pPref[9], "saved9");
    QCOMPARE(board.pPref[10], cardBase ? 0 : 1);
}

// For stored values 0 to 4, the row is stored / 2 and small icons means the value is odd, so 3
// gives row 1 with small icons. Out of range, 7 shows row 0 without small icons and saves 0.
void TestBoardPrefs::toolbar_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("small");
    QTest::addColumn<int>("saved");

    QTest::newRow("0") << 0 << 0 << false << 0;
    QTest::newRow("1") << 1 << 0 << true << 1;
    QTest::newRow("2") << 2 << 1 << false << 2;
    QTest::newRow("3") << 3 << 1 << true << 3;
    QTest::newRow("4") << 4 << 2 << false << 4;
    QTest::newRow("7 shows the first row") << 7 << 0 << false << 0;
}

void TestBoardPrefs::toolbar()
{
    QFETCH(int, stored);
    BoardDB board = newBoard();
    board.pPref[40] = stored;
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    QTEST(values.toolbarRow, "row");
    QTEST(values.smallIcons, "small");
    values.apply(board);
    QTEST(board.pPref[40], "saved");
    // Text only never keeps the small size.
    values.toolbarRow = 2;
    values.smallIcons = true;
    values.apply(board);
    QCOMPARE(board.pPref[40], 4);
}

// apply returns +1 when the start moves to Monday, -1 when it moves to Sunday and 0 when it stays.
// pPref[2] is then stored as 1 for Monday and 0 for Sunday, so a stored 5 comes back as 1.
void TestBoardPrefs::weekStartShift_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("monday");
    QTest::addColumn<int>("shift");

    QTest::newRow("to Monday") << 0 << true << 1;
    QTest::newRow("to Sunday") << 1 << false << -1;
    QTest::newRow("unchanged Sunday") << 0 << false << 0;
    QTest::newRow("unchanged Monday") << 1 << true << 0;
    // A stored 5 already starts the grid on Monday.
    QTest::newRow("5 is Monday already") << 5 << true << 0;
}

void TestBoardPrefs::weekStartShift()
{
    QFETCH(int, stored);
    QFETCH(bool, monday);
    BoardDB board = newBoard();
    board.pPref[2] = stored;
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    values.mondayStart = monday;
    QTEST(values.apply(board), "shift");
    QCOMPARE(board.pPref[2], monday ? 1 : 0);
}

void TestBoardPrefs::fonts()
{
    BoardDB board = newBoard();
    // The default "osaka" is installed here under its own spelling.
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    // Both default fonts are shown with their installed spelling "Osaka". The size rows come out
    // as 0 and 2.
    QCOMPARE(values.calendarFont, QStringLiteral("Osaka"));
    QCOMPARE(values.calendarSizeRow, 0);
    QCOMPARE(values.recordSizeRow, 2);
    // A font that is not installed is kept as it is stored.
    board.pPrefS[0] = QStringLiteral("Hiragino Maru Gothic");
    // 11 is not a size any row offers, so the sheet shows kDefaultSizeRow and apply stores 12 for
    // it.
    board.pPref[50] = 11;
    values = BoardPrefs::fill(board, false, false, kFonts);
    QCOMPARE(values.calendarFont, QStringLiteral("Hiragino Maru Gothic"));
    QCOMPARE(values.calendarSizeRow, BoardPrefs::kDefaultSizeRow);
    values.apply(board);
    QCOMPARE(board.pPrefS[0], QStringLiteral("Hiragino Maru Gothic"));
    // apply writes the record font back with the matched spelling "Osaka", replacing the stored
    // "osaka".
    QCOMPARE(board.pPrefS[1], QStringLiteral("Osaka"));
    QCOMPARE(board.pPref[50], 12);
    // With several matches the last one is taken.
    QCOMPARE(BoardPrefs::matchFont({QStringLiteral("ab"), QStringLiteral("AB")}, QStringLiteral("Ab")),
             QStringLiteral("AB"));
    QVERIFY(BoardPrefs::matchFont(kFonts, QStringLiteral("none")).isEmpty());
}

// pPref[48] and pPref[49] drive styled text and styled calendar, and with 48 off both show off.
// When pPref[1] is 4 the sheet is locked: styled text shows on even though 48 is 0, the calendar
// shows off, and apply stores 1 and 0.
void TestBoardPrefs::styleLock()
{
    BoardDB board = newBoard();
    board.pPref[48] = 1;
    board.pPref[49] = 1;
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    QVERIFY(values.styledText && values.styledCalendar && !values.styleLocked);
    board.pPref[48] = 0;
    values = BoardPrefs::fill(board, false, false, kFonts);
    QVERIFY(!values.styledText && !values.styledCalendar);
    // A board that opens in three panes keeps styled text, without the styled calendar.
    board.pPref[1] = 4;
    board.pPref[49] = 1;
    values = BoardPrefs::fill(board, false, false, kFonts);
    QVERIFY(values.styleLocked && values.styledText && !values.styledCalendar);
    values.apply(board);
    QCOMPARE(board.pPref[48], 1);
    QCOMPARE(board.pPref[49], 0);
}

void TestBoardPrefs::colours()
{
    BoardDB board = newBoard();
    board.pPref[5] = 7;
    // For a card base, fill shows kDefaultColours, and eventBackground -1 means no background
    // choice is made.
    BoardPrefs values = BoardPrefs::fill(board, true, false, kFonts);
    QVERIFY(values.colours == BoardPrefs::kDefaultColours);
    QCOMPARE(values.eventBackground, -1);
    values.colours.fill(0x102030);
    values.apply(board);
    QCOMPARE(board.pPref[5], 7); // no choice keeps the stored mode
    // For a card base, the last colour slot is saved into pPref[38].
    QCOMPARE(board.pPref[38], 0x102030);
    values.eventBackground = 2;
    // resetColours restores kDefaultColours, and apply writes them to pPref[31] to pPref[38]. The
    // background choice 2 now reaches pPref[5].
    values.resetColours();
    values.apply(board);
    QCOMPARE(board.pPref[5], 2);
    QCOMPARE(board.pPref.mid(31, 8), QList<qint32>(BoardPrefs::kDefaultColours.begin(),
                                                   BoardPrefs::kDefaultColours.end()));
    // A board window writes neither 5 nor 38.
    BoardDB other = newBoard();
    other.pPref[5] = 1;
    values = BoardPrefs::fill(other, false, false, kFonts);
    values.colours.fill(0x0000FF);
    values.eventBackground = 0;
    values.apply(other);
    QCOMPARE(other.pPref[5], 1);
    // pPref[38] keeps the value newBoard gave it, while pPref[35] takes the new colour.
    QCOMPARE(other.pPref[38], 0xFFFF66);
    QCOMPARE(other.pPref[35], 0x0000FF);
}

// Stored pPref[46] gives the item mode: 0 is none, 1 is by separator, and 2 to 10 mean one to nine
// blank lines with row stored - 2, so 4 gives row 2. Above 10, the sheet shows nine lines and
// saves 10; below 0, it shows one line and saves 2. A pPref[44] of 2 always saves as 1.
void TestBoardPrefs::listTab_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("saved");

    QTest::newRow("none") << 0 << int(BoardPrefs::ItemsNone) << 0 << 0;
    QTest::newRow("separator line") << 1 << int(BoardPrefs::ItemsBySeparator) << 0 << 1;
    QTest::newRow("one blank line") << 2 << int(BoardPrefs::ItemsByBlankLines) << 0 << 2;
    QTest::newRow("three blank lines") << 4 << int(BoardPrefs::ItemsByBlankLines) << 2 << 4;
    QTest::newRow("nine blank lines") << 10 << int(BoardPrefs::ItemsByBlankLines) << 8 << 10;
    QTest::newRow("too many shows nine") << 12 << int(BoardPrefs::ItemsByBlankLines) << 8 << 10;
    QTest::newRow("below 0 shows one") << -3 << int(BoardPrefs::ItemsByBlankLines) << 0 << 2;
}

void TestBoardPrefs::listTab()
{
    QFETCH(int, stored);
    BoardDB board = newBoard();
    board.pPref[46] = stored;
    board.pPref[44] = 2;
    board.pPrefS[2] = QStringLiteral("---");
    const BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    QTEST(values.itemMode, "mode");
    QTEST(values.blankLinesRow, "row");
    QCOMPARE(values.separator, QStringLiteral("---"));
    values.apply(board);
    QTEST(board.pPref[46], "saved");
    QCOMPARE(board.pPref[44], 1);
}

void TestBoardPrefs::separatorCheck()
{
    BoardPrefs values;
    values.itemMode = BoardPrefs::ItemsBySeparator;
    // Only separator mode with an empty separator yields a message. A single space counts as a
    // separator, and blank-lines mode needs none.
    QCOMPARE(values.validate().value_or(QString()),
             QStringLiteral("区切り文字列が指定されていません。文字列を指定するか、別のオプションを選択して下さい。"));
    values.separator = QStringLiteral(" ");
    QVERIFY(!values.validate());
    values.separator.clear();
    values.itemMode = BoardPrefs::ItemsByBlankLines;
    QVERIFY(!values.validate());
}

void TestBoardPrefs::storedStringsFit()
{
    // U+3042 takes 3 UTF-8 bytes, so 85 of them make 255 bytes and the trailing 'a' makes 256.
    // fitStored drops the 'a' to reach 255. With the 'a' first, the string is 1 + 255 bytes, so
    // the last 3-byte character is dropped whole, leaving 253 bytes.
    const QString long256 = QString(85, QChar(0x3042)) + QStringLiteral("a"); // 255 + 1 bytes
    QVERIFY(!BoardPrefs::fitsStored(long256));
    QCOMPARE(BoardPrefs::fitStored(long256), QString(85, QChar(0x3042)));
    QCOMPARE(BoardPrefs::fitStored(QStringLiteral("a") + QString(85, QChar(0x3042))),
             QStringLiteral("a") + QString(84, QChar(0x3042))); // no character is split
    BoardDB board = newBoard();
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    values.separator = long256;
    values.holidays = {{long256, QStringLiteral("毎年1月1日"), QStringLiteral("000001010+")}};
    // apply fits both the separator and each holiday name to the 255-byte limit.
    values.apply(board);
    QCOMPARE(board.pPrefS[2].toUtf8().size(), 255);
    QCOMPARE(board.pHday[0][0].toUtf8().size(), 255);
}

void TestBoardPrefs::holidayListApplied()
{
    BoardDB board = newBoard();
    BoardPrefs values = BoardPrefs::fill(board, false, false, kFonts);
    QVERIFY(values.holidays.isEmpty());
    values.weekly[6] = true;
    values.holidays = {{QStringLiteral("創立記念日"), QStringLiteral("毎年5月10日"), QStringLiteral("000005100+")},
                       {QStringLiteral("出勤日"), QStringLiteral("毎年毎月月末(平日)"), QStringLiteral("000000320-")}};
    // apply copies the list into pHday, sets pHmax to its length and pPref[26] to 1, and stamps
    // pCflg exactly as HolidayStamp::stamp does from the same weekly flags and list.
    values.apply(board);
    QCOMPARE(board.pHmax, 2);
    QVERIFY(board.pHday == values.holidays);
    QCOMPARE(board.pPref[26], 1);
    DayMap expected;
    HolidayStamp::stamp(expected, values.weekly, values.holidays);
    QVERIFY(board.pCflg == expected);
    // An emptied list clears every listed date.
    values.holidays.clear();
    values.apply(board);
    QCOMPARE(board.pHmax, 0);
    // Once the list is emptied, the bits read from this pCflg cell are 0.
    QCOMPARE(Globals::gBitR(board.pCflg[10][4 * 31 + 9], 18, 11), 0);
    QVERIFY(values.canAddHoliday());
    // At kMaxHolidayRows rows, canAddHoliday refuses another row.
    values.holidays.resize(BoardDB::kMaxHolidayRows);
    QVERIFY(!values.canAddHoliday());
}

void TestBoardPrefs::cardBaseWritesItsOwn()
{
    BoardDB board = newBoard();
    board.pPref[9] = 1;
    board.pPref[10] = 1;
    board.pPref[48] = 1;
    board.pPref[49] = 1;
    board.pPref[46] = 3;
    board.pPrefS[0] = QStringLiteral("Nothing");
    board.pPref[8] = 5;
    // finished starts at -1. For a card base, apply forces the protection and style settings to 0,
    // while pPref[46] and the calendar font pass through untouched.
    const BoardPrefs values = BoardPrefs::fill(board, true, true, kFonts);
    QCOMPARE(values.finished, -1);
    values.apply(board);
    QCOMPARE(board.pPref[9], 0);
    QCOMPARE(board.pPref[10], 0);
    QCOMPARE(board.pPref[48], 0);
    QCOMPARE(board.pPref[49], 0);
    QCOMPARE(board.pPref[46], 3);
    QCOMPARE(board.pPref[8], 2); // no choice saves "shown"
    QCOMPARE(board.pPrefS[0], QStringLiteral("Nothing"));
    QVERIFY(board.pChanged);
}

void TestBoardPrefs::copyFrom()
{
    BoardDB edited = newBoard();
    edited.pPref[1] = 4;
    edited.pPref[2] = 1;
    edited.pPref[40] = 3;
    edited.pPref[46] = 1;
    edited.pPrefS[2] = QStringLiteral("***");
    edited.pPrefS[0] = QStringLiteral("ヒラギノ角ゴ");
    edited.pHday = {{QStringLiteral("古い"), QString(), QStringLiteral("000001010+")}};
    edited.pHmax = 1;
    // The edited sheet opens in three panes with a Monday start, toolbar value 3, separator items
    // and a holiday list.
    BoardPrefs values = BoardPrefs::fill(edited, false, false, kFonts);

    BoardDB other = newBoard();
    other.pPref[1] = 1;
    other.pPref[2] = 0;
    other.pPref[15] = 1;
    other.pPref[16] = 1;
    other.pPref[18] = 1;
    other.pPref[21] = 1;
    other.pPref[32] = 0x00FF00;
    other.pPref[40] = 4;
    other.pPref[46] = 0;
    other.pPref[47] = 36;
    other.pPrefS[0] = QStringLiteral("Not Installed");
    other.pPrefS[1] = QStringLiteral("noto sans cjk jp");
    other.pHday = {{QStringLiteral("新"), QStringLiteral("毎年2月3日"), QStringLiteral("000002030+")},
                   {QStringLiteral("新2"), QStringLiteral("毎年2月4日"), QStringLiteral("000002040+")}};
    other.pHmax = 2;
    // copyFrom takes the other board's calendar flags, week start, weekly days, colours, fonts,
    // sizes and holidays. The sheet keeps its own opening view, toolbar and list settings.
    values.copyFrom(other, kFonts);

    QCOMPARE(values.openMode, int(BoardPrefs::OpenThreePane)); // the opening view is never taken over
    QVERIFY(!values.mondayStart);
    QVERIFY(values.scrollBar && values.neighboursInFull && values.nationalHolidays);
    QVERIFY(values.weekly[1]);
    QCOMPARE(values.colours[1], 0x00FF00);
    QCOMPARE(values.toolbarRow, 1); // toolbar and list stay
    QVERIFY(values.smallIcons);
    QCOMPARE(values.itemMode, int(BoardPrefs::ItemsBySeparator));
    QCOMPARE(values.separator, QStringLiteral("***"));
    // "Not Installed" matches no installed font, so the sheet keeps its own calendar font. The
    // lowercase record font is matched to its installed spelling, and a pPref[47] of 36 selects
    // size row 6.
    QCOMPARE(values.calendarFont, QStringLiteral("ヒラギノ角ゴ")); // not installed: kept
    QCOMPARE(values.recordFont, QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(values.recordSizeRow, 6);
    QVERIFY(values.holidays == other.pHday);

    // An empty list empties the sheet's.
    other.pHmax = 0;
    values.copyFrom(other, kFonts);
    QVERIFY(values.holidays.isEmpty());
}

// The saved board does not change by a sheet saved without any change.
void TestBoardPrefs::unchangedSaveIsByteIdentical()
{
    // The board gets non-default settings, an installed and an unknown font, weekly day 0 and two
    // holidays. It is saved to a file with SaveBDBclass and read back with InitAppBclass, so the
    // comparison starts from what a real file holds.
    BoardDB board = newBoard();
    board.pPref[2] = 1;
    board.pPref[18] = 1;
    board.pPref[46] = 2;
    board.pPrefS[0] = QStringLiteral("Noto Sans CJK JP");
    board.pPrefS[1] = QStringLiteral("osaka-unknown");
    BoardPrefs first = BoardPrefs::fill(board, false, false, kFonts);
    first.weekly[0] = true;
    first.holidays = {{QStringLiteral("創立記念日"), QStringLiteral("毎年5月10日"), QStringLiteral("000005100+")},
                      {QStringLiteral("棚卸"), QStringLiteral("毎年毎月第1週金曜日"), QStringLiteral("000000405+")}};
    first.apply(board);
    board.pDoc = m_home->path() + QStringLiteral("/会社.qzb");
    QVERIFY(board.SaveBDBclass());

    BoardDB saved;
    saved.pIdxPath = board.pDoc;
    QVERIFY(saved.InitAppBclass(true));
    const QList<QByteArray> before = members(saved);
    // Filling and applying with no edits must reproduce every member's bytes, including the
    // unknown font and the stamped holidays.
    BoardPrefs::fill(saved, false, false, kFonts).apply(saved);
    QCOMPARE(members(saved), before);
}

// QTEST_GUILESS_MAIN runs these tests without a GUI application object.
QTEST_GUILESS_MAIN(TestBoardPrefs)
#include "tst_boardprefs.moc"

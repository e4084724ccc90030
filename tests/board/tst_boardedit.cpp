/*
 * Exercises the editing side of BoardDB against a FakeBoardHost: how AddRDB2 and AddRDB1 decide
 * whether a day's record is made, rewritten, deleted or left alone, how RepaireBoard reports what
 * it fixed, how a save compacts deleted records, how card headings are posted with AddRDBcard and
 * AddRDBcardQuit, and the dump lines. Each test builds its own Board, which sets the record count
 * to 1 and all three preference sets before attaching the host, and a ScriptedUi where the
 * messages the board shows must be counted or read. Day links are read through DayMap::locate and
 * the low 16 bits of the day word, 0 meaning no record.
 */
#include "board/BoardDB.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"

#include "FakeBoardHost.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// Gives the style bytes of an unstyled document holding the text, as a saved text area would give
// them.
QByteArray styled(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return Globals::gStyleGet(doc);
}

// What the repair tells the user for a result code.
QString repairMessage(int code)
{
    // The repair's two expected messages: one for nothing to repair and one that appends the
    // result code after a full-width space.
    return code == 0 ? QStringLiteral("修復の必要はありませんでした。")
                     : QStringLiteral("ボードを修復しました。保存して下さい。　(%1)").arg(code);
}

QString plain(const QByteArray &style)
{
    return Globals::gStyleSet(style).text();
}

struct Board
{
    FakeBoardHost host;
    BoardDB db;
    Board()
    {
        db.pRIcnt = 1;
        db.InitPref();
        db.InitPref2();
        db.InitPref3();
        db.pBwin = &host;
    }
    // Gives -1 for a date the day map cannot hold, so a test can tell a missing slot from a slot
    // with no record, which gives 0.
    qint32 link(qint32 y, qint32 m, qint32 d) const
    {
        int row, slot;
        return DayMap::locate(y, m, d, &row, &slot) ? db.pCflg.link(row, slot) : -1;
    }
};

} // namespace

class TestBoardEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void decisionTable_data();
    void decisionTable();
    void newRecordKeys();
    void inconsistencyIsToldAndChangesNothing();
    void linkBeyondTheRecordsIsInconsistent();
    void fromTextArea();
    void recordLimit();
    void repair_data();
    void repair();
    void repairKeepsChains_data();
    void repairKeepsChains();
    void deletingFirstRecordKeepsChain_data();
    void deletingFirstRecordKeepsChain();
    void compactionTellsNewIndices();
    void postingMakesAndExtendsRecords();
    void postingResult_data();
    void postingResult();
    void postingDay_data();
    void postingDay();
    void postingTransferList();
    void dumpLines();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestBoardEdit::init()
{
    m_home = std::make_unique<TestHome>();
    // A count of 0 and no cards, so only postingTransferList hands the board a list to post.
    Globals::gCtoB = {QStringLiteral("0")};
}

void TestBoardEdit::decisionTable_data()
{
    QTest::addColumn<bool>("hasRecord");
    QTest::addColumn<QString>("storedTag");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("result");
    // The state record 1 and the day's link end in: no record made, a new one, the old one
    // deleted, rewritten, or left as it was.
    QTest::addColumn<QString>("outcome"); // none, new, deleted, updated, same
    // The tag counts only in mode 4: with mode 0 an empty text and tag "5" make nothing, with mode
    // 4 the same tag makes a record.
    QTest::newRow("no record, empty text") << false << "" << 0 << "" << "5" << false << "none";
    QTest::newRow("no record, empty, 3 panes, no tag") << false << "" << 4 << "" << "" << false << "none";
    QTest::newRow("no record, empty, 3 panes, tag") << false << "" << 4 << "" << "5" << true << "new";
    QTest::newRow("no record, text") << false << "" << 0 << "晴れ" << "" << true << "new";
    QTest::newRow("record, empty text and tag") << true << "2" << 0 << "" << "" << true << "deleted";
    QTest::newRow("record, empty text with tag") << true << "2" << 4 << "" << "2" << true << "updated";
    QTest::newRow("record, same text and tag") << true << "2" << 4 << "old" << "2" << false << "same";
    // "Old" against the stored "old" counts as a change, so texts are compared case by case.
    QTest::newRow("record, case differs") << true << "" << 0 << "Old" << "" << true << "updated";
    QTest::newRow("record, new text clears tag") << true << "2" << 0 << "new" << "" << true << "updated";
    QTest::newRow("record, tag only") << true << "2" << 4 << "old" << "7" << true << "updated";
}

void TestBoardEdit::decisionTable()
{
    QFETCH(bool, hasRecord);
    QFETCH(QString, storedTag);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(bool, result);
    QFETCH(QString, outcome);
    Board b;
    b.host.mode = mode;
    if (hasRecord) {
        // The stored record has style "sd-old", alignments "1" and the row's tag; the changed
        // marks and draw count are then reset so only the call under test shows in them.
        QVERIFY(b.db.AddRDB2(2010, 6, 5, styled("old"), "sd-old", "1", storedTag));
        b.db.wChanged(false);
        b.db.pChanged2 = true;
        b.host.draws = 0;
    }
    const DayRecord before = b.db.pRItem.value(1);
    // Row 15 and slot 5 * 31 + 4 are 2010-06-05 (rows count years from 1995, slots are (month - 1)
    // * 31 + day - 1); the bits set above the low 16 must come through every edit unchanged.
    b.db.pCflg[15][5 * 31 + 4] |= 0x00150000;
    QCOMPARE(b.db.AddRDB2(2010, 6, 5, styled(text), "sd-new", "2", tag), result);
    QCOMPARE(b.db.pChanged, result);
    // A call that changes the board clears pChanged2; one that changes nothing leaves it as set,
    // which is true only when a record existed.
    QCOMPARE(b.db.pChanged2, hasRecord && !result);
    QCOMPARE(b.host.draws, result ? 1 : 0);
    QCOMPARE(b.db.pCflg[15][5 * 31 + 4] & 0xFFFF0000, 0x00150000);
    const DayRecord &r = b.db.pRItem.value(1);
    if (outcome == "none") {
        QCOMPARE(b.db.pRIcnt, 1);
        QCOMPARE(b.link(2010, 6, 5), 0);
    } else if (outcome == "new") {
        QCOMPARE(b.db.pRIcnt, 2);
        QCOMPARE(b.link(2010, 6, 5), 1);
        QCOMPARE(plain(r.text), text);
        QCOMPARE(r.tag, tag);
    } else if (outcome == "deleted") {
        // A deleted record is only marked with year 0 and unlinked; its text and tag stay in the
        // list.
        QCOMPARE(r.year, 0);
        QCOMPARE(b.link(2010, 6, 5), 0);
        QCOMPARE(r.text, before.text);
        QCOMPARE(r.tag, before.tag);
    } else {
        QCOMPARE(b.link(2010, 6, 5), 1);
        QCOMPARE(b.db.pRIcnt, 2);
        QCOMPARE(plain(r.text), text);
        QCOMPARE(r.tag, tag);
        // The style data goes with the text; alignments are never rewritten.
        QCOMPARE(r.styleData, r.text == before.text ? before.styleData : QByteArray("sd-new"));
        QCOMPARE(r.alignments, std::optional<QString>("1"));
    }
}

void TestBoardEdit::newRecordKeys()
{
    Board b;
    // Date 0-0-0 has no day slot, so nothing is added and the count stays 1.
    QVERIFY(!b.db.AddRDB2(0, 0, 0, styled("x"), {}, {}, {}));
    QCOMPARE(b.db.pRIcnt, 1);
    QVERIFY(b.db.AddRDB2(1995, 1, 1, styled("a"), "s", "2,1", "3"));
    const DayRecord &r = b.db.pRItem[1];
    // A new record ends its chain, has text colour 0 and a white back colour, keeps the alignments
    // it was given, and sets the host's modified mark.
    QCOMPARE(r.next, 0);
    QCOMPARE(r.textColor, 0);
    QCOMPARE(r.backColor, 0xFFFFFF);
    QCOMPARE(r.alignments, std::optional<QString>("2,1"));
    QVERIFY(b.host.modifiedMark);
}

void TestBoardEdit::inconsistencyIsToldAndChangesNothing()
{
    ScriptedUi ui;
    Board b;
    QVERIFY(b.db.AddRDB2(2014, 9, 2, styled("x"), {}, {}, {}));
    b.db.wChanged(false);
    b.db.pCflg.setLink(19, 248, 1); // 2014-09-01 names the record of 09-02
    QVERIFY(!b.db.AddRDB2(2014, 9, 1, styled("y"), {}, {}, {}));
    QCOMPARE(ui.messages().size(), 1);
    // The message ends with the row, slot and link of the day, then the linked record's
    // zero-padded date and the requested date unpadded.
    QVERIFY(ui.messages()[0].endsWith("\r19 : 248 : 1 : 2014-09-02 / 2014-9-1"));
    QVERIFY(ui.messages()[0].startsWith("内部データに矛盾が発生しました。"));
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("x"));
    QVERIFY(!b.db.pChanged);
}

void TestBoardEdit::linkBeyondTheRecordsIsInconsistent()
{
    ScriptedUi ui;
    Board b;
    // Link 40 on a board whose list holds only entry 0 names a record that does not exist, which
    // also counts as an inconsistency.
    b.db.pCflg.setLink(10, 0, 40);
    QVERIFY(!b.db.AddRDB2(2005, 1, 1, styled("y"), {}, {}, {}));
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(b.db.pRIcnt, 1);
}

void TestBoardEdit::fromTextArea()
{
    Board b;
    QTextDocument area;
    area.setPlainText(QStringLiteral("一行目\n二行目"));
    QVERIFY(b.db.AddRDB1(2011, 3, 11, area, QString()));
    // The document's line break is stored as \r; the second identical call changes nothing and so
    // returns false.
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("一行目\r二行目"));
    QVERIFY(!b.db.pRItem[1].styleData.isEmpty());
    QVERIFY(!b.db.AddRDB1(2011, 3, 11, area, QString()));
}

void TestBoardEdit::recordLimit()
{
    ScriptedUi ui;
    Board b;
    // kMaxRecords + 1 entries, index 0 included, fill the board; the next record is refused with
    // one message and the day stays unlinked.
    b.db.pRItem.resize(BoardDB::kMaxRecords + 1);
    b.db.pRIcnt = BoardDB::kMaxRecords + 1;
    QVERIFY(!b.db.AddRDB2(2000, 1, 1, styled("one too many"), {}, {}, {}));
    QCOMPARE(b.db.pRIcnt, BoardDB::kMaxRecords + 1);
    QCOMPARE(b.link(2000, 1, 1), 0);
    QCOMPARE(ui.messages().size(), 1);
}

void TestBoardEdit::repair_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("consistent") << "" << 0;
    QTest::newRow("link to a deleted record") << "deleted" << 1;
    QTest::newRow("record not linked") << "unlinked" << 1;
    QTest::newRow("count too high") << "count" << 2;
    QTest::newRow("both") << "both" << 3;
}

void TestBoardEdit::repair()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    ScriptedUi ui;
    Board b;
    QVERIFY(b.db.AddRDB2(2003, 4, 1, styled("a"), {}, {}, {}));
    QVERIFY(b.db.AddRDB2(2003, 4, 2, styled("b"), {}, {}, {}));
    QVERIFY(b.db.AddRDB2(2003, 4, 3, styled("c"), {}, {}, {}));
    // Record 3 is moved to 2003-04-01 and named by that day's word, while 04-03 loses its link;
    // row 8 is 2003.
    b.db.pRItem[3].day = 1; // two live records on 2003-04-01
    b.db.pCflg.setLink(8, 3 * 31 + 2, 0);
    b.db.pCflg.setLink(8, 3 * 31, 3);
    for (int s = 0; s < DayMap::kSlots; ++s)
        b.db.pCflg[8][s] |= 0x00090000;
    b.db.wChanged(false);
    if (fault == "deleted" || fault == "both") {
        b.db.pRItem[2].year = 0; // its day word still names it
    }
    // Record 2 stays live but no day word names it; the repair links 04-02 to it again.
    if (fault == "unlinked")
        b.db.pCflg.setLink(8, 3 * 31 + 1, 0);
    if (fault == "count" || fault == "both")
        b.db.pRIcnt = 5;
    const DayMap before = b.db.pCflg;
    b.db.RepaireBoard();
    // Each repair asks the host once to commit the editors and shows exactly one message, and
    // marks the board changed only when it fixed something.
    QCOMPARE(b.host.commits, 1);
    QCOMPARE(ui.messages(), QStringList{repairMessage(code)});
    QCOMPARE(b.db.pChanged, code != 0);
    QCOMPARE(b.db.pRIcnt, 4);
    QCOMPARE(b.link(2003, 4, 1), 3);
    // Once record 2 is deleted, the repair clears the link of 04-02.
    QCOMPARE(b.link(2003, 4, 2), fault == "deleted" || fault == "both" ? 0 : 2);
    for (int s = 0; s < DayMap::kSlots; ++s)
        QCOMPARE(b.db.pCflg[8][s] & 0xFFFF0000, before[8][s] & 0xFFFF0000);
}

void TestBoardEdit::repairKeepsChains_data()
{
    QTest::addColumn<int>("named"); // the day word before the repair
    QTest::addColumn<bool>("firstDeleted");
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("code");
    QTest::newRow("chain named from its start") << 1 << false << 1 << 0;
    QTest::newRow("day word inside the chain") << 2 << false << 1 << 1;
    QTest::newRow("day word names a deleted record") << 1 << true << 2 << 1;
    QTest::newRow("day word names nothing") << 0 << false << 1 << 1;
}

void TestBoardEdit::repairKeepsChains()
{
    // Records 1 -> 2 -> 3 on one day, as older boards hold them.
    QFETCH(int, named);
    QFETCH(bool, firstDeleted);
    QFETCH(int, head);
    QFETCH(int, code);
    ScriptedUi ui;
    Board b;
    for (int k = 1; k <= 3; ++k)
        QVERIFY(b.db.AddRDB2(2005, 6, k, styled(QString::number(k)), {}, {}, {}));
    // Records 1 to 3 are moved to 2005-06-01 and chained 1 -> 2 -> 3; their own days' links are
    // cleared, and the day's word then names the row's record.
    for (int k = 1; k <= 3; ++k) {
        b.db.pRItem[k].day = 1;
        b.db.pRItem[k].next = k < 3 ? k + 1 : 0;
        b.db.pCflg.setLink(10, 5 * 31 + k - 1, 0);
    }
    b.db.pCflg.setLink(10, 5 * 31, named);
    if (firstDeleted)
        b.db.pRItem[1].year = 0;
    b.db.RepaireBoard();
    // The repair always leads the day from the chain's start: a word naming record 2 or nothing is
    // set to 1 with code 1, and a deleted record 1 gives way to 2.
    QCOMPARE(b.link(2005, 6, 1), head);
    QCOMPARE(b.db.chain(head), firstDeleted ? QList<qint32>({2, 3}) : QList<qint32>({1, 2, 3}));
    QCOMPARE(ui.messages(), QStringList{repairMessage(code)});
}

void TestBoardEdit::deletingFirstRecordKeepsChain_data()
{
    QTest::addColumn<int>("nextOfFirst"); // key 1 of the first record
    QTest::addColumn<bool>("secondDeleted");
    QTest::addColumn<int>("head"); // the day's link after the delete
    QTest::addColumn<QList<qint32>>("reached"); // the day's chain after new text
    QTest::newRow("next record follows") << 2 << false << 2 << QList<qint32>{2, 3};
    QTest::newRow("deleted record passed over") << 2 << true << 3 << QList<qint32>{3};
    QTest::newRow("next record of another day") << 4 << false << 0 << QList<qint32>{5};
    QTest::newRow("alone") << 0 << false << 0 << QList<qint32>{5};
}

void TestBoardEdit::deletingFirstRecordKeepsChain()
{
    // Records 1 -> 2 -> 3 on 2005-06-01, record 4 on 2005-06-02.
    QFETCH(int, nextOfFirst);
    QFETCH(bool, secondDeleted);
    QFETCH(int, head);
    QFETCH(QList<qint32>, reached);
    ScriptedUi ui;
    Board b;
    for (int k = 1; k <= 4; ++k)
        QVERIFY(b.db.AddRDB2(2005, 6, k, styled(QString::number(k)), {}, {}, {}));
    for (int k = 1; k <= 3; ++k) {
        b.db.pRItem[k].day = 1;
        b.db.pRItem[k].next = k < 3 ? k + 1 : 0;
        b.db.pCflg.setLink(10, 5 * 31 + k - 1, 0);
    }
    b.db.pRItem[4].day = 2;
    b.db.pCflg.setLink(10, 5 * 31 + 1, 4);
    b.db.pCflg.setLink(10, 5 * 31, 1);
    // With 4, record 1's next leads into the chain of 2005-06-02, which the delete must not take
    // over for June 1.
    b.db.pRItem[1].next = nextOfFirst;
    if (secondDeleted)
        b.db.pRItem[2].year = 0;

    // Empty text deletes record 1; the day's link passes along record 1's chain to the next live
    // record of the same day, skipping deleted ones, or becomes 0.
    QVERIFY(b.db.AddRDB2(2005, 6, 1, styled(""), {}, {}, {}));
    QCOMPARE(b.db.pRItem[1].year, 0);
    QCOMPARE(b.link(2005, 6, 1), head);
    QCOMPARE(b.link(2005, 6, 2), 4);

    // New text for the day before a save leaves the rest of its chain reachable.
    QVERIFY(b.db.AddRDB2(2005, 6, 1, styled("new"), {}, {}, {}));
    QCOMPARE(b.db.chain(b.link(2005, 6, 1)), reached);
    QCOMPARE(plain(b.db.pRItem[reached.first()].text), QStringLiteral("new"));
    QVERIFY(ui.messages().isEmpty());
}

void TestBoardEdit::compactionTellsNewIndices()
{
    Board b;
    for (int d = 1; d <= 3; ++d)
        QVERIFY(b.db.AddRDB2(2006, 1, d, styled(QString::number(d)), {}, {}, {}));
    b.db.SaveContentItem();
    // Without deleted records the save renumbers nothing and tells the host nothing.
    QVERIFY(b.host.renumbered.isEmpty()); // nothing to compact
    QVERIFY(b.db.AddRDB2(2006, 1, 2, styled(""), {}, {}, {}));
    b.db.SaveContentItem();
    // The list maps each old index to its new one, 0 for a dropped record: record 2 was deleted,
    // so record 3 moves to index 2.
    QCOMPARE(b.host.renumbered, QList<qint32>({0, 1, 0, 2}));
    QCOMPARE(plain(b.db.pRItem[2].text), QStringLiteral("3"));
}

void TestBoardEdit::postingMakesAndExtendsRecords()
{
    Board b;
    // A posted heading with no record on the day makes one, linked from the day, with no
    // alignments and a white back colour.
    b.db.AddRDBcard(2012, 7, 7, QStringLiteral("七夕"));
    QCOMPARE(b.db.pRIcnt, 2);
    QCOMPARE(b.link(2012, 7, 7), 1);
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("七夕"));
    // The heading takes the board's hidden text area font, never this machine's default.
    QCOMPARE(Globals::gStyleSet(b.db.pRItem[1].text).runs.first().font, QStringLiteral("System"));
    QVERIFY(!b.db.pRItem[1].alignments.has_value());
    QCOMPARE(b.db.pRItem[1].backColor, 0xFFFFFF);
    // A second heading on the same day is added to that record after a \r; each post refills the
    // record list but never draws the calendar.
    b.db.AddRDBcard(2012, 7, 7, QStringLiteral("短冊"));
    QCOMPARE(b.db.pRIcnt, 2);
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("七夕\r短冊"));
    QCOMPARE(b.host.listRefills, 2);
    QCOMPARE(b.host.draws, 0);
    QVERIFY(b.db.pChanged);
    QVERIFY(!b.db.pChanged2);

    // A styled record keeps its runs; the heading takes the last run's style.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("plain ");
    cursor.insertText("bold", bold);
    QVERIFY(b.db.AddRDB2(2012, 8, 1, Globals::gStyleGet(doc), {}, {}, "4"));
    b.db.AddRDBcard(2012, 8, 1, "card");
    const StyledText text = Globals::gStyleSet(b.db.pRItem[2].text);
    QCOMPARE(text.runs.size(), 2);
    QCOMPARE(text.runs[1].text, QStringLiteral("bold\rcard"));
    QVERIFY(text.runs[1].bold);
    QCOMPARE(b.db.pRItem[2].tag, QStringLiteral("4"));
}

void TestBoardEdit::postingResult_data()
{
    QTest::addColumn<qint32>("year");
    QTest::addColumn<qint32>("day");
    QTest::addColumn<qint32>("records"); // the board's record count before
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("messages");
    // Only a posting marks the board changed, adds a record and refills the list; a date before
    // 1995 or day 0 gives NoSuchDay silently, and a full board gives BoardFull with one message.
    QTest::newRow("posted") << 2012 << 7 << 1 << int(BoardDB::CardPosting::Posted) << 0;
    QTest::newRow("year before the board") << 1994 << 7 << 1 << int(BoardDB::CardPosting::NoSuchDay) << 0;
    QTest::newRow("day 0") << 2012 << 0 << 1 << int(BoardDB::CardPosting::NoSuchDay) << 0;
    QTest::newRow("board full") << 2012 << 7 << BoardDB::kMaxRecords + 1 << int(BoardDB::CardPosting::BoardFull) << 1;
}

void TestBoardEdit::postingResult()
{
    QFETCH(qint32, year);
    QFETCH(qint32, day);
    QFETCH(qint32, records);
    QFETCH(int, result);
    QFETCH(int, messages);
    ScriptedUi ui;
    Board b;
    b.db.pRIcnt = records;
    QCOMPARE(int(b.db.AddRDBcard(year, 7, day, QStringLiteral("見出し"))), result);
    const bool posted = result == int(BoardDB::CardPosting::Posted);
    QCOMPARE(b.db.pChanged, posted);
    QCOMPARE(b.db.pRIcnt, posted ? records + 1 : records);
    QCOMPARE(b.host.listRefills, posted ? 1 : 0);
    QCOMPARE(ui.messages().size(), messages);
}

void TestBoardEdit::postingDay_data()
{
    QTest::addColumn<qint32>("year");
    QTest::addColumn<qint32>("month");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<qint32>("weekday");
    QTest::addColumn<qint32>("day");
    // Codes 1 to 31 are days of the month and give 0 where the month lacks the day, as 31 April or
    // 29 February 2013 do.
    QTest::newRow("plain day") << 2012 << 7 << 7 << 0 << 7;
    QTest::newRow("31 April") << 2012 << 4 << 31 << 0 << 0;
    QTest::newRow("29 February of a leap year") << 2012 << 2 << 29 << 0 << 29;
    QTest::newRow("29 February of another year") << 2013 << 2 << 29 << 0 << 0;
    // Codes 33 to 38 name the first to sixth weekday of the month (0 Sunday): July 2012 starts on
    // a Sunday, so its second Tuesday is the 10th, its fifth Monday the 30th and a sixth Monday
    // does not exist.
    QTest::newRow("second Tuesday") << 2012 << 7 << 34 << 2 << 10;
    QTest::newRow("sixth Monday") << 2012 << 7 << 38 << 1 << 0;
    QTest::newRow("fifth Monday of July 2012") << 2012 << 7 << 37 << 1 << 30;
    // Codes 39 to 44 name the weekday in the first to sixth calendar week: September 2012 starts
    // on a Saturday, so its sixth week starts on Sunday the 30th, while July 2012 has no
    // sixth-week Saturday.
    QTest::newRow("Sunday of the first week, month starts Sunday") << 2012 << 7 << 39 << 0 << 1;
    QTest::newRow("Saturday of the sixth week, absent") << 2012 << 7 << 44 << 6 << 0;
    QTest::newRow("Sunday of the sixth week") << 2012 << 9 << 44 << 0 << 30;
    // Years cardPostingDay does not take, such as 2020 and 1994, and month 13 give 0.
    QTest::newRow("after the board's years") << 2020 << 1 << 1 << 0 << 0;
    QTest::newRow("before the board's years") << 1994 << 12 << 31 << 0 << 0;
    QTest::newRow("month 13") << 2012 << 13 << 1 << 0 << 0;
}

void TestBoardEdit::postingDay()
{
    QFETCH(qint32, year);
    QFETCH(qint32, month);
    QFETCH(qint32, code);
    QFETCH(qint32, weekday);
    QFETCH(qint32, day);
    QCOMPARE(BoardDB::cardPostingDay(year, month, code, weekday), day);
}

void TestBoardEdit::postingTransferList()
{
    Board b;
    // The transfer list holds a count, then year, month, day, heading and path for each card.
    Globals::gCtoB = {"2", "2013", "1", "5", "first", "/a.qzc", "2013", "1", "5", "second", "/b.qzc"};
    const QStringList list = Globals::gCtoB;
    // An empty list means every card was posted; the transfer list itself is left as it was and
    // the ids posted are kept in pPosted.
    QCOMPARE(b.db.AddRDBcardQuit({"id-1", "id-2"}), QList<qint32>());
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("first\rsecond"));
    QVERIFY(b.db.pChanged2);
    QCOMPARE(Globals::gCtoB, list);
    QCOMPARE(b.db.pPosted, QStringList({"id-1", "id-2"}));

    // A list handed over again adds only what the board does not hold yet.
    Globals::gCtoB = {"2", "2013", "1", "5", "second", "/b.qzc", "2013", "1", "5", "third", "/c.qzc"};
    // Only "third" is added, since "second" has an id the board already posted; pPosted then holds
    // the ids of this list.
    b.db.AddRDBcardQuit({"id-2", "id-3"});
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("first\rsecond\rthird"));
    QCOMPARE(b.db.pPosted, QStringList({"id-2", "id-3"}));

    // A card the board cannot take is handed back, and its id is not kept.
    Globals::gCtoB = {"3", "2013", "1", "5", "third", "/c.qzc", "2026", "1", "6", "late", "/d.qzc",
                      "2013", "1", "7", "fourth", "/e.qzc"};
    // The card dated 2026, at position 1, is handed back and its id dropped; "third" is skipped
    // again, and "fourth" on 01-07 goes to that day, leaving record 1 as it was.
    QCOMPARE(b.db.AddRDBcardQuit({"id-3", "id-4", "id-5"}), QList<qint32>{1});
    QCOMPARE(plain(b.db.pRItem[1].text), QStringLiteral("first\rsecond\rthird"));
    QCOMPARE(b.db.pPosted, QStringList({"id-3", "id-5"}));

    Board empty;
    Globals::gCtoB = {"0"};
    empty.db.AddRDBcardQuit({});
    // An empty list still sets pChanged2 but neither marks the board changed nor refills the list.
    QVERIFY(empty.db.pChanged2);
    QVERIFY(!empty.db.pChanged);
    QCOMPARE(empty.host.listRefills, 0);
}

void TestBoardEdit::dumpLines()
{
    Board b;
    QVERIFY(b.db.AddRDB2(2014, 9, 3, styled("line one\nline two"), {}, {}, "12"));
    const QStringList lines = b.db.xDumpItem();
    QCOMPARE(lines[0], QStringLiteral("xDm pRIcnt=2"));
    // The item line is year/month/day/tag/ followed by the first line of the text.
    QCOMPARE(lines[1], QStringLiteral("xDm item(1)=2014/9/3/12/line one"));
    // Two more lines follow the item line before the day's pointer line, which names the record
    // linked from 2014-09-03.
    QCOMPARE(lines[2 + 2], QStringLiteral("xDm pnt 2014/9/3=1"));
}

QTEST_MAIN(TestBoardEdit)
#include "tst_boardedit.moc"

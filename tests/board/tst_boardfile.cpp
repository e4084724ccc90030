/*
 * Checks how BoardDB writes and reads the members of its document: the header, three preference
 * sets, the holiday list, and the items member holding the day map and the records. Some tests
 * compare a member with the exact strings or bytes expected, others save a whole file and load it
 * back, and others build damaged members by hand with MemberStream to show that a failed load
 * leaves the board as it was and that bad links are cut. strings() reads a member back as its
 * counted strings, and fill() lays out records with entry 0 unused and each live record linked
 * from its date. Saving is shown to compact deleted records while keeping day chains reachable.
 */
#include "board/BoardDB.h"
#include "board/MemberStream.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "shared/Globals.h"
#include "util/Enigma.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

#include <sodium.h>

namespace {

// Every counted string of a member, unscrambled.
QList<QByteArray> strings(const QByteArray &member)
{
    MemberStream in(member);
    QList<QByteArray> out;
    // Reading stops at the end of the data or at the first failed read, so a cut member gives the
    // strings read before the cut.
    while (!in.binary().atEnd() && in.ok())
        out << in.readString();
    return out;
}

QList<QByteArray> numbers(std::initializer_list<qint64> values)
{
    QList<QByteArray> out;
    for (qint64 v : values)
        out << QByteArray::number(v);
    return out;
}

DayRecord record(qint32 y, qint32 m, qint32 d, const QByteArray &text, const QString &tag = {})
{
    DayRecord r;
    r.year = y;
    r.month = m;
    r.day = d;
    r.text = text;
    // The style bytes carry the first four bytes of the text, so each record's style can be told
    // apart from the others.
    r.styleData = "styl:" + text.left(4);
    r.tag = tag;
    return r;
}

// A board with the given records, each linked from its date.
void fill(BoardDB &board, const QList<DayRecord> &records)
{
    board.pRItem = QList<DayRecord>(1);
    board.pRItem += records;
    board.pRIcnt = qint32(board.pRItem.size());
    // A later live record on the same date takes over the link, so only the last one of a day is
    // named; tests that need a chain set the link and next fields afterwards.
    for (qint32 k = 1; k < board.pRIcnt; ++k) {
        int row, slot;
        if (board.pRItem[k].isLive() && DayMap::locate(board.pRItem[k].year, board.pRItem[k].month,
                                                       board.pRItem[k].day, &row, &slot))
            board.pCflg.setLink(row, slot, k);
    }
}

BoardDB defaultBoard()
{
    BoardDB board;
    board.pRIcnt = 1;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    return board;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes, which no saved file equals.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBoardFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void dayMapIndexing();
    void headerGolden_data();
    void headerGolden();
    void prefGolden();
    void pref2Golden();
    void pref3Golden();
    void itemsGolden_data();
    void itemsGolden();
    void emptyHolidayList();
    void shortPrefKeepsItsCount();
    void fewSettingsKeepTheDefaults();
    void recordLines_data();
    void recordLines();
    void compaction_data();
    void compaction();
    void compactionKeepsChains_data();
    void compactionKeepsChains();
    void deletedRecordInTheFileIsSkipped();
    void linksIntoDeletedRunsPassOn_data();
    void linksIntoDeletedRunsPassOn();
    void holidayRows_data();
    void holidayRows();
    void scrambledTexts();
    void editingLoadedBytesKeepsTheOthers_data();
    void editingLoadedBytesKeepsTheOthers();
    void roundTripJapanese_data();
    void roundTripJapanese();
    void longStringsAreCut();
    void twentyThousandRecords();
    void itemsMemberIsSizedOnce();
    void savedFileIsTheOneOfTheWholeMembers_data();
    void savedFileIsTheOneOfTheWholeMembers();
    void tooManyRecordsIsRefused();
    void taggedRecordWithoutTagListKeepsTheRest();
    void damagedLinksAreCut();
    void longCircularChainIsCut();
    void damagedItems_data();
    void damagedItems();
    void damagedFileFailsAndStaysUntouched_data();
    void damagedFileFailsAndStaysUntouched();
    void wrongKindIsTold();
    void missingPref3KeepsDefaults();
    void shorterPref2OverLonger();

private:
    QString save(BoardDB &board, const QString &name);
    std::unique_ptr<TestHome> m_home;
};

void TestBoardFile::init()
{
    m_home = std::make_unique<TestHome>();
    Globals::gTagFlg = true;
    // Sized lists so the board can read any app setting it uses; gDialog[16] is the text that
    // wrongKindIsTold expects, followed by a code.
    Globals::gPref = QList<qint32>(101, 0);
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gDialog = QStringList(QList<QString>(101));
    Globals::gDialog[16] = QStringLiteral("書類の形式が正しくないので、開けません。");
}

QString TestBoardFile::save(BoardDB &board, const QString &name)
{
    const QString path = m_home->file(name);
    // Saves as a new document at the board's pDoc; an empty path tells the caller the save failed.
    board.pDoc = path;
    if (!board.SaveContent(QStringLiteral("new")))
        return {};
    return path;
}

void TestBoardFile::defaults()
{
    const BoardDB board = defaultBoard();
    const QList<qint32> colours{0xFF0000, 0x000000, 0x99CCFF, 0xFF0000,
                                0x000000, 0xFFFFC6, 0xC6FFFF, 0xFFFF66};
    // Eight colour entries at indices 31 to 38 have non-zero defaults; all other entries checked
    // here come from InitPref, InitPref2 and InitPref3.
    QCOMPARE(board.pPref.mid(31, 8), colours);
    QCOMPARE(board.pPref[47], 12);
    QCOMPARE(board.pPref[50], 9);
    QCOMPARE(board.pPrefS.mid(0, 3), QStringList({"osaka", "osaka", ""}));
    QCOMPARE(board.pPref2[0], 20);
    QCOMPARE(board.pPrefS2[1], QStringLiteral("140,1*,0,0,0"));

    BoardDB loaded = board;
    loaded.pPref2[3] = 7;
    loaded.pPref2[12] = 9;
    // Calling InitPref2 on a loaded board resets index 3 to 0 but leaves index 12 at 9, so it
    // resets only part of pPref2.
    loaded.InitPref2();
    QCOMPARE(loaded.pPref2[3], 0);
    QCOMPARE(loaded.pPref2[12], 9);
}

void TestBoardFile::dayMapIndexing()
{
    int row, slot;
    // Rows count years from 1995 and slots are (month - 1) * 31 + day - 1 without checking month
    // length: 2000-02-31 gives row 5 and slot 61, 2020-12-31 row 25 and slot 371, so the map is 26
    // rows of 372 slots.
    QVERIFY(DayMap::locate(2000, 2, 31, &row, &slot));
    QCOMPARE(row, 5);
    QCOMPARE(slot, 61);
    QVERIFY(DayMap::locate(1995, 1, 1, &row, &slot));
    QCOMPARE(row * 1000 + slot, 0);
    QVERIFY(DayMap::locate(2020, 12, 31, &row, &slot));
    QCOMPARE(row, 25);
    QCOMPARE(slot, 371);
    QVERIFY(!DayMap::locate(2021, 1, 1, &row, &slot));
    QVERIFY(!DayMap::locate(2000, 13, 1, &row, &slot));

    DayMap map;
    map[3][4] = 0x00150000;
    // setLink writes only the low 16 bits: 65535 over 0x00150000 gives 0x0015FFFF, and 0 gives
    // back 0x00150000.
    map.setLink(3, 4, 65535);
    QCOMPARE(map[3][4], 0x0015FFFF);
    map.setLink(3, 4, 0);
    QCOMPARE(map[3][4], 0x00150000);
    // The sign bit is a holiday mark like the others.
    map[3][5] = qint32(0x9234ABCDu);
    QCOMPARE(map.link(3, 5), 0xABCD);
    map.setLink(3, 5, 7);
    QCOMPARE(map[3][5], qint32(0x92340007u));
}

void TestBoardFile::headerGolden_data()
{
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("enigma");
    QTest::addColumn<int>("appProtects");
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("hasPassword");
    QTest::newRow("defaults") << 0 << 0 << 0 << QByteArray("board:none:none") << false;
    QTest::newRow("pass and enigma") << 1 << 1 << 1 << QByteArray("board:pass:enigma") << true;
    QTest::newRow("pass, app off") << 1 << 0 << 0 << QByteArray("board:pass:none") << false;
}

void TestBoardFile::headerGolden()
{
    QFETCH(int, pass);
    QFETCH(int, enigma);
    QFETCH(int, appProtects);
    QFETCH(QByteArray, kind);
    QFETCH(bool, hasPassword);
    // gPref[19] is the app's protection setting and gPrefS[9] its password; a verifier is written
    // only when both it and the board's pass flag are 1, otherwise the second string is "no".
    Globals::gPref[19] = appProtects;
    Globals::gPrefS[9] = QStringLiteral("ひみつ");
    BoardDB board = defaultBoard();
    board.pPref[9] = pass;
    board.pPref[10] = enigma;
    const QByteArray member = board.SaveContentHead();
    const QList<QByteArray> header = strings(member);
    QCOMPARE(header.size(), 2);
    // The kind string names the pass and scrambling flags of the board, pPref[9] and pPref[10].
    QCOMPARE(header[0], kind);
    if (!hasPassword) {
        QCOMPARE(header[1], QByteArray("no"));
        return;
    }
    // The document keeps a verifier of the password, never the password.
    QVERIFY(!header[1].contains(QStringLiteral("ひみつ").toUtf8()));
    // Checked with libsodium's crypto_pwhash_str_verify against the password's UTF-8 bytes.
    QVERIFY(crypto_pwhash_str_verify(header[1].constData(), "ひみつ", qstrlen("ひみつ")) == 0);

    bool scrambled = false;
    BoardDB read;
    // Reading the header back takes the scrambling flag from the kind and the verifier into pPass.
    QVERIFY(read.LoadContentHead(member, &scrambled));
    QCOMPARE(scrambled, enigma == 1);
    QVERIFY(read.pPass.startsWith("$argon2"));
}

void TestBoardFile::prefGolden()
{
    const QByteArray member = defaultBoard().SaveContentPref();
    // The member is a count of 51 and entries 0 to 50 as decimal text, then a count of 21 and 21
    // strings: two font names and 19 empty ones.
    QList<QByteArray> expected{"51"};
    for (int i = 0; i <= 50; ++i) {
        const QMap<int, qint64> set{{31, 16711680}, {33, 10079487}, {34, 16711680}, {36, 16777158},
                                    {37, 13041663}, {38, 16777062}, {47, 12},       {50, 9}};
        expected << QByteArray::number(set.value(i, 0));
    }
    expected << "21" << "osaka" << "osaka";
    for (int i = 0; i < 19; ++i)
        expected << QByteArray();
    QCOMPARE(strings(member), expected);
    // Every string is scrambled with the document key.
    QCOMPARE(member.mid(0, 3), QByteArray(1, 2) + Enigma::nEncode("51", Enigma::kDocumentKey));
}

void TestBoardFile::pref2Golden()
{
    // Count 21, then pPref2 as 20 followed by twenty zeros, then 21 strings: "20", the default
    // line setting and 19 empty ones.
    QList<QByteArray> expected = numbers({21, 20});
    for (int i = 0; i < 20; ++i)
        expected << "0";
    expected << "21" << "20" << "140,1*,0,0,0";
    for (int i = 0; i < 19; ++i)
        expected << QByteArray();
    QCOMPARE(strings(defaultBoard().SaveContentPref2()), expected);
}

void TestBoardFile::pref3Golden()
{
    // Count 51 and fourteen listed defaults followed by thirty-seven zeros, then 21 strings: "20",
    // a default font name and 19 empty ones.
    QList<QByteArray> expected = numbers({51, 50, 1, 1, 200, 0, 0, 2, 90, 0, 0, 12, 0, 0, 1});
    for (int i = 0; i < 37; ++i)
        expected << "0";
    expected << "21" << "20" << "Hiragino Kaku Gothic Pro";
    for (int i = 0; i < 19; ++i)
        expected << QByteArray();
    QCOMPARE(strings(defaultBoard().SaveContentPref3()), expected);
}

void TestBoardFile::itemsGolden_data()
{
    QTest::addColumn<int>("enigma");
    QTest::addColumn<bool>("withRecord");
    QTest::newRow("no records") << 0 << false;
    QTest::newRow("one record") << 0 << true;
    QTest::newRow("one record, scrambled") << 1 << true;
}

void TestBoardFile::itemsGolden()
{
    QFETCH(int, enigma);
    QFETCH(bool, withRecord);
    BoardDB board = defaultBoard();
    board.pPref[10] = enigma;
    // A counted string is a one-byte length and then bytes scrambled with the document key,
    // whatever the board's own scrambling flag.
    auto counted = [](const QByteArray &text) {
        return char(text.size()) + Enigma::nEncode(text, Enigma::kDocumentKey);
    };
    // The day map: 26 x 372 big-endian words, row by row.
    QByteArray expected(26 * 372 * 4, '\0');
    if (withRecord) {
        DayRecord r = record(1996, 2, 3, "日記");
        r.textColor = 0x112233;
        r.styleData = "styl";
        r.tag = QStringLiteral("旅");
        fill(board, {r});
        // 1996-02-03 is row 1 and slot 31 + 2; the link sits in the last byte of that big-endian
        // word.
        expected[(372 + 31 + 2) * 4 + 3] = 1;
        expected += counted("1");
        // The record line holds next, year, month, day, text colour (0x112233 is 1122867), back
        // colour (16777215, white) and tag, separated by tabs.
        expected += counted("0\t1996\t2\t3\t1122867\t16777215\t" + QStringLiteral("旅").toUtf8());
        const QByteArray text = enigma ? Enigma::nEncode("日記", Enigma::kDocumentKey) : QByteArray("日記");
        // Text and style follow as blocks with a four-byte big-endian length; the six UTF-8 bytes
        // of the text are scrambled only when pPref[10] is 1, the style never.
        expected += QByteArray("\0\0\0\x06", 4) + text + QByteArray("\0\0\0\x04styl", 8);
    } else {
        expected += counted("0");
    }
    QCOMPARE(board.SaveContentItem(), expected);
}

void TestBoardFile::emptyHolidayList()
{
    BoardDB board = defaultBoard();
    QCOMPARE(strings(board.SaveContentHday()), QList<QByteArray>{"0"});
    board.pHday = {{"a", "b", "c"}};
    // Loading an empty list sets pHmax to 0 and leaves the old rows in pHday.
    QVERIFY(board.LoadContentHday(defaultBoard().SaveContentHday()));
    QCOMPARE(board.pHmax, 0);
    QCOMPARE(board.pHday.value(0)[0], QStringLiteral("a"));
}

void TestBoardFile::shortPrefKeepsItsCount()
{
    MemberStream out;
    out.writeNumber(41);
    for (int i = 0; i < 41; ++i)
        out.writeNumber(i);
    out.writeNumber(21);
    for (int i = 0; i < 21; ++i)
        out.writeText(QStringLiteral("書体%1").arg(i));
    BoardDB board = defaultBoard();
    // Only the 41 entries present are read, the others keep their defaults (index 47 stays 12) and
    // the list keeps 101 entries.
    QVERIFY(board.LoadContentPref(out.data()));
    QCOMPARE(board.pPref.size(), 101);
    QCOMPARE(board.pPref[40], 40);
    QCOMPARE(board.pPref[47], 12);
    QCOMPARE(board.pPrefS[20], QStringLiteral("書体20"));
    // The writer still writes the fixed 51 entries.
    QCOMPARE(strings(board.SaveContentPref())[0], QByteArray("51"));
}

void TestBoardFile::fewSettingsKeepTheDefaults()
{
    MemberStream out;
    out.writeNumber(3);
    for (int i = 0; i < 3; ++i)
        out.writeNumber(70 + i);
    out.writeNumber(1);
    out.writeText(QStringLiteral("明朝"));
    BoardDB board = defaultBoard();
    board.pPref[33] = 5;
    board.pPrefS[1] = QStringLiteral("mine");
    // With three entries the first three are read and the rest go back to their defaults, so index
    // 33 returns from 5 to 0x99CCFF; pPrefS is cut to the 21 strings and gets back its default
    // second font.
    QVERIFY(board.LoadContentPref(out.data()));
    QCOMPARE(board.pPref.size(), 101);
    QCOMPARE(board.pPref.mid(0, 3), QList<qint32>({70, 71, 72}));
    QCOMPARE(board.pPref[33], 0x99CCFF);
    QCOMPARE(board.pPref[50], 9);
    QCOMPARE(board.pPrefS.size(), 21);
    QCOMPARE(board.pPrefS.mid(0, 3), QStringList({"明朝", "osaka", ""}));

    board.pPrefS2[1] = QStringLiteral("mine");
    // The same member read as pref2 fills its first three entries and keeps 21 of them, and its
    // strings return to the defaults.
    QVERIFY(board.LoadContentPref2(out.data()));
    QCOMPARE(board.pPref2.size(), 21);
    QCOMPARE(board.pPref2[2], 72);
    QCOMPARE(board.pPrefS2.size(), 21);
    QCOMPARE(board.pPrefS2[1], QStringLiteral("140,1*,0,0,0"));
}

void TestBoardFile::recordLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint32>("textColor");
    QTest::addColumn<qint32>("backColor");
    QTest::addColumn<QString>("tag");
    QTest::newRow("full") << QByteArray("0\t2008\t5\t10\t255\t65280\t3") << 255 << 65280 << "3";
    QTest::newRow("empty sixth") << QByteArray("0\t2008\t5\t10\t255\t\t") << 255 << 0xFFFFFF << "";
    QTest::newRow("four fields") << QByteArray("0\t2008\t5\t10") << 0 << 0xFFFFFF << "";
    QTest::newRow("junk colour") << QByteArray("0\t2008\t5\t10\tx\t12abc") << 0 << 12 << "";
    // Numbers take a leading sign or space and stop at the first non-digit: "12abc" gives 12, "x"
    // gives 0, and a missing or empty back colour gives white.
    QTest::newRow("signs and spaces") << QByteArray("+0\t 2008\t05\t10\t+255\t -7") << 255 << -7 << "";
    QTest::newRow("nine digits, ten digits") << QByteArray("0\t2008\t5\t10\t123456789\t0000000012") << 123456789
                                             << 12 << "";
    // Values past 32 bits are held at INT32_MAX, and the seventh field is the tag.
    QTest::newRow("beyond 32 bits") << QByteArray("0\t2008\t5\t10\t4294967295\t99999999999\t7") << INT32_MAX
                                    << INT32_MAX << "7";
}

void TestBoardFile::recordLines()
{
    QFETCH(QByteArray, line);
    QFETCH(qint32, textColor);
    QFETCH(qint32, backColor);
    QFETCH(QString, tag);
    // An empty day map, a count of 1, one record line and its text and style blocks; bytes after
    // the last record are ignored.
    MemberStream out;
    DayMap().write(out.binary());
    out.writeNumber(1);
    out.writeString(line);
    out.binary().writeBlock("text");
    out.binary().writeBlock("style");
    out.binary().writeBytes("trailing bytes carry no meaning");
    BoardDB board = defaultBoard();
    QVERIFY(board.LoadContentItem(out.data(), false));
    QCOMPARE(board.pRIcnt, 2);
    const DayRecord &r = board.pRItem[1];
    QCOMPARE(r.year * 10000 + r.month * 100 + r.day, 20080510);
    QCOMPARE(r.textColor, textColor);
    QCOMPARE(r.backColor, backColor);
    QCOMPARE(r.tag, tag);
    QCOMPARE(r.text, QByteArray("text"));
    QCOMPARE(r.styleData, QByteArray("style"));
    // Alignments are never read from the file.
    QVERIFY(!r.alignments.has_value());
}

void TestBoardFile::compaction_data()
{
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<QList<int>>("daysLeft"); // day of each record left, in order
    QTest::newRow("2 and 4 deleted") << QList<int>{2, 4} << 3 << 4 << QList<int>{1, 3, 5};
    QTest::newRow("all deleted") << QList<int>{1, 2, 3, 4, 5} << 0 << 6 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("all live") << QList<int>{} << 5 << 6 << QList<int>{1, 2, 3, 4, 5};
}

void TestBoardFile::compaction()
{
    QFETCH(QList<int>, deleted);
    QFETCH(int, live);
    QFETCH(int, countAfter);
    QFETCH(QList<int>, daysLeft);
    BoardDB board = defaultBoard();
    QList<DayRecord> records;
    for (int d = 1; d <= 5; ++d)
        records << record(2010, 3, d, QByteArray::number(d));
    fill(board, records);
    // A deleted record gets year 0 and its day's link cleared, as the editing does; row 15 and
    // slot 2 * 31 + k - 1 are 2010-03-k.
    for (int k : deleted) {
        board.pRItem[k].year = 0;
        board.pCflg.setLink(15, 2 * 31 + k - 1, 0);
    }
    // Saving the items compacts the board in place: live records move down in order and the day
    // links follow them. With no record deleted, or all of them, the list is kept and the count
    // stays 6.
    const QByteArray member = board.SaveContentItem();
    QCOMPARE(board.pRIcnt, countAfter);
    QList<int> days;
    for (int k = 1; k < board.pRIcnt; ++k)
        days << board.pRItem[k].day;
    QCOMPARE(days, daysLeft);
    for (int k = 1; k < board.pRIcnt; ++k)
        if (board.pRItem[k].isLive())
            QCOMPARE(board.pCflg.link(15, 2 * 31 + board.pRItem[k].day - 1), k);

    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentItem(member, false));
    // The file holds only live records: 3 of them, or none when all were deleted.
    QCOMPARE(read.pRIcnt, live + 1);
    QCOMPARE(read.pCflg, board.pCflg);
}

void TestBoardFile::compactionKeepsChains_data()
{
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QList<QByteArray>>("chain"); // the day's texts after the save
    QTest::newRow("other days deleted") << QList<int>{2, 4} << QList<QByteArray>{"a", "b", "c"};
    QTest::newRow("first of the chain deleted") << QList<int>{1, 2} << QList<QByteArray>{"b", "c"};
    QTest::newRow("middle of the chain deleted") << QList<int>{3} << QList<QByteArray>{"a", "c"};
    QTest::newRow("last of the chain deleted") << QList<int>{5} << QList<QByteArray>{"a", "b"};
}

void TestBoardFile::compactionKeepsChains()
{
    // Records 1 -> 3 -> 5 on one day, as older boards hold them; deleting a
    // record clears its day's link as the editing does.
    QFETCH(QList<int>, deleted);
    QFETCH(QList<QByteArray>, chain);
    BoardDB board = defaultBoard();
    // The last record of a date wins its link in fill, so 2001-01-01 is set back to record 1 and
    // chained 1 -> 3 -> 5 (row 6 is 2001).
    fill(board, {record(2001, 1, 1, "a"), record(2001, 1, 2, "x"), record(2001, 1, 1, "b"),
                 record(2001, 1, 3, "y"), record(2001, 1, 1, "c")});
    board.pCflg.setLink(6, 0, 1);
    board.pRItem[1].next = 3;
    board.pRItem[3].next = 5;
    for (int k : deleted) {
        int row, slot;
        QVERIFY(DayMap::locate(2001, 1, board.pRItem[k].day, &row, &slot));
        if (board.pCflg.link(row, slot) == k)
            board.pCflg.setLink(row, slot, 0);
        board.pRItem[k].year = 0;
    }
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentItem(board.SaveContentItem(), false));
    // The chain is checked on the compacted board and on the copy read back from its member.
    for (const BoardDB *b : {&board, &read}) {
        QCOMPARE(b->pRIcnt, 6 - int(deleted.size()));
        QList<QByteArray> texts;
        for (qint32 i : b->chain(b->pCflg.link(6, 0)))
            texts << b->pRItem[i].text;
        QCOMPARE(texts, chain);
    }
}

void TestBoardFile::deletedRecordInTheFileIsSkipped()
{
    // Record 2 is deleted (year 0) and sits inside the chain 1 -> 2 -> 3 of
    // 2010-01-01; the day word of 2010-01-02 names it instead of record 4.
    MemberStream out;
    DayMap map;
    map.setLink(15, 0, 1);
    map.setLink(15, 1, 2);
    map.write(out.binary());
    // Each line is next, year, month and day; record 2 has year 0.
    const QList<QByteArray> lines{"2\t2010\t1\t1", "3\t0\t0\t0", "0\t2010\t1\t1", "0\t2010\t1\t2"};
    out.writeNumber(lines.size());
    for (const QByteArray &line : lines) {
        out.writeString(line);
        out.binary().writeBlock("text" + line.left(1));
        out.binary().writeBlock({});
    }
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentItem(out.data(), false));
    // Loading keeps all four records but passes record 2 over: record 1 links straight to 3, and
    // 2010-01-02 names its live record 4.
    QCOMPARE(read.pRIcnt, 5);
    QCOMPARE(read.chain(read.pCflg.link(15, 0)), QList<qint32>({1, 3}));
    QCOMPARE(read.pCflg.link(15, 1), 4);

    // The next save drops it; the chain and the other day stay reachable.
    BoardDB saved = defaultBoard();
    QVERIFY(saved.LoadContentItem(read.SaveContentItem(), false));
    QCOMPARE(saved.pRIcnt, 4);
    QCOMPARE(saved.chain(saved.pCflg.link(15, 0)), QList<qint32>({1, 2}));
    QCOMPARE(saved.pRItem[saved.pCflg.link(15, 1)].day, 2);
}

void TestBoardFile::linksIntoDeletedRunsPassOn_data()
{
    // Records 1 and 2 of 2010-01-01 both link into the deleted records 3 and
    // 4, as a damaged file may hold them.
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<qint32>("next"); // the link of records 1 and 2 after the load
    QTest::newRow("a run ending at a live record")
        << QList<QByteArray>{"3\t2010\t1\t1", "3\t2010\t1\t1", "4\t0\t0\t0", "5\t0\t0\t0", "0\t2010\t1\t1"}
        << 5;
    QTest::newRow("a run leading out of the records")
        << QList<QByteArray>{"3\t2010\t1\t1", "3\t2010\t1\t1", "4\t0\t0\t0", "900\t0\t0\t0", "0\t2010\t1\t1"}
        << 0;
    QTest::newRow("a circle of deleted records")
        << QList<QByteArray>{"3\t2010\t1\t1", "3\t2010\t1\t1", "4\t0\t0\t0", "3\t0\t0\t0", "0\t2010\t1\t1"}
        << 0;
}

void TestBoardFile::linksIntoDeletedRunsPassOn()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(qint32, next);
    MemberStream out;
    DayMap map;
    map.setLink(15, 0, 1);
    map.write(out.binary());
    out.writeNumber(lines.size());
    for (const QByteArray &line : lines) {
        out.writeString(line);
        out.binary().writeBlock("text");
        out.binary().writeBlock({});
    }
    BoardDB read = defaultBoard();
    // A link into a run of deleted records moves on to the first live record after it, or becomes
    // 0 when the run leads past the records or around a circle.
    QVERIFY(read.LoadContentItem(out.data(), false));
    QCOMPARE(read.pRItem[1].next, next);
    QCOMPARE(read.pRItem[2].next, next);
    QCOMPARE(read.chain(read.pCflg.link(15, 0)).first(), 1);
}

void TestBoardFile::holidayRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("stored");
    QTest::newRow("511") << 511 << 511;
    QTest::newRow("512, all a day word can name") << 512 << 512;
    // More rows than 512 are cut to 512 on saving; the last row kept is the one numbered 511.
    QTest::newRow("600") << 600 << 512;
}

void TestBoardFile::holidayRows()
{
    QFETCH(int, rows);
    QFETCH(int, stored);
    BoardDB board = defaultBoard();
    board.pHmax = rows;
    board.pHday.clear();
    for (int r = 0; r < rows; ++r)
        board.pHday.append({QStringLiteral("休日%1").arg(r), QString(), QStringLiteral("0101000000")});
    const QByteArray member = board.SaveContentHday();
    QCOMPARE(strings(member).first(), QByteArray::number(stored));
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentHday(member));
    QCOMPARE(read.pHmax, stored);
    QCOMPARE(read.pHday.last()[0], QStringLiteral("休日%1").arg(stored - 1));
}

void TestBoardFile::scrambledTexts()
{
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "plain words")});
    board.pPref[10] = 1;
    const QByteArray scrambled = board.SaveContentItem();
    board.pPref[10] = 0;
    const QByteArray plain = board.SaveContentItem();
    QVERIFY(plain.contains("plain words"));
    QVERIFY(!scrambled.contains("plain words"));
    QVERIFY(scrambled.contains(board.pRItem[1].styleData)); // style data never scrambled
    QVERIFY(!plain.contains("2010\t1")); // record lines always scrambled
    BoardDB read = defaultBoard();
    // Loading with true unscrambles the texts back to their plain bytes.
    QVERIFY(read.LoadContentItem(scrambled, true));
    QCOMPARE(read.pRItem[1].text, QByteArray("plain words"));
}

void TestBoardFile::editingLoadedBytesKeepsTheOthers_data()
{
    QTest::addColumn<bool>("style");
    QTest::newRow("texts") << false;
    QTest::newRow("style data") << true;
}

void TestBoardFile::editingLoadedBytesKeepsTheOthers()
{
    // Loaded texts and style data share the bytes the member was read into:
    // a change to one must reach neither the member nor another record, also
    // once the member is gone and a record is the last to hold those bytes.
    QFETCH(bool, style);
    auto bytes = [style](DayRecord &r) -> QByteArray & { return style ? r.styleData : r.text; };
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "first"), record(2010, 1, 2, "second"), record(2010, 1, 3, "third")});
    QList<QByteArray> expected;
    for (qint32 k = 1; k <= 3; ++k)
        expected << bytes(board.pRItem[k]);
    // The bytes the three records should end with after the edits below.
    expected[0] += " day";
    expected[1][0] = 'S';
    expected[2] += " and last";
    expected[2][0] = 'T';
    BoardDB read = defaultBoard();
    {
        const QByteArray member = board.SaveContentItem();
        // A deep copy of the member, so comparing it after the write shows whether the member's
        // own bytes changed.
        const QByteArray stored(member.constData(), member.size());
        QVERIFY(read.LoadContentItem(member, false));
        // Only record 2 may see this write through data(), not the member it was loaded from.
        bytes(read.pRItem[2]).data()[0] = 'S';
        QCOMPARE(member, stored);
    }
    // The member is gone now, so these edits must stay within their own records.
    bytes(read.pRItem[1]) += " day";
    bytes(read.pRItem[3]) += " and last";
    bytes(read.pRItem[3]).data()[0] = 'T';
    BoardDB again = defaultBoard();
    // Reloading the saved member shows the edits also reached the file as made.
    QVERIFY(again.LoadContentItem(read.SaveContentItem(), false));
    for (qint32 k = 1; k <= 3; ++k) {
        QCOMPARE(bytes(read.pRItem[k]), expected[k - 1]);
        QCOMPARE(bytes(again.pRItem[k]), expected[k - 1]);
    }
}

void TestBoardFile::roundTripJapanese_data()
{
    QTest::addColumn<int>("enigma");
    QTest::newRow("texts plain") << 0;
    QTest::newRow("texts scrambled") << 1;
}

void TestBoardFile::roundTripJapanese()
{
    QFETCH(int, enigma);
    BoardDB board = defaultBoard();
    board.pPref[10] = enigma;
    board.pPref[20] = 1;
    board.pPrefS[1] = QStringLiteral("ヒラギノ明朝");
    board.pPref2[5] = 217;
    board.pPrefS2[1] = QStringLiteral("100,1*,0,0,0");
    board.pPref3[3] = 640;
    board.pHmax = 2;
    board.pHday = {{QStringLiteral("創立記念日"), QStringLiteral("5月の第2月曜日"), "0513300000"},
                   {"x", "", "0101000000"}};
    // Alignments are set here, yet the loaded record has none, so they are not saved.
    DayRecord r = record(2019, 12, 31, QStringLiteral("今日は晴れ。\r明日は雨").toUtf8(), "2");
    r.textColor = 0x123456;
    r.backColor = 0xABCDEF;
    r.alignments = QStringLiteral("1,2");
    fill(board, {r, record(1995, 1, 1, "")});
    // Bits above the link on 2019-12-31 (row 24, slot 371) must come back with the day map.
    board.pCflg[24][371] |= 0x00150000;
    const QString path = save(board, "日記.qzb");
    QVERIFY(!path.isEmpty());
    // kindOf reads the kind the saved container declares.
    QCOMPARE(DocContainer::kindOf(path), QByteArray("Brd3"));

    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    // LoadContent gives 0 on success; the damaged files below give 1.
    QCOMPARE(read.LoadContent(true), 0);
    QCOMPARE(read.pPref, board.pPref);
    QCOMPARE(read.pPrefS, board.pPrefS);
    QCOMPARE(read.pPref2, board.pPref2);
    QCOMPARE(read.pPrefS2, board.pPrefS2);
    QCOMPARE(read.pPref3, board.pPref3);
    QCOMPARE(read.pPrefS3, board.pPrefS3);
    QCOMPARE(read.pHmax, 2);
    QCOMPARE(read.pHday, board.pHday);
    QCOMPARE(read.pCflg, board.pCflg);
    QCOMPARE(read.pRIcnt, 3);
    const DayRecord &back = read.pRItem[1];
    QCOMPARE(back.text, r.text);
    QCOMPARE(back.styleData, r.styleData);
    QCOMPARE(back.tag, r.tag);
    QCOMPARE(back.textColor, r.textColor);
    QCOMPARE(back.backColor, r.backColor);
    QVERIFY(!back.alignments.has_value());
    QCOMPARE(read.pDateC, board.pDateC);
}

void TestBoardFile::longStringsAreCut()
{
    BoardDB board = defaultBoard();
    board.pPrefS[2] = QString(255, QLatin1Char('a'));
    board.pPrefS[3] = QString(100, QChar(0x3042)); // 300 bytes of UTF-8
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentPref(board.SaveContentPref()));
    // 255 single-byte characters fit exactly and come back whole.
    QCOMPARE(read.pPrefS[2], board.pPrefS[2]);
    // Cut to whole characters within 255 bytes.
    QCOMPARE(read.pPrefS[3], QString(85, QChar(0x3042)));
}

void TestBoardFile::twentyThousandRecords()
{
    BoardDB board = defaultBoard();
    board.pPref[10] = 1;
    QList<DayRecord> records;
    for (int i = 0; i < 20000; ++i)
        records << record(1995 + i % 25, 1 + i % 12, 1 + i % 28,
                          QStringLiteral("記録 %1").arg(i).toUtf8(), i % 7 ? QString() : "1");
    fill(board, records);
    const QString path = save(board, "big.qzb");
    QVERIFY(!path.isEmpty());
    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    QCOMPARE(read.LoadContent(true), 0);
    QCOMPARE(read.pRIcnt, 20001);
    QCOMPARE(read.pRItem[20000].text, records.last().text);
    // Record 8 is i = 7, the first tagged one after i = 0.
    QCOMPARE(read.pRItem[8].tag, QStringLiteral("1"));
    QCOMPARE(read.pCflg, board.pCflg);
}

void TestBoardFile::itemsMemberIsSizedOnce()
{
    // The member's buffer has its full size before the first byte is
    // written: grown by doubling as it fills, it would end with room to
    // spare and its pages would be touched about twice.
    BoardDB board = defaultBoard();
    QList<DayRecord> records;
    for (int i = 0; i < 3000; ++i)
        records << record(1995 + i % 25, 1 + i % 12, 1 + i % 28, QByteArray(1000 + i % 997, 'x'),
                          i % 5 ? QString() : QStringLiteral("仕事"));
    fill(board, records);
    const QByteArray member = board.SaveContentItem();
    QVERIFY(member.capacity() >= member.size());
    // Spare room must stay below a twentieth of the member's size.
    QVERIFY2(member.capacity() - member.size() < member.size() / 20,
             qPrintable(QStringLiteral("%1 bytes in a buffer of %2").arg(member.size()).arg(member.capacity())));
}

void TestBoardFile::savedFileIsTheOneOfTheWholeMembers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("new file") << "new" << false;
    QTest::newRow("new file, scrambled") << "new" << true;
    QTest::newRow("in place") << "open" << false;
    QTest::newRow("in place, scrambled") << "open" << true;
}

void TestBoardFile::savedFileIsTheOneOfTheWholeMembers()
{
    // A save writes the records' member into the document as it makes it;
    // the file is byte for byte the one written from every member made whole.
    QFETCH(QString, mode);
    QFETCH(bool, scrambled);
    // A fixed clock gives both files the same time stamp.
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    BoardDB board = defaultBoard();
    QList<DayRecord> records;
    for (int i = 0; i < 3000; ++i) {
        records << record(1995 + i % 25, 1 + i % 12, 1 + i % 28, QByteArray(20 + i % 400, char('a' + i % 26)),
                          i % 7 ? QString() : QStringLiteral("仕事"));
        // Deleted records are compacted away by the save.
        if (i % 11 == 0)
            records.last().year = 0;
    }
    fill(board, records);
    board.pPref[10] = scrambled ? 1 : 0;
    const QString streamed = m_home->file(QStringLiteral("streamed.qzb"));
    const QString whole = m_home->file(QStringLiteral("whole.qzb"));
    // In place, both files start as the same saved empty board, so the rewrite works on the same
    // base.
    if (mode == QLatin1String("open")) {
        BoardDB before = defaultBoard();
        QCOMPARE(save(before, QStringLiteral("streamed.qzb")), streamed);
        QVERIFY(QFile::copy(streamed, whole));
    }
    // Members are made from a copy, since building the items member compacts the board it is made
    // from.
    BoardDB copy = board;
    // In the order of a save: the records are compacted after the others are made.
    const QList<DocContainer::Member> members = {
        {QStringLiteral("header"), copy.SaveContentHead()}, {QStringLiteral("pref"), copy.SaveContentPref()},
        {QStringLiteral("pref2"), copy.SaveContentPref2()}, {QStringLiteral("pref3"), copy.SaveContentPref3()},
        {QStringLiteral("hday"), copy.SaveContentHday()},   {QStringLiteral("items"), copy.SaveContentItem()}};
    QVERIFY(mode == QLatin1String("new")
                ? DocContainer::writeNew(whole, BoardDB::kKind, BoardDB::kCreator, Clock::now(), members)
                : DocContainer::rewrite(whole, members));
    board.pDoc = streamed;
    QVERIFY(board.SaveContent(mode));
    // The streamed save compacts the board to the same count as the copy.
    QCOMPARE(board.pRIcnt, copy.pRIcnt);
    const QByteArray bytes = fileBytes(streamed);
    QVERIFY(bytes.size() > 3000 * 20);
    QVERIFY(bytes == fileBytes(whole));
    Clock::reset();
}

void TestBoardFile::tooManyRecordsIsRefused()
{
    MemberStream out;
    DayMap().write(out.binary());
    // A count of 65536 with nine zero bytes for each record is refused, and the board keeps its
    // one-entry list.
    out.writeNumber(65536);
    out.binary().writeBytes(QByteArray(65536 * 9, '\0'));
    BoardDB board = defaultBoard();
    QVERIFY(!board.LoadContentItem(out.data(), false));
    QCOMPARE(board.pRIcnt, 1);
}

void TestBoardFile::taggedRecordWithoutTagListKeepsTheRest()
{
    // Without the tag list the tag is still read, and the next record loads whole.
    Globals::gTagFlg = false;
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "a", "3"), record(2010, 1, 2, "b")});
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentItem(board.SaveContentItem(), false));
    QCOMPARE(read.pRIcnt, 3);
    QCOMPARE(read.pRItem[1].tag, QStringLiteral("3"));
    QCOMPARE(read.pRItem[2].text, QByteArray("b"));
}

void TestBoardFile::damagedLinksAreCut()
{
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "a"), record(2010, 1, 1, "b"), record(2010, 1, 1, "c")});
    board.pCflg.setLink(15, 0, 1);
    board.pCflg.setLink(15, 40, 900);   // beyond the records
    board.pRItem[1].next = 2;
    board.pRItem[2].next = 1;           // a circle
    board.pRItem[3].next = 70000;       // beyond the records
    BoardDB read = defaultBoard();
    QVERIFY(read.LoadContentItem(board.SaveContentItem(), false));
    // Loading cuts a day link past the records to 0, breaks the circle after 1 -> 2, and cuts the
    // next field past the records to 0.
    QCOMPARE(read.pCflg.link(15, 40), 0);
    QCOMPARE(read.chain(1), QList<qint32>({1, 2}));
    QCOMPARE(read.pRItem[3].next, 0);
}

void TestBoardFile::longCircularChainIsCut()
{
    // Every record links the next one and the last leads back to the middle:
    // one chain as long as a board can hold, closed into a circle at its end.
    constexpr qint32 count = BoardDB::kMaxRecords;
    BoardDB board = defaultBoard();
    fill(board, QList<DayRecord>(count, record(2010, 1, 1, "r")));
    for (qint32 k = 1; k < count; ++k)
        board.pRItem[k].next = k + 1;
    board.pRItem[count].next = count / 2;
    const QString path = save(board, "circle.qzb");
    QVERIFY(!path.isEmpty());
    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    QCOMPARE(read.LoadContent(true), 0);
    QCOMPARE(read.pRIcnt, count + 1);
    // Only the last record's link back to the middle is cut; the chain 1 -> 2 -> ... -> count
    // stays whole.
    QCOMPARE(read.pRItem[count].next, 0);
    QCOMPARE(read.pRItem[count - 1].next, count);
    const QList<qint32> walked = read.chain(1);
    QCOMPARE(walked.size(), count);
    QCOMPARE(walked.last(), count);
}

void TestBoardFile::damagedItems_data()
{
    QTest::addColumn<QByteArray>("member");
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "a"), record(2010, 1, 2, "b")});
    const QByteArray good = board.SaveContentItem();
    // Cuts in the day map, inside the last record and right after the day map; the lines below
    // hold dates the day map cannot hold or counts that do not fit the data.
    QTest::newRow("cut in the day map") << good.left(1000);
    QTest::newRow("cut in a record") << good.left(good.size() - 3);
    QTest::newRow("no count") << good.left(DayMap::kByteSize);

    auto withLine = [](const QByteArray &line, qint64 count = 1) {
        MemberStream out;
        DayMap().write(out.binary());
        out.writeNumber(count);
        out.writeString(line);
        out.binary().writeBlock("t");
        out.binary().writeBlock("s");
        return out.data();
    };
    QTest::newRow("year out of range") << withLine("0\t1980\t1\t1");
    QTest::newRow("month 13") << withLine("0\t2010\t13\t1");
    QTest::newRow("day 0") << withLine("0\t2010\t1\t0");
    QTest::newRow("negative count") << withLine("0\t2010\t1\t1", -5);
    QTest::newRow("count beyond the data") << withLine("0\t2010\t1\t1", 30000);
}

void TestBoardFile::damagedItems()
{
    QFETCH(QByteArray, member);
    BoardDB board = defaultBoard();
    fill(board, {record(2012, 2, 2, "kept")});
    const DayMap before = board.pCflg;
    // A failed load leaves the board's records and day map as they were.
    QVERIFY(!board.LoadContentItem(member, false));
    QCOMPARE(board.pRIcnt, 2);
    QCOMPARE(board.pRItem[1].text, QByteArray("kept"));
    QCOMPARE(board.pCflg, before);
}

void TestBoardFile::damagedFileFailsAndStaysUntouched_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a container") << "garbage";
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("items cut") << "items";
    QTest::newRow("no hday") << "hday";
}

void TestBoardFile::damagedFileFailsAndStaysUntouched()
{
    QFETCH(QString, damage);
    BoardDB board = defaultBoard();
    fill(board, {record(2010, 1, 1, "a")});
    const QString path = save(board, "b.qzb");
    // The file is replaced by junk or its first 3000 bytes, or one member is rewritten: items cut
    // to 5000 bytes, or hday emptied.
    if (damage == "garbage" || damage == "truncate") {
        const QByteArray bytes = damage == "garbage" ? QByteArray(5000, 'x') : fileBytes(path).left(3000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    } else {
        DocContainer doc;
        QVERIFY(doc.open(path, true));
        const QByteArray cut = damage == "items" ? doc.member("items")->left(5000) : QByteArray();
        QVERIFY(doc.writeMembers({{damage, cut}}));
    }
    const QByteArray before = fileBytes(path);

    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    read.pPrefS[1] = QStringLiteral("mine");
    // LoadContent gives 1, and the preferences read before the bad member never reach the board.
    QCOMPARE(read.LoadContent(true), 1);
    // Nothing of the damaged document reached the board, and the file is as it was.
    QCOMPARE(read.pPrefS[1], QStringLiteral("mine"));
    QCOMPARE(read.pRIcnt, 1);
    QCOMPARE(fileBytes(path), before);
}

void TestBoardFile::wrongKindIsTold()
{
    ScriptedUi ui;
    MemberStream header;
    header.writeString("card:none:none");
    header.writeString("no");
    BoardDB board = defaultBoard();
    bool scrambled = false;
    QVERIFY(!board.LoadContentHead(header.data(), &scrambled));
    // The message is gDialog[16] followed by the code "(BDB4)".
    QCOMPARE(ui.messages(), QStringList{"書類の形式が正しくないので、開けません。(BDB4)"});
}

void TestBoardFile::missingPref3KeepsDefaults()
{
    BoardDB board = defaultBoard();
    board.pPref3[3] = 999;
    const QString path = save(board, "old.qzb");
    {
        DocContainer doc;
        QVERIFY(doc.open(path));
        QList<DocContainer::Member> members;
        for (const QString &name : doc.memberNames())
            if (name != "pref3")
                members.append({name, *doc.member(name)});
        // The document is written again without its pref3 member, with the same kind "Brd3".
        QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), members));
    }
    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    QCOMPARE(read.LoadContent(true), 0);
    // Without the member, pPref3[3] keeps its default of 200 rather than the 999 that was saved.
    QCOMPARE(read.pPref3[3], 200);

    // The next full save adds the member.
    read.pDoc = path;
    QVERIFY(read.SaveContent(QStringLiteral("open")));
    DocContainer doc;
    QVERIFY(doc.open(path));
    QVERIFY(doc.hasMember("pref3"));
}

void TestBoardFile::shorterPref2OverLonger()
{
    BoardDB board = defaultBoard();
    board.pPref2.resize(41);
    board.pPref2[0] = 40;
    board.pPref2[40] = 4;
    const QString path = save(board, "p.qzb");
    board.pPref2.resize(21);
    board.pPref2[0] = 20;
    board.pPref2[1] = 11;
    // "openPref" rewrites the preference members in place; the shorter pref2 replaces the longer
    // one whole, so 21 entries come back.
    QVERIFY(board.SaveContent(QStringLiteral("openPref")));
    BoardDB read = defaultBoard();
    read.pIdxPath = path;
    QCOMPARE(read.LoadContent(true), 0);
    QCOMPARE(read.pPref2.size(), 21);
    QCOMPARE(read.pPref2[1], 11);
}

QTEST_GUILESS_MAIN(TestBoardFile)
#include "tst_boardfile.moc"

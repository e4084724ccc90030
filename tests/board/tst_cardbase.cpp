/*
 * Checks how the board gathers card files from the documents folder into card and page items, and
 * how those pages are chained per day through the day map's links. Each test writes placeholder
 * files and registers their pages in m_cards; the card reader installed in init looks them up by
 * canonical path, so AddCDB sees only those pages, and cleanup removes the reader. FakeBoardHost
 * stands in for the window, counting steps and cancelling after cancelAfter of them. Card and page
 * items are indexed from 1 and both counts include slot 0, so an empty gather leaves 1 in each.
 */
#include "board/BoardDB.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"
#include "shared/GlobalsDayFlag.h"

#include "FakeBoardHost.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

namespace {

CardPageInfo eventPage(qint32 y, qint32 m, qint32 d, const QString &heading, qint32 repeat = 0,
                   qint32 shift = 0)
{
    CardPageInfo page;
    page.year = y;
    page.month = m;
    page.day = d;
    page.heading = heading;
    page.repeat = repeat;
    page.shift = shift;
    return page;
}

CardPageInfo memo()
{
    CardPageInfo page = eventPage(2008, 5, 10, "memo");
    // Kind 1 marks a memo, which gets no page item, as the counts in gathersAndChains show.
    page.kind = 1;
    return page;
}

} // namespace

class TestCardBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gathersAndChains();
    void shownDates_data();
    void shownDates();
    void weekdayCode();
    void skipsBackupUnusedAndLoops();
    void documentsFolderThroughALink();
    void noDocumentsFolder();
    void cancelStopsTheWalk();
    void dayCardsWalk_data();
    void dayCardsWalk();
    void initAppCStartsFromFreshLinks();

private:
    QString card(const QString &relative, const QList<CardPageInfo> &pages);
    BoardDB board();
    std::unique_ptr<TestHome> m_home;
    QHash<QString, QList<CardPageInfo>> m_cards;
    FakeBoardHost m_host;
    QString m_docs;
};

void TestCardBase::init()
{
    m_home = std::make_unique<TestHome>();
    m_docs = m_home->makeFolder("docs");
    // gPrefS gets 41 empty entries; 19 is the documents folder, and 12 and 16 name the subfolders
    // the walk skips.
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gPrefS[19] = m_docs;
    Globals::gPrefS[12] = "backup/";
    Globals::gPrefS[16] = "unused/";
    m_cards.clear();
    m_host = FakeBoardHost();
    m_host.cardBase = true;
    // Keying by canonical path lets a card reached through a link find the same pages; an
    // unregistered path reads as no card.
    BoardDB::setCardReader([this](const QString &path) -> std::optional<QList<CardPageInfo>> {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!m_cards.contains(canonical))
            return std::nullopt;
        return m_cards.value(canonical);
    });
}

void TestCardBase::cleanup()
{
    BoardDB::setCardReader({});
}

QString TestCardBase::card(const QString &relative, const QList<CardPageInfo> &pages)
{
    const QString path = m_docs + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("card");
    f.close();
    // A fixed modification time lets gathersAndChains check that gathering leaves it unchanged.
    FileMeta::setModified(path, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    m_cards.insert(QFileInfo(path).canonicalFilePath(), pages);
    return path;
}

BoardDB TestCardBase::board()
{
    BoardDB db;
    db.InitPref();
    db.InitPref2();
    // The host pointer is where AddCDB asks FakeBoardHost whether to go on.
    db.pBwin = &m_host;
    return db;
}

void TestCardBase::gathersAndChains()
{
    const QString a = card("A.qzc", {eventPage(2008, 5, 10, "a0"), memo(), eventPage(2008, 5, 10, "a2")});
    card("B.qzc", {eventPage(2008, 5, 10, "b0")});
    // C holds only a memo and a page with an empty heading and gets no card item; notes.txt is
    // never read as a card despite its registered page.
    card("C.qzc", {memo(), eventPage(2008, 6, 1, "")});
    card("notes.txt", {eventPage(2008, 5, 10, "never")});
    BoardDB db = board();
    db.AddCDB();
    // Counts include slot 0: two cards, A and B, and three pages, a0, a2 and b0.
    QCOMPARE(db.pCIcnt, 3);
    QCOMPARE(db.pPcnt, 4);
    QCOMPARE(db.pCItem[1].name, QStringLiteral("A.qzc"));
    // A's pages start at page item 1 and number pmax 2; a page item's page is its index in the
    // card, so a2 is 2, after the memo at 1.
    QCOMPARE(db.pCItem[1].page, 1);
    QCOMPARE(db.pCItem[1].pmax, 2);
    QCOMPARE(db.pCItem[2].page, 3);
    QCOMPARE(db.pCItem[2].pmax, 1);
    QCOMPARE(db.pPItem[2].page, 2);
    QCOMPARE(db.pPItem[3].card, 2);
    // Row 13 is 2008 - 1995 and slot 4 * 31 + 9 is May 10; the link names the first page item on
    // that day, and next chains 1, 2, 3, with 0 ending it.
    QCOMPARE(db.pCflg.link(13, 4 * 31 + 9), 1);
    QCOMPARE(db.pPItem[1].next, 2);
    QCOMPARE(db.pPItem[2].next, 3);
    QCOMPARE(db.pPItem[3].next, 0);
    QCOMPARE(FileMeta::modified(a), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));

    // Gathering again gives the same, from fresh links.
    const QList<CardItem> items = db.pPItem;
    db.pCflg.clearLinks();
    db.AddCDB();
    QCOMPARE(db.pPItem.size(), items.size());
    QCOMPARE(db.pPItem[1].next, 2);
    QCOMPARE(db.pCflg.link(13, 4 * 31 + 9), 1);
}

void TestCardBase::shownDates_data()
{
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QDate>("given");
    QTest::addColumn<QDate>("shown");
    // Repeats 3 and 4 move the shown date back by the shift, so 2008-03-02 less 3 days crosses the
    // leap day to 2008-02-28; repeat 5 and a zero shift leave it.
    QTest::newRow("monthly, shift 3") << 3 << 3 << QDate(2008, 3, 2) << QDate(2008, 2, 28);
    QTest::newRow("yearly, shift 3") << 5 << 3 << QDate(2008, 3, 2) << QDate(2008, 3, 2);
    QTest::newRow("monthly, no shift") << 3 << 0 << QDate(2008, 3, 2) << QDate(2008, 3, 2);
    QTest::newRow("other month, into last year") << 4 << 5 << QDate(2009, 1, 2) << QDate(2008, 12, 28);
    QTest::newRow("in 2020") << 0 << 0 << QDate(2020, 3, 4) << QDate(2020, 3, 4);
    // A date in 2021, past the last day map row, is still linked once the shift brings it into
    // 2020.
    QTest::newRow("monthly, back into 2020") << 3 << 5 << QDate(2021, 1, 2) << QDate(2020, 12, 28);
}

void TestCardBase::shownDates()
{
    QFETCH(int, repeat);
    QFETCH(int, shift);
    QFETCH(QDate, given);
    QFETCH(QDate, shown);
    card("x.qzc", {eventPage(given.year(), given.month(), given.day(), "h", repeat, shift)});
    BoardDB db = board();
    db.AddCDB();
    const CardItem &item = db.pPItem[1];
    QCOMPARE(QDate(item.year, item.month, item.day), shown);
    // The link sits in the shown date's row and slot, not the given one's.
    QCOMPARE(db.pCflg.link(shown.year() - 1995, (shown.month() - 1) * 31 + shown.day() - 1), 1);
}

void TestCardBase::weekdayCode()
{
    // June 2008 begins on a Sunday; code 35 with weekday 1 is its third Monday.
    Globals::gSetDayWord(2008, 6, 1, Globals::gBitW(0, 11, 3, 0));
    CardPageInfo page = eventPage(2008, 6, 35, "third Monday", 3, 4);
    page.weekday = 1;
    card("w.qzc", {page});
    BoardDB db = board();
    db.AddCDB();
    // The item keeps the code 35 while the link lands on slot 5 * 31 + 15, June 16.
    QCOMPARE(db.pPItem[1].day, 35);
    QCOMPARE(db.pCflg.link(13, 5 * 31 + 15), 1);
}

void TestCardBase::skipsBackupUnusedAndLoops()
{
    card("backup/deep/x.qzc", {eventPage(2008, 5, 10, "backup")});
    card("unused/y.qzc", {eventPage(2008, 5, 10, "unused")});
    card("sub/z.qzc", {eventPage(2008, 5, 10, "kept")});
    // sub/loop and sub/up point back into the tree; the walk still ends and keeps only z, so pPcnt
    // is 2.
    QVERIFY(QFile::link(m_docs + "sub", m_docs + "sub/loop"));
    QVERIFY(QFile::link(m_docs, m_docs + "sub/up"));
    BoardDB db = board();
    db.AddCDB();
    QCOMPARE(db.pPcnt, 2);
    QCOMPARE(db.pPItem[1].text, QStringLiteral("kept"));
}

void TestCardBase::documentsFolderThroughALink()
{
    // The entries keep the documents folder as the user gave it.
    card("sub/A.qzc", {eventPage(2008, 5, 10, "a")});
    const QString linked = m_home->file("linked docs");
    QVERIFY(QFile::link(m_docs, linked));
    Globals::gPrefS[19] = linked + "/";
    // sub/again is a loop too; A is found once, and its path keeps the linked prefix rather than
    // the canonical one.
    QVERIFY(QFile::link(m_docs + "sub", m_docs + "sub/again"));
    BoardDB db = board();
    db.AddCDB();
    QCOMPARE(db.pCIcnt, 2);
    QCOMPARE(db.pCItem[1].path, linked + "/sub/A.qzc");
    QCOMPARE(db.pCItem[1].name, QStringLiteral("A.qzc"));
}

void TestCardBase::noDocumentsFolder()
{
    ScriptedUi ui;
    Globals::gPrefS[19].clear();
    BoardDB db = board();
    db.AddCDB();
    // An empty folder setting reports an error and gathers nothing beyond slot 0.
    QCOMPARE(ui.messages(), QStringList{"Personal Folder Open Error."});
    QCOMPARE(db.pCIcnt, 1);
    QCOMPARE(db.pPcnt, 1);
}

void TestCardBase::cancelStopsTheWalk()
{
    card("a/x.qzc", {eventPage(2008, 5, 10, "x")});
    card("b/y.qzc", {eventPage(2008, 5, 10, "y")});
    // A cancel at the first check stops the walk before any page is kept.
    m_host.cancelAfter = 0;
    BoardDB db = board();
    db.AddCDB();
    QCOMPARE(db.pPcnt, 1);
}

void TestCardBase::dayCardsWalk_data()
{
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<bool>("loops");
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<bool>("finished");
    const QStringList all{"c1", "c2", "c3"};
    QTest::newRow("whole chain") << -1 << QString() << false << all << true;
    QTest::newRow("cancel after the first card") << 0 << QString() << false << QStringList{"c1"} << false;
    QTest::newRow("cancel after the second card") << 1 << QString() << false << QStringList{"c1", "c2"} << false;
    // A visitor returning false stops the walk yet the result stays true; only a cancel gives
    // false.
    QTest::newRow("visit stops before the cancel") << 1 << "c1" << false << QStringList{"c1"} << true;
    // In the looping chain c3 points back to c1, which is visited a second time before the walk
    // ends as finished.
    QTest::newRow("looping chain ends") << -1 << QString() << true << QStringList{"c1", "c2", "c3", "c1"} << true;
}

void TestCardBase::dayCardsWalk()
{
    QFETCH(int, cancelAfter);
    QFETCH(QString, stopAt);
    QFETCH(bool, loops);
    QFETCH(QStringList, visited);
    QFETCH(bool, finished);
    BoardDB db = board();
    db.pPItem.resize(4);
    for (qint32 i = 1; i <= 3; ++i) {
        db.pPItem[i].text = QStringLiteral("c%1").arg(i);
        // Chains c1, c2, c3, either ending in 0 or looping back to item 1.
        db.pPItem[i].next = i < 3 ? i + 1 : (loops ? 1 : 0);
    }
    int row, slot;
    QVERIFY(DayMap::locate(2008, 5, 10, &row, &slot));
    // The day's link names item 1 as the head of the chain.
    db.pCflg.setLink(row, slot, 1);
    m_host.cancelAfter = cancelAfter;
    QStringList seen;
    QList<int> stepsBefore;
    const bool result = db.walkDayCards(2008, 5, 10, &m_host, [&](const CardItem &card) {
        seen << card.text;
        stepsBefore << m_host.steps;
        return card.text != stopAt;
    });
    QCOMPARE(seen, visited);
    QCOMPARE(result, finished);
    // The host is asked once between every two cards: card k comes after k - 1 steps.
    for (int k = 0; k < stepsBefore.size(); ++k)
        QCOMPARE(stepsBefore.at(k), k);
}

void TestCardBase::initAppCStartsFromFreshLinks()
{
    card("x.qzc", {eventPage(2008, 5, 10, "x")});
    BoardDB db = board();
    // A stale link of 7 shows that InitAppC clears the links before gathering.
    db.pCflg.setLink(13, 4 * 31 + 9, 7);
    db.InitAppC();
    QCOMPARE(db.pCflg.link(13, 4 * 31 + 9), 1);
    QCOMPARE(db.pPItem[1].next, 0);
    QVERIFY(db.pDateC.isValid());
}

QTEST_GUILESS_MAIN(TestCardBase)
#include "tst_cardbase.moc"

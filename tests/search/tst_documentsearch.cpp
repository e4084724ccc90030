/*
 * Checks text search over board and card documents at three levels. TextMatcher matches one needle
 * exactly in plain text and in style strings. DocumentSearch turns one board or card into
 * SearchHit rows through a hit callback and a password callback. FolderSearch walks the documents
 * folder with worker threads, hands hits on in pieces, and counts locked and unreadable documents
 * and the hits found. A BoardFixture made in init gives each slot its own documents folder;
 * writeCard and makeBoard fill it, and Row flattens hits so that whole results compare in one
 * QCOMPARE.
 */
#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/FileMeta.h"
#include "search/DocumentSearch.h"
#include "search/FolderSearch.h"
#include "search/TextMatcher.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"

#include "BoardFixture.h"

#include <QDir>
#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

struct Page {
    QString heading;
    QString body;
    qint32 kind = 0; // 0 event, 1 memo, 2 link
    QDate date;
};

// gStyleGet turns the text of a QTextDocument into the style string stored in documents, one run
// for text in a single format.
QByteArray styled(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return Globals::gStyleGet(doc);
}

// text with its characters from boldFrom on in bold: two style runs.
QByteArray twoRuns(const QString &text, int boldFrom)
{
    QTextDocument doc;
    doc.setPlainText(text);
    QTextCursor cursor(&doc);
    cursor.setPosition(boldFrom);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    return Globals::gStyleGet(doc);
}

// A page without a date gets 5 January 2009; each page starts from the first page InitPage leaves
// and gets its kind, heading and a styled body.
CardDB cardOf(const QList<Page> &pages)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    QList<CardPage> made;
    for (const Page &p : pages) {
        const QDate date = p.date.isValid() ? p.date : QDate(2009, 1, 5);
        card.InitPage(date.year(), date.month(), date.day());
        CardPage page = card.pPage.first();
        page.insert(CardPage::Kind, p.kind);
        page.insert(CardPage::Heading, p.heading);
        page.insert(CardPage::Body, styled(p.body));
        made << page;
    }
    card.pPage = made;
    card.pPref[2] = qint32(made.size());
    card.pInitPage = 0;
    return card;
}

bool writeCard(const QString &path, const QList<Page> &pages, bool password = false)
{
    CardDB card = cardOf(pages);
    card.pPref[9] = password ? 1 : 0;
    // A document is protected by the application's password, when one is set.
    Globals::gPref[19] = password ? 1 : 0;
    Globals::gPrefS[9] = password ? QStringLiteral("plain-secret") : QString();
    const bool written = card.SaveContent(QStringLiteral("new"), path);
    // The globals are set back whether or not the save worked, so later documents are written
    // without the password.
    Globals::gPref[19] = 0;
    Globals::gPrefS[9].clear();
    return written;
}

// The SearchHit fields a test compares, leaving out path, which slots check on their own; the
// defaulted == lets QCOMPARE check whole lists.
struct Row {
    QString document;
    QString date;
    qint32 number;
    SearchHit::Field field;
    QString text;
    bool operator==(const Row &) const = default;
};

QList<Row> rowsOf(const QList<SearchHit> &hits)
{
    QList<Row> rows;
    for (const SearchHit &h : hits)
        rows << Row{h.document, h.date, h.number, h.field, h.text};
    return rows;
}

// Password callback that lets every document be read, whatever its path and password.
bool readAll(const QString &, const QString &)
{
    return true;
}

} // namespace

// QList<Row> travels through QTest data columns, so it needs a declared metatype.
Q_DECLARE_METATYPE(QList<Row>)

class TestDocumentSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void matchIsExact_data();
    void matchIsExact();
    void styleBytesCompareAsTheirText_data();
    void styleBytesCompareAsTheirText();
    void styleBytesNeverHideAMatch_data();
    void styleBytesNeverHideAMatch();
    void dateText_data();
    void dateText();
    void boardRows();
    void deletedRecordsAreNoHits();
    void cardRows_data();
    void cardRows();
    void protectedDocumentIsSkippedAndCounted();
    void folderScope_data();
    void folderScope();
    void backupAndUnusedFolders_data();
    void backupAndUnusedFolders();
    void damagedFileIsCountedNotRead();
    void manyDocumentsInWalkOrder();
    void cancelledWalkKeepsItsHits();
    void hitsOfADocumentComeInPieces_data();
    void hitsOfADocumentComeInPieces();
    void hitsBeyondTheMostAreCountedNotKept_data();
    void hitsBeyondTheMostAreCountedNotKept();

private:
    std::unique_ptr<BoardFixture> m_fixture;
    QList<SearchHit> m_hits;
    // Hit callback that appends every hit to m_hits in the order the search gives them.
    DocumentSearch::Hit collect()
    {
        return [this](const SearchHit &h) { m_hits << h; };
    }
    // Piece callback for FolderSearch: each span is appended whole to m_hits, so m_hits keeps the
    // order in which pieces arrive.
    FolderSearch::Hits collectPieces()
    {
        return [this](std::span<const SearchHit> hits) {
            for (const SearchHit &h : hits)
                m_hits << h;
        };
    }
    // Builds a board with one text record per pair, in the given order, and returns its path,
    // empty when the fixture failed; as boardRows shows, records are numbered from 1 in that
    // order.
    QString makeBoard(const QString &name, const QList<std::pair<QDate, QString>> &records)
    {
        return m_fixture->makeBoard(name, [&](BoardDB &b) {
            for (const auto &[date, text] : records)
                BoardFixture::addText(b, date.year(), date.month(), date.day(), text);
        });
    }
    // A record of text on each of days days from 1 January 2005.
    static QList<std::pair<QDate, QString>> daily(qsizetype days, const QString &text)
    {
        // For example daily(3, t) gives 2005-01-01, 2005-01-02 and 2005-01-03, each holding t.
        QList<std::pair<QDate, QString>> records;
        for (qsizetype i = 0; i < days; ++i)
            records.append({QDate(2005, 1, 1).addDays(i), text});
        return records;
    }
    // Runs folder over the documents folder into m_hits, asking cancelled
    // as the walk's cancel check: the sizes of the pieces handed on, and
    // whether the walk finished.
    std::pair<QList<qsizetype>, bool> runInPieces(FolderSearch &folder, const std::function<bool()> &cancelled)
    {
        // A walk that leaves out both the unused and the backup folder.
        FolderWalk walk = FolderSearch::walk(false, false);
        walk.setCancelled(cancelled);
        QList<qsizetype> pieces;
        const FolderSearch::Hits collect = collectPieces();
        // Each piece's size is logged before its hits reach m_hits, so pieces lists sizes in the
        // order they were handed on.
        const bool finished = folder.run(walk, [&](std::span<const SearchHit> hits) {
            pieces << qsizetype(hits.size());
            collect(hits);
        });
        return {pieces, finished};
    }
};

void TestDocumentSearch::init()
{
    // Each slot gets a fresh fixture, and with it a fresh documents folder.
    m_fixture = std::make_unique<BoardFixture>(QDateTime::currentDateTime());
    // Name of the unused folder under the documents folder; walk includes it only when asked, as
    // backupAndUnusedFolders shows.
    Globals::gPrefS[16] = QStringLiteral("未使用/");
    m_hits.clear();
}

void TestDocumentSearch::cleanup()
{
    m_fixture.reset();
}

void TestDocumentSearch::matchIsExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("japanese") << "今日は会議でした" << "会議" << true;
    // Characters count as they stand: letter case, full and half width, and hiragana against
    // katakana all differ, a character outside the BMP still matches, and an empty needle never
    // matches.
    QTest::newRow("letter case counts") << "Meeting" << "meeting" << false;
    QTest::newRow("width counts") << "ＡＢＣの件" << "ABC" << false;
    QTest::newRow("kana kinds differ") << "かいぎ" << "カイギ" << false;
    QTest::newRow("outside the BMP") << "𠮷野家へ" << "𠮷野" << true;
    QTest::newRow("empty needle finds nothing") << "何か" << "" << false;
}

void TestDocumentSearch::matchIsExact()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    const TextMatcher matcher(needle);
    QCOMPARE(matcher.contains(text), found);
    // matchesStyle must agree with contains on the same text stored as a style string; plain
    // receives the decoded text.
    QString plain;
    QCOMPARE(matcher.matchesStyle(styled(text), &plain), found);
}

void TestDocumentSearch::styleBytesCompareAsTheirText_data()
{
    // Style strings made byte by byte: each run's text as it stands, valid
    // UTF-8 or not. "会" is E4 BC 9A.
    QTest::addColumn<QList<QByteArray>>("runs");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    // Runs are joined after decoding, so a needle spanning two runs is found, and a broken
    // sequence before 会 does not swallow it. Each run decodes on its own, though, so a character
    // whose bytes are split between runs is lost, and a byte order mark opening a run leaves no
    // character in the text.
    QTest::newRow("in one run") << QList<QByteArray>{"\xE4\xBC\x9A\xE8\xAD\xB0"} << "会議" << true;
    QTest::newRow("across runs") << QList<QByteArray>{"\xE4\xBC\x9A", "\xE8\xAD\xB0"} << "会議" << true;
    QTest::newRow("damaged bytes before it") << QList<QByteArray>{"\xE4\xBC\xE4\xBC\x9A"} << "会" << true;
    QTest::newRow("a character split between runs")
        << QList<QByteArray>{"\xE4\xBC", "\x9A"} << "会" << false;
    QTest::newRow("a byte order mark starting a run")
        << QList<QByteArray>{"\xE4\xBC\x9A", "\xEF\xBB\xBF\xE8\xAD\xB0"} << "会議" << true;
}

void TestDocumentSearch::styleBytesCompareAsTheirText()
{
    QFETCH(QList<QByteArray>, runs);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    // The font name holds the search text's characters, so the test of the
    // bytes before decoding lets every text through.
    const QByteArray font = needle.toUtf8();
    // Each run is nine zero bytes, the font, a zero byte, the run's text and a closing zero byte.
    QByteArray style;
    for (const QByteArray &text : runs)
        style += QByteArray(9, '\0') + font + '\0' + text + '\0';
    const TextMatcher matcher(needle);
    QCOMPARE(matcher.contains(Globals::gStyleText(style)), found);
    // holdsInStyle takes the raw style bytes and must give the same answer as decoding with
    // gStyleText and searching the text.
    QCOMPARE(matcher.holdsInStyle(style), found);
}

void TestDocumentSearch::styleBytesNeverHideAMatch_data()
{
    QTest::addColumn<int>("boldFrom");
    QTest::newRow("split inside the needle") << 3;
    QTest::newRow("split before it") << 2;
    QTest::newRow("split after it") << 4;
}

void TestDocumentSearch::styleBytesNeverHideAMatch()
{
    // The needle's bytes need not lie together in the style string.
    QFETCH(int, boldFrom);
    // Wherever the bold run starts, 会議 in 今日は会議です is found and plain holds the whole text, while a
    // text holding 会 and 議 apart never matches.
    const TextMatcher matcher(QStringLiteral("会議"));
    QString plain;
    QVERIFY(matcher.matchesStyle(twoRuns(QStringLiteral("今日は会議です"), boldFrom), &plain));
    QCOMPARE(plain, QStringLiteral("今日は会議です"));
    QVERIFY(!matcher.matchesStyle(twoRuns(QStringLiteral("今日は会のあと議事"), boldFrom), &plain));
}

void TestDocumentSearch::dateText_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    // Month and day get two digits with a leading zero and the year is written without padding;
    // damaged values are kept as they stand, so 12, 0, 123 reads 12-00-123.
    QTest::newRow("one digit month and day") << 2005 << 3 << 7 << "2005-03-07";
    QTest::newRow("two digits") << 2019 << 12 << 31 << "2019-12-31";
    QTest::newRow("tenth month, first day") << 1995 << 10 << 1 << "1995-10-01";
    QTest::newRow("a damaged date as it stands") << 12 << 0 << 123 << "12-00-123";
}

void TestDocumentSearch::dateText()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    // QTEST fetches the expected value from the "text" column itself.
    QTEST(DocumentSearch::dateText(year, month, day), "text");
}

void TestDocumentSearch::boardRows()
{
    const QString path = makeBoard(QStringLiteral("日記.qzb"),
                                   {{QDate(2005, 3, 7), QStringLiteral("会議、会議、また会議")},
                                    {QDate(2005, 3, 8), QStringLiteral("休み")},
                                    {QDate(1998, 11, 30), QStringLiteral("朝の会議")}});
    QVERIFY(!path.isEmpty());
    const QDateTime before = FileMeta::modified(path);
    // 会議 three times in one record still gives one hit, and 休み gives none. Hits follow record
    // numbers, not dates, so the 1998 record, numbered 3, comes after the 2005 one.
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    QCOMPARE(search.searchBoardFile(path, collect()), DocumentSearch::Outcome::Read);
    const QList<Row> expected = {
        {"日記.qzb", "2005-03-07", 1, SearchHit::Field::Record, "会議、会議、また会議"},
        {"日記.qzb", "1998-11-30", 3, SearchHit::Field::Record, "朝の会議"},
    };
    QCOMPARE(rowsOf(m_hits), expected);
    // document holds the file name and path the full path; searching leaves the modification time
    // as it was.
    QCOMPARE(m_hits.first().path, path);
    QCOMPARE(FileMeta::modified(path), before);
}

void TestDocumentSearch::deletedRecordsAreNoHits()
{
    BoardDB board;
    board.InitAppB();
    BoardFixture::addText(board, 2001, 3, 7, QStringLiteral("消した会議"));
    BoardFixture::addText(board, 2001, 3, 8, QStringLiteral("残った会議"));
    // A record whose year is set to 0 gives no hit; the one left keeps its number 2.
    board.pRItem[1].year = 0;
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    // searchBoard works on a board in memory under a given name with an empty path, so the hit's
    // path is empty too.
    search.searchBoard(board, QStringLiteral("日記"), QString(), collect());
    const QList<Row> expected = {{"日記", "2001-03-08", 2, SearchHit::Field::Record, "残った会議"}};
    QCOMPARE(rowsOf(m_hits), expected);
    QVERIFY(m_hits.first().path.isEmpty());
}

void TestDocumentSearch::cardRows_data()
{
    QTest::addColumn<QList<Page>>("pages");
    QTest::addColumn<QList<Row>>("expected");
    QTest::addColumn<bool>("password");
    using F = SearchHit::Field;
    // A page gives at most one row per field, heading before body, however often the needle
    // occurs; the number is the zero-based page index.
    const QList<Row> bothFields{{"予定.qzc", "2009-01-05", 0, F::Heading, "会議の予定"},
                                {"予定.qzc", "2009-01-05", 0, F::Body, "今日は会議、明日も会議"}};
    QTest::newRow("heading before body, one row per field")
        << QList<Page>{{"会議の予定", "今日は会議、明日も会議", 0, QDate(2009, 1, 5)}} << bothFields << false;
    // Its texts are stored scrambled.
    QTest::newRow("a protected document that may be read")
        << QList<Page>{{"会議の予定", "今日は会議、明日も会議", 0, QDate(2009, 1, 5)}} << bothFields << true;
    // Memo and link pages show --- in place of a date, and a page whose fields miss the needle
    // adds nothing.
    QTest::newRow("memo and link cards show no date")
        << QList<Page>{{"買い物", "会議用の紙", 1, {}}, {"リンク", "会議室", 2, {}}, {"無関係", "なし", 0, {}}}
        << QList<Row>{{"予定.qzc", "---", 0, F::Body, "会議用の紙"}, {"予定.qzc", "---", 1, F::Body, "会議室"}}
        << false;
    QTest::newRow("the third page")
        << QList<Page>{{"一", "", 0, {}}, {"二", "", 0, {}}, {"三", "会議", 0, QDate(2001, 3, 7)}}
        << QList<Row>{{"予定.qzc", "2001-03-07", 2, F::Body, "会議"}} << false;
    QTest::newRow("no match") << QList<Page>{{"見出し", "本文", 0, {}}} << QList<Row>{} << false;
}

void TestDocumentSearch::cardRows()
{
    QFETCH(QList<Page>, pages);
    QFETCH(QList<Row>, expected);
    QFETCH(bool, password);
    const QString path = m_fixture->docs() + QStringLiteral("予定.qzc");
    QVERIFY(writeCard(path, pages, password));
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    // readAll allows every document, so a protected card gives the same rows as an open one.
    QCOMPARE(search.searchCardFile(path, collect()), DocumentSearch::Outcome::Read);
    QCOMPARE(rowsOf(m_hits), expected);
    // The worker threads of a folder search read it the same way.
    m_hits.clear();
    // Scope All, with no unused or backup folder, covers the one card written here.
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(false, false);
    QVERIFY(folder.run(walk, collectPieces()));
    QCOMPARE(rowsOf(m_hits), expected);
}

void TestDocumentSearch::protectedDocumentIsSkippedAndCounted()
{
    const QString locked = m_fixture->docs() + QStringLiteral("秘密.qzc");
    const QString open = m_fixture->docs() + QStringLiteral("予定.qzc");
    QVERIFY(writeCard(locked, {{"会議", "会議", 0, {}}}, true));
    QVERIFY(writeCard(open, {{"会議", "", 0, {}}}));
    QStringList asked;
    // The password callback is asked for every card document, protected or not, in walk order. It
    // accepts only the pass "no", which 予定.qzc passes, so 秘密.qzc is skipped and counted in locked
    // and in the summary.
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), [&](const QString &path, const QString &pass) {
        asked << QFileInfo(path).fileName();
        return pass == QLatin1String("no");
    });
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(false, false);
    QVERIFY(folder.run(walk, collectPieces()));
    QCOMPARE(asked, QStringList({"予定.qzc", "秘密.qzc"}));
    QCOMPARE(m_hits.size(), 1);
    QCOMPARE(m_hits.first().document, QStringLiteral("予定.qzc"));
    QCOMPARE(folder.locked(), 1);
    QVERIFY(folder.summary().contains(QStringLiteral("パスワード")));
    QVERIFY(folder.summary().contains(QLatin1Char('1')));
}

void TestDocumentSearch::folderScope_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("documents");
    // Only .qzb and .qzc files and the extensionless card count as documents, so f.txt is never
    // searched though it holds the needle; hits come in walk order, with c/d.qzb between b.qzc and
    // e.
    QTest::newRow("all") << int(FolderSearch::Scope::All) << QStringList{"a.qzb", "b.qzc", "c/d.qzb", "e"};
    QTest::newRow("boards") << int(FolderSearch::Scope::Boards) << QStringList{"a.qzb", "c/d.qzb"};
    QTest::newRow("cards") << int(FolderSearch::Scope::Cards) << QStringList{"b.qzc", "e"};
}

void TestDocumentSearch::folderScope()
{
    QFETCH(int, scope);
    QFETCH(QStringList, documents);
    const QString docs = m_fixture->docs();
    QDir(docs).mkpath(QStringLiteral("c"));
    QVERIFY(!makeBoard(QStringLiteral("a.qzb"), {{QDate(2005, 3, 7), QStringLiteral("会議")}}).isEmpty());
    QVERIFY(!makeBoard(QStringLiteral("c/d.qzb"), {{QDate(2006, 3, 7), QStringLiteral("会議")}}).isEmpty());
    QVERIFY(writeCard(docs + QStringLiteral("b.qzc"), {{"会議", "", 0, {}}}));
    // A card document without an extension is known by its type and creator.
    QVERIFY(writeCard(docs + QStringLiteral("e"), {{"会議", "", 0, {}}}));
    QFile other(docs + QStringLiteral("f.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write("会議") > 0);
    other.close();
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope(scope));
    FolderWalk walk = FolderSearch::walk(false, false);
    QVERIFY(folder.run(walk, collectPieces()));
    QStringList found;
    for (const SearchHit &h : std::as_const(m_hits))
        found << h.path.mid(docs.size());
    QCOMPARE(found, documents);
    // With nothing locked or unreadable the summary is empty.
    QCOMPARE(folder.summary(), QString());
}

void TestDocumentSearch::backupAndUnusedFolders_data()
{
    QTest::addColumn<bool>("withUnused");
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<QStringList>("documents");
    // Only the top-level Backup folder is left out unless asked for; the deeper x/Backup is always
    // searched, and 未使用 only with withUnused.
    QTest::newRow("neither") << false << false << QStringList{"x/Backup/deep.qzb"};
    QTest::newRow("backup") << false << true << QStringList{"Backup/old.qzb", "x/Backup/deep.qzb"};
    QTest::newRow("unused") << true << false << QStringList{"x/Backup/deep.qzb", "未使用/moved.qzb"};
}

void TestDocumentSearch::backupAndUnusedFolders()
{
    QFETCH(bool, withUnused);
    QFETCH(bool, withBackup);
    QFETCH(QStringList, documents);
    const QString docs = m_fixture->docs();
    QDir(docs).mkpath(QStringLiteral("未使用"));
    QDir(docs).mkpath(QStringLiteral("x/Backup"));
    // A folder named like the backup folder deeper in the tree is searched.
    for (const QString &name : {QStringLiteral("Backup/old.qzb"), QStringLiteral("未使用/moved.qzb"),
                                QStringLiteral("x/Backup/deep.qzb")})
        QVERIFY(!makeBoard(name, {{QDate(2005, 3, 7), QStringLiteral("会議")}}).isEmpty());
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(withUnused, withBackup);
    QVERIFY(folder.run(walk, collectPieces()));
    QStringList found;
    for (const SearchHit &h : std::as_const(m_hits))
        found << h.path.mid(docs.size());
    QCOMPARE(found, documents);
}

void TestDocumentSearch::damagedFileIsCountedNotRead()
{
    const QString docs = m_fixture->docs();
    const QString good = makeBoard(QStringLiteral("b.qzb"), {{QDate(2005, 3, 7), QStringLiteral("会議")}});
    QVERIFY(!good.isEmpty());
    // The same container cut short, and bytes that are no container at all.
    QFile source(good);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Both the half container and the 5000 bytes of x are counted as unreadable and give no hits,
    // while b.qzb still gives its one.
    for (const auto &[name, content] : {std::pair{QStringLiteral("a.qzb"), bytes.left(bytes.size() / 2)},
                                        std::pair{QStringLiteral("c.qzb"), QByteArray(5000, 'x')}}) {
        QFile damaged(docs + name);
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write(content) == content.size());
    }
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(false, false);
    QVERIFY(folder.run(walk, collectPieces()));
    QCOMPARE(m_hits.size(), 1);
    QCOMPARE(m_hits.first().path, good);
    QCOMPARE(folder.unreadable(), 2);
}

void TestDocumentSearch::manyDocumentsInWalkOrder()
{
    // More documents than are read ahead of the walk at a time.
    QStringList expected;
    // Each of the 30 one-page cards matches in its heading 会議n and in its body 会議, so each name is
    // expected twice and hit 2 is the heading of 予定01.
    for (int n = 0; n < 30; ++n) {
        const QString name = QStringLiteral("予定%1.qzc").arg(n, 2, 10, QLatin1Char('0'));
        QVERIFY(writeCard(m_fixture->docs() + name, {{QStringLiteral("会議%1").arg(n), "会議", 0, {}}}));
        expected << name << name;
    }
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope::Cards);
    FolderWalk walk = FolderSearch::walk(false, false);
    QVERIFY(folder.run(walk, collectPieces()));
    QStringList found;
    for (const SearchHit &h : std::as_const(m_hits))
        found << h.document;
    QCOMPARE(found, expected);
    QCOMPARE(m_hits.at(2).text, QStringLiteral("会議1"));
}

void TestDocumentSearch::cancelledWalkKeepsItsHits()
{
    for (int n = 0; n < 20; ++n)
        QVERIFY(writeCard(m_fixture->docs() + QStringLiteral("予定%1.qzc").arg(n, 2, 10, QLatin1Char('0')),
                          {{"会議", "", 0, {}}}));
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope::All);
    FolderWalk walk = FolderSearch::walk(false, false);
    // The cancel check is asked between documents: once three one-hit documents have been handed
    // on it says stop, run returns false, and the hits already given stay, the last from 予定02.
    walk.setCancelled([this] { return m_hits.size() >= 3; });
    QVERIFY(!folder.run(walk, collectPieces()));
    QCOMPARE(m_hits.size(), 3);
    QCOMPARE(m_hits.last().document, QStringLiteral("予定02.qzc"));
}

void TestDocumentSearch::hitsOfADocumentComeInPieces_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("whole") << false;
    QTest::newRow("cancelled after the first piece") << true;
}

// Between two pieces of one document's hits the walk's cancel check is
// asked: the event loop gets its turn, and a cancel stops the hits.
void TestDocumentSearch::hitsOfADocumentComeInPieces()
{
    QFETCH(bool, cancelled);
    // A board of 2 * piece + 1 matching records comes in pieces of piece, piece and 1, or stops
    // after the first piece on a cancel. Record numbers start at 1, so the last hit's number
    // equals the hit count. The cancel check sees piece hits, and 2 * piece only when not
    // cancelled.
    const qsizetype piece = FolderSearch::kHitsAtOnce;
    QVERIFY(!makeBoard(QStringLiteral("日記.qzb"), daily(2 * piece + 1, QStringLiteral("会議"))).isEmpty());
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    FolderSearch folder(search, FolderSearch::Scope::All);
    QList<qsizetype> askedAt;
    const auto [pieces, finished] = runInPieces(folder, [&] {
        askedAt << m_hits.size();
        return cancelled && !m_hits.isEmpty();
    });
    QCOMPARE(finished, !cancelled);
    const QList<qsizetype> expected = cancelled ? QList<qsizetype>{piece} : QList<qsizetype>{piece, piece, 1};
    QCOMPARE(pieces, expected);
    QCOMPARE(m_hits.size(), cancelled ? piece : 2 * piece + 1);
    QCOMPARE(m_hits.last().number, qint32(m_hits.size()));
    QVERIFY(askedAt.contains(piece));
    QCOMPARE(askedAt.contains(2 * piece), !cancelled);
}

void TestDocumentSearch::hitsBeyondTheMostAreCountedNotKept_data()
{
    hitsOfADocumentComeInPieces_data();
}

// A document whose every page holds the text: a search keeps the first
// hits, counts the others, and still stops at a cancel.
void TestDocumentSearch::hitsBeyondTheMostAreCountedNotKept()
{
    QFETCH(bool, cancelled);
    const qsizetype piece = FolderSearch::kHitsAtOnce;
    // For example, total is 3 * piece + 1 matching records and most is piece + 7 kept hits.
    const qsizetype total = 3 * piece + 1;
    const qsizetype most = piece + 7;
    const QList<std::pair<QDate, QString>> records = daily(total, QStringLiteral("週次会議"));
    const QString path = makeBoard(QStringLiteral("日記.qzb"), records);
    QVERIFY(!path.isEmpty());
    // A document after it, whose hits are beyond the most.
    QVERIFY(!makeBoard(QStringLiteral("日記2.qzb"), records.mid(0, 3)).isEmpty());
    const DocumentSearch search(TextMatcher(QStringLiteral("会議")), readAll);
    // findInFile keeps only the first most hits, the last numbered most, yet its found counts all
    // total matches.
    const DocumentSearch::Finding finding = search.findInFile(path, true, most);
    QCOMPARE(finding.hits.size(), most);
    QCOMPARE(finding.found, qint64(total));
    QCOMPARE(finding.hits.last().number, qint32(most));

    // Given most, the folder run stops handing on hits once most are kept, in pieces of piece and
    // 7, while the 3 hits of 日記2.qzb are counted but not kept, so a finished run's found is total
    // + 3.
    FolderSearch folder(search, FolderSearch::Scope::All, most);
    const auto [pieces, finished] = runInPieces(folder, [&] { return cancelled && !m_hits.isEmpty(); });
    QCOMPARE(finished, !cancelled);
    const QList<qsizetype> expected = cancelled ? QList<qsizetype>{piece} : QList<qsizetype>{piece, most - piece};
    QCOMPARE(pieces, expected);
    QCOMPARE(m_hits.size(), cancelled ? piece : most);
    // A cancel leaves hits uncounted; the most kept, only hits beyond them.
    QCOMPARE(folder.found(), cancelled ? qint64(piece) : qint64(total + 3));
}

QTEST_MAIN(TestDocumentSearch)
#include "tst_documentsearch.moc"

/*
 * Tests keyword-index tables, their text file, and the builder that fills them from the documents
 * folder. Tables come from entries of path, page and keywords, then go through format, save and
 * load, which must give back the same bytes and tables or reject a bad file. The builder walks the
 * card documents, reads each page's keywords, and writes, keeps or refuses the index, showing a
 * message through the scripted UI. Each test starts from a fresh TestHome, ScriptedUi and
 * documents folder made in init, and cleanup drops them again.
 */
#include "card/CardDB.h"
#include "platform/FileMeta.h"
#include "search/DocumentReader.h"
#include "search/KeywordIndexBuilder.h"
#include "search/KeywordIndexFile.h"
#include "search/KeywordIndexTables.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"

#include "DocumentsFolder.h"
#include "KeywordCards.h"
#include "OldFiles.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

#include <sqlite3.h>

namespace {

// Entries written as "path|page|keyword|keyword…".
QList<KeywordIndexEntry> entriesOf(const QStringList &rows)
{
    QList<KeywordIndexEntry> entries;
    for (const QString &row : rows) {
        // Splits on '|' alone, so no path or keyword here can hold one. Fields after the page
        // become the keywords, an empty list if the row stops at the page, and toInt turns a page
        // that is not a number into 0.
        const QStringList fields = row.split(QLatin1Char('|'));
        entries.append({fields.at(0), fields.at(1).toInt(), fields.mid(2)});
    }
    return entries;
}

// Entries as "path|page|keyword|keyword…", sorted.
QStringList rowsOf(const QList<KeywordIndexEntry> &entries)
{
    QStringList rows;
    for (const KeywordIndexEntry &entry : entries)
        rows << QStringList{entry.path, QString::number(entry.page), entry.keywords.join(QLatin1Char('|'))}.join(QLatin1Char('|'));
    // Sorting frees the comparison from the order the builder collected entries in. For example,
    // m_docs+"a.qzc" sorts before m_docs+"c.qzc" and m_docs+"鍵/b.qzc", because 'a' < 'c' < '鍵' as
    // UTF-16 code units.
    rows.sort();
    return rows;
}

// The keywords of each page of a document read, as "page|keyword|keyword…".
QStringList keywordsOf(const CardDB &card)
{
    QStringList pages;
    for (qint32 p = 0; p < card.pPage.size(); ++p) {
        QStringList row{QString::number(p)};
        // Reads only the first num(KeywordCount) slots from FirstKeyword on. A page with none
        // still gives its bare number, so two reads line up page by page.
        for (qint32 k = 0; k < card.pPage.at(p).num(CardPage::KeywordCount); ++k)
            row << card.pPage.at(p).text(CardPage::FirstKeyword + k);
        pages << row.join(QLatin1Char('|'));
    }
    return pages;
}

QByteArray lines(const QStringList &values)
{
    // Every line, the last included, ends with '\n', which is the form KeywordIndexFile::format
    // writes.
    return values.join(QLatin1Char('\n')).toUtf8() + '\n';
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed QVERIFY here returns from this helper only; the calling test goes on to its own
    // checks.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A missing or unopenable file reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestKeywordIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileBytes_data();
    void fileBytes();
    void escapedTextsRoundTrip();
    void badFileCountsAsAbsent_data();
    void badFileCountsAsAbsent();
    void blocksFollowOneAnother_data();
    void blocksFollowOneAnother();
    void unreadDocumentIsNamed_data();
    void unreadDocumentIsNamed();
    void keywordFoundByName();
    void buildWalksDocumentsFolder();
    void buildMessages_data();
    void buildMessages();
    void cancelledBuildWritesNothing();
    void heardDuringALongRead_data();
    void heardDuringALongRead();
    void workerReadsAsTheWindowDoes();

private:
    // Owns the temporary home the index file and documents folder live in.
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_docs;
    // Path of the index file "keyref" inside the test home, which is where most tests write and
    // load.
    QString m_index;
};

void TestKeywordIndex::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    MessageTable::InitRscs();
    m_index = m_home->file(QStringLiteral("keyref"));
    // Forty-one empty preference strings, so that buildMessages can assign gPrefS[19] without
    // going out of range.
    Globals::gPrefS = QStringList(QList<QString>(41));
    m_docs = useDocumentsFolder(*m_home);
}

void TestKeywordIndex::cleanup()
{
    // Releases in reverse order of creation, the UI before the home it was made after.
    m_ui.reset();
    m_home.reset();
}

void TestKeywordIndex::fileBytes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("bytes");
    // Keywords sort to travel, work; starts 0 and 5; 8 pointers; then 2 paths, one per entry.
    // Travel's block is 4,0,0,1,2: its count 4 is twice its pages, followed by the pairs (path 0,
    // page 0) and (path 1, page 2). Work's block is 2,1,2.
    QTest::newRow("worked example")
        << QStringList{"HD:Docs:a.qzc|0|travel", "HD:Docs:b.qzc|2|work|travel"}
        << lines({"keyref", "2", "travel", "work", "0", "5", "8", "4", "0", "0", "1", "2", "2", "1", "2", "2",
                  "HD:Docs:a.qzc", "HD:Docs:b.qzc"});
    // Backslash becomes "\\", CR "\r" and LF "\n" in both keywords and paths. The two keywords on
    // one page give two blocks of 2,0,1 at starts 0 and 3.
    QTest::newRow("line break and backslash escaped")
        << QStringList{"/書類/改\n行.qzc|1|旅\r\n行|a\\nb"}
        << lines({"keyref", "2", "a\\\\nb", "旅\\r\\n行", "0", "3", "6", "2", "0", "1", "2", "0", "1", "1",
                  "/書類/改\\n行.qzc"});
    QTest::newRow("one keyword on one page")
        << QStringList{"/d/a.qzc|7|旅行"} << lines({"keyref", "1", "旅行", "0", "3", "2", "0", "7", "1", "/d/a.qzc"});
    // Each entry gets its own path line even for the same document. The repeated keyword on page 0
    // is kept twice, giving block 6 with pairs (0,0),(0,0),(1,3).
    QTest::newRow("twice on one page, two pages of one document")
        << QStringList{"/d/a.qzc|0|仕事|仕事", "/d/a.qzc|3|仕事"}
        << lines({"keyref", "1", "仕事", "0", "7", "6", "0", "0", "0", "0", "1", "3", "2", "/d/a.qzc", "/d/a.qzc"});
}

void TestKeywordIndex::fileBytes()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, bytes);
    // Checks format against the bytes, then that save writes exactly those bytes and load rebuilds
    // equal tables.
    const KeywordIndexTables tables = KeywordIndexTables::fromEntries(entriesOf(entries));
    QCOMPARE(KeywordIndexFile::format(tables), bytes);
    QVERIFY(KeywordIndexFile::save(m_index, tables));
    QCOMPARE(contents(m_index), bytes);
    QCOMPARE(KeywordIndexFile::load(m_index), std::optional<KeywordIndexTables>(tables));
}

void TestKeywordIndex::escapedTextsRoundTrip()
{
    // Includes a keyword ending in a backslash and a literal backslash-n, which must not be
    // confused with an escaped line break.
    const QStringList odd{"改\n行", "復\r帰", "\\", "\\n", "末尾\\", "普通"};
    QList<KeywordIndexEntry> entries;
    for (const QString &keyword : odd)
        entries.append({m_docs + keyword + QStringLiteral(".qzc"), 0, {keyword}});
    const KeywordIndexTables tables = KeywordIndexTables::fromEntries(entries);
    QVERIFY(KeywordIndexFile::save(m_index, tables));
    const std::optional<KeywordIndexTables> loaded = KeywordIndexFile::load(m_index);
    QVERIFY(loaded);
    QCOMPARE(loaded->paths, tables.paths);
    // Loaded keywords come back in sorted order, not the order the entries were given in.
    QStringList sorted = odd;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(loaded->keywords, sorted);
    // The card window's list of existing keywords reads them the same way.
    QCOMPARE(KeywordIndexFile::read(m_index), std::optional<QStringList>(sorted));
}

void TestKeywordIndex::badFileCountsAsAbsent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");
    // Layout: tag, keyword count, keywords, one start per keyword, pointer count, pointers, path
    // count, paths. Here the one block 2,0,7 says 旅行 is on page 7 of path 0.
    const QByteArray good = lines({"keyref", "1", "旅行", "0", "3", "2", "0", "7", "1", "/d/a.qzc"});
    QTest::newRow("written form") << good << true;
    QTest::newRow("CR LF line ends") << QByteArray(good).replace("\n", "\r\n") << true;
    // The first line is accepted whatever it says.
    QTest::newRow("other first line") << QByteArray(good).replace("keyref", "index") << true;
    QTest::newRow("no last line end") << good.chopped(1) << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("ends early") << good.left(good.indexOf("/d/")) << false;
    // A keyword count larger than the lines that follow must fail rather than read past the end.
    QTest::newRow("count beyond the file") << QByteArray(good).replace("\n1\n旅行", "\n900\n旅行") << false;
    QTest::newRow("no number") << QByteArray(good).replace("\n3\n", "\nx\n") << false;
    // Numbers must be bare decimal digits: no sign and no leading zero.
    QTest::newRow("signed number") << QByteArray(good).replace("\n3\n", "\n+3\n") << false;
    QTest::newRow("leading zero") << QByteArray(good).replace("\n7\n", "\n07\n") << false;
    // Start 5 lies past the three pointers.
    QTest::newRow("block past the table") << QByteArray(good).replace("旅行\n0\n", "旅行\n5\n") << false;
    // A block count must be even because pointers come in (path, page) pairs.
    QTest::newRow("odd block count") << QByteArray(good).replace("\n3\n2\n", "\n3\n1\n") << false;
    // Path index 1 with only one path line.
    QTest::newRow("entry beyond the paths") << QByteArray(good).replace("\n2\n0\n7\n", "\n2\n1\n7\n") << false;
    QTest::newRow("lines after the paths") << good + "余分\n" << false;
    // Count 4 with pointers 2,0,7,0 leaves one pointer outside every block.
    QTest::newRow("pointers after the last block") << QByteArray(good).replace("\n3\n2\n0\n7\n", "\n4\n2\n0\n7\n0\n")
                                                   << false;
}

void TestKeywordIndex::badFileCountsAsAbsent()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, valid);
    QFile file(m_index);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(KeywordIndexFile::load(m_index).has_value(), valid);
    QCOMPARE(KeywordIndexFile::read(m_index),
             valid ? std::optional<QStringList>(QStringList{"旅行"}) : std::optional<QStringList>());
    if (valid)
        QCOMPARE(KeywordIndexFile::load(m_index)->pagesOf(0),
                 QList<KeywordIndexTables::Page>({{QStringLiteral("/d/a.qzc"), 7}}));
}

void TestKeywordIndex::blocksFollowOneAnother_data()
{
    QTest::addColumn<KeywordIndexTables>("tables");
    QTest::addColumn<bool>("consistent");
    const KeywordIndexTables written =
        KeywordIndexTables::fromEntries(entriesOf({"/d/a.qzc|0|旅行|仕事", "/d/b.qzc|4|仕事|家族"}));
    // Blocks for 仕事, 家族 and 旅行: 仕事 is on two pages, so its block is 5 long, and each of the others
    // is 3 long.
    QCOMPARE(written.starts, QList<qint32>({0, 5, 8}));
    QTest::newRow("as written") << written << true;
    KeywordIndexTables overlapping = written;
    overlapping.starts[1] = 0;
    QTest::newRow("block over the one before") << overlapping << false;
    KeywordIndexTables gap = written;
    // Inserting a pointer at 5 and moving the later starts by one leaves index 5 in no block.
    gap.pointers.insert(5, 0);
    gap.starts[1] = 6;
    gap.starts[2] = 9;
    QTest::newRow("gap between blocks") << gap << false;
    KeywordIndexTables backwards = written;
    // Starts 8, 5, 0: every block is still well formed, but they no longer appear in keyword
    // order.
    std::swap(backwards.starts[0], backwards.starts[2]);
    QTest::newRow("blocks in another order") << backwards << false;
    KeywordIndexTables trailing = written;
    trailing.pointers << 0;
    QTest::newRow("pointers after the last block") << trailing << false;
    // Many keywords all on one long block, as a crafted file may have them.
    KeywordIndexTables crafted;
    crafted.paths << QStringLiteral("/d/a.qzc");
    // One block with count 100000 followed by 50000 pairs (path 0, page i), and 2000 keywords
    // whose starts are all 0, so the blocks overlap.
    crafted.pointers << 2 * 50000;
    for (int i = 0; i < 50000; ++i)
        crafted.pointers << 0 << i;
    for (int k = 0; k < 2000; ++k) {
        crafted.keywords << QStringLiteral("語%1").arg(k, 4, 10, QLatin1Char('0'));
        crafted.starts << 0;
    }
    QTest::newRow("many keywords on one block") << crafted << false;
}

void TestKeywordIndex::blocksFollowOneAnother()
{
    QFETCH(KeywordIndexTables, tables);
    QFETCH(bool, consistent);
    QCOMPARE(tables.isConsistent(), consistent);
    // Save writes even inconsistent tables, so the check below rests on load rejecting them.
    QVERIFY(KeywordIndexFile::save(m_index, tables));
    QCOMPARE(KeywordIndexFile::load(m_index).has_value(), consistent);
}

void TestKeywordIndex::keywordFoundByName()
{
    const KeywordIndexTables tables =
        KeywordIndexTables::fromEntries(entriesOf({"/d/a.qzc|0|旅行|Work", "/d/b.qzc|4|work|旅行"}));
    // Sorting compares UTF-16 code units, so "Work" comes before "work", and both come before 旅行.
    QCOMPARE(tables.keywords, QStringList({"Work", "work", "旅行"}));
    QCOMPARE(tables.find(QStringLiteral("work")), 1);
    QCOMPARE(tables.pagesOf(tables.find(QStringLiteral("旅行"))),
             QList<KeywordIndexTables::Page>({{"/d/a.qzc", 0}, {"/d/b.qzc", 4}}));
    // Lookup is case-sensitive and gives -1 when nothing matches; pagesOf(-1) gives no pages.
    QCOMPARE(tables.find(QStringLiteral("WORK")), -1);
    QVERIFY(tables.pagesOf(-1).isEmpty());
}

void TestKeywordIndex::buildWalksDocumentsFolder()
{
    const QString a = m_docs + QStringLiteral("a.qzc");
    const QString b = m_docs + QStringLiteral("仕事/b.qzc");
    QVERIFY(KeywordCards::write(a, {{"旅行"}}));
    // Keywords only on the third page, and a password that must not cause any prompt during the
    // build.
    QVERIFY(KeywordCards::write(b, {{}, {}, {"仕事", "旅行"}}, QStringLiteral("秘密")));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("backup/a.qzc"), {{"控え"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("未使用/c.qzc"), {{"未使用"}}));
    // Its two pages have no keywords, so it adds no path line to the index.
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("d.qzc"), {{}, {}}));
    // A card document of the previous generation is read too.
    const QString older = m_docs + QStringLiteral("旧カード");
    OldFiles::OldPage page;
    page.keywords = QStringList{"旅行"};
    writeFile(older, OldFiles::oldCard({OldFiles::OldPage(), page}));
    const QDateTime old(QDate(2011, 3, 4), QTime(5, 6, 7));
    for (const QString &path : {a, b, older})
        QVERIFY(FileMeta::setModified(path, old));
    KeywordIndexBuilder builder;
    QCOMPARE(builder.make(m_index, nullptr, {}), KeywordIndexBuilder::Outcome::Written);
    // The documents under backup/ and 未使用/ give no lines. 仕事's block 2,1,2 is page 2 of b; 旅行's
    // block 6,0,0,1,2,2,1 is a page 0, b page 2 and the old card page 1.
    QCOMPARE(contents(m_index), lines({"keyref", "2", "仕事", "旅行", "0", "3", "10", "2", "1", "2", "6", "0", "0", "1",
                                       "2", "2", "1", "3", a, b, older}));
    // The document with a password is read as stored: nobody is asked.
    QCOMPARE(m_ui->asked(), QStringList());
    // The build must leave the documents' modification times as they were.
    for (const QString &path : {a, b, older})
        QCOMPARE(FileMeta::modified(path), old);
}

void TestKeywordIndex::buildMessages_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<bool>("keywords");
    QTest::addColumn<QString>("indexFile");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("no documents folder") << QString() << true << "keyref" << int(KeywordIndexBuilder::Outcome::NoFolder)
                                         << "message: Personal Folder Open Error.";
    QTest::newRow("no keyword") << "書類/" << false << "keyref" << int(KeywordIndexBuilder::Outcome::NoKeywords)
                                << "caution: キーワードがないので、インデックスを作成できませんでした。";
    QTest::newRow("folder gone") << "なし/" << true << "keyref" << int(KeywordIndexBuilder::Outcome::NoKeywords)
                                 << "caution: キーワードがないので、インデックスを作成できませんでした。";
    QTest::newRow("file not written") << "書類/" << true << "なし/keyref"
                                      << int(KeywordIndexBuilder::Outcome::WriteFailed)
                                      << "message: TextFile Create Error.";
}

void TestKeywordIndex::buildMessages()
{
    QFETCH(QString, documents);
    QFETCH(bool, keywords);
    QFETCH(QString, indexFile);
    QFETCH(QString, message);
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("a.qzc"), {keywords ? QStringList{"旅行"} : QStringList{}}));
    // An empty value gives NoFolder. A folder that does not exist ends as NoKeywords, like a
    // folder with no keywords.
    Globals::gPrefS[19] = documents.isEmpty() ? QString() : m_home->file(documents);
    const QString index = m_home->file(indexFile);
    // A prior index that must survive every failing outcome unchanged.
    const QByteArray earlier = lines({"keyref", "1", "前", "0", "3", "2", "0", "0", "1", "/d/a.qzc"});
    QFile file(m_index);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    KeywordIndexBuilder builder;
    QTEST(int(builder.make(index, nullptr, {})), "outcome");
    QCOMPARE(m_ui->asked(), QStringList{message});
    QCOMPARE(contents(m_index), earlier);
    // The WriteFailed case must not create the missing folder or its file.
    QVERIFY(!QFileInfo::exists(m_home->file(QStringLiteral("なし/keyref"))));
}

void TestKeywordIndex::cancelledBuildWritesNothing()
{
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("a.qzc"), {{"旅行"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("b.qzc"), {{"仕事"}}));
    int asked = 0;
    KeywordIndexBuilder builder;
    // The first call gives ++asked = 1, not > 1, so the build continues. The second gives 2 > 1
    // and cancels before anything is written.
    QCOMPARE(builder.make(m_index, nullptr, [&asked] { return ++asked > 1; }), KeywordIndexBuilder::Outcome::Cancelled);
    QVERIFY(!QFileInfo::exists(m_index));
    QVERIFY(m_ui->asked().isEmpty());
}

void TestKeywordIndex::unreadDocumentIsNamed_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<int>("outcome");
    // A document with entries in the earlier index keeps that index; one
    // without entries there costs nothing and the index is written anew.
    QTest::newRow("had entries") << "b.qzc" << int(KeywordIndexBuilder::Outcome::KeptEarlier);
    // Removing c.qzc's keywords costs nothing the earlier index held, so d.qzc's 家族 gets written.
    QTest::newRow("had none") << "c.qzc" << int(KeywordIndexBuilder::Outcome::Written);
}

void TestKeywordIndex::unreadDocumentIsNamed()
{
    QFETCH(QString, damaged);
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("a.qzc"), {{"旅行"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("b.qzc"), {{"仕事"}}));
    KeywordIndexBuilder builder;
    QCOMPARE(builder.make(m_index, nullptr, {}), KeywordIndexBuilder::Outcome::Written);
    const QByteArray earlier = contents(m_index);
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("c.qzc"), {{"買物"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("d.qzc"), {{"家族"}}));
    // 4096 bytes of 0x7f overwrite one document so that it cannot be read.
    writeFile(m_docs + damaged, QByteArray(4096, '\x7f'));

    QTEST(int(builder.make(m_index, nullptr, {})), "outcome");
    QCOMPARE(builder.unread().size(), 1);
    QCOMPARE(builder.unread().first().path, m_docs + damaged);
    QVERIFY(!builder.unread().first().cause.isEmpty());
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().first().contains(damaged));
    const bool kept = builder.unread().first().path.endsWith(QLatin1String("b.qzc"));
    // The file equals the first build's output exactly when the damaged document had entries in
    // it.
    QCOMPARE(contents(m_index) == earlier, kept);
    if (!kept)
        QVERIFY(contents(m_index).contains("家族"));
}

void TestKeywordIndex::heardDuringALongRead_data()
{
    QTest::addColumn<bool>("quit");
    QTest::newRow("cancel") << false;
    QTest::newRow("application quit") << true;
}

void TestKeywordIndex::heardDuringALongRead()
{
    // A save of this process holds the first document, so that its read
    // waits (two seconds at most, then gives up on it): a cancel or the
    // application's quit that comes meanwhile stops the build before the
    // read has ended, and the document is not called unreadable.
    QFETCH(bool, quit);
    const QString first = m_docs + QStringLiteral("a.qzc");
    QVERIFY(KeywordCards::write(first, {{"旅行"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("b.qzc"), {{"仕事"}}));
    sqlite3 *save = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(first).constData(), &save), SQLITE_OK);
    // Rolls back and closes even when a check below returns early, so the lock never outlives the
    // test.
    const auto close = qScopeGuard([save] {
        sqlite3_exec(save, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(save);
    });
    QCOMPARE(sqlite3_exec(save, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    KeywordIndexBuilder builder;
    KeywordIndexBuilder::Outcome outcome = KeywordIndexBuilder::Outcome::Written;
    bool eventsRan = false;
    // The build runs inside the event loop, so the queued inner timer can only fire if make
    // processes events while the locked read waits.
    QTimer::singleShot(0, qApp, [&] {
        // Let through only while the build waits.
        QTimer::singleShot(0, qApp, [&] {
            eventsRan = true;
            if (quit)
                QCoreApplication::exit(0);
        });
        // The cancel callback turns true only after the inner timer has run, and never in the quit
        // case, which must be noticed from the exit request alone.
        outcome = builder.make(m_index, nullptr, [&] { return !quit && eventsRan; });
        QCoreApplication::exit(0);
    });
    // Returns once the outer handler calls exit(0), after make has come back.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(eventsRan);
    QCOMPARE(outcome, KeywordIndexBuilder::Outcome::Cancelled);
    QVERIFY(builder.unread().isEmpty());
    QVERIFY(!QFileInfo::exists(m_index));
    QVERIFY(m_ui->asked().isEmpty());
}

void TestKeywordIndex::workerReadsAsTheWindowDoes()
{
    // Documents with keywords on some pages, links, a password and texts
    // scrambled on disk.
    const QString target = m_docs + QStringLiteral("資料.txt");
    writeFile(target, "資料");
    KeywordCards::Stored linked;
    linked.link = target;
    KeywordCards::Stored locked = linked;
    locked.password = QStringLiteral("秘密");
    locked.scrambled = true;
    KeywordCards::Stored scrambled;
    scrambled.scrambled = true;
    const QString a = m_docs + QStringLiteral("a.qzc");
    const QString b = m_docs + QStringLiteral("鍵/b.qzc");
    const QString c = m_docs + QStringLiteral("c.qzc");
    QVERIFY(KeywordCards::write(a, {{"旅行", "仕事"}, {}, {"旅行"}}, linked));
    QVERIFY(KeywordCards::write(b, {{}, {"家族"}}, locked));
    QVERIFY(KeywordCards::write(c, {{"買物", "家族", "旅行"}}, scrambled));

    const auto anyPassword = [](const QString &) { return true; };
    for (const QString &path : {a, b, c}) {
        CardDB read;
        // Reads only keywords through the worker path. The password callback accepts anything, so
        // the locked document opens.
        QCOMPARE(DocumentReader::card(path, read, anyPassword, CardDB::Reading::Keywords), DocumentReader::Outcome::Read);
        CardDB whole;
        whole.pPath = path;
        QVERIFY(whole.InitAppClass(true, false));
        // Each page's keyword list must match a full read of the same document, the empty pages
        // included.
        QCOMPARE(keywordsOf(read), keywordsOf(whole));
        // The links stay unread on the worker: finding a moved one looks in
        // the documents folder of the preferences, which are this thread's.
        QCOMPARE(whole.pPage.first().text(CardPage::Link).isEmpty(), path == c);
        for (const CardPage &page : std::as_const(read.pPage))
            QVERIFY(page.text(CardPage::Link).isEmpty() && page.text(CardPage::OpenWith).isEmpty());
    }
    FolderWalk walk = FolderWalk::cardDocuments();
    KeywordIndexBuilder builder;
    QVERIFY(builder.collect(walk));
    // Pages without keywords give no entry. Keyword order within a page is kept as stored, as with
    // 買物|家族|旅行.
    QCOMPARE(rowsOf(builder.entries()),
             QStringList({a + "|0|旅行|仕事", a + "|2|旅行", c + "|0|買物|家族|旅行", b + "|1|家族"}));
    QVERIFY(builder.unread().isEmpty());
    QCOMPARE(m_ui->asked(), QStringList());
}

QTEST_GUILESS_MAIN(TestKeywordIndex)
#include "tst_keywordindex.moc"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/BinaryStream.h"
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"
#include "platform/ImageBuffer.h"
#include "platform/MemberBuffers.h"
#include "platform/PageCacheMemory.h"

#include "BoardFixture.h"
#include "TestHome.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <vector>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

constexpr qint64 kPageBytes = 4096;

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The first touches of fresh pages work made.
long faultsOf(const std::function<void()> &work)
{
    const long before = minorFaults();
    work();
    return minorFaults() - before;
}

// Memory of some other work, used and freed in between: what a user's
// session does between one save or load and the next.
void otherWork()
{
    QByteArray other(8 * 1024 * 1024, 'o');
    QVERIFY(other.count('o') == other.size());
}

// Bytes that compress to nothing and repeat nowhere, as a document's texts.
QByteArray bulk(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 7;
    for (char &c : bytes) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    return bytes;
}

} // namespace

class TestMemberBuffers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void unusedArrayIsHandedOutAgain_data();
    void unusedArrayIsHandedOutAgain();
    void arraysPassBetweenThreadsWhole();
    void arrayInUseIsNotHandedOut();
    void smallArraysAreLeftToTheHeap();
    void releaseLetsGoOfUnusedArrays();
    void unusedArraysHoldLittleBeyondThoseInUse();
    void repeatedWorkTouchesNoFreshMemory_data();
    void repeatedWorkTouchesNoFreshMemory();
    void boardSaveAndLoadTouchNoFreshMemory();
    void boardOfManyRecordsLoadedAgainTouchesNoFreshMemory();
    void firstBoardSaveAfterTheFirstLoadTouchesNoFreshMemory();
    void recordsOfABoardInUseAreNotLoadedInto();
    void cardSaveAndLoadTouchNoFreshMemory();
    void firstCardSaveAfterTheFirstLoadTouchesNoFreshMemory_data();
    void firstCardSaveAfterTheFirstLoadTouchesNoFreshMemory();
    void memoryKeptForSqlitePagesIsWhatSavesUse();

private:
    // A card document of 1,500 pages of about two kilobytes each.
    QString makeCards(const QString &name);

    std::unique_ptr<TestHome> m_home;
};

void TestMemberBuffers::initTestCase()
{
    // As a user's C library does whenever it has been told to, or has met
    // nothing yet that raised its thresholds: every freed block at the top
    // of the heap and every large one goes back to the system at once.
    mallopt(M_TRIM_THRESHOLD, 0);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void TestMemberBuffers::init()
{
    MemberBuffers::release();
    ImageBuffer::release();
    m_home = std::make_unique<TestHome>();
}

void TestMemberBuffers::unusedArrayIsHandedOutAgain_data()
{
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<qint64>("taken");
    QTest::addColumn<bool>("handedOut");
    constexpr qint64 kMiB = 1024 * 1024;
    QTest::newRow("as large") << kMiB << kMiB << true;
    QTest::newRow("filling most of it") << kMiB << 800 * 1024LL << true;
    QTest::newRow("filling a third of it") << kMiB << 300 * 1024LL << false;
    // A small card document opened after a large board was closed: its
    // bodies would hold the board's array for as long as it is open.
    QTest::newRow("a small document's member in a large board's array")
        << qint64(27.6 * kMiB) << 115 * 1024LL << false;
}

void TestMemberBuffers::unusedArrayIsHandedOutAgain()
{
    QFETCH(qint64, kept);
    QFETCH(qint64, taken);
    QFETCH(bool, handedOut);
    const char *first = nullptr;
    {
        QByteArray bytes = MemberBuffers::take(kept);
        QCOMPARE(bytes.size(), kept);
        first = bytes.constData();
        MemberBuffers::keep(bytes);
    }
    QVERIFY(MemberBuffers::unusedBytes() >= kept);
    {
        const QByteArray member = MemberBuffers::take(taken);
        QCOMPARE(member.size(), taken);
        QCOMPARE(member.constData() == first, handedOut);
        MemberBuffers::keep(member);
    }
    // Either way the array is there for the next member that fills it.
    QCOMPARE(MemberBuffers::take(kept).constData(), first);
}

void TestMemberBuffers::arraysPassBetweenThreadsWhole()
{
    // Readers on worker threads fill arrays, read them and let go, while
    // this thread takes the arrays they left and writes them: no array is
    // handed out while its reader still reads it.
    constexpr qint64 kSize = 256 * 1024;
    const auto use = [](char mark) {
        for (int i = 0; i < 200; ++i) {
            QByteArray bytes = MemberBuffers::take(kSize);
            if (bytes.size() != kSize)
                return false;
            std::memset(bytes.data(), mark, size_t(kSize));
            MemberBuffers::keep(bytes);
            // Read here, not inside Qt, so that ThreadSanitizer sees it.
            if (std::count(bytes.cbegin(), bytes.cend(), mark) != kSize)
                return false;
        }
        return true;
    };
    std::vector<std::future<bool>> readers;
    for (const char mark : {'a', 'b', 'c'})
        readers.push_back(std::async(std::launch::async, use, mark));
    QVERIFY(use('m'));
    for (std::future<bool> &reader : readers)
        QVERIFY(reader.get());
}

void TestMemberBuffers::arrayInUseIsNotHandedOut()
{
    QByteArray held = MemberBuffers::take(1024 * 1024);
    held.fill('h');
    MemberBuffers::keep(held);
    const QByteArray copy = held; // a user still reading the member
    held = QByteArray();
    QByteArray other = MemberBuffers::take(1024 * 1024);
    QVERIFY(other.constData() != copy.constData());
    other.fill('x');
    QCOMPARE(copy.count('h'), copy.size());
}

void TestMemberBuffers::smallArraysAreLeftToTheHeap()
{
    {
        const QByteArray small = MemberBuffers::take(1000);
        QCOMPARE(small.size(), 1000);
        MemberBuffers::keep(small);
    }
    QCOMPARE(MemberBuffers::unusedBytes(), 0);
}

void TestMemberBuffers::releaseLetsGoOfUnusedArrays()
{
    QByteArray inUse = MemberBuffers::take(512 * 1024);
    MemberBuffers::keep(inUse);
    MemberBuffers::keep(MemberBuffers::take(2 * 1024 * 1024));
    QVERIFY(MemberBuffers::unusedBytes() >= 2 * 1024 * 1024);
    MemberBuffers::release();
    QCOMPARE(MemberBuffers::unusedBytes(), 0);
    // The array in use stays its user's.
    inUse.fill('u');
    QCOMPARE(inUse.count('u'), 512 * 1024);
}

void TestMemberBuffers::unusedArraysHoldLittleBeyondThoseInUse()
{
    constexpr qint64 kLarge = 12 * 1024 * 1024;
    // Large members read at once and dropped, as a search of large
    // documents does: not all of them stay for the next read.
    for (int i = 0; i < 3; ++i) {
        QList<QByteArray> read;
        for (int k = 0; k <= i; ++k) {
            read.append(MemberBuffers::take(kLarge));
            MemberBuffers::keep(read.last());
        }
    }
    QVERIFY(MemberBuffers::unusedBytes() >= kLarge);
    QVERIFY(MemberBuffers::unusedBytes() < 2 * kLarge);
    // An open document's member allows as much again, for its next save.
    QByteArray open = MemberBuffers::take(3 * kLarge);
    MemberBuffers::keep(open);
    for (int i = 0; i < 3; ++i) {
        QList<QByteArray> read;
        for (int k = 0; k <= i; ++k) {
            read.append(MemberBuffers::take(kLarge));
            MemberBuffers::keep(read.last());
        }
    }
    QVERIFY(MemberBuffers::unusedBytes() >= 3 * kLarge);
    // The largest unused array stays, however large, for the next load of
    // the document it held.
    open = QByteArray();
    QVERIFY(MemberBuffers::unusedBytes() >= 3 * kLarge);
}

void TestMemberBuffers::repeatedWorkTouchesNoFreshMemory_data()
{
    QTest::addColumn<QString>("work");
    QTest::newRow("new document") << "new";
    QTest::newRow("document written anew") << "rewrite";
    QTest::newRow("small change written in place") << "inPlace";
    QTest::newRow("load") << "load";
    QTest::newRow("read for a search") << "search";
    QTest::newRow("member put together") << "stream";
}

void TestMemberBuffers::repeatedWorkTouchesNoFreshMemory()
{
    QFETCH(QString, work);
    const qint64 size = 8 * 1024 * 1024;
    const QByteArray items = bulk(size);
    const QString path = m_home->file(QStringLiteral("日記.qzb"));
    const QList<DocContainer::Member> members = {{QStringLiteral("header"), "head"},
                                                 {QStringLiteral("items"), items}};
    const QDateTime created(QDate(2010, 4, 1), QTime(9, 30));
    QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", created, members));
    std::function<void()> run;
    if (work == QLatin1String("new")) {
        run = [&] { QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", created, members)); };
    } else if (work == QLatin1String("rewrite")) {
        run = [&] { QVERIFY(DocContainer::rewrite(path, {{QStringLiteral("header"), "new head"}})); };
    } else if (work == QLatin1String("inPlace")) {
        run = [&] {
            DocContainer doc;
            QVERIFY(doc.open(path, true));
            QVERIFY(doc.writeMembers({{QStringLiteral("pref2"), "window settings"}}));
        };
    } else if (work == QLatin1String("load")) {
        run = [&] {
            DocContainer doc;
            QVERIFY(doc.open(path));
            QCOMPARE(doc.member(QStringLiteral("items")).value().size(), size);
        };
    } else if (work == QLatin1String("search")) {
        run = [&] {
            ContainerSnapshot doc;
            QVERIFY(doc.open(path));
            QVERIFY(doc.isDirect());
            QCOMPARE(doc.member(QStringLiteral("items")).value().size(), size);
        };
    } else {
        run = [&] {
            BinaryStream out;
            out.reserve(size + 4);
            out.writeBlock(items);
            QCOMPARE(out.data().size(), size + 4);
        };
    }
    run(); // the first of the session touches its memory
    otherWork();
    const long faults = faultsOf(run);
    // Without kept memory, each run touches about the document's size anew.
    QVERIFY2(faults < size / kPageBytes / 20, qPrintable(QString::number(faults)));
}

void TestMemberBuffers::boardSaveAndLoadTouchNoFreshMemory()
{
    BoardFixture fixture(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString text = QString::fromUtf8(bulk(60000).toBase64());
    const QString path = fixture.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &board) {
        for (int day = 1; day <= 28; ++day)
            for (int month = 1; month <= 6; ++month)
                BoardFixture::addText(board, 2010, month, day, text.left(60000 - day - month));
    });
    QVERIFY(!path.isEmpty());
    const qint64 pages = QFileInfo(path).size() / kPageBytes;
    BoardDB board;
    board.pIdxPath = path;
    QCOMPARE(board.LoadContent(true), 0);
    QVERIFY(board.SaveContent(QStringLiteral("open")));
    otherWork();
    const long save = faultsOf([&] { QVERIFY(board.SaveContent(QStringLiteral("open"))); });
    QVERIFY2(save < pages / 20, qPrintable(QString::number(save)));

    BoardDB reloaded;
    reloaded.pIdxPath = path;
    QCOMPARE(reloaded.LoadContent(true), 0);
    reloaded = BoardDB();
    otherWork();
    BoardDB again;
    again.pIdxPath = path;
    const long load = faultsOf([&] { QCOMPARE(again.LoadContent(true), 0); });
    QVERIFY2(load < pages / 20, qPrintable(QString::number(load)));
    QCOMPARE(again.pRIcnt, board.pRIcnt);
}

void TestMemberBuffers::boardOfManyRecordsLoadedAgainTouchesNoFreshMemory()
{
    // Short records: the array of the records weighs as much as their texts.
    BoardFixture fixture(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString path = fixture.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &board) {
        for (int year = 1995; year <= 2019; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 28; ++day)
                    BoardFixture::addText(board, year, month, day, QStringLiteral("晴れ。%1").arg(day));
    });
    QVERIFY(!path.isEmpty());
    const qint64 pages = QFileInfo(path).size() / kPageBytes;
    std::optional<BoardDB> board;
    board.emplace();
    board->pIdxPath = path;
    QCOMPARE(board->LoadContent(true), 0);
    const qint32 records = board->pRIcnt;
    board.reset();
    otherWork();
    board.emplace();
    board->pIdxPath = path;
    const long load = faultsOf([&] { QCOMPARE(board->LoadContent(true), 0); });
    QVERIFY2(load < pages / 20, qPrintable(QStringLiteral("%1 faults, %2 pages").arg(load).arg(pages)));
    QCOMPARE(board->pRIcnt, records);
}

void TestMemberBuffers::firstBoardSaveAfterTheFirstLoadTouchesNoFreshMemory()
{
    BoardFixture fixture(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString text = QString::fromUtf8(bulk(3000).toBase64());
    const QString path = fixture.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &board) {
        for (int year = 2000; year <= 2004; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 28; ++day)
                    BoardFixture::addText(board, year, month, day, text.left(3000 - day));
    });
    QVERIFY(!path.isEmpty());
    const qint64 size = QFileInfo(path).size();
    BoardDB board;
    board.pIdxPath = path;
    QCOMPARE(board.LoadContent(true), 0);
    otherWork();
    const long save = faultsOf([&] { QVERIFY(board.SaveContent(QStringLiteral("open"))); });
    QVERIFY2(save < size / kPageBytes / 20, qPrintable(QString::number(save)));
    // Nothing of the size of the document is kept for the next save beyond
    // the image it was loaded into.
    QVERIFY2(MemberBuffers::unusedBytes() < size / 10, qPrintable(QString::number(MemberBuffers::unusedBytes())));
}

void TestMemberBuffers::recordsOfABoardInUseAreNotLoadedInto()
{
    BoardFixture fixture(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString path = fixture.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &board) {
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 28; ++day)
                for (int year = 2000; year <= 2003; ++year)
                    BoardFixture::addText(board, year, month, day, QStringLiteral("曇り"));
    });
    QVERIFY(!path.isEmpty());
    BoardDB open;
    open.pIdxPath = path;
    QCOMPARE(open.LoadContent(true), 0);
    {
        // A copy gone while the board it shares its records with stays open.
        const BoardDB copy = open;
        QCOMPARE(copy.pRIcnt, open.pRIcnt);
    }
    BoardDB other;
    other.pIdxPath = path;
    QCOMPARE(other.LoadContent(true), 0);
    QVERIFY(other.pRItem.constData() != open.pRItem.constData());
    other.pRItem[1].year = 1999;
    QCOMPARE(open.pRItem.at(1).year, 2000);
    QCOMPARE(open.pRItem.size(), other.pRItem.size());
}

QString TestMemberBuffers::makeCards(const QString &name)
{
    const QString path = m_home->file(name);
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 4, 1);
    const CardPage blank = card.pPage.takeFirst();
    const QByteArray text = bulk(2 * 1024 * 1024).toBase64();
    for (int i = 0; i < 1500; ++i) {
        CardPage page = blank;
        page.insert(CardPage::Heading, QStringLiteral("打ち合わせ %1").arg(i));
        page.insert(CardPage::Body, text.mid(i * 1500, 1500 + i % 700));
        card.pPage.append(page);
    }
    return card.SaveContent(QStringLiteral("new"), path) ? path : QString();
}

void TestMemberBuffers::cardSaveAndLoadTouchNoFreshMemory()
{
    const QString path = makeCards(QStringLiteral("予定.qzc"));
    QVERIFY(!path.isEmpty());
    const qint64 pages = QFileInfo(path).size() / kPageBytes;
    {
        CardDB card;
        QCOMPARE(card.LoadContent(path, true), 0);
        QCOMPARE(card.pPage.size(), 1500);
        QVERIFY(card.SaveContent(QStringLiteral("open"), path));
        card.pPage[7].insert(CardPage::Heading, QStringLiteral("変更"));
        otherWork();
        const long save = faultsOf([&] { QVERIFY(card.SaveContent(QStringLiteral("open"), path)); });
        QVERIFY2(save < pages / 20, qPrintable(QString::number(save)));
    }
    // The document closed and opened again.
    otherWork();
    CardDB again;
    const long load = faultsOf([&] { QCOMPARE(again.LoadContent(path, true), 0); });
    QVERIFY2(load < pages / 20, qPrintable(QString::number(load)));
    QCOMPARE(again.pPage.size(), 1500);
    QCOMPARE(again.pPage[7].text(CardPage::Heading), QStringLiteral("変更"));
}

void TestMemberBuffers::firstCardSaveAfterTheFirstLoadTouchesNoFreshMemory_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("save as") << "new";
    QTest::newRow("save in place") << "open";
}

void TestMemberBuffers::firstCardSaveAfterTheFirstLoadTouchesNoFreshMemory()
{
    QFETCH(QString, mode);
    const QString path = makeCards(QStringLiteral("予定.qzc"));
    QVERIFY(!path.isEmpty());
    const qint64 pages = QFileInfo(path).size() / kPageBytes;
    MemberBuffers::release();
    ImageBuffer::release();
    CardDB card;
    QCOMPARE(card.LoadContent(path, true), 0);
    otherWork();
    const QString target = mode == QLatin1String("new") ? m_home->file(QStringLiteral("予定のコピー.qzc")) : path;
    const long save = faultsOf([&] { QVERIFY(card.SaveContent(mode, target)); });
    QVERIFY2(save < pages / 20, qPrintable(QStringLiteral("%1 faults, %2 pages").arg(save).arg(pages)));
    CardDB saved;
    QCOMPARE(saved.LoadContent(target, true), 0);
    QCOMPARE(saved.pPage.size(), 1500);
    QCOMPARE(saved.pPage[1499].text(CardPage::Heading), QStringLiteral("打ち合わせ 1499"));
}

void TestMemberBuffers::memoryKeptForSqlitePagesIsWhatSavesUse()
{
    // The memory kept for SQLite's pages is resident for the whole session:
    // a save writing a document anew uses most of it, and neither that nor
    // a small change written in place needs a page beyond it.
    BoardFixture fixture(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    const QString text = QString::fromUtf8(bulk(1500).toBase64());
    const QString path = fixture.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &board) {
        for (int year = 2000; year <= 2009; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 28; ++day)
                    BoardFixture::addText(board, year, month, day, text.left(1500 - day));
    });
    QVERIFY(!path.isEmpty());
    BoardDB board;
    board.pIdxPath = path;
    QCOMPARE(board.LoadContent(true), 0);
    int used = 0;
    int mostUsed = 0;
    int beyond = 0;
    int mostBeyond = 0;
    sqlite3_status(SQLITE_STATUS_PAGECACHE_USED, &used, &mostUsed, 1);
    sqlite3_status(SQLITE_STATUS_PAGECACHE_OVERFLOW, &beyond, &mostBeyond, 1);
    board.pDoc = m_home->file(QStringLiteral("写し.qzb"));
    QVERIFY(board.SaveContent(QStringLiteral("new")));
    board.pDoc = path;
    QVERIFY(board.SaveContent(QStringLiteral("open")));
    sqlite3_status(SQLITE_STATUS_PAGECACHE_USED, &used, &mostUsed, 0);
    QVERIFY2(mostUsed >= PageCacheMemory::kPages * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2 pages used").arg(mostUsed).arg(PageCacheMemory::kPages)));
    QVERIFY(board.SaveContent(QStringLiteral("openPref")));
    sqlite3_status(SQLITE_STATUS_PAGECACHE_OVERFLOW, &beyond, &mostBeyond, 0);
    QCOMPARE(mostBeyond, 0);
}

QTEST_MAIN(TestMemberBuffers)
#include "tst_memberbuffers.moc"

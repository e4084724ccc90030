#include "platform/DocContainer.h"
#include "platform/LockedRead.h"

#include "TestHome.h"

#include <QtTest>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes: a writer's reserved byte follows the pending byte.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;

// Whether a lock that conflicts with writing the byte at offset is held on
// the file, by this process or another, as seen through fd.
bool isLocked(int fd, off_t offset)
{
    struct flock region = {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    region.l_start = offset;
    region.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &region) == 0 && region.l_type != F_UNLCK;
}

} // namespace

class TestLockedRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keptPageMemoryServesWhenAReadCameFirst();
    void init();
    void cleanup();
    void readLeavesTheLocksOfAConnection_data();
    void readLeavesTheLocksOfAConnection();
    void saveOfThisProcessIsWaitedFor();

private:
    // The whole file at m_path as LockedRead reads it, empty when it refuses.
    QByteArray readWhole() const;
    bool begin(const char *sql);

    std::unique_ptr<TestHome> m_home;
    QString m_path;
    sqlite3 *m_db = nullptr;
};

void TestLockedRead::initTestCase()
{
    // The first use of SQLite in this process: a read of a file's head, as
    // the program makes to tell a document's kind before it opens any.
    const TestHome home;
    QVERIFY(LockedRead::head(home.file(QStringLiteral("absent")), 100).isEmpty());
}

void TestLockedRead::keptPageMemoryServesWhenAReadCameFirst()
{
    // The memory kept for SQLite's pages was handed over before that read
    // started SQLite: a document opened to be written caches its pages there.
    DocContainer doc;
    QVERIFY(doc.open(m_path, true));
    QCOMPARE(doc.member(QStringLiteral("items")).value().size(), 20000);
    sqlite3_int64 used = 0;
    sqlite3_int64 most = 0;
    QCOMPARE(sqlite3_status64(SQLITE_STATUS_PAGECACHE_USED, &used, &most, 0), SQLITE_OK);
    QVERIFY(most > 0);
}

void TestLockedRead::init()
{
    m_home = std::make_unique<TestHome>();
    m_path = m_home->file(QStringLiteral("日記.qzb"));
    QVERIFY(DocContainer::writeNew(m_path, "Brd3", "Wv7q", QDateTime(QDate(2010, 4, 1), QTime(9, 30)),
                                   {{QStringLiteral("items"), QByteArray(20000, 'i')}}));
}

void TestLockedRead::cleanup()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QByteArray TestLockedRead::readWhole() const
{
    QByteArray bytes;
    const qint64 size = LockedRead::whole(m_path, 1 << 30, [&bytes](qint64 wanted) {
        bytes.resize(wanted);
        return reinterpret_cast<unsigned char *>(bytes.data());
    });
    return size > 0 ? bytes : QByteArray();
}

bool TestLockedRead::begin(const char *sql)
{
    return sqlite3_open_v2(QFile::encodeName(m_path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
           && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void TestLockedRead::readLeavesTheLocksOfAConnection_data()
{
    // Each read a search, the reminders or a load makes of a document,
    // true when it read it.
    QTest::addColumn<std::function<bool(const QString &)>>("read");
    QTest::newRow("read whole") << std::function([](const QString &path) {
        QByteArray bytes;
        return LockedRead::whole(path, 1 << 30, [&bytes](qint64 wanted) {
                   bytes.resize(wanted);
                   return reinterpret_cast<unsigned char *>(bytes.data());
               }) > 0;
    });
    QTest::newRow("kind") << std::function([](const QString &path) { return DocContainer::kindOf(path) == "Brd3"; });
    QTest::newRow("opened to search") << std::function([](const QString &path) {
        DocContainer doc;
        return doc.openToSearch(path) && doc.member(QStringLiteral("items"));
    });
    QTest::newRow("opened to load") << std::function([](const QString &path) {
        DocContainer doc;
        return doc.open(path) && doc.member(QStringLiteral("items"));
    });
}

void TestLockedRead::readLeavesTheLocksOfAConnection()
{
    QFETCH(std::function<bool(const QString &)>, read);
    // A descriptor to look at the locks through, open before the
    // connection takes any.
    const int probe = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(probe >= 0);
    // A connection of this process that has begun a write: it holds the
    // reserved lock, which lets readers in.
    QVERIFY(begin("BEGIN IMMEDIATE"));
    QVERIFY(isLocked(probe, kReservedByte));
    QVERIFY(read(m_path));
    QVERIFY(isLocked(probe, kReservedByte));
    QCOMPARE(sqlite3_exec(m_db, "INSERT INTO member VALUES('pref', x'01'); COMMIT", nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(!isLocked(probe, kReservedByte));
    ::close(probe);
    DocContainer doc;
    QVERIFY(doc.open(m_path));
    QCOMPARE(doc.member(QStringLiteral("pref")), std::optional<QByteArray>("\x01"));
}

void TestLockedRead::saveOfThisProcessIsWaitedFor()
{
    // A connection of this process writing in place: no read comes in
    // until it is done.
    QVERIFY(begin("BEGIN EXCLUSIVE; INSERT INTO member VALUES('pref', x'01')"));
    QVERIFY(readWhole().isEmpty());
    QCOMPARE(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(!readWhole().isEmpty());
}

QTEST_GUILESS_MAIN(TestLockedRead)
#include "tst_lockedread.moc"

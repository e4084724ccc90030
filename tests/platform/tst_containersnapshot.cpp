/*
 * Checks ContainerSnapshot against DocContainer, which reads documents through SQLite. Each test
 * writes a fresh document with makeDoc into the TestHome that init makes. It may then change the
 * document with SQL, rewrite some of its bytes, or interrupt or hold a save with ChildSave.
 * Finally it opens a ContainerSnapshot and compares what it returns with what SQLite returns.
 * isDirect tells whether the snapshot read the bytes itself or left the file to SQLite, and each
 * test states which outcome it expects.
 */
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"

#include "ChildSave.h"
#include "SqlFile.h"
#include "TestHome.h"

#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

class TestContainerSnapshot : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each test gets a new TestHome and never
    // sees files that an earlier test left behind.
    void init();
    void membersAgreeWithSqlite_data();
    void membersAgreeWithSqlite();
    void otherPageSizes_data();
    void otherPageSizes();
    void textInUtf16IsLeftToSqlite();
    void loopingTreeIsRefused();
    void damagedCopiesNeverCrash();
    void wholeAsTheEditorOpensIt();
    void interruptedSaveIsRolledBack();
    void saveUnderWayIsNeverSeenHalfWay();
    void snapshotsOfOneThreadAtOnce();

private:
    // Returns an empty string when writeNew fails, so callers check the result before using it as
    // a path.
    QString makeDoc(const QList<DocContainer::Member> &members, const QString &name = QStringLiteral("日記.qzb"));
    // Every member of the document at path, as SQLite reads them.
    static QList<DocContainer::Member> sqliteMembers(const QString &path);
    // Requires a direct read and checks each member SQLite lists, plus a name that no document
    // here holds.
    static void compareWithSqlite(const QString &path);

    std::unique_ptr<TestHome> m_home;
};

void TestContainerSnapshot::init()
{
    m_home = std::make_unique<TestHome>();
}

QString TestContainerSnapshot::makeDoc(const QList<DocContainer::Member> &members, const QString &name)
{
    const QString path = m_home->file(name);
    return DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime(QDate(2010, 4, 1), QTime(9, 30)), members)
               ? path
               : QString();
}

QList<DocContainer::Member> TestContainerSnapshot::sqliteMembers(const QString &path)
{
    QList<DocContainer::Member> members;
    DocContainer doc;
    // A file that SQLite cannot open gives an empty list, which compareWithSqlite then refuses.
    if (!doc.open(path))
        return members;
    for (const QString &name : doc.memberNames())
        members.append({name, doc.member(name).value_or(QByteArray("(unreadable)"))});
    return members;
}

void TestContainerSnapshot::compareWithSqlite(const QString &path)
{
    const QList<DocContainer::Member> expected = sqliteMembers(path);
    // Without this check, a file SQLite cannot open would compare no members and pass.
    QVERIFY(!expected.isEmpty());
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    // Only direct reads are compared here; tests that expect the file to be left to SQLite check
    // isDirect themselves.
    QVERIFY(snapshot.isDirect());
    for (const DocContainer::Member &m : expected)
        QCOMPARE(snapshot.member(m.first), std::optional<QByteArray>(m.second));
    QCOMPARE(snapshot.member(QStringLiteral("absent")), std::nullopt);
}

void TestContainerSnapshot::membersAgreeWithSqlite_data()
{
    QTest::addColumn<QList<DocContainer::Member>>("members");
    // Around the sizes where a row's payload starts to spill into overflow
    // pages, and where the part kept in the page changes its rule.
    QList<DocContainer::Member> boundaries;
    // Each member is named after its size, so a failing row shows which size broke the reader.
    for (const int size : {0, 1, 4000, 4050, 4055, 4056, 4057, 4058, 4061, 4062, 4100, 8150, 8187, 8188, 8189, 12300})
        boundaries.append({QStringLiteral("m%1").arg(size), QByteArray(size, char('a' + size % 26))});
    QTest::newRow("payload boundaries") << boundaries;
    QByteArray every;
    for (int i = 0; i < 256; ++i)
        every.append(char(i));
    QTest::newRow("every byte value") << QList<DocContainer::Member>{{QStringLiteral("見出し"), every}};
    // Three megabytes of one byte value, far more than one page holds, so the payload runs through
    // a long chain of overflow pages.
    QTest::newRow("large") << QList<DocContainer::Member>{{QStringLiteral("items"), QByteArray(3 * 1024 * 1024, '\xA5')}};
    // Enough rows for a tree of more than one level.
    QList<DocContainer::Member> many;
    for (int i = 0; i < 400; ++i)
        many.append({QStringLiteral("部分%1").arg(i), QByteArray(300 + 23 * i, char('a' + i % 26))});
    QTest::newRow("many members") << many;
}

void TestContainerSnapshot::membersAgreeWithSqlite()
{
    QFETCH(QList<DocContainer::Member>, members);
    const QString path = makeDoc(members);
    QVERIFY(!path.isEmpty());
    compareWithSqlite(path);
    // Rewritten in place, rows move, pages are freed and reused.
    QList<DocContainer::Member> changed;
    // Steps by three, so for the 16 boundary members indices 0, 3, 6, 9, 12 and 15 are changed:
    // six members, each doubled in size plus one byte.
    for (qsizetype i = 0; i < members.size(); i += 3)
        changed.append({members.at(i).first, members.at(i).second.repeated(2) + "+"});
    changed.append({QStringLiteral("pref2"), QByteArray(5000, 'p')});
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    QVERIFY(doc.writeMembers(changed));
    // Closed before the check, so this connection no longer holds the file when the snapshot reads
    // it.
    doc.close();
    compareWithSqlite(path);
}

void TestContainerSnapshot::otherPageSizes_data()
{
    QTest::addColumn<int>("pageSize");
    // Page sizes other than the 4096 bytes the other tests assume.
    for (const int size : {512, 1024, 16384, 65536})
        QTest::addRow("%d", size) << size;
}

void TestContainerSnapshot::otherPageSizes()
{
    QFETCH(int, pageSize);
    const QString path = makeDoc({{QStringLiteral("header"), "h"},
                                  {QStringLiteral("items"), QByteArray(70000, 'i')},
                                  {QStringLiteral("items2"), QByteArray(700, '2')}});
    // As another program of SQLite's could have written it.
    QVERIFY(SqlFile::run(path, QByteArray("PRAGMA page_size=" + QByteArray::number(pageSize) + "; VACUUM;").constData()));
    compareWithSqlite(path);
}

void TestContainerSnapshot::textInUtf16IsLeftToSqlite()
{
    // Made as our containers are, but with its texts in UTF-16.
    const QString path = m_home->file(QStringLiteral("utf16.qzb"));
    QFile empty(path);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(SqlFile::run(path, "PRAGMA encoding='UTF-16le';"
                               " CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL);"
                               " CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB);"
                               " INSERT INTO member VALUES('header', x'0102');"));
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    // The snapshot hands UTF-16 text to SQLite but still answers for the member.
    QVERIFY(!snapshot.isDirect());
    QCOMPARE(snapshot.member(QStringLiteral("header")), std::optional<QByteArray>(QByteArray("\x01\x02")));
}

void TestContainerSnapshot::loopingTreeIsRefused()
{
    QList<DocContainer::Member> many;
    for (int i = 0; i < 400; ++i)
        many.append({QStringLiteral("部分%1").arg(i), QByteArray(300, 'x')});
    const QString path = makeDoc(many);
    qint64 root = 0;
    {
        sqlite3 *db = nullptr;
        sqlite3_stmt *st = nullptr;
        // Asks SQLite's schema table for the member table's root page; page 1 holds the schema
        // itself, hence the check that the root is at least 2.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'member'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            root = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }
    QVERIFY(root >= 2);
    // The root's last child is the root itself.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Page n starts at byte (n − 1) × 4096. In SQLite's format a first byte of 5 marks an interior
    // table page, whose header holds the right-most child pointer at offset 8, written big-endian.
    QVERIFY(file.seek((root - 1) * 4096));
    QCOMPARE(file.read(1), QByteArray("\x05"));
    QVERIFY(file.seek((root - 1) * 4096 + 8));
    const char self[4] = {char(root >> 24), char(root >> 16), char(root >> 8), char(root)};
    QCOMPARE(file.write(self, 4), 4);
    file.close();
    ContainerSnapshot snapshot;
    // Opening may fail or succeed through SQLite, but the loop must keep the snapshot from reading
    // directly, and any open it allows must not answer for the last member written.
    const bool opened = snapshot.open(path);
    QVERIFY(!snapshot.isDirect());
    QVERIFY(!opened || !snapshot.member(QStringLiteral("部分399")));
}

void TestContainerSnapshot::damagedCopiesNeverCrash()
{
    QList<DocContainer::Member> members;
    for (int i = 0; i < 60; ++i)
        members.append({QStringLiteral("部分%1").arg(i), QByteArray(100 + 397 * i, char('a' + i % 26))});
    const QString path = makeDoc(members);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    const QString copy = m_home->file(QStringLiteral("copy.qzb"));
    QRandomGenerator random(20191231);
    int direct = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray damaged = bytes;
        // A few bytes anywhere, or a few in the pages that hold the trees.
        for (int k = 0; k < 1 + round % 4; ++k) {
            // Odd rounds damage bytes anywhere in the file, even rounds only the first three
            // pages; each round changes between one and four bytes.
            const qsizetype at = round % 2 ? random.bounded(damaged.size()) : random.bounded(3 * 4096);
            damaged[at] = char(random.bounded(256));
        }
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        ContainerSnapshot snapshot;
        // A copy that no reader will open is skipped; the test only requires that opening it does
        // not crash.
        if (!snapshot.open(copy))
            continue;
        direct += snapshot.isDirect() ? 1 : 0;
        // What comes back is never larger than the member's own limit.
        for (const DocContainer::Member &m : members)
            QVERIFY(snapshot.member(m.first).value_or(QByteArray()).size() <= 1024 * 1024);
    }
    // Most damage falls in the members' bytes, which the reader takes as they are.
    QVERIFY(direct > 0);
}

void TestContainerSnapshot::wholeAsTheEditorOpensIt()
{
    // Damaged copies, read directly or left to SQLite: the check made on
    // the bytes read answers as the editor's open of the file does.
    QList<DocContainer::Member> members;
    for (int i = 0; i < 60; ++i)
        members.append({QStringLiteral("部分%1").arg(i), QByteArray(100 + 397 * i, char('a' + i % 26))});
    const QString path = makeDoc(members);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    const QString copy = m_home->file(QStringLiteral("copy.qzb"));
    QRandomGenerator random(20200101);
    // Counts each (direct, whole) outcome so the end of the test can require both answers from
    // direct reads.
    QMap<std::pair<bool, bool>, int> met; // (direct, whole)
    for (int round = 0; round < 600; ++round) {
        QByteArray damaged = bytes;
        // Round 0 leaves the bytes alone, so the first copy is the sound document.
        for (int k = 0; round > 0 && k < 1 + round % 3; ++k) {
            const qsizetype at = round % 2 ? random.bounded(damaged.size()) : random.bounded(3 * 4096);
            damaged[at] = char(random.bounded(256));
        }
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        ContainerSnapshot snapshot;
        if (!snapshot.open(copy))
            continue;
        DocContainer editors;
        const bool whole = snapshot.opensWhole();
        // Whatever path the snapshot took, its own check must agree with whether the editor's open
        // succeeds.
        QCOMPARE(whole, editors.open(copy));
        ++met[{snapshot.isDirect(), whole}];
    }
    // Both answers were given on the bytes read directly.
    QVERIFY(met.value({true, true}) > 0);
    QVERIFY(met.value({true, false}) > 0);
}

void TestContainerSnapshot::interruptedSaveIsRolledBack()
{
    const QByteArray big(256 * 1024, 'o');
    const QString path = makeDoc({{QStringLiteral("a"), big}, {QStringLiteral("b"), "old"}});
    // A save dies half-way, as a crash or a power cut would leave the file.
    QVERIFY(ChildSave::dieHalfWay(path));
    // UTIME_OMIT leaves the access time alone; the modification time is set with nanoseconds so
    // that any rewrite of the file's date during rollback shows up.
    const timespec dated[2] = {{0, UTIME_OMIT}, {1262304000, 123456789}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), dated, 0), 0);
    // The save is rolled back before the document is read, and the file
    // keeps the date the user saw.
    ContainerSnapshot doc;
    QVERIFY(doc.open(path));
    // The file left with its journal is read through SQLite, not directly, and the journal is gone
    // afterwards.
    QVERIFY(!doc.isDirect());
    QCOMPARE(doc.member(QStringLiteral("a")).value(), big);
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QCOMPARE(after.st_mtim.tv_sec, dated[1].tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, dated[1].tv_nsec);
}

void TestContainerSnapshot::saveUnderWayIsNeverSeenHalfWay()
{
    const QByteArray big(256 * 1024, 'o');
    const QString path = makeDoc({{QStringLiteral("a"), big}});
    ChildSave save(path, true);
    QVERIFY(save.started());
    // While the save holds the file, a read gets the old document whole or
    // nothing, never the pages written so far.
    ContainerSnapshot doc;
    const bool opened = doc.open(path);
    // The member is read only if the open succeeded; a failed open counts as nothing seen.
    const std::optional<QByteArray> during = opened ? doc.member(QStringLiteral("a")) : std::nullopt;
    // The snapshot is closed before the save is asked to commit, so it holds nothing while the
    // save finishes.
    doc.close();
    QVERIFY(save.commit());
    QVERIFY(!opened || during == big);
    QVERIFY(doc.open(path));
    QVERIFY(doc.isDirect());
    // After the commit the member holds the saved 256 KiB of zero bytes, read directly.
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray(256 * 1024, '\0'));
}

void TestContainerSnapshot::snapshotsOfOneThreadAtOnce()
{
    const QString first = makeDoc({{QStringLiteral("a"), "1"}});
    const QString second = m_home->file(QStringLiteral("二.qzb"));
    QVERIFY(DocContainer::writeNew(second, "Brd3", "Wv7q", QDateTime::currentDateTime(), {{QStringLiteral("a"), "2"}}));
    // Documents opened one after another and at once each read their own.
    for (int round = 0; round < 2; ++round) {
        ContainerSnapshot one;
        ContainerSnapshot two;
        QVERIFY(one.open(first));
        QVERIFY(two.open(second));
        QVERIFY(one.isDirect() && two.isDirect());
        QCOMPARE(one.member(QStringLiteral("a")).value(), QByteArray("1"));
        QCOMPARE(two.member(QStringLiteral("a")).value(), QByteArray("2"));
        one.close();
        // One snapshot object, closed and reopened on the other file, must read that file's member
        // and not the one it read before.
        QVERIFY(one.open(second));
        QCOMPARE(one.member(QStringLiteral("a")).value(), QByteArray("2"));
    }
}

QTEST_GUILESS_MAIN(TestContainerSnapshot)
#include "tst_containersnapshot.moc"

#include "platform/DocContainer.h"

#include "TestHome.h"

#include <QtTest>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

class TestDocContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void createAndRead();
    void membersComeBackByteForByte_data();
    void membersComeBackByteForByte();
    void writeMembersReplacesAndAdds();
    void writeNewReplacesOnlyWhenComplete();
    void readOnlyOpenRefusesWrites();
    void notAContainer_data();
    void notAContainer();
    void crashDuringSaveLeavesOldDocument();

private:
    QString makeDoc(const QList<DocContainer::Member> &members);

    std::unique_ptr<TestHome> m_home;
};

void TestDocContainer::init()
{
    m_home = std::make_unique<TestHome>();
}

QString TestDocContainer::makeDoc(const QList<DocContainer::Member> &members)
{
    const QString path = m_home->file(QStringLiteral("日記.qzb"));
    const QDateTime created(QDate(2010, 4, 1), QTime(9, 30));
    if (!DocContainer::writeNew(path, "Brd3", "Wv7q", created, members))
        return {};
    return path;
}

void TestDocContainer::createAndRead()
{
    const QString path = makeDoc({{QStringLiteral("header"), "abc"}, {QStringLiteral("pref2"), "xyz"}});
    QVERIFY(!path.isEmpty());
    QCOMPARE(DocContainer::kindOf(path), QByteArray("Brd3"));

    DocContainer doc;
    QVERIFY2(doc.open(path), qPrintable(doc.errorString()));
    QCOMPARE(doc.kind(), QByteArray("Brd3"));
    QCOMPARE(doc.creator(), QByteArray("Wv7q"));
    QCOMPARE(doc.creationDate(), QDateTime(QDate(2010, 4, 1), QTime(9, 30)));
    QCOMPARE(doc.memberNames(), (QStringList{QStringLiteral("header"), QStringLiteral("pref2")}));
    QCOMPARE(doc.member(QStringLiteral("header")).value(), QByteArray("abc"));
    QVERIFY(!doc.member(QStringLiteral("absent")).has_value());
    // No temporary file is left beside the document.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestDocContainer::membersComeBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("nul bytes") << QByteArray("\0\0\x01\0", 4);
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte value") << all;
    QTest::newRow("large") << QByteArray(3 * 1024 * 1024, '\xA5');
}

void TestDocContainer::membersComeBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    const QString path = makeDoc({{QStringLiteral("m"), bytes}});
    DocContainer doc;
    QVERIFY(doc.open(path));
    const auto read = doc.member(QStringLiteral("m"));
    QVERIFY(read.has_value());
    QCOMPARE(*read, bytes);
}

void TestDocContainer::writeMembersReplacesAndAdds()
{
    const QString path = makeDoc({{QStringLiteral("a"), "1"}, {QStringLiteral("b"), "2"}});
    {
        DocContainer doc;
        QVERIFY(doc.open(path, true));
        QVERIFY2(doc.writeMembers({{QStringLiteral("b"), "22"}, {QStringLiteral("c"), "3"}}),
                 qPrintable(doc.errorString()));
    }
    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("1"));
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("22"));
    QCOMPARE(doc.member(QStringLiteral("c")).value(), QByteArray("3"));
    QCOMPARE(doc.creationDate().date(), QDate(2010, 4, 1));
}

void TestDocContainer::writeNewReplacesOnlyWhenComplete()
{
    const QString path = makeDoc({{QStringLiteral("a"), "old"}});
    // A target folder that cannot take the temporary file: the old file stays.
    const QString lockedDir = m_home->makeFolder(QStringLiteral("locked"));
    const QString lockedPath = lockedDir + QStringLiteral("doc.qzb");
    QVERIFY(QFile::copy(path, lockedPath));
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    const bool written = DocContainer::writeNew(lockedPath, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                                                {{QStringLiteral("a"), "new"}}, &error);
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0) { // root writes anywhere
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        DocContainer doc;
        QVERIFY(doc.open(lockedPath));
        QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("old"));
    }

    QVERIFY(DocContainer::writeNew(path, "Crd3", "Wv7q", QDateTime::currentDateTime(), {{QStringLiteral("a"), "new"}}));
    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.kind(), QByteArray("Crd3"));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("new"));
}

void TestDocContainer::readOnlyOpenRefusesWrites()
{
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    DocContainer doc;
    QVERIFY(doc.open(path, false));
    QVERIFY(!doc.writeMembers({{QStringLiteral("a"), "2"}}));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("1"));
}

void TestDocContainer::notAContainer_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kindReadable"); // the header alone looks like a container's
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("これは日記ではありません") << false;
    QTest::newRow("sqlite magic only") << QByteArray("SQLite format 3\0", 16) << false;
    QByteArray garbage(8192, '\x5A');
    garbage.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    QTest::newRow("damaged database") << garbage << true;
}

void TestDocContainer::notAContainer()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kindReadable);
    const QString path = m_home->file(QStringLiteral("bad.qzb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    DocContainer doc;
    QVERIFY(!doc.open(path));
    QVERIFY(!doc.isOpen());
    QVERIFY(!doc.errorString().isEmpty());
    QVERIFY(!doc.member(QStringLiteral("header")).has_value());
    QVERIFY(doc.memberNames().isEmpty());
    QCOMPARE(!DocContainer::kindOf(path).isEmpty(), kindReadable);
    QVERIFY(!doc.open(m_home->file(QStringLiteral("absent.qzb"))));
}

void TestDocContainer::crashDuringSaveLeavesOldDocument()
{
    const QByteArray big(256 * 1024, 'o');
    const QString path = makeDoc({{QStringLiteral("a"), big}, {QStringLiteral("b"), "old"}});
    // A child process starts a save, writes part of it into the file itself
    // (a tiny page cache forces the pages out before the commit) and dies
    // without committing, as a crash or a power cut would leave the file.
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN IMMEDIATE;"
                         "UPDATE member SET data = zeroblob(262144) WHERE name = 'a';",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));

    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), big);
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestDocContainer)
#include "tst_doccontainer.moc"

#include "platform/FileOps.h"

#include "TestHome.h"

#include <QtTest>

class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void validNames_data();
    void validNames();
    void copyFileAndFolder();
    void copyRefusesOverwriteUnlessReplacing();
    void copyIntoItselfRefused();
    void moveFileAndFolder();
    void renameRefusesExistingAndBadNames();
    void removeOnlyBelowRoots();
    void removeDoesNotFollowLinksOutside();

private:
    static void write(const QString &path, const QByteArray &content);
    static QByteArray read(const QString &path);

    std::unique_ptr<TestHome> m_home;
    QString m_docs;
    QString m_outside;
};

void TestFileOps::write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestFileOps::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestFileOps::init()
{
    m_home = std::make_unique<TestHome>();
    m_docs = m_home->makeFolder(QStringLiteral("Documents/日記"));
    m_outside = m_home->makeFolder(QStringLiteral("outside"));
    FileOps::setDeletableRoots({m_home->path() + QStringLiteral("Documents/")});
}

void TestFileOps::cleanup()
{
    FileOps::setDeletableRoots({});
}

void TestFileOps::validNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("2024年.qzb") << true;
    QTest::newRow("colon allowed") << QStringLiteral("a:b") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("climbing") << QStringLiteral("../x") << false;
}

void TestFileOps::validNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(FileOps::isValidName(name), valid);
}

void TestFileOps::copyFileAndFolder()
{
    write(m_docs + QStringLiteral("a.qzb"), "diary");
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("diary"));
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_docs, QStringLiteral("b.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("diary"));

    QDir().mkpath(m_docs + QStringLiteral("sub/deeper"));
    write(m_docs + QStringLiteral("sub/deeper/c.qzc"), "card");
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("sub"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("sub/deeper/c.qzc")), QByteArray("card"));
}

void TestFileOps::copyRefusesOverwriteUnlessReplacing()
{
    write(m_docs + QStringLiteral("a.qzb"), "new");
    write(m_outside + QStringLiteral("a.qzb"), "old");
    QVERIFY(!FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside));
    QVERIFY(!FileOps::errorString().isEmpty());
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("old"));

    // Replacing removes only what lies in a deletable root.
    QVERIFY(!FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside, {}, true));
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("old"));
    write(m_docs + QStringLiteral("b.qzb"), "older");
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_docs, QStringLiteral("b.qzb"), true));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("new"));
}

void TestFileOps::copyIntoItselfRefused()
{
    QDir().mkpath(m_docs + QStringLiteral("sub"));
    QVERIFY(!FileOps::copy(m_docs + QStringLiteral("sub"), m_docs + QStringLiteral("sub")));
    QVERIFY(!FileOps::move(m_docs + QStringLiteral("sub"), m_docs + QStringLiteral("sub")));
    QVERIFY(QFileInfo(m_docs + QStringLiteral("sub")).isDir());
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("sub/sub")));
}

void TestFileOps::moveFileAndFolder()
{
    write(m_docs + QStringLiteral("a.qzb"), "diary");
    QDir().mkpath(m_docs + QStringLiteral("target"));
    QVERIFY(FileOps::move(m_docs + QStringLiteral("a.qzb"), m_docs + QStringLiteral("target")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("a.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("target/a.qzb")), QByteArray("diary"));

    write(m_docs + QStringLiteral("a.qzb"), "second");
    QVERIFY(!FileOps::move(m_docs + QStringLiteral("a.qzb"), m_docs + QStringLiteral("target")));
    QCOMPARE(read(m_docs + QStringLiteral("target/a.qzb")), QByteArray("diary"));
    QCOMPARE(read(m_docs + QStringLiteral("a.qzb")), QByteArray("second"));

    QVERIFY(FileOps::move(m_docs + QStringLiteral("target"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("target/a.qzb")), QByteArray("diary"));
}

void TestFileOps::renameRefusesExistingAndBadNames()
{
    write(m_docs + QStringLiteral("a.qzb"), "a");
    write(m_docs + QStringLiteral("b.qzb"), "b");
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("b.qzb")));
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("..")));
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("../escape.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("a.qzb")), QByteArray("a"));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("b"));

    QVERIFY(FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("新しい名前.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("新しい名前.qzb")), QByteArray("a"));
}

void TestFileOps::removeOnlyBelowRoots()
{
    write(m_docs + QStringLiteral("a.qzb"), "a");
    QDir().mkpath(m_docs + QStringLiteral("sub/x"));
    write(m_outside + QStringLiteral("keep"), "keep");

    QVERIFY(FileOps::remove(m_docs + QStringLiteral("a.qzb")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("a.qzb")));
    QVERIFY(FileOps::remove(m_docs + QStringLiteral("sub")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("sub")));

    QVERIFY(!FileOps::remove(m_outside + QStringLiteral("keep")));
    QVERIFY(!FileOps::remove(m_outside));
    // The root itself is not below itself.
    QVERIFY(!FileOps::remove(m_home->path() + QStringLiteral("Documents")));
    QVERIFY(!FileOps::remove(m_docs + QStringLiteral("../../outside/keep")));
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("keep")));
}

void TestFileOps::removeDoesNotFollowLinksOutside()
{
    write(m_outside + QStringLiteral("precious"), "precious");
    QVERIFY(QFile::link(m_outside, m_docs + QStringLiteral("link")));
    // Through a link, the outside folder is not deletable...
    QVERIFY(!FileOps::remove(m_docs + QStringLiteral("link/precious")));
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("precious")));
    // ...but the link itself is, and removing it leaves its target alone.
    QVERIFY(FileOps::remove(m_docs + QStringLiteral("link")));
    QVERIFY(!QFileInfo(m_docs + QStringLiteral("link")).isSymLink());
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("precious")));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"

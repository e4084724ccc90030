#include "AppFixture.h"
#include "DocumentsFolder.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "platform/FileMeta.h"
#include "reminders/ReminderScan.h"
#include "shared/FolderWalk.h"

#include <QtTest>

#include <unistd.h>

namespace {

// A card document with one weekly event, due since 6 May 2010.
void writeCard(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 5, 6);
    card.pPage[0].insert(CardPage::Repeat, 1);
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("朝会"));
    card.pInitPage = 0;
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

qint32 pageCount(const QString &path)
{
    CardDB card;
    return card.LoadContent(path, true) == 0 ? qint32(card.pPage.size()) : -1;
}

QStringList sorted(QStringList paths)
{
    for (QString &path : paths)
        path = QFileInfo(path).canonicalFilePath();
    paths.sort();
    paths.removeDuplicates();
    return paths;
}

} // namespace

class TestFolderWalk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.stop(); }
    void everyWalkTakesTheSameDocuments();
    void filesComeInNameOrder();
    void readingKeepsTheDates();
    void cancelStopsTheWalk();
    void unreadableFilesAreCounted();

private:
    QStringList expected() const { return sorted({m_docs + "a.qzc", m_docs + "sub/deeper/b.qzc"}); }
    AppFixture m_fx;
    QString m_docs;
};

// Nested folders, a link back up, a damaged document, a hidden one and the
// backup and unused folders, each holding a card document.
void TestFolderWalk::init()
{
    m_fx.start();
    m_docs = useDocumentsFolder(*m_fx.home);
    Globals::gYY = 2010;
    Globals::gMM = 5;
    Globals::gDD = 20;
    for (const char *relative : {"a.qzc", "sub/deeper/b.qzc", ".hidden.qzc", "backup/c.qzc", "未使用/d.qzc"})
        writeCard(m_docs + QString::fromUtf8(relative));
    QVERIFY(QFile::link(m_docs, m_docs + "sub/loop"));
    QVERIFY(QFile::link(m_docs + "sub", m_docs + "sub/deeper/up"));
    writeBytes(m_docs + "sub/damaged.qzc", "not a card document");
    writeBytes(m_docs + "notes.txt", "text");
}

void TestFolderWalk::everyWalkTakesTheSameDocuments()
{
    const QString damaged = QFileInfo(m_docs + "sub/damaged.qzc").canonicalFilePath();
    // The walk itself.
    const QStringList walked = FolderWalk::cardDocuments().files(FolderWalk::isCardDocument);
    QCOMPARE(walked.size(), 3);
    QCOMPARE(sorted(walked), sorted(expected() << damaged));

    // The repeat cards of start-up: the good documents got their copies.
    m_fx.app->GenRepeatCard();
    for (const char *relative : {"a.qzc", "sub/deeper/b.qzc"})
        QCOMPARE(pageCount(m_docs + QString::fromUtf8(relative)), 3);
    for (const char *relative : {".hidden.qzc", "backup/c.qzc", "未使用/d.qzc"})
        QCOMPARE(pageCount(m_docs + QString::fromUtf8(relative)), 1);

    // The card-base list.
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    board.AddCDB();
    QStringList listed;
    for (qint32 i = 1; i < board.pCIcnt; ++i)
        listed << board.pCItem.at(i).path;
    QCOMPARE(sorted(listed), expected());

    // The reminder scan: the damaged document is named, not scanned.
    ReminderScan scan(QDate(2010, 5, 20));
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    QStringList reminded;
    for (const ReminderItem &item : scan.items())
        reminded << item.path;
    QCOMPARE(sorted(reminded), expected());
    QCOMPARE(scan.damaged(), QStringList{"damaged.qzc"});
    QVERIFY(scan.summary().contains("damaged.qzc"));
}

void TestFolderWalk::filesComeInNameOrder()
{
    writeCard(m_docs + "sub/0.qzc");
    writeCard(m_docs + "z.qzc");
    QStringList names;
    for (const QString &path : FolderWalk::cardDocuments().files(FolderWalk::isCardDocument))
        names << path.mid(m_docs.size());
    QCOMPARE(names, (QStringList{"a.qzc", "sub/0.qzc", "sub/damaged.qzc", "sub/deeper/b.qzc", "z.qzc"}));
}

void TestFolderWalk::readingKeepsTheDates()
{
    const QDateTime stamped(QDate(2009, 1, 2), QTime(3, 4, 5));
    const QString card = m_docs + "a.qzc";
    QVERIFY(FileMeta::setModified(card, stamped));
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(walk.visitCardDocuments([](const QString &path) {
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write("x"); // a visit that writes
    }));
    QCOMPARE(FileMeta::modified(card), stamped);
}

void TestFolderWalk::cancelStopsTheWalk()
{
    qint32 asked = 0;
    QStringList visited;
    FolderWalk walk = FolderWalk::cardDocuments([&asked] { return ++asked > 3; });
    QVERIFY(!walk.visitCardDocuments([&visited](const QString &path) { visited << path; }));
    QVERIFY(walk.wasCancelled());
    QVERIFY(visited.isEmpty());
    QCOMPARE(asked, 4);
}

void TestFolderWalk::unreadableFilesAreCounted()
{
    if (geteuid() == 0)
        QSKIP("every file can be read by the superuser");
    const QString locked = m_docs + "locked.qzc";
    writeCard(locked);
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    FolderWalk walk = FolderWalk::cardDocuments();
    const QStringList files = walk.files(FolderWalk::isCardDocument);
    QVERIFY(!files.contains(locked));
    QCOMPARE(walk.unreadable(), 1);
}

QTEST_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"

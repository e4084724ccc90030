#include "AppFixture.h"
#include "DocumentsFolder.h"
#include "HeldRead.h"
#include "RepeatingCard.h"

#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "reminders/ReminderScan.h"
#include "platform/WalkProgress.h"
#include "shared/FolderWalk.h"

#include <QProgressDialog>
#include <QScopeGuard>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// Saves the card document as its window does, with a changed heading; the
// date the save gave it, or none when it was not saved.
timespec savedAnew(const QString &path)
{
    CardDB card;
    struct stat status;
    if (card.LoadContent(path, true) != 0)
        return {};
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("夕会"));
    if (!card.SaveContent(QStringLiteral("open"), path) || stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return status.st_mtim;
}

// Adds a byte to the file where it lies; its date then, or none.
timespec writtenInPlace(const QString &path)
{
    QFile file(path);
    struct stat status;
    if (!file.open(QIODevice::Append) || file.write("x") != 1 || !file.flush() || fstat(file.handle(), &status) != 0)
        return {};
    return status.st_mtim;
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
    void namesSortAsTheFolderListingSortsThem();
    void linksAreFollowedOnce_data();
    void linksAreFollowedOnce();
    void readingKeepsTheDates();
    void saveDuringTheWalkKeepsItsDate_data();
    void saveDuringTheWalkKeepsItsDate();
    void cancelStopsTheWalk_data();
    void cancelStopsTheWalk();
    void cancelIsHeardWhileAFileIsRead();
    void unreadableFilesAreCounted_data();
    void unreadableFilesAreCounted();

private:
    QStringList expected() const { return sorted({m_docs + "a.qzc", m_docs + "sub/deeper/b.qzc"}); }
    // The card documents the walk takes, relative to the documents folder.
    QStringList walked(FolderWalk &walk) const;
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
        QVERIFY(RepeatingCard::write(m_docs + QString::fromUtf8(relative)));
    QVERIFY(QFile::link(m_docs, m_docs + "sub/loop"));
    QVERIFY(QFile::link(m_docs + "sub", m_docs + "sub/deeper/up"));
    writeBytes(m_docs + "sub/damaged.qzc", "not a card document");
    writeBytes(m_docs + "notes.txt", "text");
}

QStringList TestFolderWalk::walked(FolderWalk &walk) const
{
    QStringList names;
    for (const QString &path : walk.files(FolderWalk::isCardDocument))
        names << path.mid(m_docs.size());
    return names;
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
    QVERIFY(RepeatingCard::write(m_docs + "sub/0.qzc"));
    QVERIFY(RepeatingCard::write(m_docs + "z.qzc"));
    FolderWalk walk = FolderWalk::cardDocuments();
    QCOMPARE(walked(walk), (QStringList{"a.qzc", "sub/0.qzc", "sub/damaged.qzc", "sub/deeper/b.qzc", "z.qzc"}));
}

// Case counts, and text order is not the order of the names' bytes: a
// character beyond the 16-bit range (the emoji) comes before the half-width
// katakana as text, after it as bytes.
void TestFolderWalk::namesSortAsTheFolderListingSortsThem()
{
    const QStringList names{"1", "B", "Z", "a", "b", "あ", "ア", "漢字", "😀", "ｱ"};
    const QString folder = m_fx.home->makeFolder("並び");
    for (const QString &name : names)
        writeBytes(folder + name, "text");
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), names);
    QStringList listed;
    for (const QString &path : FolderWalk(folder, {}).files([](const QString &) { return true; }))
        listed << path.mid(folder.size());
    QCOMPARE(listed, names);
}

// Links are written as given, relative to the folder that holds them.
void TestFolderWalk::linksAreFollowedOnce_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("walked");
    const QStringList walked{"a.qzc", "sub/damaged.qzc", "sub/deeper/b.qzc"};
    QTest::newRow("to the backup folder") << "sub/old" << "../backup" << walked;
    QTest::newRow("to the unused folder") << "sub/deeper/未使用" << "../../未使用" << walked;
    QTest::newRow("a loop") << "sub/deeper/parent" << ".." << walked;
    QTest::newRow("to a file met before") << "z.qzc" << "a.qzc" << walked;
    QTest::newRow("to a file met after") << "0.qzc" << "a.qzc"
                                         << QStringList{"0.qzc", "sub/damaged.qzc", "sub/deeper/b.qzc"};
    QTest::newRow("to a folder outside") << "sub/elsewhere" << "../../elsewhere"
                                         << (QStringList(walked) << "sub/elsewhere/e.qzc");
    QTest::newRow("leading nowhere") << "sub/gone.qzc" << "nothing.qzc" << walked;
}

void TestFolderWalk::linksAreFollowedOnce()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QStringList, walked);
    QVERIFY(RepeatingCard::write(m_fx.home->file("elsewhere/e.qzc")));
    QCOMPARE(symlink(QFile::encodeName(target).constData(), QFile::encodeName(m_docs + link).constData()), 0);
    FolderWalk walk = FolderWalk::cardDocuments();
    QCOMPARE(this->walked(walk), walked);
    QCOMPARE(walk.unreadable(), 0);
}

// To the nanosecond, where the file system keeps them.
void TestFolderWalk::readingKeepsTheDates()
{
    const QByteArray card = QFile::encodeName(m_docs + "a.qzc");
    const timespec stamped[2] = {{0, UTIME_OMIT}, {1230865445, 123456789}};
    QCOMPARE(utimensat(AT_FDCWD, card.constData(), stamped, 0), 0);
    struct stat status;
    QCOMPARE(stat(card.constData(), &status), 0);
    if (status.st_mtim.tv_nsec != stamped[1].tv_nsec)
        QSKIP("the file system keeps no nanoseconds");
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(walk.visitCardDocuments([](const QString &path) {
        QFile file(path);
        if (file.open(QIODevice::Append))
            file.write("x"); // a visit that writes
    }));
    QCOMPARE(stat(card.constData(), &status), 0);
    QCOMPARE(status.st_mtim.tv_sec, stamped[1].tv_sec);
    QCOMPARE(status.st_mtim.tv_nsec, stamped[1].tv_nsec);
}

void TestFolderWalk::saveDuringTheWalkKeepsItsDate_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("saved anew by a card window") << false;
    QTest::newRow("written in place by another program") << true;
}

// A save of a document while the walk waits for its read (here from the
// cancel check, which the wait asks with the event loop running) gives the
// file the save's date, which the walk leaves alone.
void TestFolderWalk::saveDuringTheWalkKeepsItsDate()
{
    QFETCH(bool, inPlace);
    const QString card = m_docs + "a.qzc";
    const QByteArray native = QFile::encodeName(card);
    const timespec stamped[2] = {{0, UTIME_OMIT}, {1230865445, 123456789}};
    QCOMPARE(utimensat(AT_FDCWD, native.constData(), stamped, 0), 0);
    HeldRead held;
    std::optional<timespec> saved;
    FolderWalk walk = FolderWalk::cardDocuments([&] {
        if (held.started() && !saved) {
            saved = inPlace ? writtenInPlace(card) : savedAnew(card);
            held.letGo();
        }
        return false;
    });
    qint32 taken = 0;
    QVERIFY(walk.visitRead<int>({card}, held.read(), [&taken](const QString &, int) { ++taken; }));
    QCOMPARE(taken, 1);
    QVERIFY(saved && saved->tv_sec != 0);
    QVERIFY(saved->tv_sec != stamped[1].tv_sec);
    struct stat status;
    QCOMPARE(stat(native.constData(), &status), 0);
    QCOMPARE(status.st_mtim.tv_sec, saved->tv_sec);
    QCOMPARE(status.st_mtim.tv_nsec, saved->tv_nsec);
}

void TestFolderWalk::cancelStopsTheWalk_data()
{
    QTest::addColumn<int>("answeredNo");
    // Cancelled at the first entry, before any file is listed, or later.
    QTest::newRow("at once") << 0;
    QTest::newRow("after three entries") << 3;
}

void TestFolderWalk::cancelStopsTheWalk()
{
    QFETCH(int, answeredNo);
    qint32 asked = 0;
    QStringList visited;
    FolderWalk walk = FolderWalk::cardDocuments([&] { return ++asked > answeredNo; });
    QVERIFY(!walk.visitCardDocuments([&visited](const QString &path) { visited << path; }));
    QVERIFY(walk.wasCancelled());
    QVERIFY(visited.isEmpty());
    QCOMPARE(asked, answeredNo + 1);
}

void TestFolderWalk::cancelIsHeardWhileAFileIsRead()
{
    // A read that takes until the test lets it go (five seconds at most):
    // the progress shows at once, and its Cancel is pressed once the read
    // has begun, while the main thread waits for it.
    HeldRead held;
    WalkProgress::setShowAfter(0);
    const auto restore = qScopeGuard([] { WalkProgress::setShowAfter(500); });
    WalkProgress progress(nullptr);
    FolderWalk walk = FolderWalk::cardDocuments([&progress] { return progress.step(); });
    const QStringList files = walk.files(FolderWalk::isCardDocument);
    held.whenStarted(this, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(widget))
                dialog->cancel();
        }
    });
    QStringList taken;
    const bool finished =
        walk.visitRead<int>(files, held.read(), [&taken](const QString &path, int) { taken << path; });
    QVERIFY(!finished);
    QVERIFY(walk.wasCancelled());
    QVERIFY(taken.isEmpty());
    // Heard before the read was done; the read then ends on its own.
    QVERIFY(!held.finished());
    held.letGo();
    QTRY_VERIFY(held.finished());
}

void TestFolderWalk::unreadableFilesAreCounted_data()
{
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QFileDevice::Permissions>("permissions");
    QTest::newRow("file without read") << "locked.qzc" << QFileDevice::Permissions(QFileDevice::WriteOwner);
    QTest::newRow("folder without read") << "locked/"
                                         << (QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTest::newRow("folder without search") << "locked/"
                                           << (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestFolderWalk::unreadableFilesAreCounted()
{
    QFETCH(QString, locked);
    QFETCH(QFileDevice::Permissions, permissions);
    if (geteuid() == 0)
        QSKIP("every file can be read by the superuser");
    QVERIFY(RepeatingCard::write(m_docs + "locked/c.qzc"));
    QVERIFY(RepeatingCard::write(m_docs + "locked.qzc"));
    QVERIFY(QFile::setPermissions(m_docs + locked, permissions));
    const auto unlock = qScopeGuard([&] {
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(m_docs + locked, all);
    });
    FolderWalk walk = FolderWalk::cardDocuments();
    QStringList expected{"a.qzc", "locked.qzc", "locked/c.qzc", "sub/damaged.qzc", "sub/deeper/b.qzc"};
    expected.removeOne(locked == "locked/" ? "locked/c.qzc" : locked);
    QCOMPARE(walked(walk), expected);
    QCOMPARE(walk.unreadable(), 1);
}

QTEST_MAIN(TestFolderWalk)
#include "tst_folderwalk.moc"

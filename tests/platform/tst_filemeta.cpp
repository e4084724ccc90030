/*
 * Builds documents in many states and checks the type code, creator code and creation date that
 * FileMeta reads from each. The states are whole containers, containers with damaged metadata or
 * pages, plain text, an older format and a missing file. The data-driven test pairs each Fixture
 * with its expected codes and with whether the container's own date should win over the file
 * system's. A second test tears a member page and leaves a leftover file beside the document, then
 * shows the creator and date are still read while the document itself will not open. The last test
 * sets and reads a modification time.
 */
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"

#include "OldFiles.h"
#include "SqlFile.h"
#include "TestHome.h"

#include <QtTest>

namespace {

const QDateTime kContainerCreated(QDate(1999, 12, 31), QTime(23, 59, 58));
const QDateTime kModified(QDate(2005, 6, 7), QTime(8, 9, 10));
// Size of the pages tearPage overwrites and counts from: page n starts at byte n * 4096.
constexpr qint64 kPageSize = 4096;

enum class Fixture { Board, Card, NoCreatorRow, NoMetaTable, TornPages, PlainText, OldBoard, Missing };

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeBoard(const QString &path)
{
    // The 64 KiB items member makes the file span at least 16 pages, so TornPages has later pages
    // to tear.
    return DocContainer::writeNew(path, "Brd3", "Wv7q", kContainerCreated,
                                  {{QStringLiteral("header"), "h"}, {QStringLiteral("items"), QByteArray(64 * 1024, 'i')}});
}

// Overwrites one page of the file with bytes that are no page at all.
bool tearPage(const QString &path, qint64 page)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(page * kPageSize)
           && file.write(QByteArray(kPageSize, '\x5A')) == kPageSize;
}

bool make(Fixture fixture, const QString &path)
{
    switch (fixture) {
    case Fixture::Board:
        return writeBoard(path);
    case Fixture::Card:
        return DocContainer::writeNew(path, "Crd3", "Zq9e", kContainerCreated, {{QStringLiteral("header"), "h"}});
    case Fixture::NoCreatorRow:
        // Only the creator row goes: the type is still expected, the creator comes back empty, and
        // the container's own date still holds.
        return writeBoard(path) && SqlFile::run(path, "DELETE FROM meta WHERE key = 'creator'");
    case Fixture::NoMetaTable:
        return writeBoard(path) && SqlFile::run(path, "DROP TABLE meta");
    case Fixture::TornPages: {
        // The header and the schema on the first page stay; every later page is torn.
        if (!writeBoard(path))
            return false;
        // Integer division leaves a trailing partial page untouched; only whole pages from 1 on
        // are torn.
        const qint64 pages = QFileInfo(path).size() / kPageSize;
        for (qint64 page = 1; page < pages; ++page) {
            if (!tearPage(path, page))
                return false;
        }
        return true;
    }
    case Fixture::PlainText:
        return writeBytes(path, QStringLiteral("これは日記ではありません").toUtf8());
    case Fixture::OldBoard:
        return writeBytes(path, OldFiles::documentStart("board:2:none:none"));
    case Fixture::Missing:
        // Nothing is written, so the path does not exist and every reader is expected to return
        // empty values.
        return true;
    }
    return false;
}

// What the file system tells of a file that carries no creation date of its own.
QDateTime fileSystemCreated(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    // Without a birth time the test expects created() to fall back to the modification time, which
    // it stamps as kModified on every fixture but the missing one.
    return info.birthTime().isValid() ? info.birthTime() : kModified;
}

} // namespace

// Lets Fixture values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Fixture)

class TestFileMeta : public QObject
{
    Q_OBJECT

private slots:
    void typeCreatorAndCreationDate_data();
    void typeCreatorAndCreationDate();
    void creatorIsReadWithoutCheckingTheWholeDocument();
    void dates();
};

void TestFileMeta::typeCreatorAndCreationDate_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("creator");
    QTest::addColumn<bool>("ownDate"); // the container's creation date, not the file system's
    QTest::newRow("board container") << Fixture::Board << QByteArray("Brd3") << QByteArray("Wv7q") << true;
    QTest::newRow("card container") << Fixture::Card << QByteArray("Crd3") << QByteArray("Zq9e") << true;
    QTest::newRow("no creator row") << Fixture::NoCreatorRow << QByteArray("Brd3") << QByteArray() << true;
    QTest::newRow("no meta table") << Fixture::NoMetaTable << QByteArray("Brd3") << QByteArray() << false;
    QTest::newRow("torn pages") << Fixture::TornPages << QByteArray("Brd3") << QByteArray() << false;
    QTest::newRow("plain text") << Fixture::PlainText << QByteArray() << QByteArray() << false;
    // An older board carries a different type code but the same creator, and no creation date of
    // its own.
    QTest::newRow("older board") << Fixture::OldBoard << QByteArray("Bord") << QByteArray("Wv7q") << false;
    QTest::newRow("missing file") << Fixture::Missing << QByteArray() << QByteArray() << false;
}

void TestFileMeta::typeCreatorAndCreationDate()
{
    QFETCH(Fixture, fixture);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, creator);
    QFETCH(bool, ownDate);
    TestHome home;
    const QString path = home.file(QStringLiteral("日記.qzb"));
    QVERIFY(make(fixture, path));
    // A missing file is not stamped: dates() shows setModified fails on an absent path.
    if (fixture != Fixture::Missing)
        QVERIFY(FileMeta::setModified(path, kModified));

    QCOMPARE(FileMeta::macType(path), type);
    QCOMPARE(FileMeta::macCreator(path), creator);
    // Linux cannot set a birth time: a container keeps its own.
    QCOMPARE(FileMeta::created(path), ownDate ? kContainerCreated : fileSystemCreated(path));
}

void TestFileMeta::creatorIsReadWithoutCheckingTheWholeDocument()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("日記.qzb"));
    QVERIFY(writeBoard(path));
    // The member table's first page is torn, the meta table's pages are not.
    QVERIFY(tearPage(path, 1));
    const QString leftOver = home.file(QStringLiteral(".日記.qzb.a1b2c3"));
    QVERIFY(writeBytes(leftOver, "cut short"));

    QCOMPARE(FileMeta::macCreator(path), QByteArray("Wv7q"));
    QCOMPARE(FileMeta::created(path), kContainerCreated);
    // Asking for the creator neither checks the document nor tidies its folder.
    QVERIFY(QFileInfo::exists(leftOver));
    DocContainer doc;
    // The document refuses to open, so the creator and date above came from reading only part of
    // the file.
    QVERIFY(!doc.open(path));
}

void TestFileMeta::dates()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("x"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(FileMeta::setModified(path, kModified));
    QCOMPARE(FileMeta::modified(path), kModified);
    // Setting a date on an absent path fails and must not create the file.
    QVERIFY(!FileMeta::setModified(home.file(QStringLiteral("absent")), kModified));
    QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("absent"))));
}

QTEST_GUILESS_MAIN(TestFileMeta)
#include "tst_filemeta.moc"

#include "platform/DesktopTrash.h"
#include "platform/FaultPoint.h"

#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "TestHome.h"

#include <QtTest>

#include <climits>
#include <sys/stat.h>

// The desktop trash: what it holds after a deletion, and that a deletion that
// fails or is killed at any step leaves the item whole, either where it was
// or in the trash beside an info file that can put it back.
class TestDesktopTrash : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void putsItemBesideItsInfo_data();
    void putsItemBesideItsInfo();
    void takenNamesAreKept();
    void longNameKeptInInfo();
    void missingDataFolderIsMade();
    void relativeDataFolderIgnored();
    void failedStepKeepsItem_data();
    void failedStepKeepsItem();
    void strandedItemKeepsItsInfo();
    void nameTakenMeanwhileIsLeftAlone_data();
    void nameTakenMeanwhileIsLeftAlone();
    void failingDiskKeepsItem_data();
    void failingDiskKeepsItem();
    void noTrashKeepsItem_data();
    void noTrashKeepsItem();
    void linkedVolumeTrashRefused();
    void killedStepLeavesItemWhole_data();
    void killedStepLeavesItemWhole();
    void failedRemovalIsSettledAtNextUse_data();
    void failedRemovalIsSettledAtNextUse();

private:
    QString trash() const { return m_home->path() + QStringLiteral(".local/share/Trash/"); }
    QStringList trashed(const QString &part) const;
    // Checks that the trash holds, beside the stray info file the test put
    // there, an info file for each item and an item for each info file, and
    // nothing of a put under way.
    void checkSettled() const;
    // A stray info file of another program's, whose item is gone.
    QString strayInfo() const { return trash() + QStringLiteral("info/他人の.qzb.trashinfo"); }
    // The info file's Path entry, decoded.
    QString infoPath(const QString &trashName) const;
    void write(const QString &path, const QByteArray &content) const;
    QByteArray read(const QString &path) const;

    std::unique_ptr<TestHome> m_home;
    QString m_docs;
    QString m_item;
};

namespace {

using Placed = DesktopTrash::Placed;

const QByteArray kContent = QByteArrayLiteral("日記の中身");

} // namespace

void TestDesktopTrash::init()
{
    m_home = std::make_unique<TestHome>();
    m_docs = m_home->makeFolder(QStringLiteral("Documents/旅行 メモ"));
    m_item = m_docs + QStringLiteral("京都 100%.qzb");
    write(m_item, kContent);
}

void TestDesktopTrash::cleanup()
{
    m_home.reset();
}

QStringList TestDesktopTrash::trashed(const QString &part) const
{
    return QDir(trash() + part).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void TestDesktopTrash::checkSettled() const
{
    QStringList expected;
    for (const QString &item : trashed(QStringLiteral("files")))
        expected << item + QStringLiteral(".trashinfo");
    expected << QFileInfo(strayInfo()).fileName();
    expected.sort();
    QCOMPARE(trashed(QStringLiteral("info")), expected);
    QCOMPARE(read(strayInfo()), QByteArray("[Trash Info]\nPath=/gone\n"));
}

QString TestDesktopTrash::infoPath(const QString &trashName) const
{
    const QList<QByteArray> lines =
        read(trash() + QStringLiteral("info/") + trashName + QStringLiteral(".trashinfo")).split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("Path="))
            return QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(5)));
    }
    return {};
}

void TestDesktopTrash::write(const QString &path, const QByteArray &content) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray TestDesktopTrash::read(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestDesktopTrash::putsItemBesideItsInfo_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("file") << false;
    QTest::newRow("folder") << true;
}

void TestDesktopTrash::putsItemBesideItsInfo()
{
    QFETCH(bool, folder);
    const QString item = folder ? m_docs : m_item;
    const QString name = QFileInfo(QDir::cleanPath(item)).fileName();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(DesktopTrash::put(item), Placed::Kept);
    QVERIFY(!QFileInfo::exists(item));
    QCOMPARE(trashed(QStringLiteral("files")), QStringList{name});
    QCOMPARE(trashed(QStringLiteral("info")), QStringList{name + QStringLiteral(".trashinfo")});
    const QString kept = trash() + QStringLiteral("files/") + name;
    QCOMPARE(read(folder ? kept + QStringLiteral("/京都 100%.qzb") : kept), kContent);
    QCOMPARE(infoPath(name), QDir::cleanPath(item));
    const QByteArray info = read(trash() + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"));
    QVERIFY(info.startsWith("[Trash Info]\nPath=/"));
    // The path is percent-encoded, its folders' slashes kept.
    const QByteArray path = info.split('\n').value(1);
    QVERIFY(path.contains("/Documents/%E6%97%85%E8%A1%8C%20%E3%83%A1%E3%83%A2"));
    QVERIFY(!path.contains(' '));
    QCOMPARE(path.endsWith("%20100%25.qzb"), !folder);
    const QByteArray date = info.mid(info.indexOf("DeletionDate=") + 13).trimmed();
    const QDateTime deleted = QDateTime::fromString(QString::fromLatin1(date), Qt::ISODate);
    QVERIFY2(deleted >= before && deleted <= QDateTime::currentDateTime(), date.constData());
    QCOMPARE(QFileInfo(trash()).permissions() & 0x0077, QFileDevice::Permissions());
}

void TestDesktopTrash::takenNamesAreKept()
{
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    write(m_item, "second");
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    write(m_item, "third");
    // A stray info file (of an item the desktop lost) still holds its name.
    write(trash() + QStringLiteral("info/京都 100%.3.qzb.trashinfo"), "stray");
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("files")),
             (QStringList{QStringLiteral("京都 100%.2.qzb"), QStringLiteral("京都 100%.4.qzb"),
                          QStringLiteral("京都 100%.qzb")}));
    QCOMPARE(read(trash() + QStringLiteral("files/京都 100%.qzb")), kContent);
    QCOMPARE(read(trash() + QStringLiteral("files/京都 100%.2.qzb")), QByteArray("second"));
    QCOMPARE(read(trash() + QStringLiteral("files/京都 100%.4.qzb")), QByteArray("third"));
    QCOMPARE(read(trash() + QStringLiteral("info/京都 100%.3.qzb.trashinfo")), QByteArray("stray"));
    QCOMPARE(infoPath(QStringLiteral("京都 100%.4.qzb")), m_item);
}

void TestDesktopTrash::longNameKeptInInfo()
{
    // 255 bytes: the info file's name could not hold it and its suffix.
    const QString name = QString(83, QChar(0x65E5)) + QStringLiteral("ab.qzb");
    QCOMPARE(QFile::encodeName(name).size(), NAME_MAX);
    write(m_docs + name, kContent);
    QCOMPARE(DesktopTrash::put(m_docs + name), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("files")).size(), 1);
    const QString kept = trashed(QStringLiteral("files")).first();
    QCOMPARE(read(trash() + QStringLiteral("files/") + kept), kContent);
    QCOMPARE(infoPath(kept), m_docs + name);
}

void TestDesktopTrash::missingDataFolderIsMade()
{
    const QString data = m_home->path() + QStringLiteral("まだ無い/share");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    QCOMPARE(read(data + QStringLiteral("/Trash/files/京都 100%.qzb")), kContent);
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/Trash/info/京都 100%.qzb.trashinfo")));
}

void TestDesktopTrash::relativeDataFolderIgnored()
{
    qputenv("XDG_DATA_HOME", "相対/share");
    const QString started = m_home->makeFolder(QStringLiteral("起動した場所"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started));
    const Placed put = DesktopTrash::put(m_item);
    QDir::setCurrent(before);
    QCOMPARE(put, Placed::Kept);
    QCOMPARE(read(trash() + QStringLiteral("files/京都 100%.qzb")), kContent);
    QCOMPARE(QDir(started).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestDesktopTrash::failedStepKeepsItem_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    QTest::newRow("reservation written") << QStringLiteral("write") << QStringLiteral("info/.京都");
    QTest::newRow("reservation synced") << QStringLiteral("file sync") << QStringLiteral("info/.京都");
    QTest::newRow("info named") << QStringLiteral("link") << QStringLiteral(".trashinfo");
    QTest::newRow("info folder synced") << QStringLiteral("folder sync") << QStringLiteral(".trashinfo");
    QTest::newRow("moved") << QStringLiteral("rename") << QStringLiteral("京都");
    QTest::newRow("trash folder synced") << QStringLiteral("folder sync") << QStringLiteral("Trash/files/");
    QTest::newRow("own folder synced") << QStringLiteral("folder sync") << QStringLiteral("Documents/");
}

void TestDesktopTrash::failedStepKeepsItem()
{
    QFETCH(QString, point);
    QFETCH(QString, part);
    {
        InjectedFault fault(point, part);
        QCOMPARE(DesktopTrash::put(m_item), Placed::Outside);
    }
    QCOMPARE(read(m_item), kContent);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList());
    // No info file; at most the reservation, where the info file's removal
    // could not be made durable.
    QCOMPARE(QDir(trash() + QStringLiteral("info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Nothing of the failed attempt stands in the way of the next one.
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList{QStringLiteral("京都 100%.qzb")});
    QCOMPARE(trashed(QStringLiteral("info")), QStringList{QStringLiteral("京都 100%.qzb.trashinfo")});
}

void TestDesktopTrash::strandedItemKeepsItsInfo()
{
    // The move into the trash is not known to be kept, and the item cannot
    // be moved back out of it.
    FaultPoint::install([](const QString &point, const QString &path) {
        return (point == QStringLiteral("folder sync") || point == QStringLiteral("rename"))
               && path.contains(QStringLiteral("Trash/files/"));
    });
    const Placed placed = DesktopTrash::put(m_item);
    FaultPoint::remove();
    QCOMPARE(placed, Placed::Stranded);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList{QStringLiteral("京都 100%.qzb")});
    QCOMPARE(infoPath(QStringLiteral("京都 100%.qzb")), m_item);
    // The next use finds the item there still, and keeps its info.
    write(m_docs + QStringLiteral("次.qzb"), "next");
    QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("info")),
             (QStringList{QStringLiteral("京都 100%.qzb.trashinfo"), QStringLiteral("次.qzb.trashinfo")}));
    QCOMPARE(infoPath(QStringLiteral("京都 100%.qzb")), m_item);
}

void TestDesktopTrash::nameTakenMeanwhileIsLeftAlone_data()
{
    QTest::addColumn<bool>("inTrash");
    QTest::newRow("in the trash, once the info is named") << true;
    QTest::newRow("where the item was, before it goes back") << false;
}

void TestDesktopTrash::nameTakenMeanwhileIsLeftAlone()
{
    QFETCH(bool, inTrash);
    // Another program takes the name: in the trash once the info file has
    // its name, or where the item was while it is away and the sync that
    // would keep it in the trash fails.
    const QString taken = inTrash ? trash() + QStringLiteral("files/京都 100%.qzb") : m_item;
    FaultPoint::install([this, inTrash, taken](const QString &point, const QString &path) {
        if (inTrash && point == QStringLiteral("folder sync") && path.contains(QStringLiteral("Trash/info/"))) {
            write(taken, "another's");
            return false;
        }
        if (!inTrash && point == QStringLiteral("folder sync") && path.contains(QStringLiteral("Trash/files/"))) {
            write(taken, "another's");
            return true;
        }
        return false;
    });
    const Placed placed = DesktopTrash::put(m_item);
    FaultPoint::remove();
    QCOMPARE(placed, inTrash ? Placed::Outside : Placed::Stranded);
    QCOMPARE(read(taken), QByteArray("another's"));
    // The item is where it was, or in the trash with the info that lets the
    // desktop restore it.
    const QString kept = inTrash ? m_item : trash() + QStringLiteral("files/京都 100%.qzb");
    QCOMPARE(read(kept), kContent);
    // No info file claims another's item for this one's place.
    if (inTrash)
        QCOMPARE(trashed(QStringLiteral("info")), QStringList());
    else
        QCOMPARE(infoPath(QStringLiteral("京都 100%.qzb")), m_item);
}

void TestDesktopTrash::failingDiskKeepsItem_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("full disk") << true;
    QTest::newRow("sync fails") << false;
}

void TestDesktopTrash::failingDiskKeepsItem()
{
    QFETCH(bool, full);
    {
        std::optional<FileSizeLimit> limit;
        std::optional<FailingSync> failing;
        if (full)
            limit.emplace(0);
        else
            failing.emplace();
        QCOMPARE(DesktopTrash::put(m_item), Placed::Outside);
    }
    QCOMPARE(read(m_item), kContent);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList());
    QCOMPARE(trashed(QStringLiteral("info")), QStringList());
}

void TestDesktopTrash::noTrashKeepsItem_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("file in place of the trash") << QString();
    QTest::newRow("file in place of its info folder") << QStringLiteral("info");
    QTest::newRow("file in place of its files folder") << QStringLiteral("files");
}

void TestDesktopTrash::noTrashKeepsItem()
{
    QFETCH(QString, blocked);
    if (!blocked.isEmpty())
        QVERIFY(QDir().mkpath(trash()));
    write(QDir::cleanPath(trash() + blocked), "not a folder");
    QCOMPARE(DesktopTrash::put(m_item), Placed::Outside);
    QCOMPARE(read(m_item), kContent);
    // Another volume's trash is not taken instead.
    const QString uid = QString::number(::getuid());
    QVERIFY(!QFileInfo::exists(QStorageInfo(m_docs).rootPath() + QStringLiteral("/.Trash-") + uid + "/files/"
                               + QFileInfo(m_item).fileName()));
}

void TestDesktopTrash::linkedVolumeTrashRefused()
{
    // A volume other than the home's, whose trash folder is a link elsewhere.
    const QString volume = QStringLiteral("/dev/shm");
    const QString linked = volume + QStringLiteral("/.Trash-") + QString::number(::getuid());
    struct stat home {}, other {};
    if (::stat(QFile::encodeName(m_docs).constData(), &home) != 0
        || ::stat(QFile::encodeName(volume).constData(), &other) != 0 || home.st_dev == other.st_dev
        || QStorageInfo(volume).rootPath() != volume || QFileInfo(linked).isSymLink() || QFileInfo::exists(linked))
        QSKIP("needs a separate volume at /dev/shm without a trash of this user");
    QTemporaryDir scratch(volume + QStringLiteral("/trashtest-XXXXXX"));
    QVERIFY(scratch.isValid());
    const QString elsewhere = scratch.path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    const QString item = scratch.path() + QStringLiteral("/京都.qzb");
    write(item, kContent);
    QVERIFY(QFile::link(elsewhere, linked));
    const Placed done = DesktopTrash::put(item);
    QFile::remove(linked);
    QCOMPARE(done, Placed::Outside);
    QCOMPARE(read(item), kContent);
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TestDesktopTrash::killedStepLeavesItemWhole_data()
{
    failedStepKeepsItem_data();
    QTest::newRow("reservation removed") << QStringLiteral("remove") << QStringLiteral("info/.京都");
}

void TestDesktopTrash::killedStepLeavesItemWhole()
{
    QFETCH(QString, point);
    QFETCH(QString, part);
    write(strayInfo(), "[Trash Info]\nPath=/gone\n");
    QVERIFY(InjectedFault::killedAt(point, part, [this] { DesktopTrash::put(m_item); }));
    const QString kept = trash() + QStringLiteral("files/京都 100%.qzb");
    // Whole in one place: where it was, or in the trash with an info file
    // that names where it came from.
    QCOMPARE(QFileInfo::exists(m_item), !QFileInfo::exists(kept));
    QCOMPARE(read(QFileInfo::exists(m_item) ? m_item : kept), kContent);
    if (QFileInfo::exists(kept))
        QCOMPARE(infoPath(QStringLiteral("京都 100%.qzb")), m_item);
    const bool moved = (point == QStringLiteral("folder sync") && !part.endsWith(QStringLiteral(".trashinfo")))
                       || point == QStringLiteral("remove");
    QCOMPARE(QFileInfo::exists(kept), moved);

    // The trash's next use removes an info file the put made whose item
    // never arrived, and nothing that is not the program's own.
    write(m_docs + QStringLiteral("次.qzb"), "next");
    QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
    checkSettled();
    // The name is free again for the item the put left where it was.
    if (!moved) {
        QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
        QCOMPARE(read(kept), kContent);
        checkSettled();
    }
}

void TestDesktopTrash::failedRemovalIsSettledAtNextUse_data()
{
    // The step that fails and leaves the item where it was.
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    QTest::newRow("info folder synced") << QStringLiteral("folder sync") << QStringLiteral(".trashinfo");
    QTest::newRow("moved") << QStringLiteral("rename") << QStringLiteral("京都");
    QTest::newRow("trash folder synced") << QStringLiteral("folder sync") << QStringLiteral("Trash/files/");
}

void TestDesktopTrash::failedRemovalIsSettledAtNextUse()
{
    QFETCH(QString, point);
    QFETCH(QString, part);
    write(strayInfo(), "[Trash Info]\nPath=/gone\n");
    // The step fails once; the info file it leaves cannot be removed.
    bool failed = false;
    FaultPoint::install([&](const QString &reached, const QString &path) {
        if (reached == QStringLiteral("remove") && path.endsWith(QStringLiteral(".trashinfo")))
            return true;
        if (failed || reached != point || !path.contains(part))
            return false;
        failed = true;
        return true;
    });
    const Placed placed = DesktopTrash::put(m_item);
    FaultPoint::remove();
    QCOMPARE(placed, Placed::Outside);
    QCOMPARE(read(m_item), kContent);
    QVERIFY(QFileInfo::exists(trash() + QStringLiteral("info/京都 100%.qzb.trashinfo")));
    // The next delete of the item settles the trash first, and takes the
    // item's own name.
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList{QStringLiteral("京都 100%.qzb")});
    QCOMPARE(read(trash() + QStringLiteral("files/京都 100%.qzb")), kContent);
    checkSettled();
}

QTEST_MAIN(TestDesktopTrash)
#include "tst_desktoptrash.moc"

#include "platform/DesktopTrash.h"
#include "platform/FaultPoint.h"
#include "platform/StaleTemporaries.h"

#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "TestHome.h"

#include <QtTest>

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void everyStepLeavesItemWhole_data();
    void everyStepLeavesItemWhole();
    void renumberedItemKeepsItsInfo();
    void anothersItemNeverGetsThisInfo_data();
    void anothersItemNeverGetsThisInfo();
    void olderReservationIsRead_data();
    void olderReservationIsRead();
    void linkedInfoOrFilesRefused_data();
    void linkedInfoOrFilesRefused();
    void pipeInPlaceOfAnInfoFileIsNotWaitedOn();

private:
    QString trash() const { return m_home->path() + QStringLiteral(".local/share/Trash/"); }
    QStringList trashed(const QString &part) const;
    // Checks that the trash holds, beside the stray info file the test put
    // there and another's items without one, an info file for each item and
    // an item for each info file, and nothing of a put under way.
    void checkSettled(const QStringList &anothers = {}) const;
    // Checks that the item is whole in one place: where it was, or in the
    // trash beside an info file naming where it came from.
    void checkWhole(const QStringList &anothers = {}) const;
    // The item's name in the trash; empty when it is not there.
    QString keptName(const QStringList &anothers = {}) const;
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

// The faults of a drive that refuses hard links, as FAT and exFAT do, when
// refused; and the step point failing for paths holding part, or the
// process killed there when kill.
FaultPoint::Handler onDrive(bool refused, const QString &point = {}, const QString &part = {}, bool kill = false)
{
    return [=](const QString &reached, const QString &path) {
        if (refused && reached == QStringLiteral("link")) {
            errno = EPERM;
            return true;
        }
        if (point.isEmpty() || reached != point || !path.contains(part))
            return false;
        if (kill)
            ::raise(SIGKILL);
        return true;
    };
}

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

void TestDesktopTrash::checkSettled(const QStringList &anothers) const
{
    QStringList expected;
    for (const QString &item : trashed(QStringLiteral("files"))) {
        if (!anothers.contains(item))
            expected << item + QStringLiteral(".trashinfo");
    }
    expected << QFileInfo(strayInfo()).fileName();
    expected.sort();
    QCOMPARE(trashed(QStringLiteral("info")), expected);
    QCOMPARE(read(strayInfo()), QByteArray("[Trash Info]\nPath=/gone\n"));
}

void TestDesktopTrash::checkWhole(const QStringList &anothers) const
{
    const QString kept = keptName(anothers);
    QCOMPARE(QFileInfo::exists(m_item), kept.isEmpty());
    QCOMPARE(read(kept.isEmpty() ? m_item : trash() + QStringLiteral("files/") + kept), kContent);
    if (!kept.isEmpty())
        QCOMPARE(infoPath(kept), m_item);
    for (const QString &another : anothers)
        QCOMPARE(read(trash() + QStringLiteral("files/") + another), QByteArray("another's"));
}

QString TestDesktopTrash::keptName(const QStringList &anothers) const
{
    for (const QString &item : trashed(QStringLiteral("files"))) {
        if (!anothers.contains(item))
            return item;
    }
    return {};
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
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    for (const bool refused : {false, true}) {
        const char *drive = refused ? ", links refused" : "";
        QTest::addRow("reservation written%s", drive) << refused << QStringLiteral("write") << QStringLiteral("qzb.~");
        QTest::addRow("reservation synced%s", drive) << refused << QStringLiteral("file sync") << QStringLiteral("qzb.~");
        QTest::addRow("info text written%s", drive) << refused << QStringLiteral("write") << QStringLiteral("trashinfo.~");
        QTest::addRow("info text synced%s", drive) << refused << QStringLiteral("file sync") << QStringLiteral("trashinfo.~");
        QTest::addRow("info named%s", drive) << refused << QString::fromLatin1(refused ? "rename" : "link")
                                             << QString::fromLatin1(refused ? "trashinfo.~" : ".trashinfo");
        QTest::addRow("info folder synced%s", drive) << refused << QStringLiteral("folder sync") << QStringLiteral(".trashinfo");
        QTest::addRow("moved%s", drive) << refused << QStringLiteral("rename") << QStringLiteral("Documents/");
        QTest::addRow("trash folder synced%s", drive) << refused << QStringLiteral("folder sync") << QStringLiteral("Trash/files/");
        QTest::addRow("own folder synced%s", drive) << refused << QStringLiteral("folder sync") << QStringLiteral("Documents/");
    }
}

void TestDesktopTrash::failedStepKeepsItem()
{
    QFETCH(bool, refused);
    QFETCH(QString, point);
    QFETCH(QString, part);
    FaultPoint::install(onDrive(refused, point, part));
    const Placed placed = DesktopTrash::put(m_item);
    FaultPoint::install(onDrive(refused));
    QCOMPARE(placed, Placed::Outside);
    QCOMPARE(read(m_item), kContent);
    QCOMPARE(trashed(QStringLiteral("files")), QStringList());
    // No info file; at most the reservation, where the info file's removal
    // could not be made durable.
    QCOMPARE(QDir(trash() + QStringLiteral("info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Nothing of the failed attempt stands in the way of the next one.
    const Placed next = DesktopTrash::put(m_item);
    FaultPoint::remove();
    QCOMPARE(next, Placed::Kept);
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
        if (inTrash && point == QStringLiteral("folder sync") && path.endsWith(QStringLiteral(".trashinfo"))) {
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
    QTest::newRow("reservation removed") << false << QStringLiteral("remove") << QStringLiteral("qzb.~");
    QTest::newRow("reservation removed, links refused") << true << QStringLiteral("remove") << QStringLiteral("qzb.~");
}

void TestDesktopTrash::killedStepLeavesItemWhole()
{
    QFETCH(bool, refused);
    QFETCH(QString, point);
    QFETCH(QString, part);
    write(strayInfo(), "[Trash Info]\nPath=/gone\n");
    QVERIFY(InjectedFault::killedAt(point, part, [&] {
        FaultPoint::install(onDrive(refused, point, part, true));
        DesktopTrash::put(m_item);
    }));
    checkWhole();
    const bool moved = (point == QStringLiteral("folder sync") && !part.endsWith(QStringLiteral(".trashinfo")))
                       || point == QStringLiteral("remove");
    QCOMPARE(keptName().isEmpty(), !moved);

    // The trash's next use removes an info file the put made whose item
    // never arrived, and nothing that is not the program's own.
    FaultPoint::install(onDrive(refused));
    write(m_docs + QStringLiteral("次.qzb"), "next");
    QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
    checkSettled();
    // The name is free again for the item the put left where it was.
    if (!moved) {
        QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
        QCOMPARE(keptName(), QStringLiteral("京都 100%.qzb"));
        checkWhole();
        checkSettled();
    }
    FaultPoint::remove();
}

void TestDesktopTrash::failedRemovalIsSettledAtNextUse_data()
{
    // The step that fails and leaves the item where it was.
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    QTest::newRow("info folder synced") << QStringLiteral("folder sync") << QStringLiteral(".trashinfo");
    QTest::newRow("moved") << QStringLiteral("rename") << QStringLiteral("Documents/");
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

void TestDesktopTrash::everyStepLeavesItemWhole_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("kill");
    QTest::addColumn<bool>("taken");
    for (const bool refused : {false, true}) {
        for (const bool taken : {false, true}) {
            const char *drive = refused ? ", links refused" : "";
            const char *name = taken ? ", name held by another's item" : "";
            QTest::addRow("failed%s%s", drive, name) << refused << false << taken;
            QTest::addRow("killed%s%s", drive, name) << refused << true << taken;
        }
    }
}

void TestDesktopTrash::everyStepLeavesItemWhole()
{
    QFETCH(bool, refused);
    QFETCH(bool, kill);
    QFETCH(bool, taken);
    // Another program's item in the trash, without an info file, holding
    // the item's own name.
    const QStringList anothers = taken ? QStringList{QStringLiteral("京都 100%.qzb")} : QStringList();
    for (int step = 1;; ++step) {
        init();
        write(strayInfo(), "[Trash Info]\nPath=/gone\n");
        for (const QString &another : anothers)
            write(trash() + QStringLiteral("files/") + another, "another's");
        // The step-th step of the put fails, or the process dies there.
        int reached = 0;
        const FaultPoint::Handler drive = onDrive(refused);
        const FaultPoint::Handler atStep = [&](const QString &point, const QString &path) {
            if (drive(point, path))
                return true;
            if (++reached != step)
                return false;
            if (kill)
                ::raise(SIGKILL);
            return true;
        };
        bool hit = false;
        if (kill) {
            // The put runs in a forked copy, which the step's handler kills.
            hit = InjectedFault::killedAt(QStringLiteral("no such step"), QString(), [&] {
                FaultPoint::install(atStep);
                DesktopTrash::put(m_item);
            });
        } else {
            FaultPoint::install(atStep);
            const Placed placed = DesktopTrash::put(m_item);
            hit = reached >= step;
            QVERIFY2((placed == Placed::Outside) == keptName(anothers).isEmpty(), qPrintable(QString::number(step)));
        }
        const QByteArray at = "step " + QByteArray::number(step);
        checkWhole(anothers);
        if (QTest::currentTestFailed())
            QFAIL(at.constData());
        // The next use settles what the put left, and the item goes in.
        FaultPoint::install(drive);
        write(m_docs + QStringLiteral("次.qzb"), "next");
        QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
        if (keptName(anothers).isEmpty() || keptName(anothers) == QStringLiteral("次.qzb"))
            QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
        FaultPoint::remove();
        checkSettled(anothers);
        QVERIFY2(!QTest::currentTestFailed(), at.constData());
        QCOMPARE(infoPath(taken ? QStringLiteral("京都 100%.2.qzb") : QStringLiteral("京都 100%.qzb")), m_item);
        if (!hit)
            break;
    }
}

void TestDesktopTrash::renumberedItemKeepsItsInfo()
{
    // The put is killed once the item is in the trash, before its
    // reservation goes; the drive then gives the item another inode number,
    // as FAT does once it is mounted again.
    QVERIFY(InjectedFault::killedAt(QStringLiteral("remove"), QStringLiteral("qzb.~"), [this] {
        DesktopTrash::put(m_item);
    }));
    const QString kept = trash() + QStringLiteral("files/京都 100%.qzb");
    struct stat before {};
    QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &before), 0);
    const QString copy = trash() + QStringLiteral("files/copy");
    write(copy, read(kept));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
    QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(kept).constData()), 0);
    write(m_docs + QStringLiteral("次.qzb"), "next");
    QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
    QCOMPARE(infoPath(QStringLiteral("京都 100%.qzb")), m_item);
    QCOMPARE(read(kept), kContent);
}

void TestDesktopTrash::anothersItemNeverGetsThisInfo_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("links made") << false;
    QTest::newRow("links refused") << true;
}

void TestDesktopTrash::anothersItemNeverGetsThisInfo()
{
    QFETCH(bool, refused);
    // Another program's item holds the name, and the info file this put
    // took beside it cannot be removed at once.
    const QString another = trash() + QStringLiteral("files/京都 100%.qzb");
    write(another, "another's");
    FaultPoint::install(onDrive(refused, QStringLiteral("remove"), QStringLiteral("京都 100%.qzb.trashinfo")));
    const Placed placed = DesktopTrash::put(m_item);
    FaultPoint::install(onDrive(refused));
    write(m_docs + QStringLiteral("次.qzb"), "next");
    const Placed next = DesktopTrash::put(m_docs + QStringLiteral("次.qzb"));
    FaultPoint::remove();
    QCOMPARE(placed, Placed::Outside);
    QCOMPARE(next, Placed::Kept);
    QCOMPARE(read(m_item), kContent);
    // No info file would restore another's item in place of the document.
    QCOMPARE(trashed(QStringLiteral("info")), QStringList{QStringLiteral("次.qzb.trashinfo")});
    QCOMPARE(read(another), QByteArray("another's"));
}

void TestDesktopTrash::olderReservationIsRead_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::newRow("item arrived") << true;
    QTest::newRow("item never arrived") << false;
}

void TestDesktopTrash::olderReservationIsRead()
{
    QFETCH(bool, arrived);
    // An older version's reservation: the info file's text, linked to it.
    const QString info = trash() + QStringLiteral("info/古い.qzb.trashinfo");
    const QString reservation = StaleTemporaries::freshPathFor(trash() + QStringLiteral("info/古い.qzb"));
    write(reservation, "[Trash Info]\nPath=/old\nDeletionDate=2026-01-02T03:04:05\n");
    QCOMPARE(::link(QFile::encodeName(reservation).constData(), QFile::encodeName(info).constData()), 0);
    if (arrived)
        write(trash() + QStringLiteral("files/古い.qzb"), "old");
    QCOMPARE(DesktopTrash::put(m_item), Placed::Kept);
    QStringList expected{QStringLiteral("京都 100%.qzb.trashinfo")};
    if (arrived)
        expected << QStringLiteral("古い.qzb.trashinfo");
    QCOMPARE(trashed(QStringLiteral("info")), expected);
}

void TestDesktopTrash::linkedInfoOrFilesRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("linked");
    for (const char *linked : {"info", "files"}) {
        QTest::addRow("home trash, %s", linked) << QStringLiteral("home") << QString::fromLatin1(linked);
        QTest::addRow("volume's .Trash-uid, %s", linked) << QStringLiteral(".Trash-") << QString::fromLatin1(linked);
        QTest::addRow("volume's .Trash/uid, %s", linked) << QStringLiteral(".Trash/") << QString::fromLatin1(linked);
    }
}

void TestDesktopTrash::linkedInfoOrFilesRefused()
{
    QFETCH(QString, where);
    QFETCH(QString, linked);
    const QString uid = QString::number(::getuid());
    // The documents folder the link leads to holds a save under way and a
    // file of the user's that has a second name.
    QString docs = m_docs;
    QString item = m_item;
    QString folder = trash();
    std::optional<QTemporaryDir> scratch;
    const QString shared = QStringLiteral("/dev/shm/.Trash");
    const QString own = QStringLiteral("/dev/shm/.Trash-") + uid;
    if (where != QStringLiteral("home")) {
        struct stat home {}, other {}, made {};
        if (::stat(QFile::encodeName(m_docs).constData(), &home) != 0 || ::stat("/dev/shm", &other) != 0
            || home.st_dev == other.st_dev || QStorageInfo(QStringLiteral("/dev/shm")).rootPath() != QStringLiteral("/dev/shm")
            || ::lstat(QFile::encodeName(shared).constData(), &made) == 0
            || ::lstat(QFile::encodeName(own).constData(), &made) == 0)
            QSKIP("needs a separate volume at /dev/shm without a trash");
        scratch.emplace(QStringLiteral("/dev/shm/trashtest-XXXXXX"));
    }
    const auto removeTrash = qScopeGuard([&] {
        for (const QString &made : {shared, own}) {
            if (scratch && QFileInfo(made).isDir() && !QFileInfo(made).isSymLink())
                QDir(made).removeRecursively();
            else if (scratch)
                QFile::remove(made);
        }
    });
    if (scratch) {
        QVERIFY(scratch->isValid());
        docs = scratch->path() + QStringLiteral("/書類/");
        item = docs + QStringLiteral("京都.qzb");
        write(item, kContent);
        folder = where == QStringLiteral(".Trash-") ? own + QLatin1Char('/') : shared + QLatin1Char('/') + uid + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder));
        if (where == QStringLiteral(".Trash/")) {
            QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            // Its fallback is not there to use either.
            write(own, "not a folder");
        }
    }
    const QString temporary = StaleTemporaries::freshPathFor(docs + QStringLiteral("日記.qzb"));
    write(temporary, "save under way");
    write(docs + QStringLiteral("旅.qzb"), "user's");
    const QStringList before = QDir(docs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(QDir::cleanPath(docs), folder + linked));

    QCOMPARE(DesktopTrash::put(item), Placed::Outside);
    QCOMPARE(read(item), kContent);
    QCOMPARE(QDir(docs).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), before);
    QCOMPARE(read(temporary), QByteArray("save under way"));
    QCOMPARE(read(docs + QStringLiteral("旅.qzb")), QByteArray("user's"));
}

// A put killed before its info file was made leaves a reservation naming
// it; a pipe put there since is not the program's info file. The next use
// neither waits on the pipe for a writer nor removes it.
void TestDesktopTrash::pipeInPlaceOfAnInfoFileIsNotWaitedOn()
{
    QVERIFY(InjectedFault::killedAt(QStringLiteral("link"), QStringLiteral(".trashinfo"), [this] {
        DesktopTrash::put(m_item);
    }));
    const QString info = trash() + QStringLiteral("info/京都 100%.qzb.trashinfo");
    QCOMPARE(::mkfifo(QFile::encodeName(info).constData(), 0600), 0);
    write(m_docs + QStringLiteral("次.qzb"), "next");
    QCOMPARE(DesktopTrash::put(m_docs + QStringLiteral("次.qzb")), Placed::Kept);
    QCOMPARE(trashed(QStringLiteral("info")), QStringList{QStringLiteral("次.qzb.trashinfo")});
    struct stat pipe {};
    QCOMPARE(::lstat(QFile::encodeName(info).constData(), &pipe), 0);
    QVERIFY(S_ISFIFO(pipe.st_mode));
    QCOMPARE(read(m_item), kContent);
}

QTEST_MAIN(TestDesktopTrash)
#include "tst_desktoptrash.moc"

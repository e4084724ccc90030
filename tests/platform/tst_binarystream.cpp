/*
 * Exercises BinaryStream, a big-endian byte writer and reader, together with its file load and
 * save and the cleanup of temporaries that cut-short saves leave behind. Reads follow a sticky
 * failure rule: a read that runs short returns zero or empty, does not move the position, and
 * leaves the stream failed for every later read. File tests run inside a TestHome. The scoped
 * helpers FailingSync, FileSizeLimit and InjectedFault wrap a save so that one of its steps fails,
 * and the tests then check what stays in the folder.
 */
#include "platform/BinaryStream.h"
#include "platform/StaleTemporaries.h"

#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "TestHome.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestBinaryStream : public QObject
{
    Q_OBJECT

private slots:
    void writesBigEndian();
    void roundTrip();
    void reservedRoomIsNotGrownAgain();
    void shortReads_data();
    void shortReads();
    void damagedBlockLengthDoesNotAllocate();
    void longPStringIsCutAndReported();
    void fileRoundTrip();
    void missingFileFails();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void headOfAFile();
    void saveThroughLinksKeepsThem();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void staleSaveTemporaries_data();
    void staleSaveTemporaries();
    void isMarked_data();
    void isMarked();
};

void TestBinaryStream::writesBigEndian()
{
    BinaryStream out;
    out.writeUInt16(0x1234);
    out.writeInt32(-2);
    out.writePString("ab");
    out.writeBlock("xyz");
    // Traced: 0x1234 gives 12 34, and -2 gives fffffffe. A P-string is one length byte then its
    // bytes (02 61 62), and a block is a four-byte length then its bytes (00000003 78797a).
    QCOMPARE(out.data(), QByteArray::fromHex("1234" "fffffffe" "026162" "00000003" "78797a"));
}

void TestBinaryStream::reservedRoomIsNotGrownAgain()
{
    BinaryStream out;
    out.writeUInt8(7);
    // Exactly room for 1000 four-byte values plus the empty block's four-byte length, on top of
    // the byte already written.
    out.reserve(4 * 1000 + 4);
    const char *buffer = out.data().constData();
    const qsizetype room = out.data().capacity();
    for (quint32 i = 0; i < 1000; ++i)
        out.writeUInt32(i);
    out.writeBlock({});
    QCOMPARE(out.data().size(), 1 + 4 * 1000 + 4);
    // The same data pointer and capacity show the writes never reallocated the buffer.
    QCOMPARE(out.data().constData(), buffer);
    QCOMPARE(out.data().capacity(), room);
}

void TestBinaryStream::roundTrip()
{
    BinaryStream out;
    out.writeUInt8(200);
    out.writeInt8(-5);
    out.writeInt16(-300);
    out.writeUInt32(0xDEADBEEF);
    out.writePString(QByteArray("日本語"));
    out.writeBlock(QByteArray(1000, 'z'));
    // An empty P-string still writes its length byte, and it is read back as empty at the very
    // end.
    out.writePString(QByteArray());

    BinaryStream in(out.data());
    QCOMPARE(in.readUInt8(), quint8(200));
    QCOMPARE(in.readInt8(), qint8(-5));
    QCOMPARE(in.readInt16(), qint16(-300));
    QCOMPARE(in.readUInt32(), 0xDEADBEEFu);
    QCOMPARE(QString::fromUtf8(in.readPString()), QStringLiteral("日本語"));
    QCOMPARE(in.readBlock(), QByteArray(1000, 'z'));
    QCOMPARE(in.readPString(), QByteArray());
    QVERIFY(in.ok());
    QVERIFY(in.atEnd());
}

void TestBinaryStream::shortReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("what"); // 0 int16, 1 int32, 2 P-string, 3 block
    QTest::newRow("empty int16") << QByteArray() << 0;
    QTest::newRow("one byte int16") << QByteArray("\x01", 1) << 0;
    QTest::newRow("three bytes int32") << QByteArray("\x01\x02\x03", 3) << 1;
    // The length byte says 5, but only 3 bytes follow.
    QTest::newRow("P-string longer than data") << QByteArray("\x05" "abc", 4) << 2;
    QTest::newRow("P-string without length") << QByteArray() << 2;
    // The block length is 0x10 = 16, but only 2 bytes follow.
    QTest::newRow("block longer than data") << QByteArray::fromHex("00000010" "4142") << 3;
    // Only two of the four length bytes are present.
    QTest::newRow("block length cut") << QByteArray::fromHex("0000") << 3;
}

void TestBinaryStream::shortReads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, what);
    BinaryStream in(bytes);
    switch (what) {
    case 0: QCOMPARE(in.readInt16(), qint16(0)); break;
    case 1: QCOMPARE(in.readInt32(), 0); break;
    case 2: QCOMPARE(in.readPString(), QByteArray()); break;
    default: QCOMPARE(in.readBlock(), QByteArray()); break;
    }
    QVERIFY(!in.ok());
    // The position stays 0 even where some bytes were there, as in the one-byte int16 row.
    QCOMPARE(in.position(), qint64(0));
    // A failed stream stays failed, even where bytes would be left.
    QCOMPARE(in.readUInt8(), quint8(0));
    QVERIFY(!in.ok());
}

void TestBinaryStream::damagedBlockLengthDoesNotAllocate()
{
    // The length claims 0x7fffffff bytes while one remains, so the read returns empty and fails.
    // The all-ones length below is out of range either way it is read.
    BinaryStream in(QByteArray::fromHex("7fffffff" "00"));
    QCOMPARE(in.readBlock().size(), 0);
    QVERIFY(!in.ok());
    BinaryStream huge(QByteArray::fromHex("ffffffff"));
    QCOMPARE(huge.readBlock().size(), 0);
    QVERIFY(!huge.ok());
}

void TestBinaryStream::longPStringIsCutAndReported()
{
    BinaryStream out;
    // 255 is the most a one-byte length can hold, so this write reports success.
    QVERIFY(out.writePString(QByteArray(255, 'a')));
    // 300 bytes are cut to 255 and false is returned, but the cut string is still written, as the
    // second read shows.
    QVERIFY(!out.writePString(QByteArray(300, 'b')));
    BinaryStream in(out.data());
    QCOMPARE(in.readPString(), QByteArray(255, 'a'));
    QCOMPARE(in.readPString(), QByteArray(255, 'b'));
    QVERIFY(in.atEnd());
}

void TestBinaryStream::fileRoundTrip()
{
    TestHome home;
    BinaryStream out;
    out.writeInt32(42);
    const QString path = home.file(QStringLiteral("stream.bin"));
    QVERIFY(out.saveToFile(path));
    BinaryStream in = BinaryStream::fromFile(path);
    QVERIFY(in.ok());
    QCOMPARE(in.readInt32(), 42);
}

void TestBinaryStream::missingFileFails()
{
    TestHome home;
    BinaryStream in = BinaryStream::fromFile(home.file(QStringLiteral("absent")));
    QVERIFY(!in.ok());
    QCOMPARE(in.readInt32(), 0);
    // A save into a folder that does not exist fails.
    QVERIFY(!BinaryStream().saveToFile(home.file(QStringLiteral("no/such/folder/x"))));
}

void TestBinaryStream::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind"); // what is at the path
    QTest::addColumn<bool>("absent");  // told as nothing there
    QTest::newRow("nothing") << QStringLiteral("nothing") << true;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("file that cannot be opened") << QStringLiteral("unopened") << false;
    QTest::newRow("file without read permission") << QStringLiteral("unreadable") << false;
}

// Only a regular file is read. A pipe is not even opened: the read would
// wait on it for a writer that never comes. A caller tells a file that is
// not there from one that cannot be read.
void TestBinaryStream::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, absent);
    TestHome home;
    // A non-ASCII file name also exercises the name encoding on open.
    const QString path = home.file(QStringLiteral("設定"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("unopened") || kind == QLatin1String("unreadable"))
        QVERIFY(BinaryStream("settings").saveToFile(path));
    if (kind == QLatin1String("unreadable")) {
        // The root user bypasses permission bits, so the unreadable case cannot be set up.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        // Owner write only, so opening for read fails with a permission error rather than ENOENT.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    std::optional<InjectedFault> fault;
    if (kind == QLatin1String("unopened"))
        fault.emplace(QStringLiteral("open"), path);
    // Whoever opens the pipe to read lets a writer open it, and is let go.
    std::atomic<bool> done = false;
    std::atomic<bool> opened = false;
    // Opening a FIFO for writing with O_NONBLOCK fails unless a reader has it open. A successful
    // open therefore proves fromFile opened the pipe, and it would also release a reader blocked
    // there.
    std::thread writer([&] {
        // For every kind but the pipe, the loop never runs and the thread ends at once.
        while (kind == QLatin1String("pipe") && !done) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::yield();
        }
    });
    const BinaryStream in = BinaryStream::fromFile(path);
    done = true;
    writer.join();
    // The writer never got in, so fromFile never opened the pipe for reading.
    QVERIFY(!opened);
    QVERIFY(!in.ok());
    QVERIFY(in.data().isEmpty());
    QVERIFY(in.fileError() != 0);
    // Only a path with nothing there reports ENOENT. Every other failure carries a different
    // nonzero error.
    QCOMPARE(in.fileError() == ENOENT, absent);
}

void TestBinaryStream::headOfAFile()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("書類"));
    QVERIFY(BinaryStream(QByteArray(100000, 'a') + "b").saveToFile(path));
    // The second argument caps the bytes read: 3 yields "aaa", while a cap of 200000 past the end
    // yields all 100001 bytes.
    QCOMPARE(BinaryStream::fromFile(path, 3).data(), QByteArray("aaa"));
    QCOMPARE(BinaryStream::fromFile(path, 200000).data().size(), 100001);
    const BinaryStream whole = BinaryStream::fromFile(path);
    QVERIFY(whole.ok());
    QCOMPARE(whole.fileError(), 0);
    QCOMPARE(whole.data().size(), 100001);
    QVERIFY(whole.data().endsWith('b'));
}

void TestBinaryStream::saveThroughLinksKeepsThem()
{
    // A link to a link to the file: the save replaces the file and both
    // links still lead to it.
    TestHome home;
    const QString file = home.file(QStringLiteral("stream.bin"));
    const QString middle = home.file(QStringLiteral("middle.bin"));
    const QString outer = home.file(QStringLiteral("outer.bin"));
    QVERIFY(BinaryStream("old").saveToFile(file));
    QVERIFY(QFile::link(file, middle));
    QVERIFY(QFile::link(middle, outer));
    // Saved through the outer link of the chain.
    QVERIFY(BinaryStream("new").saveToFile(outer));
    QVERIFY(QFileInfo(outer).isSymLink());
    QVERIFY(QFileInfo(middle).isSymLink());
    // The target stays a regular file holding the new bytes, and neither link was replaced by a
    // file.
    QVERIFY(!QFileInfo(file).isSymLink());
    QCOMPARE(BinaryStream::fromFile(file).data(), QByteArray("new"));
}

void TestBinaryStream::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("syncFails");
    // Small enough that the save file's buffered bytes cannot be written.
    QTest::newRow("write fails") << false;
    // The new file's bytes may not be on the disk: it must not replace the old one.
    QTest::newRow("sync fails") << true;
}

void TestBinaryStream::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, syncFails);
    TestHome home;
    const QString path = home.file(QStringLiteral("設定"));
    BinaryStream old;
    old.writeBytes("old settings");
    QVERIFY(old.saveToFile(path));
    BinaryStream large;
    // 8 KiB is well past the 1024-byte limit set in the write-fails row.
    large.writeBytes(QByteArray(8 * 1024, 'n'));
    bool saved = true;
    if (syncFails) {
        FailingSync failing;
        saved = large.saveToFile(path);
    } else {
        FileSizeLimit limit(1024);
        saved = large.saveToFile(path);
    }
    QVERIFY(!saved);
    QCOMPARE(BinaryStream::fromFile(path).data(), QByteArray("old settings"));
    // Only the old file is left. Hidden entries are listed too, so no temporary remains.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestBinaryStream::staleSaveTemporaries_data()
{
    QTest::addColumn<QString>("folder"); // in the test home
    QTest::addColumn<QString>("fault");  // the step of the save that fails, none when empty
    const QList<std::pair<const char *, QString>> folders = {
        {"preference folder", QStringLiteral(".config/Quorvane初期設定/")},
        {"phrase lists", QStringLiteral(".local/share/Quorvane II/Smsg/")},
        {"a folder of the user's", QStringLiteral("Documents/")}};
    for (const auto &[name, folder] : folders) {
        // Each folder gets a clean save plus four failing steps, so there are 15 rows in all.
        for (const QString &fault : {QString(), QStringLiteral("write"), QStringLiteral("sync"),
                                     QStringLiteral("rename"), QStringLiteral("folder sync")})
            QTest::addRow("%s, %s", name, fault.isEmpty() ? "saved" : qPrintable(fault + " fails"))
                << folder << fault;
    }
}

// A save that succeeded removes what earlier saves cut short left beside it,
// and nothing else; a save that failed removes nothing.
void TestBinaryStream::staleSaveTemporaries()
{
    QFETCH(QString, folder);
    QFETCH(QString, fault);
    TestHome home;
    const QString dir = home.makeFolder(folder);
    // Creates an empty file whose modification time lies age seconds in the past.
    auto create = [&dir](const QString &name, qint64 age) {
        QFile file(dir + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    };
    // Builds the temporary name a save of name would use, with the given six characters in place
    // of XXXXXX.
    auto marked = [&dir](const QString &name, const QString &random) {
        return QFileInfo(StaleTemporaries::templateFor(dir + name)).fileName().replace(QStringLiteral("XXXXXX"), random);
    };
    // The user's own files, some named like the temporaries of other programs.
    const QStringList users = {QStringLiteral("pref2"),       QStringLiteral("pref2.backup"),
                               QStringLiteral("SmsgDefault"), QStringLiteral("SmsgDefault.backup"),
                               QStringLiteral("list"),        QStringLiteral("list.AbCdEf"),
                               QStringLiteral(".pref2.backup")};
    for (const QString &name : users)
        create(name, 3600);
    // One hour old, treated as left by an interrupted save.
    const QString stale = marked(QStringLiteral("list"), QStringLiteral("AbCdEf")); // left by a killed save
    const QString recent = marked(QStringLiteral("list"), QStringLiteral("GhIjKl")); // a save may be under way
    QVERIFY(StaleTemporaries::isMarked(stale));
    create(stale, 3600);
    // One minute old, so it must survive even a successful save.
    create(recent, 60);
    // The user's files and the recent temporary always remain. "other" is the file being saved.
    QStringList expected = users + QStringList{recent, QStringLiteral("other")};
    // A failed save removes nothing, so the stale temporary stays.
    if (!fault.isEmpty())
        expected << stale;
    // When write, sync or rename fails, the target never appears. A failed folder sync happens
    // after the rename, so "other" exists even though the save reports failure.
    if (fault == QLatin1String("write") || fault == QLatin1String("sync") || fault == QLatin1String("rename"))
        expected.removeOne(QStringLiteral("other"));
    expected.sort();

    BinaryStream out;
    out.writeBytes(QByteArray(8 * 1024, 'x'));
    const QString path = dir + QStringLiteral("other");
    bool saved = false;
    if (fault == QLatin1String("write")) {
        const FileSizeLimit limit(1024);
        saved = out.saveToFile(path);
    } else if (fault == QLatin1String("sync")) {
        const FailingSync failing;
        saved = out.saveToFile(path);
    } else {
        // With an empty fault this branch is the clean save, expected to succeed.
        const InjectedFault injected(fault, QStringLiteral("other"));
        saved = out.saveToFile(path);
    }
    QCOMPARE(saved, fault.isEmpty());
    QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    entries.sort();
    QCOMPARE(entries, expected);
}

void TestBinaryStream::isMarked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("marked");
    // A marked name is hidden, has a base name before the marker, and ends in exactly six ASCII
    // letters or digits with nothing after.
    QTest::newRow("a save's temporary") << QStringLiteral(".pref2.~Quorvane保存中~a1B2c3") << true;
    QTest::newRow("hidden backup") << QStringLiteral(".日記.qzb.backup") << false;
    QTest::newRow("hidden dated copy") << QStringLiteral(".予定.qzc.201912") << false;
    // Six characters after an ordinary dot are not enough without the marker.
    QTest::newRow("six letters after a dot") << QStringLiteral(".日記.qzb.a1B2c3") << false;
    QTest::newRow("not hidden") << QStringLiteral("pref2.~Quorvane保存中~a1B2c3") << false;
    QTest::newRow("no name before the marker") << QStringLiteral(".~Quorvane保存中~a1B2c3") << false;
    QTest::newRow("random part too short") << QStringLiteral(".pref2.~Quorvane保存中~a1B2c") << false;
    QTest::newRow("random part not ASCII") << QStringLiteral(".pref2.~Quorvane保存中~a1B2c日") << false;
    QTest::newRow("something after it") << QStringLiteral(".pref2.~Quorvane保存中~a1B2c3.txt") << false;
}

void TestBinaryStream::isMarked()
{
    QFETCH(QString, name);
    QFETCH(bool, marked);
    QCOMPARE(StaleTemporaries::isMarked(name), marked);
}

QTEST_GUILESS_MAIN(TestBinaryStream)
#include "tst_binarystream.moc"

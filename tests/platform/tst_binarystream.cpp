#include "platform/BinaryStream.h"

#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "TestHome.h"

#include <QtTest>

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
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void staleSaveTemporaries_data();
    void staleSaveTemporaries();
};

void TestBinaryStream::writesBigEndian()
{
    BinaryStream out;
    out.writeUInt16(0x1234);
    out.writeInt32(-2);
    out.writePString("ab");
    out.writeBlock("xyz");
    QCOMPARE(out.data(), QByteArray::fromHex("1234" "fffffffe" "026162" "00000003" "78797a"));
}

void TestBinaryStream::reservedRoomIsNotGrownAgain()
{
    BinaryStream out;
    out.writeUInt8(7);
    out.reserve(4 * 1000 + 4);
    const char *buffer = out.data().constData();
    const qsizetype room = out.data().capacity();
    for (quint32 i = 0; i < 1000; ++i)
        out.writeUInt32(i);
    out.writeBlock({});
    QCOMPARE(out.data().size(), 1 + 4 * 1000 + 4);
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
    QTest::newRow("P-string longer than data") << QByteArray("\x05" "abc", 4) << 2;
    QTest::newRow("P-string without length") << QByteArray() << 2;
    QTest::newRow("block longer than data") << QByteArray::fromHex("00000010" "4142") << 3;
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
    QCOMPARE(in.position(), qint64(0));
    // A failed stream stays failed, even where bytes would be left.
    QCOMPARE(in.readUInt8(), quint8(0));
    QVERIFY(!in.ok());
}

void TestBinaryStream::damagedBlockLengthDoesNotAllocate()
{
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
    QVERIFY(out.writePString(QByteArray(255, 'a')));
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
    QVERIFY(!BinaryStream().saveToFile(home.file(QStringLiteral("no/such/folder/x"))));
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
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestBinaryStream::staleSaveTemporaries_data()
{
    QTest::addColumn<QString>("folder"); // in the test home
    QTest::addColumn<bool>("removed");
    QTest::newRow("preference folder") << QStringLiteral(".config/Quorvane初期設定/") << true;
    QTest::newRow("phrase lists") << QStringLiteral(".local/share/Quorvane II/Smsg/") << true;
    QTest::newRow("a folder of the user's") << QStringLiteral("Documents/") << false;
}

// The first save into one of the program's own folders removes what saves
// that were cut short left there, and nothing else.
void TestBinaryStream::staleSaveTemporaries()
{
    QFETCH(QString, folder);
    QFETCH(bool, removed);
    TestHome home;
    const QString dir = home.makeFolder(folder);
    auto create = [&dir](const QString &name, qint64 age) {
        QFile file(dir + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    };
    create(QStringLiteral("list"), 3600);
    create(QStringLiteral("list.AbCdEf"), 3600); // left by a killed save of "list"
    create(QStringLiteral("list.GhIjKl"), 60);   // another copy's save may be under way
    create(QStringLiteral("list.backup1"), 3600);
    create(QStringLiteral("gone.MnOpQr"), 3600); // beside no file of that name
    BinaryStream out;
    out.writeBytes("x");
    QVERIFY(out.saveToFile(dir + QStringLiteral("other")));
    QStringList expected = {QStringLiteral("gone.MnOpQr"), QStringLiteral("list"), QStringLiteral("list.GhIjKl"),
                            QStringLiteral("list.backup1"), QStringLiteral("other")};
    if (!removed)
        expected << QStringLiteral("list.AbCdEf");
    expected.sort();
    QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    entries.sort();
    QCOMPARE(entries, expected);
}

QTEST_GUILESS_MAIN(TestBinaryStream)
#include "tst_binarystream.moc"

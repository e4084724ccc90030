/*
 * Checks how FileMeta tells the Mac type and creator of old document kinds that carry no container
 * header. It reads them from the file's own scrambled start, from an AppleDouble sidecar named
 * "._" plus the file's name, or from the kind stored in a container. Each row writes its bytes to
 * one shared home and compares both four-byte codes. An empty code in a row means the file was not
 * recognised.
 */
#include "platform/BinaryStream.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"

#include "util/Enigma.h"

#include "OldFiles.h"
#include "TestHome.h"

#include <QtTest>

namespace {

// An AppleDouble sidecar holding only Finder information.
QByteArray sidecar(const QByteArray &type, const QByteArray &creator)
{
    // The header is 26 bytes: two 4-byte words, 16 filler bytes and a 2-byte entry count. One
    // 12-byte entry descriptor follows, so the data starts at 26 + 12 = 38.
    BinaryStream out;
    out.writeUInt32(0x00051607);
    out.writeUInt32(0x00020000);
    out.writeBytes(QByteArray(16, '\0'));
    out.writeUInt16(1);
    out.writeUInt32(9);  // Finder information
    out.writeUInt32(38); // its offset: right after this entry
    // Finder information is 32 bytes: the 4-byte type, the 4-byte creator and 24 zeros, making 70
    // bytes in all.
    out.writeUInt32(32);
    out.writeBytes(type + creator + QByteArray(24, '\0'));
    return out.data();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The QFile closes when it leaves scope, so the bytes are on disk before the caller reads the
    // path. WriteOnly truncates, so a shorter row replaces a longer one whole.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestOldDocumentKinds : public QObject
{
    Q_OBJECT

private slots:
    void recognisedByContent_data();
    void recognisedByContent();
    void sidecarTellsOldestCards_data();
    void sidecarTellsOldestCards();
    void containerKindComesFirst();

private:
    // All rows share one home and reuse the same file names, each overwriting the last.
    TestHome m_home;
};

void TestOldDocumentKinds::recognisedByContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("creator");
    QTest::newRow("board") << OldFiles::documentStart("board:2:pass:enigma", "secret") << QByteArray("Bord") << QByteArray("Wv7q");
    QTest::newRow("card") << OldFiles::documentStart("card:2:none:none") << QByteArray("Crd2") << QByteArray("Wv7q");
    QTest::newRow("kind word alone") << OldFiles::documentStart("card") << QByteArray("Crd2") << QByteArray("Wv7q");
    // The kind word must match exactly: a different case or a longer word yields no codes.
    QTest::newRow("kind word with another case") << OldFiles::documentStart("Board:2:none:none") << QByteArray() << QByteArray();
    QTest::newRow("another kind word") << OldFiles::documentStart("cards:2:none:none") << QByteArray() << QByteArray();
    QTest::newRow("header not scrambled") << QByteArray("\x04" "card" "\x02" "no", 8) << QByteArray() << QByteArray();
    // Cut to 20 bytes, the start lacks the password string that must follow the kind.
    QTest::newRow("no password string") << OldFiles::documentStart("board:2:none:none").left(20) << QByteArray() << QByteArray();
    QTest::newRow("plain text") << QByteArray("card:2:none:none\n") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestOldDocumentKinds::recognisedByContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, creator);
    const QString path = m_home.file(QStringLiteral("日記"));
    writeFile(path, bytes);
    QCOMPARE(FileMeta::macType(path), type);
    QCOMPARE(FileMeta::macCreator(path), creator);
}

void TestOldDocumentKinds::sidecarTellsOldestCards_data()
{
    QTest::addColumn<QByteArray>("sidecarBytes");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("creator");
    // A usable sidecar overrides what the content says: the start written below alone gives
    // "Crd2".
    QTest::newRow("oldest card") << sidecar("Card", "Wv7q") << QByteArray("Card") << QByteArray("Wv7q");
    QTest::newRow("older card") << sidecar("Crd2", "Wv7q") << QByteArray("Crd2") << QByteArray("Wv7q");
    QTest::newRow("other creator") << sidecar("Crd2", "ABCD") << QByteArray("Crd2") << QByteArray("ABCD");
    QTest::newRow("not AppleDouble") << QByteArray("Card") << QByteArray("Crd2") << QByteArray("Wv7q");
    // 42 bytes hold only 4 of the 32 bytes of Finder information, so the sidecar is ignored and
    // the content decides, as with a sidecar that is not AppleDouble.
    QTest::newRow("entry beyond the data") << sidecar("Card", "Wv7q").left(42) << QByteArray("Crd2")
                                           << QByteArray("Wv7q");
}

void TestOldDocumentKinds::sidecarTellsOldestCards()
{
    QFETCH(QByteArray, sidecarBytes);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, creator);
    const QString path = m_home.file(QStringLiteral("cards"));
    writeFile(path, OldFiles::documentStart("card:1:pass:enigma", "pw"));
    writeFile(m_home.file(QStringLiteral("._cards")), sidecarBytes);
    QCOMPARE(FileMeta::macType(path), type);
    QCOMPARE(FileMeta::macCreator(path), creator);
}

void TestOldDocumentKinds::containerKindComesFirst()
{
    const QString path = m_home.file(QStringLiteral("new.qzc"));
    BinaryStream header;
    header.writePString(Enigma::nEncode("card:none:none", Enigma::kDocumentKey));
    header.writePString(Enigma::nEncode("no", Enigma::kDocumentKey));
    // The header member mimics an old card start, but the container's own "Crd3" wins.
    QVERIFY(DocContainer::writeNew(path, "Crd3", "Wv7q", QDateTime::currentDateTime(),
                                   {{QStringLiteral("header"), header.data()}}));
    QCOMPARE(FileMeta::macType(path), QByteArray("Crd3"));
}

QTEST_GUILESS_MAIN(TestOldDocumentKinds)
#include "tst_olddocumentkinds.moc"

/*
 * Checks Enigma's two encodings against fixed results and round trips. nEncode and nDecode shift
 * each byte by an amount taken from the key character at that position, cycling the key and
 * keeping the length. Encode and Decode write two alphanumeric characters per byte, and the result
 * also depends on the byte's position. Initialize gives a key's start value, which stays between 0
 * and 100 for every key tried here. The exact results pinned in storedFormatIsPinned hold the code
 * to the format already stored.
 */
#include "util/Enigma.h"

#include "TestHome.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Returns the 256 byte values in order, so byte i holds value i.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

// A seeded generator gives the same bytes on every run, so a failing row can be repeated.
QByteArray randomBytes(QRandomGenerator &random, int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// True only if every byte is an ASCII digit or letter; an empty array passes.
bool isAlphanumeric(const QByteArray &text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

} // namespace

class TestEnigma : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextGivesEmptyResult();
    void scrambleShiftsEachByte_data();
    void scrambleShiftsEachByte();
    void scrambleRepeatsWithKeyLength_data();
    void scrambleRepeatsWithKeyLength();
    void keyCharacter64LeavesBytesUnchanged();
    void roundTrip_data();
    void roundTrip();
    void pairCodeIsTwiceAsLongAndAlphanumeric();
    void pairCodeMixesPosition();
    void emptyKeyStartsAtOne();
    void startValueStaysInTable();
    void storedFormatIsPinned();
    void textBeyondPositionLimitRoundTrips();
    void foreignPairCodeEndsCleanly_data();
    void foreignPairCodeEndsCleanly();
    void unusualKeysStayDefined();

private:
    TestHome m_home;
};

void TestEnigma::emptyTextGivesEmptyResult()
{
    for (const char *key : {Enigma::kFileKey, Enigma::kDocumentKey}) {
        QCOMPARE(Enigma::nEncode({}, key), QByteArray());
        QCOMPARE(Enigma::nDecode({}, key), QByteArray());
        QCOMPARE(Enigma::Encode({}, key), QByteArray());
        QCOMPARE(Enigma::Decode({}, key), QByteArray());
    }
}

void TestEnigma::scrambleShiftsEachByte_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("scrambled");
    // '9' = 57 shifts by -7, 'j' = 106 by +42, 'w' = 119 by +55.
    QTest::newRow("plain letters") << QByteArray("AAA") << QByteArray("9jw") << QByteArray::fromHex("3a6b78");
    // Results wrap modulo 256: 0x00 - 7 gives 0xf9, 0xff + 42 = 0x129 gives 0x29 and 0xff + 55 =
    // 0x136 gives 0x36.
    QTest::newRow("wraps above 255") << QByteArray::fromHex("00ffff") << QByteArray("9jw")
                                     << QByteArray::fromHex("f92936");
    // 0x03 - 7 = -4 wraps to 0xfc; the second byte takes the second key character, 0x06 + 42 =
    // 0x30.
    QTest::newRow("wraps below 0") << QByteArray::fromHex("0306") << QByteArray("9j")
                                   << QByteArray::fromHex("fc30");
    // Each of the character's UTF-8 bytes e6 97 a5 is shifted on its own, so the result need not
    // be valid UTF-8.
    QTest::newRow("UTF-8 character stays three bytes")
        << QByteArray("日") << QByteArray("9jw") << QByteArray::fromHex("dfc1dc");
}

void TestEnigma::scrambleShiftsEachByte()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, scrambled);
    QCOMPARE(Enigma::nEncode(text, key), scrambled);
    // Decoding with the same key undoes every shift exactly, the wrapped bytes included.
    QCOMPARE(Enigma::nDecode(scrambled, key), text);
}

void TestEnigma::scrambleRepeatsWithKeyLength_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("two characters") << QByteArray(Enigma::kFileKey);
    QTest::newRow("three characters") << QByteArray(Enigma::kDocumentKey);
}

void TestEnigma::scrambleRepeatsWithKeyLength()
{
    QFETCH(QByteArray, key);
    // Twelve bytes are a whole number of cycles for both the two- and the three-character key.
    const QByteArray scrambled = Enigma::nEncode(QByteArray(12, 'x'), key);
    QCOMPARE(scrambled.size(), 12);
    // Each byte equals the one a key length earlier, since the same plain byte meets the same key
    // character.
    for (int i = key.size(); i < scrambled.size(); ++i)
        QCOMPARE(scrambled.at(i), scrambled.at(i - key.size()));
    // The first two key characters shift differently, so the result really repeats with the key's
    // period and isn't simply constant.
    QVERIFY(scrambled.at(0) != scrambled.at(1));
}

void TestEnigma::keyCharacter64LeavesBytesUnchanged()
{
    const QByteArray text = allBytes();
    // '@' is code 64 and shifts by zero, so every even position keeps its byte, while 'j' moves
    // the odd ones by 42.
    const QByteArray scrambled = Enigma::nEncode(text, "@j");
    for (int i = 0; i < text.size(); i += 2)
        QCOMPARE(scrambled.at(i), text.at(i));
    QVERIFY(scrambled.at(1) != text.at(1));
}

void TestEnigma::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");
    QRandomGenerator random(3);
    for (const char *key : {Enigma::kFileKey, Enigma::kDocumentKey}) {
        QTest::addRow("all byte values, %s", key) << allBytes() << QByteArray(key);
        QTest::addRow("Japanese text, %s", key) << QByteArray("今日は晴れ。\r明日も") << QByteArray(key);
        // Random text exactly kPairPositionLimit bytes long tests the pair code at the full length
        // the limit allows.
        QTest::addRow("random bytes at the limit, %s", key)
            << randomBytes(random, int(Enigma::kPairPositionLimit)) << QByteArray(key);
    }
}

void TestEnigma::roundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);
    const QByteArray scrambled = Enigma::nEncode(text, key);
    // The scramble keeps the length; the pair form is checked here only by its round trip.
    QCOMPARE(scrambled.size(), text.size());
    QCOMPARE(Enigma::nDecode(scrambled, key), text);
    const QByteArray paired = Enigma::Encode(text, key);
    QCOMPARE(Enigma::Decode(paired, key), text);
}

void TestEnigma::pairCodeIsTwiceAsLongAndAlphanumeric()
{
    const QByteArray text = allBytes().repeated(14); // 3,584 bytes, every value at many positions
    const QByteArray paired = Enigma::Encode(text, Enigma::kFileKey);
    QCOMPARE(paired.size(), text.size() * 2);
    QVERIFY(isAlphanumeric(paired));
    // Three UTF-8 bytes give six characters, so the pair code counts bytes, not characters.
    QCOMPARE(Enigma::Encode("日", Enigma::kFileKey).size(), 6);
}

void TestEnigma::pairCodeMixesPosition()
{
    const QByteArray paired = Enigma::Encode("aaaa", Enigma::kFileKey);
    QSet<QByteArray> pairs;
    for (int i = 0; i < paired.size(); i += 2)
        pairs.insert(paired.mid(i, 2));
    // With the two-character file key, nEncode of "aaaa" repeats with period two, so four distinct
    // pairs show that the pair code also depends on the position.
    QCOMPARE(pairs.size(), 4);
    // A wrong key or the other form does not give the text back.
    QVERIFY(Enigma::Decode(paired, Enigma::kDocumentKey) != "aaaa");
    QVERIFY(Enigma::nDecode(Enigma::nEncode("aaaa", Enigma::kFileKey), Enigma::kDocumentKey) != "aaaa");
}

void TestEnigma::emptyKeyStartsAtOne()
{
    QCOMPARE(Enigma::Initialize({}), 1);
    const QByteArray text("メモ 2026");
    QCOMPARE(Enigma::Decode(Enigma::Encode(text, {}), {}), text);
    // An empty key leaves nEncode's bytes unchanged.
    QCOMPARE(Enigma::nEncode(text, {}), text);
}

void TestEnigma::startValueStaysInTable()
{
    // Every key of two printable ASCII characters is tried, 95 × 95 = 9025 keys, and a failure
    // prints the key.
    for (int a = 32; a <= 126; ++a) {
        for (int b = 32; b <= 126; ++b) {
            const QByteArray key {char(a), char(b)};
            const qint32 start = Enigma::Initialize(key);
            QVERIFY2(start >= 0 && start <= 100, key.constData());
        }
    }
}

// Every preference file, data file and document depends on these exact
// results: a change of the alphabet, the key table or the keys shows here.
void TestEnigma::storedFormatIsPinned()
{
    QCOMPARE(QByteArray(Enigma::kFileKey), QByteArray("9j"));
    QCOMPARE(QByteArray(Enigma::kDocumentKey), QByteArray("9jw"));
    QCOMPARE(Enigma::Initialize("9j"), 28);
    QCOMPARE(Enigma::Initialize("9jw"), 6);
    // Each pinned code has two characters per input byte: "Memo 1" has 6 bytes and "日本" 6 UTF-8
    // bytes, so both give 12 characters.
    QCOMPARE(Enigma::Encode("Memo 1", "9j"), QByteArray("BGBIBTBXqXq3"));
    QCOMPARE(Enigma::Encode("日本", "9jw"), QByteArray("clxex2c0xHxy"));
}

void TestEnigma::textBeyondPositionLimitRoundTrips()
{
    QRandomGenerator random(7);
    // 9000 bytes go past kPairPositionLimit, yet the code still has two alphanumeric characters
    // per byte, 18000 in all.
    const QByteArray text = randomBytes(random, 9000);
    const QByteArray paired = Enigma::Encode(text, Enigma::kFileKey);
    QCOMPARE(paired.size(), 18000);
    QVERIFY(isAlphanumeric(paired));
    QCOMPARE(Enigma::Decode(paired, Enigma::kFileKey), text);
    // Within the limit the code is the same as for a short text.
    const QByteArray head = text.left(Enigma::kPairPositionLimit);
    // The part up to the limit must encode exactly as it does alone, so a longer text doesn't
    // change the code of its beginning.
    QVERIFY(paired.startsWith(Enigma::Encode(head, Enigma::kFileKey)));
}

void TestEnigma::foreignPairCodeEndsCleanly_data()
{
    // Eight characters, two for each byte of "abcd".
    const QByteArray good = Enigma::Encode("abcd", Enigma::kFileKey);
    QTest::addColumn<QByteArray>("paired");
    QTest::addColumn<QByteArray>("decoded");
    // A trailing character without a partner is dropped and the four whole pairs still decode.
    QTest::newRow("odd length") << good + "q" << QByteArray("abcd");
    QTest::newRow("single character") << QByteArray("q") << QByteArray();
    // Decoding keeps the two pairs before the bad characters and stops there, dropping the valid
    // pairs after them.
    QTest::newRow("character outside the alphabet") << good.left(4) + "!!" + good.mid(4) << QByteArray("ab");
    // Bytes outside ASCII at the very start end decoding before anything is produced.
    QTest::newRow("non-ASCII bytes") << QByteArray("\xff\x80") + good << QByteArray();
    // A first pair whose value exceeds a byte ends decoding at once, although valid pairs follow.
    QTest::newRow("value above 255") << QByteArray("MI") + good << QByteArray();
}

void TestEnigma::foreignPairCodeEndsCleanly()
{
    QFETCH(QByteArray, paired);
    QFETCH(QByteArray, decoded);
    QCOMPARE(Enigma::Decode(paired, Enigma::kFileKey), decoded);
}

void TestEnigma::unusualKeysStayDefined()
{
    const QByteArray text = allBytes();
    // The zero byte is passed with its length of 1, since a plain C string would stop before it
    // and give an empty key; the other keys use high bytes and 40 characters.
    for (const QByteArray &key : {QByteArray("\x00", 1), QByteArray("\xff\xfe\x01"), QByteArray(40, '~')}) {
        const qint32 start = Enigma::Initialize(key);
        QVERIFY(start >= 0 && start <= 100);
        QCOMPARE(Enigma::Decode(Enigma::Encode(text, key), key), text);
        QCOMPARE(Enigma::nDecode(Enigma::nEncode(text, key), key), text);
    }
}

// Runs the tests under a core application without a GUI; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEnigma)
#include "tst_enigma.moc"

/*
 * Checks TextEnco's conversions, chiefly gEncText, between the names Shift-JIS, UTF-8, UTF-16,
 * EUC, JIS, Auto and the default "デフォルト". Shift-JIS bytes are read and written as Mac Japanese, so
 * 0x5C is the yen sign, 0x80 the backslash, and 0xA0 and 0xFD to 0xFF are single-byte symbols.
 * gEncInit fills seven cached converters held in TextEnco's gTc_ members, and init calls it before
 * every test; resetConverters empties them, to show that conversion works and gives the same
 * results without the cache. Undecodable input becomes U+FFFD when read and '?' when written as
 * Shift-JIS. Further tests cover guessing an encoding and gEncUTF8alt's fallback.
 */
#include "util/TextEnco.h"

#include "TestHome.h"

#include <QtTest>

namespace {

// Short names as gEncText takes them; the guess tests show that the internet names differ, such as
// Shift_JIS.
const QString kSjis = QStringLiteral("Shift-JIS");
const QString kUtf8 = QStringLiteral("UTF-8");
const QString kUtf16 = QStringLiteral("UTF-16");

// Turns hex text into raw bytes for the Shift-JIS input and expected output.
QByteArray sjis(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Resets each cached converter pointer to empty, so the next conversions run without gEncInit's
// cache.
void resetConverters()
{
    for (auto *converter : {&TextEnco::gTc_SJISUTF8, &TextEnco::gTc_UTF16UTF8, &TextEnco::gTc_UTF8SJIS,
                            &TextEnco::gTc_UTF16SJIS, &TextEnco::gTc_UTF8UTF16, &TextEnco::gTc_EUCUTF8,
                            &TextEnco::gTc_JISUTF8})
        converter->reset();
}

} // namespace

class TestTextEnco : public QObject
{
    Q_OBJECT

private slots:
    void init() { TextEnco::gEncInit(); }
    void initMakesEveryConverter();
    void macJapaneseCodes_data();
    void macJapaneseCodes();
    void ellipsisIsWrittenFullWidth();
    void everyMacJapaneseCodeRoundTrips();
    void secondByteIsNeverAMacByte();
    void shiftJisRoundTrip();
    void conversions_data();
    void conversions();
    void cachedConverterIsUsed();
    void sameResultsWithoutInit();
    void badBytesAreReplacedAndTheRestKept_data();
    void badBytesAreReplacedAndTheRestKept();
    void guess_data();
    void guess();
    void autoSource();
    void utf8AltFallsBackWhenNothingIsGuessed();
    void defUtf8TakesBytesAsUtf8();

private:
    TestHome m_home;
};

void TestTextEnco::initMakesEveryConverter()
{
    resetConverters();
    // After the reset this converter is null, so a filled pointer below can only come from
    // gEncInit.
    QVERIFY(!TextEnco::gTc_SJISUTF8);
    TextEnco::gEncInit();
    // Each of the seven must exist and report isValid.
    for (const auto *converter : {&TextEnco::gTc_SJISUTF8, &TextEnco::gTc_UTF16UTF8, &TextEnco::gTc_UTF8SJIS,
                                  &TextEnco::gTc_UTF16SJIS, &TextEnco::gTc_UTF8UTF16, &TextEnco::gTc_EUCUTF8,
                                  &TextEnco::gTc_JISUTF8})
        QVERIFY(*converter && (*converter)->isValid());
}

void TestTextEnco::macJapaneseCodes_data()
{
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QString>("text");
    // Each row is checked both ways: the bytes read as the text, and the text written back as the
    // same bytes.
    QTest::newRow("0x5C yen") << sjis("5c") << QStringLiteral("¥");
    QTest::newRow("0x80 backslash") << sjis("80") << QStringLiteral("\\");
    QTest::newRow("0xA0 no-break space") << sjis("a0") << QStringLiteral("\u00A0");
    QTest::newRow("0xFD copyright") << sjis("fd") << QStringLiteral("©");
    QTest::newRow("0xFE trade mark") << sjis("fe") << QStringLiteral("™");
    QTest::newRow("among other text") << sjis("41fd82a05c8042") << QStringLiteral("A©あ¥\\B");
    QTest::newRow("circled one") << sjis("8540") << QStringLiteral("①");
    QTest::newRow("wave dash") << sjis("8160") << QStringLiteral("〜");
    QTest::newRow("Roman numeral one") << sjis("859f") << QStringLiteral("Ⅰ");
    QTest::newRow("millimetre") << sjis("8640") << QStringLiteral("㎜");
    QTest::newRow("full-width reverse solidus") << sjis("815f") << QStringLiteral("＼");
    QTest::newRow("a code of several characters") << sjis("8591") << QStringLiteral("\uF8600.");
    // Two characters, the comma and U+F87E, form this one code and must write back as eb41.
    QTest::newRow("vertical ideographic comma") << sjis("eb41") << QStringLiteral("、\uF87E");
    QTest::newRow("among kanji") << sjis("93fa8540967b") << QStringLiteral("日①本");
}

void TestTextEnco::macJapaneseCodes()
{
    QFETCH(QByteArray, mac);
    QFETCH(QString, text);
    QCOMPARE(QString::fromUtf8(TextEnco::gEncText(mac, kSjis, kUtf8)), text);
    QCOMPARE(TextEnco::gEncText(text.toUtf8(), kUtf8, kSjis), mac);
}

void TestTextEnco::ellipsisIsWrittenFullWidth()
{
    // 0xFF is the ellipsis with Mac Japanese's mark of its own form; a plain
    // ellipsis is the full-width one.
    QCOMPARE(QString::fromUtf8(TextEnco::gEncText(sjis("ff"), kSjis, kUtf8)), QStringLiteral("…\uF87F"));
    QCOMPARE(TextEnco::gEncText(QByteArray("…"), kUtf8, kSjis), sjis("8163"));
}

void TestTextEnco::everyMacJapaneseCodeRoundTrips()
{
    int decoded = 0;
    for (int first = 0; first <= 0xFF; ++first) {
        // second = -1 stands for the first byte alone; the other values make two-byte candidates.
        for (int second = -1; second <= 0xFF; ++second) {
            QByteArray mac(1, char(first));
            if (second >= 0)
                mac += char(second);
            const QByteArray utf8 = TextEnco::gEncText(mac, kSjis, kUtf8);
            // EF BF BD is U+FFFD in UTF-8, so any input with an undecodable part is skipped.
            if (utf8.contains("\xEF\xBF\xBD"))
                continue;
            // A single byte followed by another is two codes; only whole codes count here.
            if (second >= 0 && TextEnco::gEncText(mac.left(1), kSjis, kUtf8) != "\xEF\xBF\xBD")
                continue;
            ++decoded;
            // Each code that decodes cleanly must write back to exactly its bytes.
            QCOMPARE(TextEnco::gEncText(utf8, kUtf8, kSjis), mac);
        }
    }
    // The single bytes and the double-byte codes of the table.
    QVERIFY2(decoded > 7300, qPrintable(QString::number(decoded)));
}

void TestTextEnco::secondByteIsNeverAMacByte()
{
    // "ソ" is 83 5C and "表" 95 5C: their second byte is no yen sign.
    QCOMPARE(QString::fromUtf8(TextEnco::gEncText(sjis("835c955c5c"), kSjis, kUtf8)), QStringLiteral("ソ表¥"));
    // The other direction: after the two-byte codes, the yen sign is written as the single byte
    // 5C.
    QCOMPARE(TextEnco::gEncText(QByteArray("ソ表¥"), kUtf8, kSjis), sjis("835c955c5c"));
}

void TestTextEnco::shiftJisRoundTrip()
{
    // Kanji, kana, half-width kana, ASCII, the Mac single bytes (but 0xFF) and a CR.
    const QByteArray mac = sjis("93fa967b8cea8341834a8354b1b2b3" "414243" "5c80a0fdfe" "0d" "8ea6");
    const QByteArray utf8 = TextEnco::gEncText(mac, kSjis, kUtf8);
    // The CR passes through unchanged and the half-width kana stay the single bytes b1 b2 b3.
    QCOMPARE(QString::fromUtf8(utf8), QStringLiteral("日本語アカサｱｲｳABC¥\\\u00A0©™\r示"));
    QCOMPARE(TextEnco::gEncText(utf8, kUtf8, kSjis), mac);
}

void TestTextEnco::conversions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray nihon("日本");
    QTest::newRow("EUC to UTF-8") << QByteArray::fromHex("c6fccbdc") << "EUC" << kUtf8 << nihon;
    QTest::newRow("UTF-8 to EUC, made on the spot") << nihon << kUtf8 << "EUC" << QByteArray::fromHex("c6fccbdc");
    QTest::newRow("JIS to UTF-8") << QByteArray("\x1b$BF|K\\\x1b(B") << "JIS" << kUtf8 << nihon;
    // The output must end with ESC ( B, going back to ASCII after the kanji.
    QTest::newRow("UTF-8 to JIS closes the shift") << nihon << kUtf8 << "JIS" << QByteArray("\x1b$BF|K\\\x1b(B");
    // UTF-16 output has no byte order mark and puts the high byte first.
    QTest::newRow("UTF-8 to UTF-16 is big-endian") << nihon << kUtf8 << kUtf16 << QByteArray::fromHex("65e5672c");
    QTest::newRow("UTF-16 with a big-endian mark") << QByteArray::fromHex("feff65e5672c") << kUtf16 << kUtf8 << nihon;
    // Either mark is read and dropped and sets the byte order.
    QTest::newRow("UTF-16 with a little-endian mark") << QByteArray::fromHex("fffee5652c67") << kUtf16 << kUtf8 << nihon;
    // U+00A5, the yen sign, becomes the single byte 5C.
    QTest::newRow("UTF-16 to Shift-JIS") << QByteArray::fromHex("65e5672c00a5") << kUtf16 << kSjis
                                         << QByteArray::fromHex("93fa967b5c");
    QTest::newRow("EUC to Shift-JIS") << QByteArray::fromHex("c6fccbdc") << "EUC" << kSjis
                                      << QByteArray::fromHex("93fa967b");
    // When both names are the same the bytes come back untouched, even invalid ones.
    QTest::newRow("a name with itself") << QByteArray("\xff\xfe bad") << kUtf8 << kUtf8 << QByteArray("\xff\xfe bad");
    // An unknown source name with the default as target leaves the bytes as they are, as if both
    // were the same encoding.
    QTest::newRow("unknown name to the default") << QByteArray("\x93\xfa") << "Latin-9" << "デフォルト"
                                                 << QByteArray("\x93\xfa");
    QTest::newRow("the default is UTF-8") << nihon << "デフォルト" << "EUC" << QByteArray::fromHex("c6fccbdc");
    QTest::newRow("empty text") << QByteArray() << kSjis << kUtf8 << QByteArray();
}

void TestTextEnco::conversions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QByteArray, expected);
    QCOMPARE(TextEnco::gEncText(text, from, to), expected);
}

void TestTextEnco::cachedConverterIsUsed()
{
    // A cached converter that reads Shift-JIS in place of EUC shows which one ran.
    TextEnco::gTc_EUCUTF8 = std::make_unique<TextConverter>(TextConverter::Encoding::MacJapanese,
                                                           TextConverter::Encoding::Utf8);
    // 93fa is Shift-JIS for 日, so this comes out right only because the replaced EUC converter
    // ran.
    QCOMPARE(TextEnco::gEncText(sjis("93fa"), QStringLiteral("EUC"), kUtf8), QByteArray("日"));
    // gEncTextEtc still reads the real EUC bytes c6fc as 日 after the replacement, so it doesn't go
    // through this cached converter.
    QCOMPARE(TextEnco::gEncTextEtc(sjis("c6fc"), QStringLiteral("EUC"), kUtf8), QByteArray("日"));
}

void TestTextEnco::sameResultsWithoutInit()
{
    const QByteArray mac = sjis("93fa967b5c80");
    const QByteArray withInit = TextEnco::gEncText(mac, kSjis, kUtf8);
    // With the cache emptied, both directions must give the results made with it.
    resetConverters();
    QCOMPARE(TextEnco::gEncText(mac, kSjis, kUtf8), withInit);
    QCOMPARE(TextEnco::gEncText(withInit, kUtf8, kSjis), mac);
}

void TestTextEnco::badBytesAreReplacedAndTheRestKept_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    // 0x20 can't follow the lead byte 0x81, so the lead alone becomes U+FFFD and the space and
    // "abc" are kept.
    QTest::newRow("lead byte without its second") << sjis("8120616263") << kSjis << kUtf8 << "\uFFFD abc";
    // F0 40 is a complete but undecodable pair and gives one U+FFFD; the final 81 has no second
    // byte and gives another.
    QTest::newRow("undecodable pair is one character") << sjis("f040414281") << kSjis << kUtf8 << "\uFFFDAB\uFFFD";
    // A CR after a lead byte is kept as a line end and isn't swallowed into the pair.
    QTest::newRow("lead byte before a line end") << sjis("850d41") << kSjis << kUtf8 << "\uFFFD\rA";
    // U+FF5E has no Mac Japanese code, so writing it gives '?'.
    QTest::newRow("full-width tilde is no Mac Japanese") << QByteArray("a～b") << kUtf8 << kSjis << "a?b";
    QTest::newRow("cut at the end") << sjis("616293") << kSjis << kUtf8 << "ab\uFFFD";
    // 0xFF is not valid UTF-8 and is written as '?', with the kanji after it kept.
    QTest::newRow("invalid UTF-8") << QByteArray("a\xff日") << kUtf8 << kSjis << "a?日";
    QTest::newRow("a character Shift-JIS lacks") << QByteArray("a😀b") << kUtf8 << kSjis << "a?b";
}

void TestTextEnco::badBytesAreReplacedAndTheRestKept()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QByteArray converted = TextEnco::gEncText(text, from, to);
    // Shift-JIS output is read back to UTF-8 so every row compares text; a written '?' reads back
    // as itself.
    if (to == kSjis)
        converted = TextEnco::gEncText(converted, kSjis, kUtf8);
    QCOMPARE(QString::fromUtf8(converted), expected);
}

void TestTextEnco::guess_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shortName");
    // Empty input gives no internet name and the default short name.
    QTest::newRow("empty") << QByteArray() << QByteArray() << "デフォルト";
    QTest::newRow("ASCII") << QByteArray("/home/a/Documents") << QByteArray("UTF-8") << "UTF-8";
    QTest::newRow("UTF-8") << QByteArray("日本語のメモ") << QByteArray("UTF-8") << "UTF-8";
    QTest::newRow("Shift_JIS") << sjis("93fa967b8cea82cc83818382") << QByteArray("Shift_JIS") << "Shift-JIS";
    // EUC-JP and ISO-2022-JP are recognised by name but get no short name of their own, so the
    // short name is the default.
    QTest::newRow("EUC-JP") << QByteArray::fromHex("c6fccbdcb8ec") << QByteArray("EUC-JP") << "デフォルト";
    QTest::newRow("ISO-2022-JP") << QByteArray("\x1b$BF|K\\\x1b(B") << QByteArray("ISO-2022-JP") << "デフォルト";
    QTest::newRow("UTF-16 with a mark") << QByteArray::fromHex("feff65e5") << QByteArray("UTF-16") << "UTF-16";
    // Without a mark, ASCII with zero high bytes is still taken as UTF-16.
    QTest::newRow("UTF-16 of ASCII") << QByteArray::fromHex("00410042") << QByteArray("UTF-16") << "UTF-16";
    // FD followed by a lone lead byte fits no encoding, so no name is given.
    QTest::newRow("no encoding at all") << sjis("fd81") << QByteArray() << "デフォルト";
}

void TestTextEnco::guess()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, name);
    QFETCH(QString, shortName);
    QCOMPARE(TextEnco::guessInternetName(text), name);
    QCOMPARE(TextEnco::gEncTextGetEnc(text), shortName);
}

void TestTextEnco::autoSource()
{
    const QString from = QStringLiteral("Auto");
    QCOMPARE(TextEnco::gEncText(QByteArray("日本"), from, kUtf8), QByteArray("日本"));
    // These bytes are guessed as Shift-JIS and read as Mac Japanese, so the trailing 5C becomes
    // the yen sign.
    QCOMPARE(TextEnco::gEncText(sjis("93fa967b5c"), from, kUtf8), QByteArray("日本¥"));
}

void TestTextEnco::utf8AltFallsBackWhenNothingIsGuessed()
{
    // 0xFD then a lead byte with nothing after it: valid in no encoding.
    QCOMPARE(QString::fromUtf8(TextEnco::gEncUTF8alt(sjis("fd81"), "Shift_JIS")), QStringLiteral("©\uFFFD"));
    // The second argument is used only when guessing fails; with UTF-8 the invalid bytes come back
    // unchanged.
    QCOMPARE(TextEnco::gEncUTF8alt(sjis("fd81"), "UTF-8"), sjis("fd81"));
    // Once the guess succeeds, the second argument is ignored: these bytes are read as Shift-JIS,
    // the marked UTF-16 below as UTF-16 and valid UTF-8 as itself.
    QCOMPARE(TextEnco::gEncUTF8alt(sjis("93fa"), "UTF-8"), QByteArray("日"));
    QCOMPARE(TextEnco::gEncUTF8alt(QByteArray::fromHex("feff65e5"), "Shift_JIS"), QByteArray("日"));
    QCOMPARE(TextEnco::gEncUTF8alt(QByteArray("日"), "Shift_JIS"), QByteArray("日"));
}

void TestTextEnco::defUtf8TakesBytesAsUtf8()
{
    // Valid UTF-8 decodes to the same text.
    QCOMPARE(TextEnco::gEncDefUTF8(QByteArray("年末の予定")), QStringLiteral("年末の予定"));
    QCOMPARE(TextEnco::gEncDefUTF8(sjis("93fa")).size(), 2); // not valid UTF-8: nothing is converted
}

// Runs without a GUI; the .moc include is needed for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestTextEnco)
#include "tst_textenco.moc"

/*
 * Tests PrefFile, which turns the preference lists (101 numbers, 41 strings and a board list) into
 * an encoded byte file and reads them back. The local Builder writes such files without going
 * through PrefFile, so the reader can be fed truncated, oversized and "pref:1" files. Every text
 * is encoded with the key the layout test decodes with, and strings 17 to 19 are written as
 * blocks. The in-memory tests call write and then read. The file tests use OpenPref and
 * SavePrefContent on a TestHome folder with a ScriptedUi, and init resets the Globals lists before
 * each test.
 */
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "util/PasswordVerifier.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "ScriptedUi.h"
#include "shared/Globals.h"
#include "TestHome.h"
#include "util/Enigma.h"

#include <QtTest>

Q_DECLARE_METATYPE(PrefFile::Form)

class TestPrefFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrip();
    void longTextsRoundTrip_data();
    void longTextsRoundTrip();
    void layout();
    void passwordKeptAsVerifier_data();
    void passwordKeptAsVerifier();
    void truncatedFile_data();
    void truncatedFile();
    void oversizedCounts();
    void boardCountBeyondBoards();
    void zeroBoardsKeepBoards();
    void olderFile();
    void currentFileWins();
    void noFolder();
    void noFile();
    void saveWithoutFolder();
    void foldersThroughAliases();
    void lostFolder();

private:
    // Fresh lists filled by PrefStore::initPref and used as the read target. Comparing them with a
    // second default-built Prefs shows which entries the reader left untouched.
    struct Prefs {
        QList<qint32> pref = QList<qint32>(101);
        QStringList prefS = QStringList(41);
        QStringList categories;
        QStringList boards;
        Prefs() { PrefStore::initPref(pref, prefS, categories); }
        // Bundles the three lists that read fills. categories is filled by initPref but is not
        // passed.
        PrefFile::Target target() { return {pref, prefS, boards}; }
    };
};

namespace {

// Independent builder of a preference file: numbers and texts as given.
class Builder
{
public:
    Builder &text(const QByteArray &bytes)
    {
        m_out.writePString(Enigma::Encode(bytes, "9j"));
        return *this;
    }
    // A number is written as the text of its decimal digits, so 101 becomes the encoded text
    // "101".
    Builder &number(qint64 value) { return text(QByteArray::number(value)); }
    Builder &block(const QByteArray &bytes)
    {
        m_out.writeBlock(Enigma::Encode(bytes, "9j"));
        return *this;
    }
    // A string section of count entries, entry i given by make(i).
    Builder &strings(int count, const std::function<QByteArray(int)> &make)
    {
        number(count);
        for (int i = 0; i < count; ++i)
            (i >= 17 && i <= 19) ? block(make(i)) : text(make(i));
        return *this;
    }
    Builder &numbers(int count, const std::function<qint64(int)> &make)
    {
        // The count comes first and may differ from 101 or 41, which lets tests build short and
        // oversized sections.
        number(count);
        for (int i = 0; i < count; ++i)
            number(make(i));
        return *this;
    }
    QByteArray bytes() const { return m_out.data(); }

private:
    BinaryStream m_out;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper. A failed open marks the test failed, but the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestPrefFile::init()
{
    // The Globals lists are shared by all the file tests. Resetting them keeps one test's OpenPref
    // results out of the next.
    Globals::resetState();
}

void TestPrefFile::roundTrip()
{
    Prefs out;
    for (int i = 0; i < 101; ++i)
        out.pref[i] = i % 3 ? i * 7 : -i;
    // There are four board entries below. boardCountBeyondBoards shows the reader keeps pref[29]
    // at the number of complete entry pairs it finds.
    out.pref[29] = 2;
    // The smallest qint32 checks that the extreme negative value survives the decimal text form.
    out.pref[50] = std::numeric_limits<qint32>::min();
    for (int i = 0; i < 41; ++i)
        out.prefS[i] = QStringLiteral("文字列%1").arg(i);
    out.prefS[9] = PasswordVerifier::make(QStringLiteral("pw")); // comes back as it is
    // A trailing empty QString checks that an empty board text is kept rather than dropped.
    out.boards = {QStringLiteral("日記"), QStringLiteral("sub/日記.qzb"), QStringLiteral("b"), QString()};
    PrefFile::Aliases aliases;
    // Each alias holds all 256 byte values in a different order. Alias 1 is then emptied, so an
    // empty alias must still come back as a present, empty value.
    for (int i = 0; i < 3; ++i) {
        for (int b = 0; b < 256; ++b)
            aliases[i] += char((b * (i + 3)) & 0xFF);
    }
    aliases[1].clear();

    Prefs in;
    const auto readAliases = PrefFile::read(PrefFile::write(out.pref, out.prefS, out.boards, aliases),
                                            PrefFile::Form::Current, in.target());
    QCOMPARE(in.pref, out.pref);
    for (int i = 0; i < 41; ++i)
        QCOMPARE(in.prefS[i], i >= 17 && i <= 19 ? Prefs().prefS[i] : out.prefS[i]);
    QCOMPARE(in.boards, out.boards);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(readAliases[i], std::optional<QByteArray>(aliases[i]));
}

void TestPrefFile::longTextsRoundTrip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    // 127 and 128 bytes sit on either side of the switch from a P-string to the "*" marker plus a
    // block, as layout shows.
    QTest::newRow("127 bytes fit a P-string") << 0 << 127;
    QTest::newRow("128 bytes") << 8 << 128;
    QTest::newRow("long path") << 14 << 1000;
    QTest::newRow("beyond the pair-code position limit") << 40 << 5000;
}

void TestPrefFile::longTextsRoundTrip()
{
    QFETCH(int, index);
    QFETCH(int, length);
    Prefs out;
    QByteArray text;
    // Each 5-byte unit is "ab" plus the three UTF-8 bytes of 日. At 128 = 25 * 5 + 3 the cut falls
    // inside 日, so fromUtf8 stores a replacement character, and that text must still round-trip.
    while (text.size() < length)
        text += "ab日";
    text.truncate(length);
    out.prefS[index] = QString::fromUtf8(text);
    out.pref[29] = 1;
    // A 200-character board name also goes past 127 bytes, so the board section uses the long form
    // too. pref[29] = 1 matches the single pair.
    out.boards = {QString(200, QLatin1Char('n')), QStringLiteral("p")};
    const QByteArray bytes = PrefFile::write(out.pref, out.prefS, out.boards);

    Prefs in;
    PrefFile::read(bytes, PrefFile::Form::Current, in.target());
    // This is compared alone first so that a failure points at the changed entry before the whole
    // list is compared.
    QCOMPARE(in.prefS[index].toUtf8(), out.prefS[index].toUtf8());
    QCOMPARE(in.prefS, out.prefS);
    QCOMPARE(in.boards, out.boards);
    QCOMPARE(in.pref, out.pref);
}

void TestPrefFile::passwordKeptAsVerifier_data()
{
    QTest::addColumn<PrefFile::Form>("form");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    const QString verifier = PasswordVerifier::make(QStringLiteral("Abc-1"));
    // The rows are a plain password in the current form, a plain Shift-JIS one in the older form,
    // an existing verifier, and no password. typed differs from stored in letter case in two rows,
    // and matches must still accept it.
    QTest::newRow("plain in pref2") << PrefFile::Form::Current << QByteArray("Tsuki-2010") << "tsuki-2010";
    QTest::newRow("plain Shift-JIS in pref") << PrefFile::Form::Older << QByteArray::fromHex("82d082dd82c2") << "ひみつ";
    QTest::newRow("verifier") << PrefFile::Form::Current << verifier.toLatin1() << "abc-1";
    QTest::newRow("no password") << PrefFile::Form::Current << QByteArray() << "";
}

// The application password reaches memory and the file only as its verifier,
// and a verifier comes back unchanged through later saves.
void TestPrefFile::passwordKeptAsVerifier()
{
    QFETCH(PrefFile::Form, form);
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    // Only string 9 carries data, and the header is "pref:2" in every row. The rows differ only in
    // the form argument and the stored bytes.
    const QByteArray file = Builder()
                                .text("pref:2")
                                .numbers(101, [](int) { return 0; })
                                .strings(41, [&](int i) { return i == 9 ? stored : QByteArray(); })
                                .number(0)
                                .bytes();
    Prefs in;
    PrefFile::read(file, form, in.target());
    const QString password = in.prefS[9];
    // An empty stored password stays empty. Any other must become a verifier that accepts typed
    // and rejects typed with a character added.
    QCOMPARE(password.isEmpty(), typed.isEmpty());
    if (!typed.isEmpty()) {
        QVERIFY(PasswordVerifier::isVerifier(password));
        QVERIFY(PasswordVerifier::matches(typed, password));
        QVERIFY(!PasswordVerifier::matches(typed + "x", password));
    }

    const QByteArray saved = PrefFile::write(in.pref, in.prefS, in.boards);
    // A stored plain password must not appear in the saved bytes in its encoded plain form. The
    // check is skipped when the file already held a verifier.
    if (!typed.isEmpty() && !PasswordVerifier::isVerifier(QString::fromLatin1(stored)))
        QVERIFY(!saved.contains(Enigma::Encode(typed.toUtf8(), "9j")));
    Prefs again;
    PrefFile::read(saved, PrefFile::Form::Current, again.target());
    // Reading the saved file gives back the same verifier, so a further save neither wraps nor
    // changes it.
    QCOMPARE(again.prefS[9], password);
}

void TestPrefFile::layout()
{
    Prefs prefs;
    // 128 bytes is one more than a P-string holds, so string 3 is forced into the long form.
    prefs.prefS[3] = QString(128, QLatin1Char('x'));
    const QByteArray bytes = PrefFile::write(prefs.pref, prefs.prefS, prefs.boards);
    BinaryStream in(bytes);
    // The expected order is: tag, count 101, the numbers, count 41, the strings, then the board
    // count. Every text is decoded with the Builder's key.
    QCOMPARE(Enigma::Decode(in.readPString(), "9j"), QByteArray("pref:2"));
    QCOMPARE(Enigma::Decode(in.readPString(), "9j"), QByteArray("101"));
    for (int i = 0; i < 101; ++i)
        QCOMPARE(Enigma::Decode(in.readPString(), "9j"), QByteArray::number(prefs.pref[i]));
    QCOMPARE(Enigma::Decode(in.readPString(), "9j"), QByteArray("41"));
    for (int i = 0; i < 41; ++i) {
        if (i >= 17 && i <= 19) {
            QCOMPARE(in.readBlock(), QByteArray()); // empty paths: blocks of length 0
        } else if (i == 3) {
            QCOMPARE(in.readPString(), QByteArray("*")); // the long form
            QCOMPARE(Enigma::Decode(in.readBlock(), "9j"), QByteArray(128, 'x'));
        } else {
            QCOMPARE(Enigma::Decode(in.readPString(), "9j"), prefs.prefS[i].toUtf8());
        }
    }
    // With no boards, the file ends with a board count of 0.
    QCOMPARE(Enigma::Decode(in.readPString(), "9j"), QByteArray("0"));
    // ok() rules out a short read, and atEnd() rules out trailing bytes.
    QVERIFY(in.ok());
    QVERIFY(in.atEnd());
}

void TestPrefFile::truncatedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("numbersRead");
    QTest::addColumn<int>("stringsRead");
    // Numbers are 1000 + i so a value that was read is recognizable. Number 29 is expected at its
    // default in every row, and so are strings 9 and 17 to 19.
    const auto number = [](int i) { return i == 29 ? 0 : 1000 + i; };
    // The password (9) stays empty: a plain one would come back as a verifier.
    const auto string = [](int i) { return i == 9 ? QByteArray() : "s" + QByteArray::number(i); };
    const QByteArray numbers = Builder().text("pref:2").numbers(101, number).bytes();
    BinaryStream cutBlock;
    // A length of 100 followed by only five bytes makes a block that ends early.
    cutBlock.writeUInt32(100);
    cutBlock.writeBytes("abcde");
    // Count 60: the reader takes 60 numbers, leaves 60 to 100 at their defaults, and still finds
    // the whole string section after them.
    QTest::newRow("numeric count 60") << Builder().text("pref:2").numbers(60, number).strings(41, string).bytes() << 60 << 41;
    // Each row gives how many leading numbers and strings survive the cut. Everything after the
    // cut stays at its default.
    QTest::newRow("ends inside numbers") << numbers.left(200) << 20 << 0;
    QTest::newRow("ends inside strings") << numbers + Builder().strings(41, string).bytes().left(60) << 101 << 11;
    // Seventeen whole strings are followed by the cut block at entry 17, so strings 0 to 16 are
    // kept.
    QTest::newRow("ends in a block") << numbers + Builder().strings(17, string).bytes() + cutBlock.data() << 101 << 17;
    // A tag other than "pref:2" means nothing at all is taken.
    QTest::newRow("only the tag") << Builder().text("other").bytes() << 0 << 0;
    QTest::newRow("empty") << QByteArray() << 0 << 0;
}

void TestPrefFile::truncatedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, numbersRead);
    QFETCH(int, stringsRead);
    Prefs prefs;
    const Prefs defaults;
    PrefFile::read(bytes, PrefFile::Form::Current, prefs.target());
    // A partial read keeps every entry read before the failure and leaves the rest as they were.
    for (int i = 0; i < 101; ++i)
        QCOMPARE(prefs.pref[i], i < numbersRead && i != 29 ? 1000 + i : defaults.pref[i]);
    for (int i = 0; i < 41; ++i)
        QCOMPARE(prefs.prefS[i], i < stringsRead && i != 9 && (i < 17 || i > 19) ? QStringLiteral("s%1").arg(i) : defaults.prefS[i]);
}

void TestPrefFile::oversizedCounts()
{
    // 150 numbers and 50 strings go past the 101 and 41 slots. The extras must be skipped, not
    // stored, so the board section after them still parses.
    const QByteArray bytes = Builder()
                                 .text("pref:2")
                                 .numbers(150, [](int i) { return i; })
                                 .strings(50, [](int i) { return "s" + QByteArray::number(i); })
                                 .number(1)
                                 .text("board")
                                 .text("path")
                                 .bytes();
    Prefs prefs;
    prefs.pref[29] = 0;
    PrefFile::read(bytes, PrefFile::Form::Current, prefs.target());
    // The lists keep their sizes, and only the first 101 numbers and 41 strings land.
    QCOMPARE(prefs.pref.size(), 101);
    QCOMPARE(prefs.pref[100], 100);
    QCOMPARE(prefs.prefS.size(), 41);
    QCOMPARE(prefs.prefS[40], QStringLiteral("s40"));
    QCOMPARE(prefs.boards, (QStringList{"board", "path"}));
}

void TestPrefFile::boardCountBeyondBoards()
{
    // The board count says 5 but only three texts follow, so the reader keeps the pair "a" and
    // "a.qzb", drops the lone "b", and sets pref[29] to 1.
    const QByteArray bytes = Builder()
                                 .text("pref:2")
                                 .numbers(101, [](int i) { return i == 29 ? 5 : 0; })
                                 .strings(41, [](int) { return QByteArray(); })
                                 .number(5)
                                 .text("a")
                                 .text("a.qzb")
                                 .text("b")
                                 .bytes();
    Prefs prefs;
    PrefFile::read(bytes, PrefFile::Form::Current, prefs.target());
    QCOMPARE(prefs.boards, (QStringList{"a", "a.qzb"}));
    QCOMPARE(prefs.pref[29], 1);
    // The empty string 21 and the zero number 68 come back with fixed values instead of as
    // written.
    QCOMPARE(prefs.prefS[21], QStringLiteral("SmsgDefault"));
    QCOMPARE(prefs.pref[68], 1);
}

void TestPrefFile::zeroBoardsKeepBoards()
{
    Prefs out;
    // With pref[29] at 0, the board written alongside is not loaded and the target's own list
    // survives.
    out.pref[29] = 0;
    Prefs in;
    in.boards = {QStringLiteral("kept")};
    PrefFile::read(PrefFile::write(out.pref, out.prefS, {QStringLiteral("ignored")}), PrefFile::Form::Current,
                   in.target());
    QCOMPARE(in.boards, QStringList{QStringLiteral("kept")});
    QCOMPARE(in.pref[29], 0);
}

void TestPrefFile::olderFile()
{
    TestHome home;
    // ScriptedUi supplies the asked() and messages() lists checked below.
    ScriptedUi ui;
    const QByteArray nihon = QByteArray::fromHex("93fa967b"); // 日本 in Shift-JIS
    // The numbers are 40 + i. So 41 to 44, written as 81 to 84, are expected at 0, while 45 keeps
    // its written 85.
    const QByteArray bytes = Builder()
                                 .text("pref:1")
                                 .numbers(101, [](int i) { return i == 17 ? 0 : 40 + i; })
                                 .strings(41, [&](int i) { return i == 21 ? QByteArray() : nihon + QByteArray::number(i); })
                                 .number(1)
                                 .text(nihon)
                                 .text("path")
                                 .bytes();
    writeFile(AppPaths::preferenceFolder() + "pref", bytes);
    // This is set before opening to show that reading a "pref:1" file leaves string 19 as it was.
    Globals::gPrefS[19] = QStringLiteral("/kept/");
    PrefFile::OpenPref();
    QVERIFY(ui.asked().isEmpty());
    QCOMPARE(Globals::gPrefS[0], QStringLiteral("日本0"));
    QCOMPARE(Globals::gPrefS[19], QStringLiteral("/kept/")); // the old alias blocks are not used
    QCOMPARE(Globals::gPrefS[18], QString());
    // String 8 is replaced by a fixed value rather than the written Shift-JIS text.
    QCOMPARE(Globals::gPrefS[8], QStringLiteral("1*,140,0,0"));
    QCOMPARE(Globals::gPrefS[21], QStringLiteral("SmsgDefault"));
    QCOMPARE(Globals::gPref[17], 1);
    for (int i = 41; i <= 44; ++i)
        QCOMPARE(Globals::gPref[i], 0);
    QCOMPARE(Globals::gPref[45], 85);
    QCOMPARE(Globals::gPref[68], 1);
    QCOMPARE(Globals::gPrefS3, (QStringList{"日本", "path"}));

    // Quitting writes "pref2", which is read from then on; "pref" stays.
    QVERIFY(PrefFile::SavePrefContent());
    QVERIFY(QFileInfo::exists(AppPaths::preferenceFolder() + "pref"));
    // After the reset, OpenPref must read pref2 and arrive at the same values.
    Globals::resetState();
    PrefFile::OpenPref();
    QCOMPARE(Globals::gPrefS[0], QStringLiteral("日本0"));
    QCOMPARE(Globals::gPrefS3, (QStringList{"日本", "path"}));
}

void TestPrefFile::currentFileWins()
{
    TestHome home;
    ScriptedUi ui;
    Prefs current;
    current.prefS[0] = QStringLiteral("新");
    // Both files exist, and the asserts show the values come from pref2, not from pref.
    writeFile(AppPaths::preferenceFolder() + "pref2", PrefFile::write(current.pref, current.prefS, {}));
    writeFile(AppPaths::preferenceFolder() + "pref",
              Builder().text("pref:1").numbers(0, nullptr).strings(1, [](int) { return QByteArray("old"); }).bytes());
    PrefFile::OpenPref();
    QCOMPARE(Globals::gPrefS[0], QStringLiteral("新"));
    QCOMPARE(Globals::gPref[41], current.pref[41]);
}

void TestPrefFile::noFolder()
{
    TestHome home;
    ScriptedUi ui;
    // The preference folder points at a path that does not exist yet. OpenPref must create it
    // without asking and keep the defaults, and a save then writes pref2 there.
    const QString folder = home.file("config/Quorvane初期設定/");
    AppPaths::setOverride(AppPaths::Folder::Preferences, folder);
    PrefStore::initPref(Globals::gPref, Globals::gPrefS, Globals::gPrefS2);
    const QList<qint32> defaults = Globals::gPref;
    PrefFile::OpenPref();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(ui.asked().isEmpty());
    QCOMPARE(Globals::gPref, defaults);
    QVERIFY(PrefFile::SavePrefContent());
    QVERIFY(QFileInfo::exists(folder + "pref2"));
}

void TestPrefFile::noFile()
{
    TestHome home;
    ScriptedUi ui;
    PrefStore::initPref(Globals::gPref, Globals::gPrefS, Globals::gPrefS2);
    const QStringList defaults = Globals::gPrefS;
    PrefFile::OpenPref();
    // The folder exists but no file does, so a single notice is shown and the defaults stay.
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("初期設定ファイルがありません。デフォルトの設定で起動します。")});
    QCOMPARE(Globals::gPrefS, defaults);
}

void TestPrefFile::foldersThroughAliases()
{
    TestHome home;
    ScriptedUi ui;
    // Folder 19 exists, 18 is empty, and 17 names a missing path. After a save and a reset, 19
    // comes back with a trailing slash and no question is asked.
    Globals::gPrefS[19] = home.makeFolder("my documents");
    Globals::gPrefS[18] = QString();
    Globals::gPrefS[17] = QStringLiteral("/nowhere/program");
    QVERIFY(PrefFile::SavePrefContent());
    Globals::resetState();
    PrefFile::OpenPref();
    QCOMPARE(Globals::gPrefS[19], home.file("my documents/"));
    QVERIFY(Globals::gPrefS[18].isEmpty());
    QVERIFY(Globals::gPrefS[17].isEmpty()); // found anew by the start-up
    QVERIFY(ui.asked().isEmpty());
}

void TestPrefFile::lostFolder()
{
    TestHome home;
    ScriptedUi ui;
    Globals::gPrefS[19] = home.makeFolder("gone soon");
    QVERIFY(PrefFile::SavePrefContent());
    // The folder is removed after saving, so the reference stored for it no longer resolves.
    QVERIFY(QDir(home.file("gone soon")).removeRecursively());
    Globals::resetState();
    PrefFile::OpenPref(); // the user cancels the folder chooser
    QVERIFY(Globals::gPrefS[19].isEmpty());
    QCOMPARE(ui.messages().last(), QStringLiteral("必要なファイルの所在が不明なので、処理を続行できません。:19"));
}

void TestPrefFile::saveWithoutFolder()
{
    TestHome home;
    AppPaths::setOverride(AppPaths::Folder::Preferences, home.file("gone/"));
    // Unlike OpenPref in noFolder, saving does not create a missing preference folder. It fails
    // and leaves nothing behind.
    QVERIFY(!PrefFile::SavePrefContent());
    QVERIFY(!QFileInfo::exists(home.file("gone")));
}

QTEST_GUILESS_MAIN(TestPrefFile)
#include "tst_preffile.moc"

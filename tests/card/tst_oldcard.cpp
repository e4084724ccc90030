/*
 * Tests how CardDB reads the older card format and how SetupWizard takes over a previous card on
 * first run. Each test writes its input with the OldFiles helpers into a fresh TestHome, and
 * ScriptedUi records messages instead of showing them. readsOlderCard checks how old pages and
 * settings map to CardPage keys and pPref slots, then round-trips the result through the current
 * format. The other tests cover a non-card header, damaged bytes, refusing the older type, the
 * sidecar that carries styles and window position, and converting the card found in the
 * preferences folder.
 */
#include "board/MemberStream.h"
#include "board/StyleScrap.h"
#include "card/CardDB.h"
#include "platform/AppPaths.h"
#include "platform/FileMeta.h"
#include "services/SetupWizard.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "util/Enigma.h"

#include "OldFiles.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

using namespace OldFiles;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    // QVERIFY inside a void helper only returns from this helper on failure, so the calling test
    // carries on and fails on its own later checks.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a two-run style scrap, plain text then bold text, in the serialized form the sidecar's
// style resource holds.
QByteArray boldScrap(const QString &plain, const QString &bold)
{
    StyledText runs;
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = plain;
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = bold;
    runs.runs.last().bold = true;
    return StyleScrap::fromStyledText(runs);
}

} // namespace

class TestOldCard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsOlderCard_data();
    void readsOlderCard();
    void notACard();
    void damaged_data();
    void damaged();
    void olderTypeNeedsAsking();
    void stylesAndWindowFromTheSidecar();
    void takeOverConvertsThePreviousCard();
    void takeOverKeepsAnExistingDocument();

private:
    QString writeOld(const QString &name, const QByteArray &bytes);
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestOldCard::init()
{
    // Each test gets a new home folder and scripted UI. The global preference tables are reset to
    // their expected lengths, filled with zeros and empty strings.
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    Globals::gPref = QList<qint32>(101, 0);
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gDialog = QStringList(QList<QString>(101));
    // notACard expects its message to be this dialog text with a code suffix, so it has to be
    // filled in here.
    Globals::gDialog[16] = QStringLiteral("書類の形式が正しくないので、開けません。");
}

void TestOldCard::cleanup()
{
    // Only the UI is dropped here; the home stays until the next init replaces it.
    m_ui.reset();
}

QString TestOldCard::writeOld(const QString &name, const QByteArray &bytes)
{
    const QString path = m_home->file(name);
    write(path, bytes);
    return path;
}

void TestOldCard::readsOlderCard_data()
{
    // The third header field being pass sets the password flag in pPref[9], and the fourth being
    // enigma sets the scrambling flag in pPref[10]; any other values leave both at 0.
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint32>("password");
    QTest::addColumn<qint32>("scrambled");
    QTest::newRow("plain") << QByteArray("card:2:none:none") << 0 << 0;
    QTest::newRow("password") << QByteArray("card:x:pass:other") << 1 << 0;
    QTest::newRow("scrambled") << QByteArray("card:2:none:enigma") << 0 << 1;
}

void TestOldCard::readsOlderCard()
{
    QFETCH(QByteArray, header);
    QFETCH(qint32, password);
    QFETCH(qint32, scrambled);
    OldPage first;
    first.body = QStringLiteral("歯医者\r午後三時から");
    first.keywords = {QStringLiteral("病院"), QStringLiteral("予約")};
    first.done = 1;
    OldPage second;
    second.kind = 1;
    second.body = QStringLiteral("買い物リスト");
    // Two note values here and eight on the third page exercise both too few and too many notes.
    second.notes = {5, 6};
    OldPage third;
    third.notes = {1, 2, 3, 4, 5, 6, 7, 8};
    const QString path =
        writeOld(QStringLiteral("古いカード"), oldCard({first, second, third}, header, QStringLiteral("ひみつ")));
    // The writer tags the file with the older format's type code in its file metadata.
    QCOMPARE(FileMeta::macType(path), QByteArray("Crd2"));
    CardDB card;
    card.pPath = path;
    // A first argument of true accepts the older type; olderTypeNeedsAsking shows false refuses
    // the same file.
    QVERIFY(card.InitAppClass(true, false));
    QVERIFY(card.pOld);
    QCOMPARE(card.pPref[9], password);
    QCOMPARE(card.pPref[10], scrambled);
    QCOMPARE(card.pPass, QStringLiteral("ひみつ"));
    // pPref[2] holds the page count, 3 here.
    QCOMPARE(card.pPref[2], 3);
    QCOMPARE(card.pPage.size(), 3);
    const CardPage &a = card.pPage[0];
    // The heading is the body's text up to the first carriage return.
    QCOMPARE(a.text(CardPage::Heading), QStringLiteral("歯医者"));
    QCOMPARE(QString::fromUtf8(a.bytes(CardPage::Body)), QStringLiteral("歯医者\r午後三時から"));
    QCOMPARE(a.num(CardPage::KeywordCount), 2);
    QCOMPARE(a.text(CardPage::FirstKeyword + 1), QStringLiteral("予約"));
    QCOMPARE(QList<qint32>({a.num(1), a.num(2), a.num(11), a.num(12), a.num(13), a.num(17), a.num(18), a.num(20), a.num(31)}),
             QList<qint32>({0, 3, 2004, 7, 8, 1, 1, 2, 1}));
    QCOMPARE(a.text(CardPage::Created), QStringLiteral("2004.7.1 / 8:0:0"));
    QCOMPARE(a.num(CardPage::Forward), 1);
    QCOMPARE(a.num(CardPage::Reserved21), 0);
    QVERIFY(!a.contains(CardPage::Pause));
    QCOMPARE(a.num(CardPage::NoteColor2), 0x445566);
    QCOMPARE(card.pPage[1].text(CardPage::Heading), QStringLiteral("買い物リスト"));
    // Missing note values take the defaults; extra ones are left out.
    QCOMPARE(QList<qint32>({card.pPage[1].num(51), card.pPage[1].num(52), card.pPage[1].num(53),
                            card.pPage[1].num(56)}),
             QList<qint32>({5, 6, 220, 0xFFFF99}));
    // With eight note values, keys 51 to 56 take the first six in order, so key 56 holds 6 and the
    // seventh and eighth are dropped.
    QCOMPARE(card.pPage[2].num(56), 6);
    QCOMPARE(card.pPage[2].text(CardPage::Heading), QString());

    // Written in the current format, it reads back the same.
    card.pDoc = m_home->file(QStringLiteral("変換.qzc"));
    // SaveFileClass writes to pDoc, so pointing pDoc at a new name writes a converted copy beside
    // the old file.
    QVERIFY(card.SaveFileClass());
    CardDB converted;
    QCOMPARE(converted.LoadContent(card.pDoc, true), 0);
    QCOMPARE(converted.pPage[0].text(CardPage::Heading), QStringLiteral("歯医者"));
    QCOMPARE(converted.pPage[0].text(CardPage::FirstKeyword), QStringLiteral("病院"));
    // The scrambling flag survives the conversion.
    QCOMPARE(converted.pPref[10], scrambled);
}

void TestOldCard::notACard()
{
    const QString path = writeOld(QStringLiteral("ボード"), oldCard({}, "board:2:none:none"));
    CardDB card;
    // A header naming another kind of document gives OldNotCard and reports dialog text 16 with a
    // suffix. The CardDB keeps its single default page and pOld stays unset; a path that does not
    // exist gives OldNoFile.
    QCOMPARE(card.LoadOldCard(path, true), qint32(CardDB::OldNotCard));
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("書類の形式が正しくないので、開けません。(4o)")});
    QCOMPARE(card.pPage.size(), 1);
    QVERIFY(!card.pOld);
    QCOMPARE(card.LoadOldCard(m_home->file(QStringLiteral("ない")), true), qint32(CardDB::OldNoFile));
}

void TestOldCard::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    OldPage page;
    page.body = QStringLiteral("本文");
    page.keywords = {QStringLiteral("語")};
    // Two identical pages make a good file whose tail can be cut at several depths.
    const QByteArray good = oldCard({page, page});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the settings") << good.left(40);
    QTest::newRow("cut in the second page") << good.left(good.size() - 10);
    QTest::newRow("cut in the last note") << good.left(good.size() - 1);
    QByteArray hugePages = good;
    const int settings = 1 + 16 + 1 + 2 + 4; // the header, the password and the count
    // Overwrites the 4 bytes two settings values past the settings count; the row name says these
    // hold the page count, now far more than the bytes can hold.
    hugePages.replace(settings + 2 * 4, 4, QByteArray("\x00\x10\x00\x00", 4));
    QTest::newRow("page count huge") << hugePages;
    QByteArray hugeSettings = good;
    // The 4 bytes just before settings starts are the settings count itself, replaced here with a
    // huge value.
    hugeSettings.replace(settings - 4, 4, QByteArray("\x7f\x00\x00\x00", 4));
    QTest::newRow("settings count huge") << hugeSettings;
}

void TestOldCard::damaged()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeOld(QStringLiteral("壊れた"), bytes);
    CardDB card;
    // A marker in pPref[5] lets the checks below show that a damaged file changes no setting: one
    // empty page, the marker intact and pOld unset.
    card.pPref[5] = 9;
    QCOMPARE(card.LoadOldCard(path, true), qint32(CardDB::OldDamaged));
    QCOMPARE(card.pPage.size(), 1);
    QVERIFY(card.pPage[0].isEmpty());
    QCOMPARE(card.pPref[5], 9);
    QVERIFY(!card.pOld);
}

void TestOldCard::olderTypeNeedsAsking()
{
    OldPage page;
    page.body = QStringLiteral("本文");
    const QString path = writeOld(QStringLiteral("古い"), oldCard({page}));
    CardDB card;
    card.pPath = path;
    // Without permission for the older type, InitAppClass returns false; the page count setting
    // stays 0 and pOld stays unset.
    QVERIFY(!card.InitAppClass(false, false));
    QCOMPARE(card.pPref[2], 0);
    QVERIFY(!card.pOld);
}

void TestOldCard::stylesAndWindowFromTheSidecar()
{
    OldPage first;
    first.body = QStringLiteral("普通太字");
    OldPage second;
    second.body = QStringLiteral("二枚目");
    const QString path = writeOld(QStringLiteral("スタイル付き"), oldCard({first, second}));
    const QByteArray scrap = boldScrap(QStringLiteral("普通"), QStringLiteral("太字"));
    // The sidecar sits beside the card under the same name with a "._" prefix. It holds a style
    // resource and a window-position resource of tab-separated numbers.
    write(m_home->file(QStringLiteral("._スタイル付き")),
          appleDouble(resourceFork({{"styl", 1128, scrap}, {"WPos", 128, "40\t60\t500\t420"}})));
    CardDB card;
    card.pPath = path;
    QVERIFY(card.InitAppClass(true, true));
    // The style resource turns styled text on (pPref[4] is 1), and only the first page gets it as
    // BodyStyle. The four position numbers land in pPref2[1] to pPref2[4].
    QCOMPARE(card.pPref[4], 1);
    QCOMPARE(card.pPage[0].bytes(CardPage::BodyStyle), scrap);
    QCOMPARE(card.pPage[1].bytes(CardPage::BodyStyle), QByteArray());
    const StyledText styled = Globals::gStyleSet(card.pPage[0].bytes(CardPage::Body));
    QCOMPARE(styled.text(), QStringLiteral("普通太字"));
    QVERIFY(styled.runs.size() >= 2);
    QVERIFY(styled.runs.last().bold);
    QCOMPARE(Globals::gStyleSet(card.pPage[1].bytes(CardPage::Body)).text(), QStringLiteral("二枚目"));
    QCOMPARE(QList<qint32>({card.pPref2[1], card.pPref2[2], card.pPref2[3], card.pPref2[4]}),
             QList<qint32>({40, 60, 500, 420}));
    // The old file itself becomes the document path, and its modification date is read.
    QCOMPARE(card.pDoc, path);
    QVERIFY(card.pDateM.isValid());
}

void TestOldCard::takeOverConvertsThePreviousCard()
{
    const QString preferences = AppPaths::asFolder(AppPaths::preferenceFolder());
    QVERIFY(QDir().mkpath(preferences));
    const QString documents = m_home->makeFolder(QStringLiteral("書類"));
    Globals::gPrefS[19] = documents;
    // GenSetupWizd2 reports whether a previous card is waiting in the preferences folder: false
    // before the file is written, true after.
    QVERIFY(!SetupWizard::GenSetupWizd2());
    OldPage page;
    page.body = QStringLiteral("引き継ぐカード\r二行目");
    write(preferences + QStringLiteral("card"), oldCard({page}));
    QVERIFY(SetupWizard::GenSetupWizd2());
    Globals::gPref[67] = 1; // the converted document keeps its plain name
    // Converts the previous card into the documents folder named in gPrefS[19], with the current
    // type code. It creates no board there, leaves the original in the preferences folder and
    // shows no message.
    SetupWizard::GenSetupWizd3();
    const QString converted = documents + QStringLiteral("card");
    QCOMPARE(FileMeta::macType(converted), QByteArray("Crd3"));
    QVERIFY(!QFile::exists(documents + QStringLiteral("board")));
    CardDB card;
    QCOMPARE(card.LoadContent(converted, true), 0);
    QCOMPARE(card.pPage.size(), 1);
    QCOMPARE(card.pPage[0].text(CardPage::Heading), QStringLiteral("引き継ぐカード"));
    QCOMPARE(Globals::gStyleSet(card.pPage[0].bytes(CardPage::Body)).text(), QStringLiteral("引き継ぐカード\r二行目"));
    QVERIFY(QFile::exists(preferences + QStringLiteral("card")));
    QVERIFY(m_ui->messages().isEmpty());
}

void TestOldCard::takeOverKeepsAnExistingDocument()
{
    const QString preferences = AppPaths::asFolder(AppPaths::preferenceFolder());
    QVERIFY(QDir().mkpath(preferences));
    const QString documents = m_home->makeFolder(QStringLiteral("書類"));
    Globals::gPrefS[19] = documents;
    write(preferences + QStringLiteral("card"), oldCard({}));
    write(documents + QStringLiteral("card"), "mine");
    write(preferences + QStringLiteral("board"), "not a board at all");
    // A card already in the documents folder is not overwritten, and a preferences file that is
    // not a board is not copied. The scripted UI ends up with two messages.
    SetupWizard::GenSetupWizd3();
    QFile mine(documents + QStringLiteral("card"));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    QVERIFY(!QFile::exists(documents + QStringLiteral("board")));
    QCOMPARE(m_ui->messages().size(), 2);
}

QTEST_MAIN(TestOldCard)
#include "tst_oldcard.moc"

/*
 * Exercises how CardDB builds, saves and loads a card document: the settings and page members it
 * writes, their exact byte layout, how a save streams the pages' member into the container, and
 * how damaged or foreign files are refused. Helpers build pages with the editor's defaults (page,
 * generatedPage) and whole documents (document), and encode the big-endian numbers,
 * one-byte-prefixed texts and four-byte-prefixed blocks the page member is made of. init fixes the
 * clock, the global date, settings and dialog texts before every test so stamps and messages are
 * predictable; save writes a document under the test home.
 */
#include "FakeCardHost.h"

#include "board/MemberStream.h"
#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "platform/BinaryStream.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"
#include "util/Enigma.h"

#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

namespace {

// Four bytes, most significant first, as the page member stores its fixed-width numbers; a
// negative value keeps its two's-complement bits, so -5 becomes FF FF FF FB.
QByteArray be32(qint32 v)
{
    const quint32 u = quint32(v);
    const char bytes[] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    return QByteArray(bytes, 4);
}

// A text prefixed by its length in a single byte.
QByteArray pstr(const QByteArray &bytes)
{
    return char(bytes.size()) + bytes;
}

// Bytes prefixed by their length as a four-byte big-endian number.
QByteArray block(const QByteArray &bytes)
{
    return be32(qint32(bytes.size())) + bytes;
}

// Encodes text with the document key, as the writer stores date numbers and keywords; for "2009"
// the result keeps its four bytes, as itemsGolden checks.
QByteArray jw(const QByteArray &text)
{
    return Enigma::nEncode(text, Enigma::kDocumentKey);
}

// A card page as the editor leaves it.
CardPage page(const QString &heading, qint32 y, qint32 m, qint32 d)
{
    CardDB card;
    card.InitPage(y, m, d);
    CardPage p = card.pPage[0];
    // Dropped so the page matches what a load gives back, which holds no Reserved5.
    p.remove(CardPage::Reserved5);
    p.insert(CardPage::Heading, heading);
    // The body's first line repeats the heading, a carriage return separating it from the rest.
    p.insert(CardPage::Body, heading.toUtf8() + "\r本文");
    return p;
}

CardDB document(const QList<CardPage> &pages)
{
    CardDB card;
    // Both settings lists are initialised before the pages are set, and page 0 is the first page
    // to show.
    card.InitPref();
    card.InitPref2();
    card.pPage = pages;
    card.pInitPage = 0;
    return card;
}

// A page whose fields the bits of shape choose, each between its smallest
// stored form (no text, a one-digit date number, no keyword) and a larger
// one: shape 0 is the smallest page there is, as the take-over of an older
// card with empty texts and the date 0/0/0 leaves it.
CardPage generatedPage(int shape)
{
    CardDB card;
    card.InitPage(2010, 5, 20);
    CardPage p = card.pPage[0];
    p.remove(CardPage::Reserved5);
    // Bit 0 keeps the creation stamp, bit 1 adds a modification stamp, bit 2 the date 2010/12/31,
    // bit 3 a heading and body, bit 4 a style and one keyword.
    const auto chosen = [shape](int bit) { return (shape >> bit) & 1; };
    p.insert(CardPage::Created, chosen(0) ? p.text(CardPage::Created) : QString());
    p.insert(CardPage::Modified, chosen(1) ? QStringLiteral("2010.5.21 / 8:0:0") : QString());
    p.insert(CardPage::Year, chosen(2) ? 2010 : 0);
    // Without bit 2 the month is shape % 10, one digit: shape 9 gives month 9 with year and day 0.
    p.insert(CardPage::Month, chosen(2) ? 12 : shape % 10);
    p.insert(CardPage::Day, chosen(2) ? 31 : 0);
    p.insert(CardPage::Heading, chosen(3) ? QStringLiteral("見出し") : QString());
    p.insert(CardPage::Body, chosen(3) ? QByteArray("本文\r二行目") : QByteArray());
    p.insert(CardPage::BodyStyle, chosen(4) ? QByteArray("\0\1style", 7) : QByteArray());
    p.insert(CardPage::KeywordCount, chosen(4) ? 1 : 0);
    if (chosen(4))
        p.insert(CardPage::FirstKeyword, QStringLiteral("鍵"));
    return p;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCardFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newDocumentDefaults();
    void initPageKeepsOtherPages();
    void pauseFlag_data();
    void pauseFlag();
    void itemsGolden();
    void settingsMembers();
    void colourSettings_data();
    void colourSettings();
    void roundTripJapanese_data();
    void roundTripJapanese();
    void everyWrittenRecordIsRead_data();
    void everyWrittenRecordIsRead();
    void itemsMemberIsSizedOnce();
    void savedFileIsTheOneOfTheWholeMembers_data();
    void savedFileIsTheOneOfTheWholeMembers();
    void itemsSourceStopsAtARefusedPiece();
    void linkedFileComingMeanwhileKeepsTheCount();
    void loadedBodiesStayInTheMember();
    void shortPrefIsPadded();
    void documentWithoutItems2AndFcard();
    void pagesFollowTheWindowRows();
    void corruption_data();
    void corruption();
    void otherKindIsTold();
    void failedSaveGivesTheCause_data();
    void failedSaveGivesTheCause();
    void repeatModeKeepsHeaderAndWindowSettings();
    void savedMembersAreThoseOfAWriteInPlace_data();
    void savedMembersAreThoseOfAWriteInPlace();
    void openPrefKeepsTheFileDate();
    void lostLinkIsKeptAsStored();

private:
    QString save(CardDB &card, const QString &name);
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestCardFile::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // A fixed clock makes creation stamps read 2010.5.20 / 9:3:7, the form the expected bytes use.
    Clock::set(QDateTime(QDate(2010, 5, 20), QTime(9, 3, 7)));
    Globals::gYY = 2010;
    Globals::gMM = 5;
    Globals::gDD = 20;
    // The global lists get fixed sizes with zero and empty entries; dialog text 16 is the
    // wrong-format message that otherKindIsTold expects.
    Globals::gPref = QList<qint32>(101, 0);
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gDialog = QStringList(QList<QString>(101));
    Globals::gDialog[16] = QStringLiteral("書類の形式が正しくないので、開けません。");
}

void TestCardFile::cleanup()
{
    // The scripted UI is dropped and the clock restored after every test.
    m_ui.reset();
    Clock::reset();
}

QString TestCardFile::save(CardDB &card, const QString &name)
{
    const QString path = m_home->file(name);
    // pDoc names the document being written; SaveContent in mode "new" creates the file, and an
    // empty path tells the caller it failed.
    card.pDoc = path;
    return card.SaveContent(QStringLiteral("new"), path) ? path : QString();
}

void TestCardFile::newDocumentDefaults()
{
    CardDB card;
    // InitApp on a new CardDB leaves one fresh page with today's stamp.
    QVERIFY(card.InitApp());
    QCOMPARE(card.pPage.size(), 1);
    const CardPage &p = card.pPage[0];
    QCOMPARE(p.num(CardPage::Kind), 0);
    QCOMPARE(p.text(CardPage::Created), QStringLiteral("2010.5.20 / 9:3:7"));
    QCOMPARE(p.text(CardPage::Modified), QString());
    // Keys 11 to 13 hold the page's date and 51 to 56 its six note values, NoteLeft 10 and
    // NoteWidth 220 among them.
    QCOMPARE(QList<qint32>({p.num(11), p.num(12), p.num(13)}), QList<qint32>({2010, 5, 20}));
    QCOMPARE(QList<qint32>({p.num(51), p.num(52), p.num(53), p.num(54), p.num(55), p.num(56)}),
             QList<qint32>({10, 30, 220, 100, 0xFFCC00, 0xFFFF99}));
    QCOMPARE(p.num(CardPage::KeywordCount), 0);
    QVERIFY(!p.contains(CardPage::FirstKeyword));
    QCOMPARE(QList<qint32>({card.pPref[1], card.pPref[2], card.pPref[3], card.pPref[16], card.pPref[17]}),
             QList<qint32>({1, 1, 1, 0xFFCC00, 0xFFFF99}));
    QCOMPARE(card.pPref2[0], 20);
    // A fresh document is not marked as changed.
    QVERIFY(!card.pChanged);
}

void TestCardFile::initPageKeepsOtherPages()
{
    CardDB card = document({page("一", 2010, 1, 1), page("二", 2010, 1, 2)});
    // InitPage rewrites only page 0; the second page keeps its heading.
    card.InitPage(2011, 2, 3);
    QCOMPARE(card.pPage.size(), 2);
    QCOMPARE(card.pPage[0].num(CardPage::Year), 2011);
    QCOMPARE(card.pPage[1].text(CardPage::Heading), QStringLiteral("二"));
}

void TestCardFile::pauseFlag_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("one") << QVariant(1) << 1;
    // Any non-zero pause value counts as 1.
    QTest::newRow("five") << QVariant(5) << 1;
}

void TestCardFile::pauseFlag()
{
    QFETCH(QVariant, value);
    QFETCH(qint32, expected);
    CardPage p;
    if (value.isValid())
        p.insert(CardPage::Pause, value);
    QCOMPARE(CardDB::wCheckVal23(p), expected);
    CardDB card = document({p});
    // items2 holds one big-endian number per page, the pause flag in that 0 or 1 form.
    QCOMPARE(card.SaveContentItem2(), be32(expected));
}

void TestCardFile::itemsGolden()
{
    CardPage p = page("見出し", 2009, 3, 4);
    p.insert(CardPage::Category, 2);
    p.insert(CardPage::Done, 1);
    p.insert(CardPage::Repeat, 3);
    p.insert(CardPage::Shift, 2);
    p.insert(CardPage::Notice, 5);
    p.insert(CardPage::Reminder, 1);
    p.insert(CardPage::Body, QByteArray("本文"));
    p.insert(CardPage::KeywordCount, 1);
    p.insert(CardPage::FirstKeyword, QStringLiteral("会議"));
    CardDB card = document({p});
    // Worked layout of one page: kind 0 and category 2; the creation stamp and an empty
    // modification stamp as one-byte-prefixed texts; the encoded year, month and day as texts;
    // eight numbers holding done 1, repeat 3, shift 2, notice 5 and reminder 1; two zero fields;
    // the body block; a zero field; the heading block; then the keyword count and each keyword
    // encoded.
    const QByteArray expected = be32(0) + be32(2) + pstr("2010.5.20 / 9:3:7") + pstr("") + pstr(jw("2009"))
                                + pstr(jw("3")) + pstr(jw("4")) + be32(0) + be32(0) + be32(0) + be32(1)
                                + be32(3) + be32(2) + be32(5) + be32(1) + be32(0) + be32(0)
                                + block("本文") + be32(0) + block("見出し") + be32(1) + pstr(jw("会議"));
    QCOMPARE(card.SaveContentItem(), expected);
    // The encoded year keeps four bytes, plus the one-byte prefix.
    QCOMPARE(pstr(jw("2009")).size(), 5);

    // Scrambled texts keep their length.
    card.pPref[10] = 1;
    const QByteArray scrambled = card.SaveContentItem();
    QCOMPARE(scrambled.size(), expected.size());
    QVERIFY(!scrambled.contains("本文"));
    // fcard holds the page's six note values as big-endian numbers.
    QCOMPARE(card.SaveContentFcard(), be32(10) + be32(30) + be32(220) + be32(100) + be32(0xFFCC00) + be32(0xFFFF99));
}

void TestCardFile::settingsMembers()
{
    CardDB card = document({page("一", 2010, 1, 1)});
    card.pInitPage = 0;
    MemberStream head(card.SaveContentHead());
    // header holds two strings: the kind with two flag words, none and none while settings 9 and
    // 10 are off, then "no".
    QCOMPARE(head.readString(), QByteArray("card:none:none"));
    QCOMPARE(head.readString(), QByteArray("no"));
    MemberStream pref(card.SaveContentPref());
    // pref starts with its count, 51, followed by 51 values as decimal strings and nothing after
    // them.
    QCOMPARE(pref.readString(), QByteArray("51"));
    QList<QByteArray> values;
    for (int i = 0; i <= 50; ++i)
        values << pref.readString();
    QVERIFY(pref.ok() && pref.binary().atEnd());
    QCOMPARE(values[1], QByteArray("0"));
    // Entry 2 holds the page count, 1 here.
    QCOMPARE(values[2], QByteArray("1"));
    MemberStream pref2(card.SaveContentPref2());
    // pref2 holds a count of 21; its first value is 20.
    QCOMPARE(pref2.readString(), QByteArray("21"));
    QCOMPARE(pref2.readString(), QByteArray("20"));

    // Settings 9 and 10 show in the header's two flag words.
    card.pPref[9] = 1;
    card.pPref[10] = 1;
    MemberStream flagged(card.SaveContentHead());
    QCOMPARE(flagged.readString(), QByteArray("card:pass:enigma"));
}

void TestCardFile::colourSettings_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QByteArray>("stored");
    // Colour settings 31 to 38 are stored empty when zero and as decimal digits otherwise, e.g.
    // 0xFFCC00 as 16763904.
    QTest::newRow("zero") << 0 << QByteArray();
    QTest::newRow("eight digits") << 12345678 << QByteArray("12345678");
    QTest::newRow("note colour") << 0xFFCC00 << QByteArray("16763904");
}

void TestCardFile::colourSettings()
{
    QFETCH(qint32, value);
    QFETCH(QByteArray, stored);
    CardDB card = document({page("一", 2010, 1, 1)});
    for (int i = 31; i <= 38; ++i)
        card.pPref[i] = value;
    const QByteArray member = card.SaveContentPref();
    MemberStream pref(member);
    QCOMPARE(pref.readString(), QByteArray("51"));
    QList<QByteArray> values;
    for (int i = 0; i <= 50; ++i)
        values << pref.readString();
    QVERIFY(pref.ok());
    for (int i = 31; i <= 38; ++i)
        QCOMPARE(values[i], stored);
    // The settings beside them keep the digit of their 0.
    QCOMPARE(values[30], QByteArray("0"));
    QCOMPARE(values[39], QByteArray("0"));
    CardDB read;
    // Reading the member back turns every stored form, the empty one included, into the same
    // number.
    QVERIFY(read.LoadContentPref(member));
    QCOMPARE(read.pPref.mid(31, 8), QList<qint32>(8, value));
}

void TestCardFile::roundTripJapanese_data()
{
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("plain") << false;
    QTest::newRow("scrambled") << true;
}

void TestCardFile::roundTripJapanese()
{
    QFETCH(bool, scrambled);
    CardPage first = page("歯医者の予約", 2009, 12, 31);
    // Three keywords, a done mark, a pause of 5 and a binary style with a zero byte test texts and
    // numbers that must survive a save.
    first.insert(CardPage::KeywordCount, 3);
    first.insert(CardPage::FirstKeyword, QStringLiteral("病院"));
    first.insert(CardPage::FirstKeyword + 1, QStringLiteral("予約"));
    first.insert(CardPage::FirstKeyword + 2, QStringLiteral("午後"));
    first.insert(CardPage::Done, 1);
    first.insert(CardPage::Pause, 5);
    first.insert(CardPage::BodyStyle, QByteArray("\0\1style", 7));
    // Day 34 with weekday 2 is a weekday-based date code, not a calendar day.
    CardPage second = page("メモ：買い物", 2010, 2, 34);
    second.insert(CardPage::Kind, 1);
    second.insert(CardPage::Weekday, 2);
    second.insert(CardPage::NoteColor1, 0x123456);
    // A keyword the first page holds too, at another place, and one of its own.
    second.insert(CardPage::KeywordCount, 2);
    second.insert(CardPage::FirstKeyword, QStringLiteral("予約"));
    second.insert(CardPage::FirstKeyword + 1, QStringLiteral("買い物"));
    CardDB card = document({first, second});
    card.pPref[10] = scrambled ? 1 : 0;
    const QString path = save(card, QStringLiteral("予定.qzc"));
    QVERIFY(!path.isEmpty());
    // A save gives the file the type code Crd3.
    QCOMPARE(FileMeta::macType(path), QByteArray("Crd3"));

    CardDB read;
    // LoadContent returns 0 on success; setting 2 then holds the page count and pDocName the
    // file's name.
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPage.size(), 2);
    QCOMPARE(read.pPref[2], 2);
    QCOMPARE(read.pDocName, QStringLiteral("予定.qzc"));
    const CardPage &a = read.pPage[0];
    QCOMPARE(a.text(CardPage::Heading), QStringLiteral("歯医者の予約"));
    QCOMPARE(a.bytes(CardPage::Body), first.bytes(CardPage::Body));
    QCOMPARE(a.bytes(CardPage::BodyStyle), QByteArray("\0\1style", 7));
    QCOMPARE(a.num(CardPage::KeywordCount), 3);
    QCOMPARE(a.text(CardPage::FirstKeyword + 2), QStringLiteral("午後"));
    QCOMPARE(a.num(CardPage::Year), 2009);
    QCOMPARE(a.num(CardPage::Forward), 1);
    QCOMPARE(a.num(CardPage::Reserved21), 0);
    QVERIFY(!a.contains(CardPage::Reserved5));
    QCOMPARE(a.num(CardPage::Pause), 1);
    const CardPage &b = read.pPage[1];
    QCOMPARE(b.num(CardPage::Day), 34);
    QCOMPARE(b.num(CardPage::Weekday), 2);
    QCOMPARE(b.num(CardPage::Forward), 0);
    QCOMPARE(b.num(CardPage::NoteColor1), 0x123456);
    QCOMPARE(b.text(CardPage::Link), QString());
    QCOMPARE(b.num(CardPage::KeywordCount), 2);
    QCOMPARE(b.text(CardPage::FirstKeyword), QStringLiteral("予約"));
    QCOMPARE(b.text(CardPage::FirstKeyword + 1), QStringLiteral("買い物"));
    QVERIFY(!b.contains(CardPage::FirstKeyword + 2));
    // A keyword that two pages share keeps its own place in each.
    QCOMPARE(a.text(CardPage::FirstKeyword + 1), QStringLiteral("予約"));
    // Every stored key comes back as it was written.
    for (const qint32 key : first.keys())
        if (key != CardPage::Forward && key != CardPage::Reserved21 && key != CardPage::Pause)
            QCOMPARE(a.value(key).toString(), first.value(key).toString());
}

void TestCardFile::everyWrittenRecordIsRead_data()
{
    QTest::addColumn<QList<int>>("shapes");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("one smallest page") << QList<int>{0} << false;
    QTest::newRow("smallest pages only") << QList<int>{0, 0, 0} << false;
    QTest::newRow("one-digit dates, no texts") << QList<int>{3, 5, 9} << false;
    QList<int> every;
    // Shapes 0 to 31 cover every combination of the five bits.
    for (int shape = 0; shape < 32; ++shape)
        every << shape;
    QTest::newRow("every shape") << every << false;
    QTest::newRow("every shape, scrambled") << every << true;
}

// Whatever pages the writer stores, the reader takes the document back.
void TestCardFile::everyWrittenRecordIsRead()
{
    QFETCH(QList<int>, shapes);
    QFETCH(bool, scrambled);
    QList<CardPage> pages;
    for (const int shape : shapes)
        pages << generatedPage(shape);
    CardDB card = document(pages);
    card.pPref[10] = scrambled ? 1 : 0;
    const QString path = save(card, QStringLiteral("小さい.qzc"));
    QVERIFY(!path.isEmpty());

    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPage.size(), pages.size());
    // Each key the writer stored must come back with the same value; keys the load adds are not
    // checked.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        for (const qint32 key : pages[i].keys())
            QCOMPARE(read.pPage[i].value(key).toString(), pages[i].value(key).toString());
    }
}

void TestCardFile::itemsMemberIsSizedOnce()
{
    // The member's buffer has its full size before the first byte is
    // written, with little room to spare: grown by doubling as it fills,
    // its pages would be touched about twice.
    QList<CardPage> pages;
    for (int i = 0; i < 3000; ++i) {
        CardPage page = generatedPage(i % 32);
        // Bodies of 300 to 600 bytes make the member large enough for spare capacity to show.
        page.insert(CardPage::Body, QByteArray(300 + i % 301, 'b'));
        pages << page;
    }
    const QByteArray member = document(pages).SaveContentItem();
    QVERIFY(member.capacity() >= member.size());
    // Less than a fifth of the size to spare rules out a buffer grown by doubling.
    QVERIFY2(member.capacity() - member.size() < member.size() / 5,
             qPrintable(QStringLiteral("%1 bytes in a buffer of %2").arg(member.size()).arg(member.capacity())));
}

void TestCardFile::savedFileIsTheOneOfTheWholeMembers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("scrambled");
    QTest::newRow("new file") << "new" << false;
    QTest::newRow("new file, scrambled") << "new" << true;
    QTest::newRow("in place") << "open" << false;
    QTest::newRow("in place, scrambled") << "open" << true;
}

void TestCardFile::savedFileIsTheOneOfTheWholeMembers()
{
    // A save writes the pages' member into the document as it makes it; the
    // file is byte for byte the one written from every member made whole,
    // the save's identifier for the transfer journal included.
    QFETCH(QString, mode);
    QFETCH(bool, scrambled);
    // A fixed clock gives the streamed and the reference file the same stamps.
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    QList<CardPage> pages;
    for (int i = 0; i < 2000; ++i) {
        CardPage page = generatedPage(i % 32);
        // Pages longer than a piece of the member, and many short ones.
        page.insert(CardPage::Body, QByteArray(i % 500 == 7 ? 150000 : 20 + i % 400, char('a' + i % 26)));
        pages << page;
    }
    CardDB card = document(pages);
    card.pPref[10] = scrambled ? 1 : 0;
    const QString streamed = m_home->file(QStringLiteral("streamed.qzc"));
    const QString whole = m_home->file(QStringLiteral("whole.qzc"));
    // For a write in place both files start as the same saved one-page document.
    if (mode == QLatin1String("open")) {
        CardDB before = document({page("一", 2010, 1, 1)});
        QCOMPARE(save(before, QStringLiteral("streamed.qzc")), streamed);
        QVERIFY(QFile::copy(streamed, whole));
    }
    // The reference members are taken from a copy, so the save below starts from card as built.
    CardDB copy = card;
    // In the order of a save.
    const QList<DocContainer::Member> members = {
        {QStringLiteral("header"), copy.SaveContentHead()},
        {QStringLiteral("pref"), copy.SaveContentPref()},
        {QStringLiteral("pref2"), copy.SaveContentPref2()},
        {QStringLiteral("items"), copy.SaveContentItem()},
        {QStringLiteral("items2"), copy.SaveContentItem2()},
        {QStringLiteral("fcard"), copy.SaveContentFcard()},
        {CardTransferJournal::savesMember(), CardTransferJournal::savesFor(streamed, QString())}};
    // The reference file is written from the whole members at once, created anew or rewritten in
    // place like the save in this mode.
    QVERIFY(mode == QLatin1String("new")
                ? DocContainer::writeNew(whole, CardDB::kKind, CardDB::kCreator, Clock::now(), members)
                : DocContainer::rewrite(whole, members));
    QVERIFY(card.SaveContent(mode, streamed));
    const QByteArray bytes = fileBytes(streamed);
    // More than 40000 bytes shows the pages were written, not an empty member.
    QVERIFY(bytes.size() > 2000 * 20);
    QVERIFY(bytes == fileBytes(whole));
}

void TestCardFile::itemsSourceStopsAtARefusedPiece()
{
    // A write that fails (the document being built has no room) stops the
    // source at once, which then fails the save.
    QList<CardPage> pages;
    // 4000 pages give a member several pieces long.
    for (int i = 0; i < 4000; ++i)
        pages << page(QStringLiteral("見出し %1").arg(i), 2010, 1 + i % 12, 1 + i % 28);
    const CardDB card = document(pages);
    const MemberSource source = card.itemsSource();
    // The source's announced size matches the member built in one piece.
    QCOMPARE(source.size, card.SaveContentItem().size());
    QByteArray written;
    int pieces = 0;
    QVERIFY(!source.write([&](QByteArrayView piece) {
        written += piece;
        // Accepts the first piece and refuses the second.
        return ++pieces < 2;
    }));
    // The source stops at the refused piece; no third piece is offered.
    QCOMPARE(pieces, 2);
    QVERIFY(written.size() < source.size);
    // What got through is the start of the member, unchanged.
    QVERIFY(card.SaveContentItem().startsWith(written));
}

void TestCardFile::linkedFileComingMeanwhileKeepsTheCount()
{
    // The member is counted, then written: a linked file that appears in
    // between changes neither its size nor its bytes.
    const QString linked = m_home->file(QStringLiteral("Documents/見積書.pdf"));
    CardPage linkPage = page(QStringLiteral("見積書"), 2010, 5, 20);
    linkPage.insert(CardPage::Link, linked);
    const CardDB card = document({linkPage});
    const MemberSource source = card.itemsSource();
    // whole gives the complete member from the source.
    const QByteArray counted = source.whole();
    QFile file(linked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray written = source.whole();
    QCOMPARE(written.size(), source.size);
    QCOMPARE(written, counted);
    // A save begun now stores the link as the file that is there.
    QVERIFY(card.SaveContentItem() != written);
}

void TestCardFile::loadedBodiesStayInTheMember()
{
    // A loaded document's bodies and their styles share the array the
    // member was read into, as a board's texts do: copied, they would be as
    // much memory again at every first load.
    QList<CardPage> pages;
    for (int i = 0; i < 3; ++i) {
        CardPage p = page(QStringLiteral("見出し %1").arg(i), 2010, 1, 1 + i);
        p.insert(CardPage::BodyStyle, QByteArray("style ") + QByteArray::number(i));
        pages << p;
    }
    CardDB card = document(pages);
    const QString path = save(card, QStringLiteral("a.qzc"));
    QVERIFY(!path.isEmpty());
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPage.size(), 3);
    const auto arrayOf = [&](int index, CardPage::Key key) {
        // The address of the shared data block behind a page's QByteArray; equal addresses mean
        // the bytes were not copied.
        return read.pPage[index].bytes(key).data_ptr().d_ptr();
    };
    QVERIFY(arrayOf(0, CardPage::Body) != nullptr);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.pPage[i].bytes(CardPage::Body), pages[i].bytes(CardPage::Body));
        QCOMPARE(read.pPage[i].bytes(CardPage::BodyStyle), pages[i].bytes(CardPage::BodyStyle));
        QCOMPARE(arrayOf(i, CardPage::Body), arrayOf(0, CardPage::Body));
        // Each style shares the very array the first body lives in.
        QCOMPARE(arrayOf(i, CardPage::BodyStyle), arrayOf(0, CardPage::Body));
    }
}

void TestCardFile::shortPrefIsPadded()
{
    CardDB card = document({page("一", 2010, 1, 1)});
    const QString path = save(card, QStringLiteral("a.qzc"));
    MemberStream out;
    // A pref member with only 30 values, entry 2 set to 1 and the rest to 7.
    out.writeNumber(30);
    for (int i = 0; i < 30; ++i)
        out.writeNumber(i == 2 ? 1 : 7);
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    // Replaces the saved pref member; the other members stay as saved.
    QVERIFY(doc.writeMembers({{QStringLiteral("pref"), out.data()}}));
    doc.close();
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    // The load pads the settings to 51 entries with zeros: entry 29 keeps 7, entry 30 is 0.
    QCOMPARE(read.pPref.size(), 51);
    QCOMPARE(read.pPref[29], 7);
    QCOMPARE(read.pPref[30], 0);
    QCOMPARE(read.pInitPage, 0); // the stored first page 7 is beyond the one page
}

void TestCardFile::documentWithoutItems2AndFcard()
{
    CardPage p = page("一", 2010, 1, 1);
    p.insert(CardPage::NoteLeft, 99);
    CardDB card = document({p});
    const QString path = save(card, QStringLiteral("old.qzc"));
    CardDB written;
    // The full document must load before it is cut down.
    QCOMPARE(written.LoadContent(path, true), 0);
    // A document from before the pause flag and the note values.
    const QByteArray members[] = {"header", "pref", "pref2", "items"};
    DocContainer doc;
    QVERIFY(doc.open(path));
    QList<DocContainer::Member> kept;
    for (const QByteArray &name : members)
        kept.append({QString::fromLatin1(name), *doc.member(QString::fromLatin1(name))});
    doc.close();
    // Rewritten with only those four members, the document has no items2 and no fcard.
    QVERIFY(DocContainer::writeNew(path, "Crd3", "Wv7q", Clock::now(), kept));
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    // A missing pause flag reads as 0 and missing note values take their defaults, so the stored
    // 99 is lost.
    QCOMPARE(read.pPage[0].num(CardPage::Pause), 0);
    QCOMPARE(read.pPage[0].num(CardPage::NoteLeft), 10);
    QCOMPARE(read.pPage[0].num(CardPage::NoteColor2), 0xFFFF99);
    // Saving in place writes the two members again.
    QVERIFY(read.SaveContent(QStringLiteral("open"), path));
    QVERIFY(doc.open(path));
    QVERIFY(doc.hasMember(QStringLiteral("items2")));
    QVERIFY(doc.hasMember(QStringLiteral("fcard")));
}

void TestCardFile::pagesFollowTheWindowRows()
{
    FakeCardHost host;
    CardDB card = document({page("一", 2010, 1, 1), page("二", 2010, 1, 2), page("三", 2010, 1, 3)});
    card.pCwin = &host;
    // The host reports two rows, pages 2 then 0, so the save writes those pages in that order.
    host.rows = {2, 0}; // page 1's row was deleted
    host.detailsOpen = true;
    const QString path = save(card, QStringLiteral("rows.qzc"));
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPref[2], 2);
    QCOMPARE(read.pPage.size(), 2);
    QCOMPARE(read.pPage[0].text(CardPage::Heading), QStringLiteral("三"));
    QCOMPARE(read.pPage[1].text(CardPage::Heading), QStringLiteral("一"));
    // An open details panel is saved as pref2 entry 6 = 1.
    QCOMPARE(read.pPref2[6], 1);
}

void TestCardFile::corruption_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("bytes");
    // Set here as well, since the offsets below depend on the length of the creation stamp.
    Clock::set(QDateTime(QDate(2010, 5, 20), QTime(9, 3, 7)));
    CardDB card = document({page("一", 2010, 1, 1), page("二", 2010, 1, 2)});
    const QByteArray items = card.SaveContentItem();
    MemberStream hugePref;
    // A settings count of 100 million with no values after it.
    hugePref.writeNumber(100000000);
    MemberStream pref2;
    // pref2 claiming 3 values but holding one.
    pref2.writeNumber(3);
    pref2.writeNumber(20);
    QTest::newRow("header empty") << "header" << QByteArray();
    QTest::newRow("header cut") << "header" << QByteArray("\x10" "card", 5);
    QTest::newRow("pref count huge") << "pref" << hugePref.data();
    QTest::newRow("pref2 short") << "pref2" << pref2.data();
    QTest::newRow("items empty") << "items" << QByteArray();
    QTest::newRow("items cut in the first page") << "items" << items.left(30);
    // Cut three bytes before the end, inside the second page.
    QTest::newRow("items cut in the second page") << "items" << items.left(items.size() - 3);
    // Kind and category, the two date texts, year, month and day, eight Longs.
    const int link = 8 + pstr("2010.5.20 / 9:3:7").size() + 1 + pstr(jw("2010")).size() + 2 * 2 + 8 * 4;
    // Worked offset: 8 for kind and category, 18 for the stamp, 1 for the empty stamp, 5 for the
    // year, 2 each for month and day, 32 for the eight numbers: 68, the length field overwritten
    // next.
    QByteArray hugeBlock = items;
    hugeBlock.replace(link, 4, be32(0x7FFFFFF0));
    QTest::newRow("block length huge") << "items" << hugeBlock;
    // Past two length fields, the body block (14 bytes for 一\r本文), one more field and the heading
    // block (7 bytes): 101, where the first page's keyword count sits.
    const int keywordCount = link + 4 + 4 + block(QByteArray("一\r本文")).size() + 4 + block("一").size();
    // Confirms the offset hits the zero keyword count before it is changed.
    QCOMPARE(items.mid(keywordCount, 4), be32(0));
    QByteArray hugeKeywords = items;
    hugeKeywords.replace(keywordCount, 4, be32(1000000));
    QTest::newRow("keyword count huge") << "items" << hugeKeywords;
    QByteArray negativeBlock = items;
    negativeBlock.replace(link, 4, be32(-5));
    QTest::newRow("block length negative") << "items" << negativeBlock;
    // Two pages need eight bytes of items2; only four are given.
    QTest::newRow("items2 short") << "items2" << be32(0);
    // Thirty bytes is less than the 48 that two pages' six four-byte note values take.
    QTest::newRow("fcard short") << "fcard" << QByteArray(30, '\0');
}

void TestCardFile::corruption()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, bytes);
    CardDB card = document({page("一", 2010, 1, 1), page("二", 2010, 1, 2)});
    const QString path = save(card, QStringLiteral("damaged.qzc"));
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    // Overwrites one member with the row's bytes.
    QVERIFY(doc.writeMembers({{member, bytes}}));
    doc.close();
    const QByteArray before = fileBytes(path);

    CardDB read;
    // A setting put there before the load, to show that a failed load leaves the settings alone.
    read.pPref[5] = 77;
    // LoadContent returns 1 when a member cannot be read.
    QCOMPARE(read.LoadContent(path, true), 1);
    // Nothing half-read stays in the document.
    QCOMPARE(read.pPage.size(), 1);
    QVERIFY(read.pPage[0].isEmpty());
    QCOMPARE(read.pPref[2], 0);
    QCOMPARE(read.pPref[5], 77);
    QVERIFY(read.pDateC.isNull());

    CardDB window;
    window.pPath = path;
    // Opening through InitApp fails with one message that names the file and the member it could
    // not read.
    QVERIFY(!window.InitApp());
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().last().contains(QStringLiteral("damaged.qzc")));
    QVERIFY2(m_ui->messages().last().contains(QStringLiteral("（書類の「%1」の部分を読み取れません）").arg(member)),
             qPrintable(m_ui->messages().last()));
    // A failed open does not write to the file.
    QCOMPARE(fileBytes(path), before);
}

void TestCardFile::failedSaveGivesTheCause_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder removed") << "gone" << "書類のファイルが見つかりません";
    QTest::newRow("a board in its place") << "board" << "カードの書類ではありません";
    QTest::newRow("not a document") << "text" << "Quorvane IIの書類の形式ではありません";
}

void TestCardFile::failedSaveGivesTheCause()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    const QString folder = m_home->makeFolder(QStringLiteral("予定/"));
    CardDB card = document({page("一", 2010, 1, 1)});
    const QString path = save(card, QStringLiteral("予定/c.qzc"));
    // Three ways the file can be wrong when a save in place starts: its folder deleted, a board
    // document (Brd3) in its place, or 5000 bytes of no known format.
    if (failure == "gone")
        QVERIFY(QDir(folder).removeRecursively());
    else if (failure == "board")
        QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), {}));
    else
        QVERIFY(BinaryStream(QByteArray(5000, 'x')).saveToFile(path));
    QVERIFY(!card.SaveContent(QStringLiteral("open"), path));
    // errorString begins with the cause for each case.
    QVERIFY2(card.errorString().startsWith(reason), qPrintable(card.errorString()));
}

void TestCardFile::otherKindIsTold()
{
    CardDB card = document({page("一", 2010, 1, 1)});
    const QString path = save(card, QStringLiteral("board.qzc"));
    MemberStream head;
    // A header naming the board kind instead of card.
    head.writeString("board:none:none");
    head.writeString("no");
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    QVERIFY(doc.writeMembers({{QStringLiteral("header"), head.data()}}));
    doc.close();
    CardDB read;
    read.pPath = path;
    // InitAppClass refuses it without a page count and shows the wrong-format message with the
    // code CDB4.
    QVERIFY(!read.InitAppClass(true, false));
    QCOMPARE(read.pPref[2], 0);
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("書類の形式が正しくないので、開けません。(CDB4)")});
}

void TestCardFile::repeatModeKeepsHeaderAndWindowSettings()
{
    CardDB card = document({page("一", 2010, 1, 1)});
    card.pPref2[3] = 500;
    const QString path = save(card, QStringLiteral("r.qzc"));
    DocContainer doc;
    QVERIFY(doc.open(path));
    const QByteArray header = *doc.member(QStringLiteral("header"));
    const QByteArray pref2 = *doc.member(QStringLiteral("pref2"));
    doc.close();
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    // Changes to the scrambling setting and to pref2 after the load, which the repeat save must
    // not store.
    read.pPref[10] = 1;
    read.pPref2[3] = 1;
    read.pPage.append(page("追加", 2010, 2, 2));
    // Mode "repeat" rewrites the pages but keeps the stored header and pref2 bytes.
    QVERIFY(read.SaveContent(QStringLiteral("repeat"), path));
    QVERIFY(doc.open(path));
    QCOMPARE(*doc.member(QStringLiteral("header")), header);
    QCOMPARE(*doc.member(QStringLiteral("pref2")), pref2);
    doc.close();
    CardDB again;
    QCOMPARE(again.LoadContent(path, true), 0);
    // The added page was saved.
    QCOMPARE(again.pPage.size(), 2);
}

void TestCardFile::savedMembersAreThoseOfAWriteInPlace_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("save") << "open";
    QTest::newRow("cards added at start-up") << "repeat";
}

// A save writes the document anew: it holds, byte for byte, what writing
// the same members into the old document in one transaction leaves, a
// member the program does not know and the meta rows included.
void TestCardFile::savedMembersAreThoseOfAWriteInPlace()
{
    QFETCH(QString, mode);
    CardDB card = document({page("一", 2010, 1, 1), page("二", 2010, 2, 3)});
    const QString path = save(card, QStringLiteral("a.qzc"));
    QVERIFY(!path.isEmpty());
    {
        DocContainer doc;
        QVERIFY(doc.open(path, true));
        // A member this program does not write, which a save must keep.
        QVERIFY(doc.writeMembers({{QStringLiteral("extra"), QByteArray("kept\0bytes", 10)}}));
    }
    const QString inPlace = m_home->file(QStringLiteral("b.qzc"));
    QVERIFY(QFile::copy(path, inPlace));
    card.pPage[1].insert(CardPage::Heading, QStringLiteral("変更"));
    card.pPref2[3] = 321;
    QList<DocContainer::Member> members;
    // A normal save also writes the header, pref2 and the journal of saves; mode "repeat" writes
    // only the settings and page members below.
    if (mode == QLatin1String("open"))
        members = {{QStringLiteral("header"), card.SaveContentHead()},
                   {QStringLiteral("pref2"), card.SaveContentPref2()},
                   {CardTransferJournal::savesMember(), CardTransferJournal::savesFor(path, QString())}};
    members += {{QStringLiteral("pref"), card.SaveContentPref()},
                {QStringLiteral("items"), card.SaveContentItem()},
                {QStringLiteral("items2"), card.SaveContentItem2()},
                {QStringLiteral("fcard"), card.SaveContentFcard()}};
    {
        DocContainer doc;
        QVERIFY(doc.open(inPlace, true));
        // The expected document: the same members written in one go into a copy of the old one.
        QVERIFY(doc.writeMembers(members));
    }
    QVERIFY(card.SaveContent(mode, path));

    DocContainer saved;
    QVERIFY(saved.open(path));
    DocContainer expected;
    QVERIFY(expected.open(inPlace));
    // Kind, creator, creation date, member names and every member must match.
    QCOMPARE(saved.kind(), expected.kind());
    QCOMPARE(saved.creator(), expected.creator());
    QCOMPARE(saved.creationDate(), expected.creationDate());
    QCOMPARE(saved.memberNames(), expected.memberNames());
    QVERIFY(saved.memberNames().contains(QStringLiteral("extra")));
    for (const QString &name : saved.memberNames())
        QCOMPARE(saved.member(name), expected.member(name));
}

void TestCardFile::openPrefKeepsTheFileDate()
{
    CardDB card = document({page("一", 2010, 1, 1)});
    const QString path = save(card, QStringLiteral("p.qzc"));
    const QDateTime stamped(QDate(2009, 1, 2), QTime(3, 4, 5));
    QVERIFY(FileMeta::setModified(path, stamped));
    // pDateM is set to the stamped time, as if the document had been opened with it.
    card.pDateM = stamped;
    card.pPref2[1] = 42;
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("変更"));
    // An openPref save stores pref2 only: entry 1 comes back as 42 while the heading change is not
    // written, and the file's modification time stays as stamped.
    QVERIFY(card.SaveContent(QStringLiteral("openPref"), path));
    QCOMPARE(FileMeta::modified(path), stamped);
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPref2[1], 42);
    QCOMPARE(read.pPage[0].text(CardPage::Heading), QStringLiteral("一"));
}

void TestCardFile::lostLinkIsKeptAsStored()
{
    const QString target = m_home->file(QStringLiteral("添付.txt"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    CardPage p = page("リンク", 2010, 1, 1);
    p.insert(CardPage::Kind, 2);
    p.insert(CardPage::Link, target);
    CardDB card = document({p});
    const QString path = save(card, QStringLiteral("link.qzc"));
    // The link now points to a file that no longer exists.
    QVERIFY(QFile::remove(target));
    // A batch reader neither asks nor drops the link, and saves it again.
    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QCOMPARE(read.pPage[0].text(CardPage::Link), target);
    QVERIFY(read.SaveContent(QStringLiteral("open"), path));
    CardDB again;
    QCOMPARE(again.LoadContent(path, true), 0);
    QCOMPARE(again.pPage[0].text(CardPage::Link), target);
    // No question was put to the user along the way.
    QVERIFY(m_ui->asked().isEmpty());
}

QTEST_MAIN(TestCardFile)
#include "tst_cardfile.moc"

#include "FakeCardHost.h"

#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FaultPoint.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"

#include "AddressSpaceLimit.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "JournalBytes.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CardPage finished(const QString &heading, qint32 y, qint32 m, qint32 d, qint32 weekday = 0)
{
    CardDB card;
    card.InitPage(y, m, d);
    CardPage p = card.pPage[0];
    p.insert(CardPage::Heading, heading);
    p.insert(CardPage::Weekday, weekday);
    p.insert(CardPage::Done, 1);
    return p;
}

// The meeting of 4 March 2010, not yet done: the window marks it done
// before the save under test.
CardPage openMeeting()
{
    CardPage p = finished(QStringLiteral("会議"), 2010, 3, 4);
    p.insert(CardPage::Done, 0);
    return p;
}

// The cards the document on disk counts as handled (saved done or forwarded).
qint32 handledOnDisk(const QString &path)
{
    CardDB read;
    read.pPath = path;
    if (!read.InitAppClass(false, false))
        return 0;
    return qint32(std::count_if(read.pPage.cbegin(), read.pPage.cend(),
                                [](const CardPage &page) { return page.num(CardPage::Forward) != 0; }));
}

// What the next start tells; the list is then as it finds it.
QString restoredTold()
{
    Globals::gCtoB = {QStringLiteral("0")};
    CardTransferJournal::gPostings.clear();
    return CardTransferJournal::restore();
}

// The list as the next start finds it.
QStringList restored()
{
    restoredTold();
    return Globals::gCtoB;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using JournalBytes::blocks;
using JournalBytes::counted;

// The list of entries cards, each of the document at document.
QStringList listOf(qint32 cards, const QString &document)
{
    QStringList list{QString::number(cards)};
    for (qint32 k = 0; k < cards; ++k)
        list << "2010" << "3" << QString::number(k % 28 + 1) << QStringLiteral("会議%1").arg(k) << document;
    return list;
}

const QString kJournal = QStringLiteral("完了カード転記リスト");

// What the start tells of a damaged journal set aside as aside.
QString damagedTold(const QString &aside)
{
    return QStringLiteral("完了したカードの転記リスト「%1」が壊れていたため、そこに記録されていたカードはボードに記録しません。"
                          "このファイルは「%2」という名前で同じフォルダ「%3」に残しました。")
        .arg(kJournal, aside, QDir::cleanPath(AppPaths::preferenceFolder()));
}

const QString kUnreadableTold = QStringLiteral(
    "完了したカードの転記リスト「完了カード転記リスト」を読み込めませんでした。"
    "そこに記録されているカードを失わないよう、今回はこのファイルを書き換えも削除もしません。"
    "次に起動したときに読み込めれば、それらのカードをボードに記録します。"
    "それまでは、完了にしたカードのあるカード書類は保存できません。");

const QString kUnwritableTold = QStringLiteral(
    "完了したカードの転記リスト「完了カード転記リスト」を書き込めませんでした。"
    "そこに記録されているカードを二度ボードに記録しないよう、今回はそれらのカードをボードに記録せず、"
    "このファイルを書き換えも削除もしません。"
    "次に起動したときに書き込めれば、それらのカードをボードに記録します。"
    "それまでは、完了にしたカードのあるカード書類は保存できません。");

// Makes the document at path unreadable, or readable again: its header
// claims another journal mode than a rollback journal.
void setReadable(const QString &path, bool readable)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && file.seek(18))
        file.write(readable ? QByteArray("\x01\x01", 2) : QByteArray("\x02\x02", 2));
}

// How a save is cut short.
enum class Cut { None, Killed, Fails, Limited };

} // namespace

Q_DECLARE_METATYPE(Cut)

class TestCardSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void collection_data();
    void collection();
    void collectedOnceAndInRowOrder();
    void cancelledCardIsOfferedAgain();
    void failedSaveCollectsNothingAndKeepsThePages();
    void journalKeepsTheList();
    void unopenedJournalIsLeftAlone();
    void journalCutShortIsSetAside();
    void journalRewriteKeepsAWholeJournal_data();
    void journalRewriteKeepsAWholeJournal();
    void journalThatDoesNotAddUpIsSetAside_data();
    void journalThatDoesNotAddUpIsSetAside();
    void newIdsAreWrittenAtTheStart_data();
    void newIdsAreWrittenAtTheStart();
    void pipesAreNeverOpened_data();
    void pipesAreNeverOpened();
    void entriesWaitForTheirFolder_data();
    void entriesWaitForTheirFolder();
    void entriesOfAnotherSpellingKeepTheirSaves();
    void journalAgreesWithTheDocument_data();
    void journalAgreesWithTheDocument();
    void entriesOutliveAReusedInode();
    void entriesOfAnEarlierVersion_data();
    void entriesOfAnEarlierVersion();
    void manyEntriesOfOneDocument();
    void entriesOfAnUnreadableDocument_data();
    void entriesOfAnUnreadableDocument();
    void unplacedSaveTakesItsCardsBack();
    void unreadableSaveKeepsItsCards_data();
    void unreadableSaveKeepsItsCards();
    void entriesFollowTheAddedExtension();
    void killedSaveWithExtensionAgreesWithTheDocument();
    void firstSaveAndSaveAs();
    void cancelledDialogChangesNothing();
    void typedNameOutOfReachIsRefused_data();
    void typedNameOutOfReachIsRefused();
    void extensionIsAddedWithoutReplacing();
    void olderDocumentIsSavedAsNew();
    void backupsRotateOnlyAfterASave();
    void navigatorsNewCard();

private:
    CardDB windowed(const QList<CardPage> &pages);
    // The meeting's card in a window for the document at path, saved there
    // first when savedBefore, now marked done: the save under test collects it.
    CardDB meetingDone(const QString &path, bool savedBefore);
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    FakeCardHost m_host;
    QString m_docs;
};

void TestCardSave::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    m_host = FakeCardHost();
    Clock::set(QDateTime(QDate(2010, 6, 7), QTime(10, 0)));
    Globals::gYY = 2010;
    Globals::gMM = 5;
    Globals::gDD = 20;
    Globals::gPref = QList<qint32>(101, 0);
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gDialog = QStringList(QList<QString>(101));
    m_docs = m_home->makeFolder(QStringLiteral("書類"));
    Globals::gPrefS[19] = m_docs;
    // A start without a journal: none held from an earlier test.
    restoredTold();
}

void TestCardSave::cleanup()
{
    m_ui.reset();
    Clock::reset();
    Globals::gCtoB = {QStringLiteral("0")};
}

CardDB TestCardSave::windowed(const QList<CardPage> &pages)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPage = pages;
    card.pInitPage = 0;
    card.pCwin = &m_host;
    for (qint32 i = 0; i < pages.size(); ++i)
        m_host.rows << i;
    return card;
}

CardDB TestCardSave::meetingDone(const QString &path, bool savedBefore)
{
    CardDB card = windowed({openMeeting()});
    m_ui->answerPath(path);
    if (savedBefore)
        card.SaveFile(QStringLiteral("予定"), false);
    card.pPage[0].insert(CardPage::Done, 1);
    card.wChanged(true);
    return card;
}

void TestCardSave::collection_data()
{
    QTest::addColumn<qint32>("collect");      // gPref(27)
    QTest::addColumn<qint32>("dateFrom");     // gPref(64)
    QTest::addColumn<CardPage>("page");
    QTest::addColumn<QVariant>("answer");     // the dialog's date, invalid = cancel
    QTest::addColumn<QStringList>("entry");   // year, month, day; empty = not collected
    const CardPage dated = finished(QStringLiteral("会議"), 2010, 3, 4);
    const CardPage secondTuesday = finished(QStringLiteral("定例"), 2010, 3, 34, 2);
    const CardPage fifthTuesday = finished(QStringLiteral("五回目"), 2010, 2, 37, 2);
    CardPage memo = dated;
    memo.insert(CardPage::Kind, 1);
    CardPage open = dated;
    open.insert(CardPage::Done, 0);
    const QVariant none;
    const QVariant june5 = QVariantList{2010, 6, 5, 0};
    const QVariant thirdFriday = QVariantList{2010, 4, 35, 5};
    QTest::newRow("off") << 0 << 0 << dated << none << QStringList();
    QTest::newRow("off, today") << 0 << 1 << dated << none << QStringList();
    QTest::newRow("off, dialog") << 0 << 2 << dated << june5 << QStringList();
    QTest::newRow("card's date") << 1 << 0 << dated << none << QStringList{"2010", "3", "4"};
    QTest::newRow("card's weekday date") << 1 << 0 << secondTuesday << none << QStringList{"2010", "3", "9"};
    QTest::newRow("card's date that is no day") << 1 << 0 << fifthTuesday << none << QStringList();
    QTest::newRow("date of the save") << 1 << 1 << dated << none << QStringList{"2010", "6", "7"};
    QTest::newRow("dialog") << 1 << 2 << dated << june5 << QStringList{"2010", "6", "5"};
    QTest::newRow("dialog weekday") << 1 << 2 << dated << thirdFriday << QStringList{"2010", "4", "16"};
    QTest::newRow("dialog cancelled") << 1 << 2 << dated << none << QStringList();
    QTest::newRow("other setting takes the card's date") << 5 << 7 << dated << none << QStringList{"2010", "3", "4"};
    QTest::newRow("memo") << 1 << 0 << memo << none << QStringList();
    QTest::newRow("not done") << 1 << 0 << open << none << QStringList();
}

void TestCardSave::collection()
{
    QFETCH(qint32, collect);
    QFETCH(qint32, dateFrom);
    QFETCH(CardPage, page);
    QFETCH(QVariant, answer);
    QFETCH(QStringList, entry);
    Globals::gPref[27] = collect;
    Globals::gPref[64] = dateFrom;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    m_ui->answerPath(path);
    if (collect != 0 && dateFrom == 2) {
        const QVariantList d = answer.toList();
        m_ui->answerPostingDate(answer.isValid() ? std::optional<Ui::PostingDate>(Ui::PostingDate{
                                                       d[0].toInt(), d[1].toInt(), d[2].toInt(), d[3].toInt()})
                                                 : std::nullopt);
    }
    CardDB card = windowed({page});
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    QCOMPARE(m_ui->answersLeft(), 0);
    QCOMPARE(m_ui->unanswered(), QStringList());
    if (entry.isEmpty()) {
        QCOMPARE(Globals::gCtoB, QStringList{"0"});
        QCOMPARE(card.pPage[0].num(CardPage::Forward), 0);
        return;
    }
    const QStringList expected = QStringList{"1"} + entry + QStringList{page.text(CardPage::Heading), path};
    QCOMPARE(Globals::gCtoB, expected);
    // Collected, then handled by the roll-forward of the same save.
    QCOMPARE(card.pPage[0].num(CardPage::Forward), 1);
    const QStringList list = Globals::gCtoB;
    QCOMPARE(restored(), list);
}

void TestCardSave::collectedOnceAndInRowOrder()
{
    Globals::gPref[27] = 1;
    CardDB card = windowed({finished("一", 2010, 1, 1), finished("二", 2010, 1, 2), finished("三", 2010, 1, 3)});
    m_host.rows = {2, 0};
    const QString path = m_docs + QStringLiteral("a.qzc");
    m_ui->answerPath(path);
    QVERIFY(card.SaveFile(QStringLiteral("a"), false));
    QVERIFY(card.SaveFile(QStringLiteral("a"), false));
    QCOMPARE(Globals::gCtoB, QStringList({"2", "2010", "1", "3", "三", path, "2010", "1", "1", "一", path}));
    // Read again, a card saved done counts as handled.
    CardDB read;
    read.pPath = path;
    QVERIFY(read.InitAppClass(false, false));
    QCOMPARE(read.pPage[0].num(CardPage::Forward), 1);
}

void TestCardSave::cancelledCardIsOfferedAgain()
{
    Globals::gPref[27] = 1;
    Globals::gPref[64] = 2;
    CardDB card = windowed({finished("一", 2010, 1, 1), finished("二", 2010, 1, 2), finished("三", 2010, 1, 3)});
    const Ui::PostingDate day{2010, 2, 1, 0};
    m_ui->answerPath(m_docs + QStringLiteral("b.qzc")).answerPostingDate(day).answerPostingDate(std::nullopt)
        .answerPostingDate(day);
    QVERIFY(card.SaveFile(QStringLiteral("b"), false));
    QCOMPARE(Globals::gCtoB.value(0), QStringLiteral("2"));
    QCOMPARE(Globals::gCtoB.value(4), QStringLiteral("一"));
    QCOMPARE(Globals::gCtoB.value(9), QStringLiteral("三"));
    QVERIFY(m_ui->asked().contains(QStringLiteral("posting date: 二 2010.1.2")));
    m_ui->answerPostingDate(day);
    card.wChanged(true);
    QVERIFY(card.SaveFile(QStringLiteral("b"), false));
    QCOMPARE(Globals::gCtoB.value(0), QStringLiteral("3"));
    QCOMPARE(Globals::gCtoB.value(14), QStringLiteral("二"));
}

void TestCardSave::failedSaveCollectsNothingAndKeepsThePages()
{
    Globals::gPref[27] = 1;
    CardPage weekly = finished("週例", 2010, 5, 13);
    weekly.insert(CardPage::Repeat, 1);
    CardDB card = windowed({weekly});
    card.wChanged(true);
    // The chosen folder does not exist: the write fails.
    m_ui->answerPath(m_docs + QStringLiteral("ない/c.qzc"));
    QVERIFY(!card.SaveFile(QStringLiteral("c"), false));
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QCOMPARE(card.pPage[0], weekly);
    QVERIFY(card.pChanged);
    QVERIFY(m_host.modified);
    QVERIFY(card.pDoc.isEmpty());
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().first().startsWith(QStringLiteral("書類「c.qzc」を保存できませんでした。")));
    QCOMPARE(restored(), QStringList{"0"});

    // The next save that works collects the card and rolls it.
    m_ui->answerPath(m_docs + QStringLiteral("c.qzc"));
    QVERIFY(card.SaveFile(QStringLiteral("c"), false));
    QCOMPARE(Globals::gCtoB.value(3), QStringLiteral("13"));
    QCOMPARE(card.pPage[0].num(CardPage::Day), 20);
    QCOMPARE(card.pPage[0].num(CardPage::Forward), 1);
    QVERIFY(!card.pChanged);
}

void TestCardSave::journalKeepsTheList()
{
    const QStringList entries = {"2010", "3", "4", "会議", "/a/予定.qzc", "2010", "3", "5", "", "/a/予定.qzc"};
    QVERIFY(CardTransferJournal::append(entries, QString()));
    const QStringList ids = CardTransferJournal::postingIds();
    QCOMPARE(ids.size(), 2);
    QVERIFY(ids[0] != ids[1]);
    QCOMPARE(restored(), QStringList{"2"} + entries);
    QCOMPARE(CardTransferJournal::postingIds(), ids);
    QVERIFY(CardTransferJournal::clear());
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QCOMPARE(restored(), QStringList{"0"});
}

// The journal cannot be opened at the start, once: the start says so, and
// the session neither removes nor writes it, whatever it does with the
// list; the next start finds its cards.
void TestCardSave::unopenedJournalIsLeftAlone()
{
    const QStringList entry = {"2010", "3", "4", "会議", m_docs + QStringLiteral("予定.qzc")};
    QVERIFY(CardTransferJournal::append(entry, QString()));
    const QByteArray before = bytesOf(CardTransferJournal::path());
    int opened = 0;
    FaultPoint::install([&](const QString &point, const QString &path) {
        return point == QStringLiteral("open") && path == CardTransferJournal::path() && opened++ == 0;
    });
    const QString told = restoredTold();
    FaultPoint::remove();
    QCOMPARE(told, kUnreadableTold);
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QVERIFY(!CardTransferJournal::append(entry, QString()));
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QVERIFY(CardTransferJournal::keepOnly({}));
    QVERIFY(CardTransferJournal::clear());
    QCOMPARE(bytesOf(CardTransferJournal::path()), before);
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB, QStringList{"1"} + entry);
}

// A journal cut short anywhere gives its entries whole, or is told and set
// aside as it is: never read as a list without them.
void TestCardSave::journalCutShortIsSetAside()
{
    const QStringList list = listOf(2, QStringLiteral("/書類/予定.qzc"));
    const QByteArray whole = counted(list) + blocks({"id1", "", "id2", ""})
                             + counted({"/書類/古い", "/書類/新しい"}, 1) + counted({}, 0);
    const QString aside = kJournal + QStringLiteral("（破損）");
    for (qsizetype size = 1; size < whole.size(); ++size) {
        QFile::remove(AppPaths::preferenceFolder() + aside);
        JournalBytes::write(whole.left(size));
        const QString told = restoredTold();
        if (told.isEmpty()) {
            QCOMPARE(Globals::gCtoB, list);
            continue;
        }
        QCOMPARE(told, damagedTold(aside));
        QCOMPARE(Globals::gCtoB, QStringList{"0"});
        QVERIFY(!QFileInfo::exists(CardTransferJournal::path()));
        QCOMPARE(bytesOf(AppPaths::preferenceFolder() + aside), whole.left(size));
        // The session's quit leaves what was set aside.
        QVERIFY(CardTransferJournal::clear());
        QVERIFY(QFileInfo::exists(AppPaths::preferenceFolder() + aside));
    }
    // A journal set aside before keeps its name.
    JournalBytes::write(whole.left(6));
    QCOMPARE(restoredTold(), damagedTold(aside + QStringLiteral(" 2")));
    QCOMPARE(bytesOf(AppPaths::preferenceFolder() + aside), whole.left(whole.size() - 1));
}

void TestCardSave::journalRewriteKeepsAWholeJournal_data()
{
    QTest::addColumn<bool>("kill");
    QTest::newRow("failed") << false;
    QTest::newRow("killed") << true;
}

// The journal's rewrite fails, or the program dies, at each of its steps in
// turn: the next start finds the old journal or the new one, whole, and a
// rewrite that failed leaves the list as it was.
void TestCardSave::journalRewriteKeepsAWholeJournal()
{
    QFETCH(bool, kill);
    const QStringList first = {"2010", "3", "4", "会議", m_docs + QStringLiteral("予定.qzc")};
    const QStringList second = {"2010", "3", "5", "定例", m_docs + QStringLiteral("予定.qzc")};
    const QStringList before = QStringList{"1"} + first;
    const QStringList after = QStringList{"2"} + first + second;
    for (int step = 1;; ++step) {
        QVERIFY(CardTransferJournal::clear());
        QVERIFY(CardTransferJournal::append(first, QString()));
        bool hit = false;
        if (kill) {
            hit = InjectedFault::killedAtStep(step, [&] { CardTransferJournal::append(second, QString()); });
        } else {
            int reached = 0;
            FaultPoint::install([&](const QString &, const QString &) { return ++reached == step; });
            const bool appended = CardTransferJournal::append(second, QString());
            FaultPoint::remove();
            hit = reached >= step;
            QCOMPARE(Globals::gCtoB, appended ? after : before);
        }
        const QByteArray at = "step " + QByteArray::number(step);
        QVERIFY2(restoredTold().isEmpty(), at.constData());
        QVERIFY2(Globals::gCtoB == before || Globals::gCtoB == after, at.constData());
        if (!hit) {
            QCOMPARE(Globals::gCtoB, after);
            QVERIFY(step > 2);
            break;
        }
    }
}

void TestCardSave::journalThatDoesNotAddUpIsSetAside_data()
{
    QTest::addColumn<QByteArray>("journal");
    // Five texts whose first claims 858,993,460 cards: 1 + 5 times that
    // is 5 in 32 bits.
    QTest::newRow("858993460 cards in five texts")
        << counted({"858993460", "2010", "3", "4", "会議"}) + blocks({"id", ""});
    QTest::newRow("more texts than the file holds") << QByteArray("\x7f\xff\xff\xff", 4);
    QTest::newRow("a card count that is no number") << counted({"x", "2010", "3", "4", "会議", "/予定.qzc"});
    const QStringList entries = listOf(600, QStringLiteral("/書類/予定.qzc"));
    QStringList ids;
    for (qint32 k = 0; k < 600; ++k)
        ids << QStringLiteral("id%1").arg(k) << QString();
    QStringList moves;
    for (qint32 k = 0; k < 2400; ++k)
        moves << QStringLiteral("/書類/%1").arg(k) << QStringLiteral("/書類/%1").arg(k + 1);
    QTest::newRow("thousands of moves") << counted(entries) + blocks(ids) + counted(moves, 2400);
    QTest::newRow("more entries than a journal holds") << counted(listOf(100001, QStringLiteral("/書類/予定.qzc")));
}

// A journal that does not add up is damaged: told and set aside, and never
// read, however much it claims.
void TestCardSave::journalThatDoesNotAddUpIsSetAside()
{
    QFETCH(QByteArray, journal);
    JournalBytes::write(journal);
    QString told;
    {
        const AddressSpaceLimit limit(256 * 1024 * 1024);
        told = restoredTold();
    }
    QCOMPARE(told, damagedTold(kJournal + QStringLiteral("（破損）")));
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QCOMPARE(CardTransferJournal::postingIds(), QStringList());
    QCOMPARE(bytesOf(AppPaths::preferenceFolder() + kJournal + QStringLiteral("（破損）")), journal);
}

void TestCardSave::newIdsAreWrittenAtTheStart_data()
{
    QTest::addColumn<QByteArray>("postings"); // after the list of two entries
    QTest::addColumn<bool>("firstFails");     // the first start cannot write the journal
    const QList<std::pair<const char *, QByteArray>> postings = {
        {"written before entries had postings", QByteArray()},
        {"damaged postings", blocks({"id1", ""}) + QByteArray("\0\0\0\x09id", 6)},
        {"an empty id", blocks({"", "", "id2", ""}) + counted({}, 0)}};
    for (const auto &[name, bytes] : postings) {
        QTest::addRow("%s", name) << bytes << false;
        QTest::addRow("%s, not written at first", name) << bytes << true;
    }
}

// Entries without sound ids get new ones at the start, kept in the journal:
// the next start finds the same, which a board that took the cards knows.
// A start that cannot write them holds the journal and posts none of its
// cards: a crash would lose the ids, and the next start post them again.
void TestCardSave::newIdsAreWrittenAtTheStart()
{
    QFETCH(QByteArray, postings);
    QFETCH(bool, firstFails);
    const QStringList list = listOf(2, QStringLiteral("/書類/予定.qzc"));
    JournalBytes::write(counted(list) + postings);
    if (firstFails) {
        QString told;
        {
            const InjectedFault failing(QStringLiteral("rename"), kJournal);
            told = restoredTold();
        }
        QCOMPARE(told, kUnwritableTold);
        QCOMPARE(Globals::gCtoB, QStringList{"0"});
        QCOMPARE(CardTransferJournal::postingIds(), QStringList());
        const QStringList entry = {"2010", "3", "4", "会議", m_docs + QStringLiteral("予定.qzc")};
        QVERIFY(!CardTransferJournal::append(entry, QString()));
        QVERIFY(CardTransferJournal::clear());
        QCOMPARE(bytesOf(CardTransferJournal::path()), counted(list) + postings);
    }
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB, list);
    const QStringList ids = CardTransferJournal::postingIds();
    QCOMPARE(ids.size(), 2);
    QVERIFY(!ids[0].isEmpty() && !ids[1].isEmpty() && ids[0] != ids[1]);
    if (postings.contains("id2"))
        QCOMPARE(ids[1], QStringLiteral("id2"));
    QCOMPARE(restored(), list);
    QCOMPARE(CardTransferJournal::postingIds(), ids);
}

void TestCardSave::pipesAreNeverOpened_data()
{
    QTest::addColumn<bool>("journal"); // the pipe is the journal, else an entry's document
    QTest::newRow("document of an earlier version's entry") << false;
    QTest::newRow("journal") << true;
}

// A pipe where the journal or a document was is never opened: the start
// would wait on it for a writer that never comes.
void TestCardSave::pipesAreNeverOpened()
{
    QFETCH(bool, journal);
    const QString document = m_docs + QStringLiteral("予定.qzc");
    const QStringList entry = {"2010", "3", "4", "会議", document};
    QVERIFY(CardTransferJournal::append(entry, QStringLiteral("1:2:0000002a")));
    const QString pipe = journal ? CardTransferJournal::path() : document;
    QFile::remove(pipe);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Whoever opens the pipe to read lets a writer open it, and is let go.
    std::atomic<bool> done = false;
    std::atomic<bool> opened = false;
    std::thread writer([&] {
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::yield();
        }
    });
    const QString told = restoredTold();
    done = true;
    writer.join();
    QVERIFY(!opened);
    QCOMPARE(told, journal ? kUnreadableTold : QString());
    QCOMPARE(Globals::gCtoB, journal ? QStringList{"0"} : QStringList{"1"} + entry);
    QVERIFY(QFileInfo(pipe).exists());
}

void TestCardSave::entriesWaitForTheirFolder_data()
{
    QTest::addColumn<QString>("away"); // what becomes of the document's folder
    QTest::newRow("the drive is not mounted") << QStringLiteral("gone");
    QTest::newRow("the folder cannot be entered") << QStringLiteral("0600");
    QTest::newRow("the folder cannot be read") << QStringLiteral("0000");
}

// The document's folder is away at the start: its entries wait for it, and
// are found when it is back. Only a document gone from a folder that is
// there is told and left out.
void TestCardSave::entriesWaitForTheirFolder()
{
    QFETCH(QString, away);
    if (away != QLatin1String("gone") && ::geteuid() == 0)
        QSKIP("root reads every folder");
    Globals::gPref[27] = 1;
    const QString drive = m_home->makeFolder(QStringLiteral("外付け"));
    const QString folder = drive + QStringLiteral("書類");
    const QString path = folder + QStringLiteral("/予定.qzc");
    QVERIFY(QDir().mkpath(folder));
    CardDB card = meetingDone(path, true);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    const QStringList list = {"1", "2010", "3", "4", "会議", path};
    QCOMPARE(Globals::gCtoB, list);
    const QString elsewhere = m_home->path() + QStringLiteral("よそ");
    if (away == QLatin1String("gone"))
        QVERIFY(QDir().rename(folder, elsewhere));
    else
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), away.toUInt(nullptr, 8)) == 0);
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB, list);
    if (away == QLatin1String("gone"))
        QVERIFY(QDir().rename(elsewhere, folder));
    else
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB, list);
    QVERIFY(QFile::remove(path));
    QVERIFY(!restoredTold().isEmpty());
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
}

// A card document saved under one spelling of its path, then again under
// another (through a link): the later save keeps saying that the earlier
// one reached it, and the next start keeps both cards.
void TestCardSave::entriesOfAnotherSpellingKeepTheirSaves()
{
    Globals::gPref[27] = 1;
    const QString link = m_home->path() + QStringLiteral("リンク");
    QVERIFY(QFile::link(m_docs, link));
    const QString direct = m_docs + QStringLiteral("予定.qzc");
    const QString linked = link + QStringLiteral("/予定.qzc");
    CardDB card = windowed({openMeeting(), openMeeting()});
    m_ui->answerPath(direct);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    card.pPage[0].insert(CardPage::Done, 1);
    card.wChanged(true);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    card.pDoc = linked;
    card.pPath = linked;
    card.pPage[1].insert(CardPage::Done, 1);
    card.wChanged(true);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    QCOMPARE(Globals::gCtoB.value(0), QStringLiteral("2"));
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB.value(0), QStringLiteral("2"));
    QCOMPARE(handledOnDisk(direct), 2);
}

void TestCardSave::journalAgreesWithTheDocument_data()
{
    QTest::addColumn<bool>("firstSave");
    QTest::addColumn<Cut>("cut");
    QTest::addColumn<QString>("at");      // the step's file
    QTest::addColumn<bool>("saved");      // what the save reports, when it returns
    QTest::addColumn<qint32>("entries");  // in the list the next start finds
    const QString journal = QStringLiteral("完了カード転記リスト");
    const QString document = QStringLiteral("予定.qzc");
    for (const bool first : {true, false}) {
        const QByteArray kind = first ? "first save: " : "save of a saved document: ";
        QTest::newRow(kind + "saved") << first << Cut::None << QString() << true << 1;
        QTest::newRow(kind + "killed when the journal is in place") << first << Cut::Killed << journal << false << 0;
        QTest::newRow(kind + "journal cannot be written") << first << Cut::Limited << journal << false << 0;
        QTest::newRow(kind + "journal's folder cannot be synced") << first << Cut::Fails << journal << false << 0;
        QTest::newRow(kind + "document cannot be written") << first << Cut::Limited << document << false << 0;
        // Every save renames the new document into place and syncs its folder.
        QTest::newRow(kind + "killed when the document is in place") << first << Cut::Killed << document << false << 1;
        QTest::newRow(kind + "the document's folder cannot be synced") << first << Cut::Fails << document << false << 1;
    }
}

void TestCardSave::journalAgreesWithTheDocument()
{
    QFETCH(bool, firstSave);
    QFETCH(Cut, cut);
    QFETCH(QString, at);
    QFETCH(bool, saved);
    QFETCH(qint32, entries);
    Globals::gPref[27] = 1;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    CardDB card = meetingDone(path, !firstSave);
    auto save = [&] { return card.SaveFile(QStringLiteral("予定"), false); };
    switch (cut) {
    case Cut::None:
        QVERIFY(save());
        break;
    case Cut::Killed:
        QVERIFY(InjectedFault::killedAt(QStringLiteral("folder sync"), at, save));
        break;
    case Cut::Fails: {
        const InjectedFault fault(QStringLiteral("folder sync"), at);
        QCOMPARE(save(), saved);
        break;
    }
    case Cut::Limited: {
        // The journal is far smaller than a document: a limit between the
        // two fails only the document.
        const FileSizeLimit limit(at == QLatin1String("予定.qzc") ? 1024 : 16);
        QCOMPARE(save(), saved);
        break;
    }
    }
    if (cut != Cut::Killed) {
        // In the running program as in the files: a failed save that left no
        // document in place takes its cards back, one that did keeps them.
        QCOMPARE(Globals::gCtoB.value(0).toInt(), entries);
        QCOMPARE(card.pPage[0].num(CardPage::Forward) != 0, entries == 1);
        QCOMPARE(m_ui->messages().size(), saved ? 0 : 1);
    }
    // A first save that never reached the disk posts nothing, silently.
    QCOMPARE(restoredTold(), QString());
    QCOMPARE(Globals::gCtoB.value(0).toInt(), entries);
    QCOMPARE(handledOnDisk(path), entries);
    if (entries == 1)
        QCOMPARE(Globals::gCtoB.mid(1), QStringList({"2010", "3", "4", "会議", path}));
}

// Two Save As onto one name, the file system giving the last one's file the
// inode that the name's first file had, with the same change counter: the
// first save's cards are still in the document as forwarded, and stay in
// the list.
void TestCardSave::entriesOutliveAReusedInode()
{
    Globals::gPref[27] = 1;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    const CardPage open = openMeeting();
    {
        CardDB first = windowed({open});
        m_ui->answerPath(path);
        QVERIFY(first.SaveFile(QStringLiteral("予定"), false));
    }
    // The first file's inode stays taken, to be handed out again below.
    const QString keeper = m_docs + QStringLiteral("inode");
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(keeper).constData()) == 0);
    m_host = FakeCardHost();
    CardDB card = windowed({open});
    card.pPage[0].insert(CardPage::Done, 1);
    for (int save = 0; save < 2; ++save) {
        card.wChanged(true);
        m_ui->answerPath(path);
        QVERIFY(card.SaveFile(QStringLiteral("予定"), true));
        QCOMPARE(Globals::gCtoB.value(0).toInt(), 1);
    }
    QFile last(path);
    QVERIFY(last.open(QIODevice::ReadOnly));
    QFile reused(keeper);
    QVERIFY(reused.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(reused.write(last.readAll()) > 0);
    reused.close();
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(keeper, path));

    QCOMPARE(handledOnDisk(path), 1);
    QCOMPARE(restored(), QStringList({"1", "2010", "3", "4", "会議", path}));
}

void TestCardSave::entriesOfAnEarlierVersion_data()
{
    QTest::addColumn<bool>("saved"); // whether the document changed after the stamp
    QTest::newRow("the save reached the document") << true;
    QTest::newRow("the save never reached the document") << false;
}

// A journal left by an earlier version names each entry's save by its
// document's device, inode and change counter before that save.
void TestCardSave::entriesOfAnEarlierVersion()
{
    QFETCH(bool, saved);
    const QString path = m_docs + QStringLiteral("予定.qzc");
    {
        CardDB card = windowed({finished(QStringLiteral("会議"), 2010, 3, 4)});
        m_ui->answerPath(path);
        QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    }
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(24));
    const QString counter = QString::fromLatin1(file.read(4).toHex());
    const QString stamp = QStringLiteral("%1:%2:%3")
                              .arg(quint64(info.st_dev))
                              .arg(quint64(info.st_ino))
                              .arg(saved ? QStringLiteral("ffffffff") : counter);
    Globals::gCtoB = {QStringLiteral("0")};
    CardTransferJournal::gPostings.clear();
    const QStringList entry = {"2010", "3", "4", "会議", path};
    QVERIFY(CardTransferJournal::append(entry, stamp));
    QCOMPARE(restored(), saved ? QStringList{"1"} + entry : QStringList{"0"});
}

// A journal of many entries of one document: the document is read once,
// not once an entry, and the deletion's question names them all.
void TestCardSave::manyEntriesOfOneDocument()
{
    const qint32 cards = 1000;
    const QString document = m_docs + QStringLiteral("予定.qzc");
    QVERIFY(BinaryStream(QByteArray(100, 'x')).saveToFile(document));
    const QStringList list = listOf(cards, document);
    QStringList postings;
    for (qint32 k = 0; k < cards; ++k)
        postings << QStringLiteral("id%1").arg(k) << QStringLiteral("1:2:0000002a");
    QVERIFY(JournalBytes::write(counted(list) + blocks(postings)));
    qint32 opened = 0;
    FaultPoint::install([&](const QString &point, const QString &path) {
        opened += point == QStringLiteral("open") && path == document;
        return false;
    });
    const QString told = restoredTold();
    FaultPoint::remove();
    QCOMPARE(told, QString());
    QCOMPARE(opened, 1);
    QCOMPARE(Globals::gCtoB, list);
    const QString warning = CardTransferJournal::deletionWarning(CardTransferJournal::entriesAtOrBelow(m_docs));
    QCOMPARE(warning.count(QLatin1Char('\n')), cards);
    QVERIFY(warning.endsWith(QStringLiteral("2010年3月%1日「会議%2」").arg((cards - 1) % 28 + 1).arg(cards - 1)));
}

void TestCardSave::entriesOfAnUnreadableDocument_data()
{
    QTest::addColumn<bool>("gone"); // the document was removed, not damaged
    QTest::newRow("damaged after the save") << false;
    QTest::newRow("gone after the save") << true;
}

// A document found damaged at the next start may hold its cards as
// forwarded: their entries stay. Those of one that is gone cannot be
// posted, and the user is told which they are.
void TestCardSave::entriesOfAnUnreadableDocument()
{
    QFETCH(bool, gone);
    Globals::gPref[27] = 1;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    CardDB card = meetingDone(path, true);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    QCOMPARE(Globals::gCtoB.value(0).toInt(), 1);
    if (gone) {
        QVERIFY(QFile::remove(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, '\x7f'));
    }
    Globals::gCtoB = {QStringLiteral("0")};
    const QString told = CardTransferJournal::restore();
    QCOMPARE(Globals::gCtoB.value(0).toInt(), gone ? 0 : 1);
    QCOMPARE(told, gone ? QStringLiteral("次の完了したカードのカード書類が見つかりません。"
                                         "これらのカードはボードに記録せず、転記リストから外しました。"
                                         "ボードにまだないものは書き写してください。\n"
                                         "「予定.qzc」の2010年3月4日「会議」")
                        : QString());
}

// A save whose new document cannot be renamed into place leaves the old
// one: its cards go back to the window and out of the list, to be collected
// once by the next save.
void TestCardSave::unplacedSaveTakesItsCardsBack()
{
    Globals::gPref[27] = 1;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    const CardPage open = openMeeting();
    CardDB card = windowed({open});
    m_ui->answerPath(path);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    card.pPage[0].insert(CardPage::Done, 1);
    card.wChanged(true);
    {
        const InjectedFault failing(QStringLiteral("rename"), QStringLiteral("予定.qzc"));
        QVERIFY(!card.SaveFile(QStringLiteral("予定"), false));
    }
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QCOMPARE(card.pPage[0].num(CardPage::Forward), 0);
    QVERIFY(card.pChanged);
    QCOMPARE(m_ui->messages().size(), 1);
    QCOMPARE(restored(), QStringList{"0"});
    QCOMPARE(handledOnDisk(path), 0);

    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    QCOMPARE(Globals::gCtoB.value(0).toInt(), 1);
    QCOMPARE(restored(), QStringList({"1", "2010", "3", "4", "会議", path}));
    QCOMPARE(handledOnDisk(path), 1);
}

void TestCardSave::unreadableSaveKeepsItsCards_data()
{
    QTest::addColumn<bool>("firstSave");
    QTest::addColumn<QString>("point"); // the step of the document's write that fails
    QTest::addColumn<qint32>("kept");   // entries the running program keeps
    QTest::addColumn<qint32>("found");  // entries the next start finds, the document readable
    // No file to read: the save is known not to have reached the disk.
    QTest::newRow("first save: not renamed into place") << true << QStringLiteral("rename") << 0 << 0;
    QTest::newRow("first save: folder not synced") << true << QStringLiteral("folder sync") << 1 << 1;
    QTest::newRow("saved document: not renamed into place") << false << QStringLiteral("rename") << 1 << 0;
    QTest::newRow("saved document: folder not synced") << false << QStringLiteral("folder sync") << 1 << 1;
}

// A save fails and its document then cannot be read back: whether the save
// reached the disk is not known, so its cards stay in the list, and the
// next start, able to read the document, decides.
void TestCardSave::unreadableSaveKeepsItsCards()
{
    QFETCH(bool, firstSave);
    QFETCH(QString, point);
    QFETCH(qint32, kept);
    QFETCH(qint32, found);
    Globals::gPref[27] = 1;
    const QString path = m_docs + QStringLiteral("予定.qzc");
    CardDB card = meetingDone(path, !firstSave);
    FaultPoint::install([&](const QString &reached, const QString &file) {
        if (reached != point || file != path)
            return false;
        setReadable(path, false);
        return true;
    });
    const bool saved = card.SaveFile(QStringLiteral("予定"), false);
    FaultPoint::remove();
    QVERIFY(!saved);
    QCOMPARE(Globals::gCtoB.value(0).toInt(), kept);
    QCOMPARE(card.pPage[0].num(CardPage::Forward) != 0, kept == 1);
    // The user's quit posts what the list keeps; the journal agrees.
    setReadable(path, true);
    QCOMPARE(restored().value(0).toInt(), found);
    QCOMPARE(handledOnDisk(path), found);
}

// A document saved in place gets its extension after the save: the entries
// of its cards name it by its new name.
void TestCardSave::entriesFollowTheAddedExtension()
{
    Globals::gPref[27] = 1;
    Globals::gPref[67] = 1;
    const QString bare = m_docs + QStringLiteral("予定");
    const CardPage open = openMeeting();
    CardDB card = windowed({open});
    QVERIFY(card.SaveContent(QStringLiteral("new"), bare));
    card.pDoc = bare;
    card.pPath = bare;
    card.pPage[0].insert(CardPage::Done, 1);
    card.wChanged(true);
    QVERIFY(card.SaveFile(QStringLiteral("予定"), false));
    const QString named = bare + QStringLiteral(".qzc");
    QCOMPARE(card.pDoc, named);
    QCOMPARE(Globals::gCtoB, QStringList({"1", "2010", "3", "4", "会議", named}));
    QCOMPARE(restored(), QStringList({"1", "2010", "3", "4", "会議", named}));
}

// The save that gives the document its extension, killed at each step in
// turn: the next start finds the card where the document holds it as
// forwarded, naming the document where it is, and nowhere else.
void TestCardSave::killedSaveWithExtensionAgreesWithTheDocument()
{
    Globals::gPref[27] = 1;
    Globals::gPref[67] = 1;
    const QString bare = m_docs + QStringLiteral("予定");
    const QString named = bare + QStringLiteral(".qzc");
    bool killed = true;
    for (int step = 1; killed; ++step) {
        QFile::remove(named);
        CardDB card = windowed({openMeeting()});
        QVERIFY(card.SaveContent(QStringLiteral("new"), bare));
        card.pDoc = bare;
        card.pPath = bare;
        card.pPage[0].insert(CardPage::Done, 1);
        card.wChanged(true);
        Globals::gCtoB = {QStringLiteral("0")};
        CardTransferJournal::gPostings.clear();
        QVERIFY(CardTransferJournal::clear());
        killed = InjectedFault::killedAtStep(step, [&] { card.SaveFile(QStringLiteral("予定"), false); });
        const QString now = QFileInfo::exists(named) ? named : bare;
        QVERIFY(QFileInfo::exists(now));
        const qint32 handled = handledOnDisk(now);
        QCOMPARE(restored(), handled == 1 ? QStringList({"1", "2010", "3", "4", "会議", now}) : QStringList{"0"});
        QVERIFY(killed || (now == named && handled == 1));
    }
}

void TestCardSave::firstSaveAndSaveAs()
{
    CardDB card = windowed({finished("一", 2010, 1, 1)});
    const QString first = m_docs + QStringLiteral("最初.qzc");
    const QString second = m_docs + QStringLiteral("別名.qzc");
    m_ui->answerPath(first);
    QVERIFY(card.SaveFile(QStringLiteral("カード：名称未設定"), true));
    QVERIFY(card.SaveFile(QStringLiteral("最初.qzc"), false));
    m_ui->answerPath(second);
    QVERIFY(card.SaveFile(QStringLiteral("最初.qzc"), true));
    QCOMPARE(m_ui->asked(), QStringList({"save: 保存", "save: 別名で保存"}));
    QCOMPARE(m_host.titles, QStringList({"最初.qzc", "別名.qzc"}));
    QCOMPARE(m_host.created, QStringList({first, second}));
    QCOMPARE(card.pPath, second);
    QVERIFY(QFile::exists(second));
    QCOMPARE(DocContainer::kindOf(second), QByteArray("Crd3"));
}

void TestCardSave::cancelledDialogChangesNothing()
{
    Globals::gPref[27] = 1;
    CardPage weekly = finished("週例", 2010, 5, 13);
    weekly.insert(CardPage::Repeat, 1);
    CardDB card = windowed({weekly});
    card.wChanged(true);
    QVERIFY(!card.SaveFile(QStringLiteral("名称未設定"), false));
    QCOMPARE(card.pPage[0], weekly);
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QVERIFY(card.pChanged);
    QVERIFY(m_host.titles.isEmpty());
}

void TestCardSave::typedNameOutOfReachIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("hidden") << QStringLiteral(".予定.qzc") << QStringLiteral("「.」で始まる名前");
    QTest::newRow("line break") << QStringLiteral("予定\n2026.qzc") << QStringLiteral("制御文字");
    QTest::newRow("carriage return") << QStringLiteral("予定\r.qzc") << QStringLiteral("制御文字");
}

void TestCardSave::typedNameOutOfReachIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    CardDB card = windowed({finished("一", 2010, 1, 1)});
    card.wChanged(true);
    m_ui->answerPath(m_docs + name);
    QVERIFY(!card.SaveFile(QStringLiteral("名称未設定"), false));
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY2(m_ui->messages().first().contains(message), qPrintable(m_ui->messages().first()));
    QVERIFY(!QFile::exists(m_docs + name));
    QVERIFY(card.pPath.isEmpty());
    QVERIFY(card.pChanged);
}

void TestCardSave::extensionIsAddedWithoutReplacing()
{
    Globals::gPref[67] = 1;
    CardDB card = windowed({finished("一", 2010, 1, 1)});
    const QString bare = m_docs + QStringLiteral("予定");
    m_ui->answerPath(bare);
    QVERIFY(card.SaveFile(QStringLiteral("名称未設定"), false));
    // A name typed in the dialog gets the extension at once.
    QCOMPARE(m_ui->suggestedNames(), QStringList{"名称未設定.qzc"});
    QCOMPARE(card.pPath, bare + QStringLiteral(".qzc"));
    QCOMPARE(m_host.titles.last(), QStringLiteral("予定.qzc"));
    QVERIFY(!QFile::exists(bare));

    // A file that only the added extension names is not replaced unasked.
    CardDB other = windowed({finished("二", 2010, 1, 2)});
    const QString taken = m_docs + QStringLiteral("メモ");
    QFile keep(taken + QStringLiteral(".qzc"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("someone else's");
    keep.close();
    m_ui->answerPath(taken).answerCaution(Ui::Cancel);
    QVERIFY(!other.SaveFile(QStringLiteral("名称未設定"), false));
    QCOMPARE(m_ui->messages(), QStringList{"「メモ.qzc」はすでにあります。置き換えますか？"});
    QVERIFY(other.pDoc.isEmpty());
    QVERIFY(!QFile::exists(taken));
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("someone else's"));
}

void TestCardSave::olderDocumentIsSavedAsNew()
{
    const QString old = m_docs + QStringLiteral("古いカード");
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("older bytes");
    file.close();
    CardDB card = windowed({finished("一", 2010, 1, 1)});
    card.pOld = true;
    card.pDoc = old;
    card.pPath = old;
    QVERIFY(!card.SaveFile(QStringLiteral("古いカード"), false));
    QCOMPARE(m_ui->asked(), QStringList{"save: 別名で保存"});
    QCOMPARE(card.pDoc, old);
    const QString converted = m_docs + QStringLiteral("新しいカード.qzc");
    m_ui->answerPath(converted);
    QVERIFY(card.SaveFile(QStringLiteral("古いカード"), false));
    QVERIFY(!card.pOld);
    QCOMPARE(card.pDoc, converted);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("older bytes"));
}

void TestCardSave::backupsRotateOnlyAfterASave()
{
    Globals::gPrefS[12] = QStringLiteral("backup/");
    Globals::gPref[5] = 3;
    m_home->makeFolder(QStringLiteral("書類/backup"));
    CardDB card = windowed({finished("一", 2010, 1, 1)});
    const QString path = m_docs + QStringLiteral("控え.qzc");
    card.pDoc = path;
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    CardDB opened;
    opened.pPath = path;
    opened.pCwin = &m_host;
    QVERIFY(opened.InitApp());
    QCOMPARE(opened.pBack, qint32(Globals::kBackupDone));
    const QString folder = m_docs + QStringLiteral("backup/控え.qzc/");
    QVERIFY(QFile::exists(folder + QStringLiteral("控え.qzc")));

    // A failed save does not push the old file into the generations.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    QVERIFY(!opened.SaveFile(QStringLiteral("控え.qzc"), false));
    QVERIFY(opened.SaveFileRscs(true) == false);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    QVERIFY(QDir().rmdir(path));
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));

    QVERIFY(opened.SaveFile(QStringLiteral("控え.qzc"), false));
    QVERIFY(opened.SaveFileRscs(true));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

void TestCardSave::navigatorsNewCard()
{
    Globals::gPref[67] = 1;
    CardDB card;
    QVERIFY(card.GenCardFile(m_docs + QStringLiteral("新規")));
    QCOMPARE(card.pDoc, m_docs + QStringLiteral("新規.qzc"));
    CardDB read;
    QCOMPARE(read.LoadContent(card.pDoc, true), 0);
    QCOMPARE(read.pPage.size(), 1);
    QCOMPARE(read.pPage[0].num(CardPage::Year), 2010);
    QCOMPARE(read.pPage[0].num(CardPage::Day), 20);
    QCOMPARE(read.pPref[3], 1);
}

QTEST_MAIN(TestCardSave)
#include "tst_cardsave.moc"

/*
 * Tests how repeating cards get copies and how done cards roll forward, through CardDB on pages in
 * memory and through GenRepeatCard on documents written to a temporary home. The calendar date the
 * repeat code reads is in Globals (gYY, gMM, gDD), set by setToday, while Clock is fixed to
 * 2010-05-20 in init. ScriptedUi records the messages and questions the code gives. Document tests
 * compare bytes, container members and modification times to show what a run leaves untouched, and
 * check that RepeatCardCheck::of agrees with what GenRepeatCard would do.
 */
#include "FakeCardHost.h"

#include "card/CardDB.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "reminders/RepeatCardCheck.h"
#include "shared/Globals.h"

#include "ChildSave.h"
#include "DamagedFile.h"
#include "FileSizeLimit.h"
#include "ScriptedUi.h"
#include "SqlFile.h"
#include "TestHome.h"

#include <QtTest>

#include <algorithm>

namespace {

// These are the texts the rows expect when a repeat would pass the end of the cards' calendar;
// init places them in the dialog table.
const QString kLastMonth = QStringLiteral("最終年・最終月なので、繰り返せません。");
const QString kLastYear = QStringLiteral("最終年なので、繰り返せません。");

// Sets only the Globals date; Clock is changed separately, in init or by Clock::reset.
void setToday(qint32 y, qint32 m, qint32 d)
{
    Globals::gYY = y;
    Globals::gMM = m;
    Globals::gDD = d;
}

// Starts from the first page InitPage makes for the date and adds the repeat settings and a
// heading. Day values beyond a month's length are passed through as given, as the rows with 32 and
// 34 need.
CardPage repeating(qint32 y, qint32 m, qint32 d, qint32 repeat, qint32 shift = 0, qint32 weekday = 0)
{
    CardDB card;
    card.InitPage(y, m, d);
    CardPage p = card.pPage[0];
    p.insert(CardPage::Repeat, repeat);
    p.insert(CardPage::Shift, shift);
    p.insert(CardPage::Weekday, weekday);
    p.insert(CardPage::Heading, QStringLiteral("定例会議"));
    return p;
}

// A card document at path of count weekly cards dated dated.
bool writeWeekly(const QString &path, const QDate &dated, int count)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    // All count pages are identical copies of one weekly page, so each one is its own chain with
    // the same due dates.
    card.pPage = QList<CardPage>(count, repeating(dated.year(), dated.month(), dated.day(), 1));
    return card.SaveContent(QStringLiteral("new"), path);
}

// A card document at path of pages.
bool writeCards(const QString &path, const QList<CardPage> &pages)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPage = pages;
    return card.SaveContent(QStringLiteral("new"), path);
}

// The pages of the document at path and how many of them still repeat.
std::pair<qint32, qint32> pagesAndRepeating(const QString &path)
{
    CardDB card;
    // A failed load yields {-1, -1}, so any comparison against real counts then fails.
    if (card.LoadContent(path, true) != 0)
        return {-1, -1};
    // A page counts as repeating while its Repeat value is not 0; after generation only the newest
    // page of each chain keeps it.
    const auto repeats = std::count_if(card.pPage.cbegin(), card.pPage.cend(),
                                       [](const CardPage &p) { return p.num(CardPage::Repeat) != 0; });
    return {qint32(card.pPage.size()), qint32(repeats)};
}

QString date(const CardPage &p)
{
    // Formats year.month.day without padding, e.g. 2010.5.6, and keeps any day value as stored,
    // such as 2010.2.31.
    return QStringLiteral("%1.%2.%3").arg(p.num(CardPage::Year)).arg(p.num(CardPage::Month)).arg(p.num(CardPage::Day));
}

} // namespace

class TestCardRepeat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void generation_data();
    void generation();
    void copiesCarryThePage();
    void rollForward_data();
    void rollForward();
    void rollForwardFollowsTheRows();
    void documentIsWrittenOnlyWithCopies();
    void damagedDocumentIsSkipped();
    void rolledBackSaveLeavesTheDate_data();
    void rolledBackSaveLeavesTheDate();
    void directLookAgreesWithTheGeneration_data() { generation_data(); }
    void directLookAgreesWithTheGeneration();
    void directLookOfDamagedDocuments_data();
    void directLookOfDamagedDocuments();
    void lookLeavesWhatTheStepCannotLoadToIt_data();
    void lookLeavesWhatTheStepCannotLoadToIt();
    void copiesPerStartAreBounded_data();
    void copiesPerStartAreBounded();
    void failedWriteIsReported();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestCardRepeat::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // Clock and the Globals date both start at 2010-05-20; tests that need another today change
    // only the Globals date.
    Clock::set(QDateTime(QDate(2010, 5, 20), QTime(8, 0)));
    setToday(2010, 5, 20);
    // Fixed-size tables of zeros and empty strings; only the three dialog slots whose texts the
    // rows compare are filled.
    Globals::gPref = QList<qint32>(101, 0);
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gDialog = QStringList(QList<QString>(101));
    Globals::gDialog[32] = kLastMonth;
    Globals::gDialog[33] = QStringLiteral("有効年月日以前なので、繰り返せません。");
    Globals::gDialog[54] = kLastYear;
}

void TestCardRepeat::cleanup()
{
    // The UI is dropped before the next init makes a new one, and the clock goes back to real
    // time.
    m_ui.reset();
    Clock::reset();
}

void TestCardRepeat::generation_data()
{
    QTest::addColumn<CardPage>("page");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QString>("source");      // the source page's date afterwards
    QTest::addColumn<QStringList>("messages");
    const QDate may20(2010, 5, 20);
    // Weekly from 2010.4.28 with today 2010.5.20 yields 5.5, 5.12 and 5.19. A copy dated exactly
    // today is included, as the next row shows, and the source keeps its date.
    QTest::newRow("weekly") << repeating(2010, 4, 28, 1) << may20 << QStringList{"2010.5.5", "2010.5.12", "2010.5.19"}
                            << "2010.4.28" << QStringList();
    QTest::newRow("weekly due today") << repeating(2010, 5, 13, 1) << may20 << QStringList{"2010.5.20"} << "2010.5.13"
                                      << QStringList();
    QTest::newRow("weekly not yet") << repeating(2010, 5, 20, 1) << may20 << QStringList() << "2010.5.20"
                                    << QStringList();
    QTest::newRow("every other week over a month end")
        << repeating(2010, 4, 22, 2) << may20 << QStringList{"2010.5.6", "2010.5.20"} << "2010.4.22" << QStringList();
    QTest::newRow("monthly keeps the 31st")
        << repeating(2010, 1, 31, 3) << may20 << QStringList{"2010.2.31", "2010.3.31", "2010.4.31"} << "2010.1.31"
        << QStringList();
    // Shift 5 makes a monthly copy due five days before its date: 2010.5.25 minus 5 is 5.20,
    // today, so the copy is made and the source moves from 4.25 back to 4.20. On 5.19 nothing is
    // due and the source keeps 4.25.
    QTest::newRow("monthly with shift") << repeating(2010, 4, 25, 3, 5) << may20 << QStringList{"2010.5.25"}
                                        << "2010.4.20" << QStringList();
    QTest::newRow("monthly with shift, a day early")
        << repeating(2010, 4, 25, 3, 5) << QDate(2010, 5, 19) << QStringList() << "2010.4.25" << QStringList();
    QTest::newRow("every other month") << repeating(2010, 1, 10, 4) << may20 << QStringList{"2010.3.10", "2010.5.10"}
                                       << "2010.1.10" << QStringList();
    // Month-end kinds make copies on the last day of the month: 2010.4.30 after March, and
    // 2008.2.29 in the leap year.
    QTest::newRow("month end") << repeating(2010, 3, 15, 6) << may20 << QStringList{"2010.4.30"} << "2010.3.15"
                               << QStringList();
    QTest::newRow("month end, leap February")
        << repeating(2008, 1, 31, 6) << QDate(2008, 3, 1) << QStringList{"2008.2.29"} << "2008.1.31" << QStringList();
    QTest::newRow("year end") << repeating(2008, 6, 5, 7) << may20 << QStringList{"2009.12.31"} << "2008.6.5"
                              << QStringList();
    QTest::newRow("yearly") << repeating(2008, 5, 20, 5) << may20 << QStringList{"2009.5.20", "2010.5.20"}
                            << "2008.5.20" << QStringList();
    // A day value of 34 with weekday 2 is carried unchanged into each monthly copy, also when the
    // repeat kind is the yearly one.
    QTest::newRow("second Tuesday") << repeating(2010, 3, 34, 3, 0, 2) << may20
                                    << QStringList{"2010.4.34", "2010.5.34"} << "2010.3.34" << QStringList();
    QTest::newRow("second Tuesday, yearly repeats monthly")
        << repeating(2010, 3, 34, 5, 0, 2) << may20 << QStringList{"2010.4.34", "2010.5.34"} << "2010.3.34"
        << QStringList();
    // The 2020 rows show the calendar's end. A yearly page in 2020 yields no copy and no message.
    // A monthly page in December 2020, a weekly page whose next date would be 2021.1.4, or an
    // every-other-month page from November each yield kLastMonth and no copy, even with today in
    // 2010. A weekly page whose dates stay within December still copies.
    QTest::newRow("yearly in the last year") << repeating(2020, 3, 10, 5) << QDate(2020, 12, 31) << QStringList()
                                             << "2020.3.10" << QStringList();
    QTest::newRow("monthly in the last month")
        << repeating(2020, 12, 15, 3) << may20 << QStringList() << "2020.12.15" << QStringList{kLastMonth};
    QTest::newRow("weekly over the last month")
        << repeating(2020, 12, 28, 1) << may20 << QStringList() << "2020.12.28" << QStringList{kLastMonth};
    QTest::newRow("weekly in the last month")
        << repeating(2020, 12, 10, 1) << QDate(2020, 12, 25) << QStringList{"2020.12.17", "2020.12.24"}
        << "2020.12.10" << QStringList();
    QTest::newRow("every other month from November 2020")
        << repeating(2020, 11, 1, 4) << QDate(2020, 12, 31) << QStringList() << "2020.11.1" << QStringList{kLastMonth};
    // Unknown kind 9, day 32 on a monthly page, weekday 9 and a year as early as 1990 each give
    // neither copies nor messages.
    QTest::newRow("unknown repeat kind") << repeating(2010, 4, 1, 9) << may20 << QStringList() << "2010.4.1"
                                         << QStringList();
    QTest::newRow("day code without a day") << repeating(2010, 4, 32, 3) << may20 << QStringList() << "2010.4.32"
                                            << QStringList();
    QTest::newRow("weekday outside the week")
        << repeating(2010, 4, 34, 3, 0, 9) << may20 << QStringList() << "2010.4.34" << QStringList();
    QTest::newRow("year before the tables") << repeating(1990, 4, 1, 1) << may20 << QStringList() << "1990.4.1"
                                            << QStringList();
}

void TestCardRepeat::generation()
{
    QFETCH(CardPage, page);
    QFETCH(QDate, today);
    QFETCH(QStringList, copies);
    QFETCH(QString, source);
    QFETCH(QStringList, messages);
    setToday(today.year(), today.month(), today.day());
    CardDB card;
    card.pPage = {page};
    // GenRepeatCardChk returns how many copies it appended after page 0.
    QCOMPARE(card.GenRepeatCardChk(0), copies.size());
    QStringList made;
    for (qint32 i = 1; i < card.pPage.size(); ++i)
        made << date(card.pPage[i]);
    QCOMPARE(made, copies);
    QCOMPARE(date(card.pPage[0]), source);
    QCOMPARE(m_ui->messages(), messages);
    if (copies.isEmpty())
        return;
    // Only the newest copy still repeats; no copy keeps a shift.
    for (qint32 i = 0; i < card.pPage.size(); ++i) {
        const bool last = i == card.pPage.size() - 1;
        // Once copies exist, the source at index 0 loses its Repeat as well, and no page, source
        // included, keeps a shift.
        QCOMPARE(card.pPage[i].num(CardPage::Repeat), last ? page.num(CardPage::Repeat) : 0);
        QCOMPARE(card.pPage[i].num(CardPage::Shift), 0);
    }
    // The newest copy keeps the Weekday so its chain can go on from it.
    QCOMPARE(card.pPage.last().num(CardPage::Weekday), page.num(CardPage::Weekday));
}

void TestCardRepeat::copiesCarryThePage()
{
    // Weekly from 2010.5.6 with today 2010.5.20 gives copies 5.13 and 5.20, hence the count of 2.
    CardPage p = repeating(2010, 5, 6, 1);
    p.insert(CardPage::Kind, 1);
    p.insert(CardPage::Done, 1);
    p.insert(CardPage::Modified, QStringLiteral("2010.5.6 / 10:0:0"));
    p.insert(CardPage::KeywordCount, 3);
    p.insert(CardPage::FirstKeyword, QStringLiteral("会議"));
    p.insert(CardPage::FirstKeyword + 1, QStringLiteral("本社"));
    p.insert(CardPage::FirstKeyword + 2, QStringLiteral("定例"));
    p.insert(CardPage::Forward, 1);
    CardDB card;
    card.pPage = {p};
    QCOMPARE(card.GenRepeatCardChk(0), 2);
    for (const CardPage &copy : {card.pPage[1], card.pPage[2]}) {
        // The listed keys are compared raw and must hold the source's values in both copies; the
        // four keys after them must be absent from each copy.
        for (const qint32 key : {1, 2, 3, 4, 14, 17, 20, 31, 41, 43, 51, 56, 61, 62, 63, 64})
            QCOMPARE(copy.value(key), p.value(key));
        for (const qint32 key : {5, 21, 22, 23})
            QVERIFY(!copy.contains(key));
    }
}

void TestCardRepeat::rollForward_data()
{
    QTest::addColumn<CardPage>("page");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected"); // date afterwards
    QTest::addColumn<qint32>("done");
    QTest::addColumn<qint32>("forward");
    QTest::addColumn<QStringList>("messages");
    // Marks a page done and sets its Forward, which is 0 unless given.
    auto done = [](CardPage p, qint32 forward = 0) {
        p.insert(CardPage::Done, 1);
        p.insert(CardPage::Forward, forward);
        return p;
    };
    const QDate may20(2010, 5, 20);
    // A done weekly page from 2010.1.28 with today 5.20 moves one step only, to 2.4, not up to
    // today; Done drops to 0 and Forward becomes 1.
    QTest::newRow("weekly") << done(repeating(2010, 1, 28, 1)) << may20 << "2010.2.4" << 0 << 1 << QStringList();
    QTest::newRow("every other week into the next year")
        << done(repeating(2010, 12, 20, 2)) << QDate(2010, 12, 25) << "2011.1.3" << 0 << 1 << QStringList();
    QTest::newRow("monthly keeps the 31st") << done(repeating(2010, 1, 31, 3)) << may20 << "2010.2.31" << 0 << 1
                                            << QStringList();
    QTest::newRow("month end") << done(repeating(2010, 3, 15, 6)) << may20 << "2010.4.30" << 0 << 1 << QStringList();
    QTest::newRow("year end") << done(repeating(2010, 6, 5, 7)) << QDate(2010, 6, 5) << "2011.12.31" << 0 << 1
                              << QStringList();
    QTest::newRow("second Tuesday, yearly") << done(repeating(2010, 3, 34, 5, 0, 2)) << may20 << "2010.4.34" << 0
                                            << 1 << QStringList();
    // With shift 5, the next monthly date 5.20 counts as due from 5.15, so the page moves to 6.20.
    // On 5.10 the page stays done and Forward stays 0.
    QTest::newRow("shift makes it due early") << done(repeating(2010, 5, 20, 3, 5)) << QDate(2010, 5, 15)
                                              << "2010.6.20" << 0 << 1 << QStringList();
    QTest::newRow("not due yet") << done(repeating(2010, 5, 20, 3, 5)) << QDate(2010, 5, 10) << "2010.5.20" << 1
                                 << 0 << QStringList();
    // Forward 2 on a page not yet due leaves it as it is. Once it is due, as with 5.13, it rolls
    // to 5.20 and Forward becomes 1.
    QTest::newRow("not due yet, collected") << done(repeating(2010, 6, 1, 1), 2) << may20 << "2010.6.1" << 1 << 2
                                            << QStringList();
    QTest::newRow("collected and rolled") << done(repeating(2010, 5, 13, 1), 2) << may20 << "2010.5.20" << 0 << 1
                                          << QStringList();
    // At the calendar's end the date stays, yet Done is cleared, Forward is set to 1, and
    // kLastYear or kLastMonth is given.
    QTest::newRow("last year") << done(repeating(2020, 3, 10, 5)) << QDate(2020, 12, 31) << "2020.3.10" << 0 << 1
                               << QStringList{kLastYear};
    QTest::newRow("last month") << done(repeating(2020, 12, 28, 1)) << QDate(2020, 12, 31) << "2020.12.28" << 0 << 1
                                << QStringList{kLastMonth};
    // Paused, memo (Kind 1), already handled (Forward 1) and non-repeating pages keep their date
    // and Done. A non-repeating page with Forward 2 still ends with Forward 1.
    CardPage paused = done(repeating(2010, 1, 28, 1));
    paused.insert(CardPage::Pause, 1);
    QTest::newRow("paused") << paused << may20 << "2010.1.28" << 1 << 0 << QStringList();
    CardPage memo = done(repeating(2010, 1, 28, 1), 2);
    memo.insert(CardPage::Kind, 1);
    QTest::newRow("memo") << memo << may20 << "2010.1.28" << 1 << 2 << QStringList();
    QTest::newRow("handled") << done(repeating(2010, 1, 28, 1), 1) << may20 << "2010.1.28" << 1 << 1
                             << QStringList();
    QTest::newRow("collected without repeat") << done(repeating(2010, 1, 28, 0), 2) << may20 << "2010.1.28" << 1 << 1
                                              << QStringList();
    QTest::newRow("not done") << repeating(2010, 1, 28, 1) << may20 << "2010.1.28" << 0 << 0 << QStringList();
    // An unknown kind keeps its date but is cleared and marked like a rolled page.
    QTest::newRow("unknown kind") << done(repeating(2010, 1, 28, 9)) << may20 << "2010.1.28" << 0 << 1
                                  << QStringList();
}

void TestCardRepeat::rollForward()
{
    QFETCH(CardPage, page);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    QFETCH(qint32, done);
    QFETCH(qint32, forward);
    QFETCH(QStringList, messages);
    setToday(today.year(), today.month(), today.day());
    CardDB card;
    card.pPage = {page};
    card.ChkRepeat();
    const CardPage &p = card.pPage[0];
    QCOMPARE(date(p), expected);
    QCOMPARE(p.num(CardPage::Done), done);
    QCOMPARE(p.num(CardPage::Forward), forward);
    QCOMPARE(p.num(CardPage::Repeat), page.num(CardPage::Repeat));
    QCOMPARE(p.num(CardPage::Weekday), page.num(CardPage::Weekday));
    // Shift is checked only on a page this run rolled: a repeating page whose Forward became 1
    // here.
    if (forward == 1 && page.num(CardPage::Forward) != 1 && page.num(CardPage::Repeat) > 0)
        QCOMPARE(p.num(CardPage::Shift), 0);
    QCOMPARE(m_ui->messages(), messages);
}

void TestCardRepeat::rollForwardFollowsTheRows()
{
    FakeCardHost host;
    CardPage weekly = repeating(2010, 5, 6, 1);
    weekly.insert(CardPage::Done, 1);
    CardPage paused = weekly;
    paused.insert(CardPage::Pause, 1);
    CardDB card;
    card.pCwin = &host;
    card.pPage = {paused, weekly, weekly};
    // With a host attached, ChkRepeat visits only the pages the host's rows list, here 1 and 0.
    // Page 2 keeps its date and Done, and the paused page 0 does not move.
    host.rows = {1, 0}; // page 2's row was deleted
    card.ChkRepeat();
    QCOMPARE(date(card.pPage[0]), QStringLiteral("2010.5.6"));
    QCOMPARE(date(card.pPage[1]), QStringLiteral("2010.5.13"));
    QCOMPARE(date(card.pPage[2]), QStringLiteral("2010.5.6"));
    QCOMPARE(card.pPage[2].num(CardPage::Done), 1);
}

void TestCardRepeat::documentIsWrittenOnlyWithCopies()
{
    const QString path = m_home->file(QStringLiteral("予定.qzc"));
    const QString quiet = m_home->file(QStringLiteral("静か.qzc"));
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPref[9] = 1; // a protected document is extended without a question
    card.pPref2[3] = 480;
    CardPage paused = repeating(2010, 4, 1, 1);
    paused.insert(CardPage::Pause, 1);
    // The file at path holds a weekly page due twice (5.13, 5.20), a monthly page due once (5.20)
    // and a paused page. The quiet file holds a weekly page next due 5.27 plus the paused page, so
    // it has no work.
    card.pPage = {repeating(2010, 5, 6, 1), repeating(2010, 4, 20, 3), paused};
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    card.pPage = {repeating(2010, 5, 20, 1), paused};
    QVERIFY(card.SaveContent(QStringLiteral("new"), quiet));
    const QDateTime stamped(QDate(2010, 5, 1), QTime(12, 0));
    // Both files get a known modification time so the checks below can show it is the same
    // afterwards.
    QVERIFY(FileMeta::setModified(path, stamped));
    QVERIFY(FileMeta::setModified(quiet, stamped));
    DocContainer doc;
    QVERIFY(doc.open(path));
    // These members are kept so the test can show they come back byte for byte after copies are
    // added.
    const QByteArray header = *doc.member(QStringLiteral("header"));
    const QByteArray pref2 = *doc.member(QStringLiteral("pref2"));
    doc.close();
    QFile quietFile(quiet);
    QVERIFY(quietFile.open(QIODevice::ReadOnly));
    const QByteArray quietBytes = quietFile.readAll();
    quietFile.close();

    CardDB().GenRepeatCard(path);
    CardDB().GenRepeatCard(quiet);

    CardDB read;
    QCOMPARE(read.LoadContent(path, true), 0);
    QStringList dates;
    for (const CardPage &p : read.pPage)
        dates << date(p);
    // The chain of the first page comes before that of the second.
    QCOMPARE(dates, QStringList({"2010.5.6", "2010.4.20", "2010.4.1", "2010.5.13", "2010.5.20", "2010.5.20"}));
    // Slot 2 of the preferences reads 6 afterwards, and the last copy, the monthly one, carries no
    // Pause.
    QCOMPARE(read.pPref[2], 6);
    QCOMPARE(read.pPage[5].num(CardPage::Pause), 0);
    QCOMPARE(FileMeta::modified(path), stamped);
    QVERIFY(doc.open(path));
    QCOMPARE(*doc.member(QStringLiteral("header")), header);
    QCOMPARE(*doc.member(QStringLiteral("pref2")), pref2);
    doc.close();
    // The document without work is not rewritten at all: its bytes and its time are unchanged.
    QVERIFY(quietFile.open(QIODevice::ReadOnly));
    QCOMPARE(quietFile.readAll(), quietBytes);
    QCOMPARE(FileMeta::modified(quiet), stamped);
    QVERIFY(m_ui->asked().isEmpty());
}

void TestCardRepeat::rolledBackSaveLeavesTheDate_data()
{
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<qint32>("pages");
    QTest::newRow("with copies") << QDate(2010, 5, 6) << 3;
    QTest::newRow("without copies") << QDate(2010, 5, 20) << 1;
}

// A save that died half-way is rolled back when the document is read; the
// file keeps the date the user saw, whether copies are written or not.
void TestCardRepeat::rolledBackSaveLeavesTheDate()
{
    QFETCH(QDate, dated);
    QFETCH(qint32, pages);
    const QString path = m_home->file(QStringLiteral("予定.qzc"));
    QVERIFY(writeWeekly(path, dated, 1));
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    // The document is grown by a 256 KiB member before ChildSave::dieHalfWay leaves a half-done
    // save on it; the time stamp is set afterwards.
    QVERIFY(doc.writeMembers({{QStringLiteral("a"), QByteArray(256 * 1024, 'o')}}));
    doc.close();
    QVERIFY(ChildSave::dieHalfWay(path));
    const QDateTime stamped(QDate(2010, 5, 1), QTime(12, 0));
    QVERIFY(FileMeta::setModified(path, stamped));
    CardDB().GenRepeatCard(path);
    // No journal file is left beside the document. The page count shows whether the page got its
    // two copies (5.13, 5.20) or, dated 5.20, none.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    QCOMPARE(pagesAndRepeating(path).first, pages);
    QCOMPARE(FileMeta::modified(path), stamped);
}

void TestCardRepeat::damagedDocumentIsSkipped()
{
    const QString path = m_home->file(QStringLiteral("壊れ.qzc"));
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPage = {repeating(2010, 5, 6, 1)};
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    // Ten 0x01 bytes replace the items member, so the card data no longer decodes while the
    // container still opens.
    QVERIFY(doc.writeMembers({{QStringLiteral("items"), QByteArray(10, '\x01')}}));
    doc.close();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    CardDB().GenRepeatCard(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The damaged document is left byte for byte as it was.
    QCOMPARE(file.readAll(), before);
    // The user hears which document got no copies.
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().first().contains(QStringLiteral("「壊れ.qzc」")));
}

void TestCardRepeat::directLookAgreesWithTheGeneration()
{
    QFETCH(CardPage, page);
    QFETCH(QDate, today);
    QFETCH(QStringList, copies);
    QFETCH(QStringList, messages);
    setToday(today.year(), today.month(), today.day());
    const QString path = m_home->file(QStringLiteral("予定.qzc"));
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pPage = {page};
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    // The look tells nothing; the document is opened for writing exactly
    // when the generation has a copy to add or something to say.
    const RepeatCardCheck::Verdict verdict = RepeatCardCheck::of(path);
    QVERIFY(m_ui->asked().isEmpty());
    const bool work = !copies.isEmpty() || !messages.isEmpty();
    QCOMPARE(verdict, work ? RepeatCardCheck::Verdict::Due : RepeatCardCheck::Verdict::NotDue);
    // Paused, the page gives no work.
    card.pPage[0].insert(CardPage::Pause, 1);
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    QCOMPARE(RepeatCardCheck::of(path), RepeatCardCheck::Verdict::NotDue);
}

void TestCardRepeat::directLookOfDamagedDocuments_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("items index entry dropped") << 0;
    QTest::newRow("items row gone, index kept") << 1;
    QTest::newRow("items row renamed") << 2;
    QTest::newRow("a byte of the items changed") << 3;
    QTest::newRow("not a container") << 4;
}

void TestCardRepeat::directLookOfDamagedDocuments()
{
    QFETCH(int, damage);
    const QString path = m_home->file(QStringLiteral("壊れ.qzc"));
    // The first page is not due on 2010.5.20 and the second is due twice, so an intact document
    // has work.
    QVERIFY(writeCards(path, {repeating(2010, 5, 20, 1), repeating(2010, 5, 6, 1)}));
    const QString items = QStringLiteral("items");
    switch (damage) {
    case 0:
        QVERIFY(DamagedFile::dropIndexEntry(path, items));
        break;
    case 1:
        QVERIFY(DamagedFile::orphanIndexEntry(path, items));
        break;
    case 2:
        QVERIFY(DamagedFile::renameRow(path, items, QStringLiteral("itemz")));
        break;
    case 3: {
        DocContainer doc;
        QVERIFY(doc.open(path));
        const QByteArray data = *doc.member(items);
        doc.close();
        QVERIFY(DamagedFile::changeDataByte(path, data));
        break;
    }
    default: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The last case replaces the whole file with 4096 bytes of 0x7f.
        file.write(QByteArray(4096, '\x7f'));
    }
    }
    // A document SQLite cannot read whole, with a copy due in it, reaches
    // the full reading (which names it to the user); what SQLite reads, the
    // look judges alike.
    CardDB trusted;
    // The full load is the reference: when it reads, any verdict other than Unread must agree with
    // hasRepeatWork.
    const bool read = trusted.LoadContent(path, true) == 0;
    const RepeatCardCheck::Verdict verdict = RepeatCardCheck::of(path);
    if (!read)
        QVERIFY(verdict != RepeatCardCheck::Verdict::NotDue);
    else if (verdict != RepeatCardCheck::Verdict::Unread)
        QCOMPARE(verdict, trusted.hasRepeatWork() ? RepeatCardCheck::Verdict::Due : RepeatCardCheck::Verdict::NotDue);
}

void TestCardRepeat::lookLeavesWhatTheStepCannotLoadToIt_data()
{
    QTest::addColumn<std::function<bool(const QString &)>>("damage");
    // Each row damages one part that LoadContent needs; the look must then answer Unread rather
    // than NotDue.
    QTest::newRow("fcard cut short") << std::function([](const QString &p) {
        DocContainer doc;
        return doc.open(p, true) && doc.writeMembers({{QStringLiteral("fcard"), QByteArray(10, '\0')}});
    });
    QTest::newRow("pref2 gone")
        << std::function([](const QString &p) { return SqlFile::run(p, "DELETE FROM member WHERE name = 'pref2'"); });
    QTest::newRow("fcard row running outside the file")
        << std::function([](const QString &p) { return DamagedFile::runRowOutside(p, "member", QStringLiteral("fcard")); });
    QTest::newRow("meta row running outside the file")
        << std::function([](const QString &p) { return DamagedFile::runRowOutside(p, "meta", QStringLiteral("creator")); });
}

void TestCardRepeat::lookLeavesWhatTheStepCannotLoadToIt()
{
    QFETCH(std::function<bool(const QString &)>, damage);
    const QString path = m_home->file(QStringLiteral("壊れ.qzc"));
    // Nothing due: only the damage sends the document to the step.
    QVERIFY(writeCards(path, {repeating(2010, 5, 27, 1), repeating(2010, 6, 3, 1)}));
    // Before the damage the look finds nothing due, so Unread afterwards can only come from the
    // damage.
    QCOMPARE(RepeatCardCheck::of(path), RepeatCardCheck::Verdict::NotDue);
    QVERIFY(damage(path));
    QVERIFY(CardDB().LoadContent(path, true) != 0);
    QCOMPARE(RepeatCardCheck::of(path), RepeatCardCheck::Verdict::Unread);
    QVERIFY(m_ui->asked().isEmpty());
    // The step's own load names the document to the user.
    CardDB().GenRepeatCard(path);
    QCOMPARE(m_ui->messages().size(), 1);
    QVERIFY(m_ui->messages().first().contains(QStringLiteral("「壊れ.qzc」")));
}

void TestCardRepeat::copiesPerStartAreBounded_data()
{
    QTest::addColumn<QDate>("today"); // invalid: the real clock
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<int>("cards");
    const QDate may20(2010, 5, 20);
    // 52 weeks without a start: 52 copies per card.
    QTest::newRow("a year's gap") << may20 << QDate(2009, 5, 21) << 37;
    QTest::newRow("a year's gap, over the bound") << may20 << QDate(2009, 5, 21) << 39;
    QTest::newRow("decades behind, real clock") << QDate() << QDate(1995, 1, 2) << 100;
}

void TestCardRepeat::copiesPerStartAreBounded()
{
    QFETCH(QDate, today);
    QFETCH(QDate, dated);
    QFETCH(int, cards);
    if (!today.isValid())
        Clock::reset();
    // An invalid today means the real clock, so the third row's count depends on the day the test
    // runs, capped at 2020.12.31.
    const QDate now = today.isValid() ? today : Clock::today();
    setToday(now.year(), now.month(), now.day());
    // The occurrences due, counted on the real calendar; the cards' own
    // calendar ends with 2020.
    int perCard = 0;
    // Counts the weekly dates after dated, up to today or the calendar's end, whichever comes
    // first. From 2009.5.21 to 2010.5.20 is 364 days, which gives 52.
    for (QDate d = dated.addDays(7); d <= qMin(now, QDate(2020, 12, 31)); d = d.addDays(7))
        ++perCard;
    const int due = cards * perCard;
    const QString path = m_home->file(QStringLiteral("予定.qzc"));
    QVERIFY(writeWeekly(path, dated, cards));
    const QString heldBack = QStringLiteral("書類「予定.qzc」には期日の来た繰り返しカードが多すぎるため、今回は%1枚だけ追加しました。"
                                            "残りは次回の起動時に追加します。繰り返しの要らないカードは「一時停止」にしてください。")
                                 .arg(CardDB::kMostCopies);
    int added = 0;
    for (int start = 1; start <= 2; ++start) {
        // A new ScriptedUi per start keeps the checked messages to that start alone.
        m_ui = std::make_unique<ScriptedUi>();
        CardDB().GenRepeatCard(path);
        // Each start adds at most kMostCopies, so after start n the total is min(due, n times
        // kMostCopies). The held-back message is expected exactly when some due copies remain.
        added += qMin(due - added, CardDB::kMostCopies);
        // Every chain goes on from its newest page, however far it got.
        QCOMPARE(pagesAndRepeating(path), std::make_pair(qint32(cards + added), qint32(cards)));
        QCOMPARE(m_ui->messages().contains(heldBack), added < due);
    }
}

void TestCardRepeat::failedWriteIsReported()
{
    const QString path = m_home->file(QStringLiteral("予定.qzc"));
    QVERIFY(writeWeekly(path, QDate(2010, 5, 6), 1));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // The size limit holds only inside this block, for the one run that must add copies for
        // the page dated 2010.5.6.
        FileSizeLimit full(512);
        CardDB().GenRepeatCard(path);
    }
    QCOMPARE(m_ui->messages().size(), 1);
    // Exactly one message is expected, and the file's bytes must be unchanged after the failed
    // write.
    QVERIFY(m_ui->messages().constFirst().startsWith(
        QStringLiteral("書類「予定.qzc」に、期日の来た繰り返しカードを追加できませんでした。")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

QTEST_MAIN(TestCardRepeat)
#include "tst_cardrepeat.moc"

/*
 * Checks ReminderScan, which walks the card documents with a FolderWalk, judges each page and
 * gathers reminder items, the names of damaged files, a count of cards dated after the card years
 * and a summary text. init gives each slot a fresh home and documents folder, and writeCard saves
 * test cards into it. Each slot then runs a scan for a fixed today and compares what it kept, in
 * walk order and then page order.
 */
#include "card/CardDB.h"
#include "platform/FileMeta.h"
#include "reminders/ReminderScan.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

#include "DocumentsFolder.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

namespace {

struct Page {
    QDate date;
    qint32 kind = 0;
    QString heading;
};

// Each page starts from the first page InitPage leaves in pPage and then gets its kind, a reminder
// flag of 1 and its heading; all built pages replace pPage before saving. The password is "no"
// unless a caller gives one.
void writeCard(const QString &path, const QList<Page> &pages, const QString &password = QStringLiteral("no"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    QList<CardPage> built;
    for (const Page &page : pages) {
        card.InitPage(page.date.year(), page.date.month(), page.date.day());
        CardPage made = card.pPage.first();
        made.insert(CardPage::Kind, page.kind);
        made.insert(CardPage::Reminder, 1);
        made.insert(CardPage::Heading, page.heading);
        built << made;
    }
    card.pPage = built;
    card.pPass = password;
    card.pInitPage = 0;
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
}

} // namespace

class TestReminderScan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemsInWalkAndPageOrder();
    void damagedDocumentIsNamed();
    void manyDocumentsInWalkOrder();
    void scanKeepsDatesAndContents();
    void cardsPastTheCalendarAreCounted();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    QString m_docs;
    const QDate m_today = QDate(2010, 5, 20);
};

void TestReminderScan::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // Starts each slot from 41 empty global string preferences.
    Globals::gPrefS = QStringList(QList<QString>(41));
    m_docs = useDocumentsFolder(*m_home);
}

void TestReminderScan::cleanup()
{
    m_ui.reset();
    m_home.reset();
}

void TestReminderScan::itemsInWalkAndPageOrder()
{
    // In b.qzc the memo gives an item with no day count and the meeting three days back gives 3.
    // x.qzc sits behind a password, yet its page of today still gives an item without the user
    // being asked, while its page 5 days ahead, with no notice, gives none.
    writeCard(m_docs + "b.qzc", {{m_today, 1, "メモ"}, {m_today.addDays(-3), 0, "会議"}});
    writeCard(m_docs + "a/x.qzc", {{m_today.addDays(5), 0, "先の予定"}, {m_today, 0, "今日"}},
              PasswordVerifier::make(QStringLiteral("ひみつ")));
    ReminderScan scan(m_today);
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    QStringList seen;
    for (const ReminderItem &item : scan.items())
        seen << QStringLiteral("%1 %2 %3 %4").arg(item.fname, item.text).arg(item.page).arg(item.nday ? QString::number(*item.nday) : "-");
    // x.qzc comes first because the walk reaches a/x.qzc before b.qzc; pages count from 0, so 今日
    // on the second page is page 1.
    QCOMPARE(seen, (QStringList{"x.qzc 今日 1 0", "b.qzc メモ 0 -", "b.qzc 会議 1 3"}));
    QCOMPARE(scan.items().first().path, m_docs + "a/x.qzc");
    QVERIFY(scan.summary().isEmpty());
    QVERIFY(m_ui->asked().isEmpty());
}

void TestReminderScan::damagedDocumentIsNamed()
{
    writeCard(m_docs + "good.qzc", {{m_today, 0, "今日"}});
    // 4096 bytes of x are no card document: the scan still finishes, keeps the good document's
    // item and names the bad file both in damaged and in the summary.
    QFile damaged(m_docs + "壊れた.qzc");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    ReminderScan scan(m_today);
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    QCOMPARE(scan.items().size(), 1);
    QCOMPARE(scan.damaged(), QStringList{"壊れた.qzc"});
    QVERIFY(scan.summary().contains(QStringLiteral("壊れた.qzc")));
}

void TestReminderScan::manyDocumentsInWalkOrder()
{
    // More documents than the worker threads hold at once, damaged ones
    // among them: what each gives comes in walk order all the same.
    QStringList expected;
    QStringList damaged;
    // Names run from 予定00 to 予定44, the first 20 in 一/ and the rest in 二/. Each i with i % 7 == 3
    // (3, 10, 17, 24, 31, 38) is filled with plain bytes and expected among the damaged names.
    // Every other document gives one item with day count i, while its page 30 days ahead gives
    // none.
    for (int i = 0; i < 45; ++i) {
        const QString name = QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = m_docs + (i < 20 ? QStringLiteral("一/") : QStringLiteral("二/")) + name;
        if (i % 7 == 3) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, char('a' + i % 26)));
            damaged << name;
            continue;
        }
        writeCard(path, {{m_today.addDays(-i), 0, QStringLiteral("会議%1").arg(i)}, {m_today.addDays(30), 0, "先"}});
        // The second arg fills both %2 markers with i.
        expected << QStringLiteral("%1 会議%2 %2").arg(name).arg(i);
    }
    ReminderScan scan(m_today);
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    QStringList seen;
    for (const ReminderItem &item : scan.items())
        seen << QStringLiteral("%1 %2 %3").arg(item.fname, item.text).arg(item.nday.value_or(-1));
    QCOMPARE(seen, expected);
    QCOMPARE(scan.damaged(), damaged);
}

void TestReminderScan::scanKeepsDatesAndContents()
{
    const QString path = m_docs + "a.qzc";
    writeCard(path, {{m_today, 0, "今日"}});
    const QDateTime stamped(QDate(2009, 3, 4), QTime(5, 6, 7));
    QVERIFY(FileMeta::setModified(path, stamped));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ReminderScan scan(m_today);
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    // A scan only reads: the modification time set before it and every byte of the file stay as
    // they were.
    QCOMPARE(FileMeta::modified(path), stamped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestReminderScan::cardsPastTheCalendarAreCounted()
{
    // Today after the calendar: the events of its years are overdue, those
    // dated after them cannot be judged and are counted over all documents.
    const QDate today(2026, 12, 15);
    // 大掃除 dated today and 忘年会 three days ahead lie after 2020 and are counted, 2 over both
    // documents, while 年越し on 2020-12-31 is overdue and the memo keeps its item.
    writeCard(m_docs + "a.qzc", {{today, 0, "大掃除"}, {QDate(2020, 12, 31), 0, "年越し"}, {today, 1, "メモ"}});
    writeCard(m_docs + "b/c.qzc", {{today.addDays(3), 0, "忘年会"}});
    ReminderScan scan(today);
    FolderWalk walk = FolderWalk::cardDocuments();
    QVERIFY(scan.run(walk));
    QStringList seen;
    for (const ReminderItem &item : scan.items())
        seen << item.text;
    QCOMPARE(seen, (QStringList{"年越し", "メモ"}));
    QCOMPARE(scan.pastCalendar(), qint64(2));
    QVERIFY2(scan.summary().contains(QStringLiteral("2020年より後のカードが2枚")), qPrintable(scan.summary()));
}

QTEST_MAIN(TestReminderScan)
#include "tst_reminderscan.moc"

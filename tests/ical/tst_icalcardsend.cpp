/*
 * Runs the card window's send-to-player command against a fake player volume and checks the
 * calendar file it writes. init gives each test a fresh home folder, a ScriptedUi that records
 * messages, a reset calendar state and a volume that QUORVANE_VOLUMES points at. A test then saves
 * cards with openWindow, which opens a CardWin on the saved file, and calls SetToIpod. Outcomes
 * are judged by the recorded messages, by parseWith's report from an external parser, or by the
 * raw lines of the calendar file. cleanup deletes the windows and unsets the variable before it
 * releases the UI and the home folder.
 */
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"

#include "FileSizeLimit.h"
#include "ICalFixture.h"
#include "ParserReport.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QComboBox>
#include <QPointer>
#include <QTextDocument>
#include <QtTest>

using namespace Globals;

namespace {

// Starts from the page CardDB::InitPage makes for the given day of July 2012, then overrides kind,
// weekday and repeat. The heading holds a semicolon and the body a line break, and sentCardsParse
// expects both back unchanged from either parser.
CardPage makeCard(qint32 kind, qint32 day, qint32 weekday, qint32 repeat)
{
    CardDB db;
    db.InitPage(2012, 7, day);
    CardPage page = db.pPage.at(0);
    page.insert(CardPage::Kind, kind);
    page.insert(CardPage::Weekday, weekday);
    page.insert(CardPage::Repeat, repeat);
    page.insert(CardPage::Heading, QStringLiteral("定例会議; 本社"));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("議題\n予算"));
    page.insert(CardPage::Body, gStyleGet(doc));
    return page;
}

} // namespace

// Sending the card on show to a portable player's calendar: a fake volume
// with the serial-number file the lookup expects and a "Calendars" folder.
class TestICalCardSend : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sentCardsParse_data();
    void sentCardsParse();
    void sentEntry_data();
    void sentEntry();
    void refusals_data();
    void refusals();
    void failedWriteKeepsTheCalendar();

private:
    CardWin *openWindow(const QList<CardPage> &pages);
    QString makePlayer(bool calendars);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
    // QPointer becomes null once a window is deleted elsewhere, and deleting a null pointer in
    // cleanup does nothing.
    QList<QPointer<CardWin>> m_windows;
    QString m_calendar;
};

void TestICalCardSend::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    resetCalendarState();
    MessageTable::InitRscs();
    // openWindow saves the card file into this folder.
    gPrefS[19] = m_home->makeFolder(QStringLiteral("書類"));
    m_home->makeFolder(QStringLiteral("書類/Backup"));
    gPrefS[12] = QStringLiteral("Backup/");
    // After init only the Calendars folder exists. The calendar file appears with the first send,
    // or refusals writes it up front.
    m_calendar = makePlayer(true) + QStringLiteral("Calendars/quorvane.ics");
}

void TestICalCardSend::cleanup()
{
    for (const QPointer<CardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    // Unset here so the next test does not see this volume, whose folder goes away with m_home.
    qunsetenv("QUORVANE_VOLUMES");
    m_ui.reset();
    m_home.reset();
}

QString TestICalCardSend::makePlayer(bool calendars)
{
    const QString volume = m_home->makeFolder(QStringLiteral("IPOD"));
    m_home->makeFolder(QStringLiteral("IPOD/iPod_Control/Device"));
    QFile info(volume + QStringLiteral("iPod_Control/Device/SysInfo"));
    // If the file cannot be opened, the volume just lacks the serial line; nothing here fails the
    // test.
    if (info.open(QIODevice::WriteOnly))
        info.write("pszSerialNumber: 8K1234ABCD\n");
    if (calendars)
        m_home->makeFolder(QStringLiteral("IPOD/Calendars"));
    // refusals unsets this variable to stage the no-player case.
    qputenv("QUORVANE_VOLUMES", volume.toUtf8());
    return volume;
}

CardWin *TestICalCardSend::openWindow(const QList<CardPage> &pages)
{
    CardDB db;
    db.InitPref();
    db.InitPref2();
    db.pPage = pages;
    db.pDoc = gPrefS[19] + QStringLiteral("予定.qzc");
    // A failed save yields nullptr, which every caller catches with QVERIFY(w).
    if (!db.SaveFileClass())
        return nullptr;
    auto *window = new CardWin;
    // Recorded before any check, so cleanup deletes the window even when a later check aborts the
    // test.
    m_windows << window;
    window->pPath0 = db.pDoc;
    window->pInitPage0 = 0;
    window->InitApp(-1, 0, 0);
    return window;
}

void TestICalCardSend::sentCardsParse_data()
{
    QTest::addColumn<QString>("parser");
    QTest::newRow("libical") << "libical";
    QTest::newRow("icalendar") << "icalendar";
}

void TestICalCardSend::sentCardsParse()
{
    QFETCH(QString, parser);
    // An event (kind 0) on the 7th and a to-do (kind 1) on the 9th. SetToIpod sends the card on
    // show, so selectRow(1) switches to the second card before the next send.
    CardWin *w = openWindow({makeCard(0, 7, 0, 3), makeCard(1, 9, 0, 0)});
    QVERIFY(w);
    w->SetToIpod();
    w->selectRow(1);
    w->SetToIpod(); // a second send extends the same file
    // An empty message list means neither send was refused or failed.
    QVERIFY(m_ui->messages().isEmpty());
    const Report report = parseWith(parser, m_calendar);
    QVERIFY2(report.errors.isEmpty(), qPrintable(report.errors.join(QLatin1Char('\n'))));
    QCOMPARE(report.exitCode, 0);
    // Two entries in send order show that the second send appended to the file instead of
    // replacing it.
    QCOMPARE(report.entries.size(), 2);
    QCOMPARE(report.entries[0].kind, QStringLiteral("VEVENT"));
    QCOMPARE(report.entries[1].kind, QStringLiteral("VTODO"));
    for (const Entry &entry : report.entries) {
        QCOMPARE(entry.summary, QStringLiteral("定例会議; 本社"));
        QCOMPARE(entry.description, QStringLiteral("議題\n予算"));
    }
}

void TestICalCardSend::sentEntry_data()
{
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<qint32>("day");
    QTest::addColumn<qint32>("weekday");
    QTest::addColumn<qint32>("repeat");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rule"); // empty: no RRULE line
    QTest::newRow("monthly event") << 0 << 7 << 0 << 3 << "20120707" << "FREQ=MONTHLY;INTERVAL=1";
    QTest::newRow("month-end event, no rule") << 0 << 31 << 0 << 6 << "20120731" << "";
    // Day code 34 with weekday 2 is expected to start on 10 July 2012, the second Tuesday of that
    // month.
    QTest::newRow("second Tuesday") << 0 << 34 << 2 << 0 << "20120710" << "";
    QTest::newRow("memo: a to-do without rule") << 1 << 9 << 0 << 5 << "20120709" << "";
}

void TestICalCardSend::sentEntry()
{
    QFETCH(qint32, kind);
    QFETCH(qint32, day);
    QFETCH(qint32, weekday);
    QFETCH(qint32, repeat);
    QFETCH(QString, start);
    QFETCH(QString, rule);
    CardWin *w = openWindow({makeCard(kind, day, weekday, repeat)});
    QVERIFY(w);
    w->SetToIpod();
    QVERIFY(m_ui->messages().isEmpty());
    const QStringList lines = contentLines(fileBytes(m_calendar));
    // The start is expected at midnight with a TZID of Asia/Tokyo, whatever the machine's zone.
    QVERIFY(lines.contains(QStringLiteral("DTSTART;TZID=Asia/Tokyo:%1T000000").arg(start)));
    QCOMPARE(lines.contains(kind == 0 ? QStringLiteral("BEGIN:VEVENT") : QStringLiteral("BEGIN:VTODO")), true);
    // Filtering the RRULE lines and comparing the whole list demands exactly one rule line with
    // that text, or none when the row's rule is empty.
    const QStringList rules = lines.filter(QRegularExpression(QStringLiteral("^RRULE:")));
    QCOMPARE(rules, rule.isEmpty() ? QStringList() : QStringList{QStringLiteral("RRULE:") + rule});
}

void TestICalCardSend::refusals_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("message");
    // Both link rows expect the same message: a link kind is refused whether it is stored on the
    // card or only shown by the kind button.
    QTest::newRow("empty heading") << "heading" << 48;
    QTest::newRow("kind shown as link") << "shown link" << 59;
    QTest::newRow("stored as link, shown as event") << "stored link" << 59;
    QTest::newRow("no calendars folder") << "no folder" << 60;
    QTest::newRow("no player") << "no player" << 60;
}

void TestICalCardSend::refusals()
{
    QFETCH(QString, situation);
    QFETCH(int, message);
    // A placeholder file lets the last check prove that a refused send left it untouched.
    QVERIFY(writeBytes(m_calendar, "earlier calendar"));
    CardWin *w = openWindow({makeCard(situation == QLatin1String("stored link") ? 2 : 0, 7, 0, 0)});
    QVERIFY(w);
    if (situation == QLatin1String("heading"))
        w->HeadField->clear();
    if (situation == QLatin1String("shown link"))
        w->SetKindBtn(2);
    if (situation == QLatin1String("stored link"))
        w->SetKindBtn(0);
    if (situation == QLatin1String("no folder")) {
        // The file goes first, then its folder; with the file gone, the final comparison is
        // skipped.
        QVERIFY(QFile::remove(m_calendar));
        QVERIFY(QDir(QFileInfo(m_calendar).path()).removeRecursively());
    }
    if (situation == QLatin1String("no player"))
        qunsetenv("QUORVANE_VOLUMES");
    w->SetToIpod();
    // Exactly one message is expected, the gDialog text for the row's number.
    QCOMPARE(m_ui->messages(), QStringList{gDialog.value(message)});
    if (QFileInfo::exists(m_calendar))
        QCOMPARE(fileBytes(m_calendar), QByteArray("earlier calendar"));
}

void TestICalCardSend::failedWriteKeepsTheCalendar()
{
    CardWin *w = openWindow({makeCard(0, 7, 0, 0)});
    QVERIFY(w);
    w->SetToIpod();
    const QByteArray first = fileBytes(m_calendar);
    QVERIFY(!first.isEmpty());
    {
        // The limit allows the first file's size plus 10 bytes, which the test expects to be too
        // small once a second entry is added. The braces end the limit before the file is read
        // back.
        FileSizeLimit limit(first.size() + 10);
        w->SetToIpod();
    }
    QCOMPARE(m_ui->messages().size(), 1);
    // Compared with startsWith because the message may carry more text after the gDialog entry.
    QVERIFY(m_ui->messages().at(0).startsWith(gDialog.value(61)));
    // The file still holds exactly the bytes of the first send.
    QCOMPARE(fileBytes(m_calendar), first);
}

// QTEST_MAIN because this test opens windows; the other test files use QTEST_GUILESS_MAIN.
QTEST_MAIN(TestICalCardSend)
#include "tst_icalcardsend.moc"

/*
 * Tests the reminder scan and its window. Each test writes card documents into the fixture's
 * documents folder with writeCards, then runs the menu path (ShowReminder) or the start-up path
 * (GenReminder). A ModalDriver acts on the Reminder window as it shows, and the test checks its
 * text, its timer, the messages the fixture's ui recorded and counters such as pRmax. init starts
 * the fixture before every test and cleanup stops it after, so no state carries over. Some tests
 * build lines with ReminderLines or Reminder::appendLines directly, without a scan. The progress
 * tests set WalkProgress's show delay to zero and restore it afterwards.
 */
#include "AppFixture.h"
#include "CancelAtPass.h"
#include "DocumentsFolder.h"
#include "ModalDriver.h"
#include "ProgressPicture.h"
#include "Screenshot.h"
#include "Today.h"

#include "card/CardDB.h"
#include "platform/WalkProgress.h"
#include "reminders/ReminderLines.h"
#include "windows/Reminder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace {

// Calls seen with every object that receives an event of type, while it lives.
class EventWatch : public QObject
{
public:
    EventWatch(QEvent::Type type, std::function<void(QObject *)> seen)
        : m_type(type)
        , m_seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

protected:
    // Returning false passes every event on to its receiver, so the watch only observes and
    // changes nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen(watched);
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QObject *)> m_seen;
};

// Fields in aggregate order: {date, heading, kind, advance, repeat, shift}, so {QDate(2010, 5,
// 22), heading, 0, 7} is an event with a seven-day notice.
struct Card {
    QDate date;
    QString heading;
    qint32 kind = 0;
    qint32 advance = 0;
    qint32 repeat = 0;
    qint32 shift = 0;
};

// mkpath lets paths with a subfolder, such as 仕事/メモ.qzc, be written. Each page starts from the
// page InitPage makes for its date, and the card's fields overwrite it. The reminder flag is
// always set. A failing QVERIFY here returns only from writeCards, so the calling test goes on.
void writeCards(const QString &path, const QList<Card> &cards)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    QList<CardPage> pages;
    for (const Card &c : cards) {
        card.InitPage(c.date.year(), c.date.month(), c.date.day());
        CardPage page = card.pPage.first();
        page.insert(CardPage::Kind, c.kind);
        page.insert(CardPage::Reminder, 1);
        page.insert(CardPage::Notice, c.advance);
        page.insert(CardPage::Heading, c.heading);
        page.insert(CardPage::Repeat, c.repeat);
        page.insert(CardPage::Shift, c.shift);
        pages << page;
    }
    card.pPage = pages;
    card.pInitPage = 0;
    QVERIFY(card.SaveContent(QStringLiteral("new"), path));
}

// Builds a ReminderItem for the line-text tests. An item without nday is a memo-style item, and
// the file name defaults to 予定.qzc.
ReminderItem item(qint32 kind, const QString &text, std::optional<qint32> nday = {}, const QString &fname = "予定.qzc")
{
    ReminderItem made;
    made.kind = kind;
    made.text = text;
    made.nday = nday;
    made.fname = fname;
    return made;
}

// Event lines come first, then memo lines. The memos are told whether any events came before them:
// in the data, a memo after events follows an empty line, while memos alone start at once.
QString lines(const QList<ReminderItem> &items, bool withText)
{
    const QList<ReminderLines::Line> events = ReminderLines::events(items);
    return ReminderLines::text(events + ReminderLines::memos(items, !events.isEmpty(), withText));
}

// The point of a line of the window's text.
QPoint pointOfLine(Reminder *window, int line)
{
    // Block number equals line number here. The centre of the cursor rectangle at the block's
    // start is a point inside that line, for the mouse.
    const QTextBlock block = window->RContent->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    return window->RContent->cursorRect(cursor).center();
}

} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.stop(); }
    void lineText_data();
    void lineText();
    void menuShowsTheWindow();
    void startUpClosesByItsTimer();
    void menuTellsWhenThereIsNothing_data();
    void menuTellsWhenThereIsNothing();
    void doubleClickOpensTheCard();
    void linesOfAMultiLineText();
    void linesFollowTheAreasParagraphs_data();
    void linesFollowTheAreasParagraphs();
    void damagedDocumentIsToldBeforeTheWindow();
    void shiftBeforeTheFirstDayIsToldOnce();
    void realClock();
    void cardsPastTheCalendarAreTold_data();
    void cardsPastTheCalendarAreTold();
    void cancelledScanShowsNothing_data();
    void cancelledScanShowsNothing();
    void scanProgressStandsOnTheActiveWindow();
    void scanProgressShowsWherePlaced();

private:
    // Shows the reminders from the menu and closes the window; what the
    // user was told before it showed, nothing when it did not show once.
    std::optional<QStringList> toldBeforeTheWindow();
    // Twenty documents for the scan, and front shown and active, away from
    // the screen's centre.
    void scanBehind(QWidget &front);

    QString m_docs;
    AppFixture m_fx;
};

// Today is pinned to 20 May 2010, which every date below is measured from. pQuit is set true so
// tests can see whether a path clears it (the menu and a double click) or keeps it (the start-up
// timer).
void TestReminders::init()
{
    m_fx.start();
    m_docs = useDocumentsFolder(*m_fx.home);
    setToday(QDate(2010, 5, 20));
    m_fx.app->pQuit = true;
}

std::optional<QStringList> TestReminders::toldBeforeTheWindow()
{
    QStringList told;
    // Messages are read at the moment the window shows, so only what was told before the window
    // counts.
    ModalDriver<Reminder> driver([&](Reminder *window) {
        told = m_fx.ui->messages();
        window->PushButton1->click();
    });
    m_fx.app->ShowReminder();
    return driver.shown() == 1 ? std::optional(told) : std::nullopt;
}

void TestReminders::lineText_data()
{
    QTest::addColumn<QList<ReminderItem>>("items");
    QTest::addColumn<bool>("withText");
    QTest::addColumn<QString>("expected");
    // Traced: nday 0 gives the same-day line, 3 a line three days past, and -2 a line two days
    // ahead. The event block ends with an extra CR that makes an empty line.
    const QList<ReminderItem> events = {item(0, "A", 0), item(0, "B", 3), item(0, "C", -2)};
    QTest::newRow("events") << events << false
                            << "Aの当日です。 \rBを3日過ぎています。 \rCまで、あと2日です。 \r\r";
    const QList<ReminderItem> memos = {item(1, "牛乳"), item(1, "卵")};
    // Without text a memo gives its file name alone; with text, a framed name line and then the
    // text.
    QTest::newRow("memos by name") << memos << false << "予定.qzc\r予定.qzc\r";
    QTest::newRow("memos with text") << memos << true << "--- 予定.qzc ---\r牛乳\r--- 予定.qzc ---\r卵\r";
    QTest::newRow("memo between events") << QList<ReminderItem>{item(1, "牛乳"), item(0, "A", 0)} << false
                                          << "Aの当日です。 \r\r予定.qzc\r";
}

void TestReminders::lineText()
{
    QFETCH(QList<ReminderItem>, items);
    QFETCH(bool, withText);
    QFETCH(QString, expected);
    QCOMPARE(lines(items, withText), expected);
}

void TestReminders::menuShowsTheWindow()
{
    // From 20 May 2010 the cards give: 20 May is the same day; 17 May is three days past; 22 May
    // with a notice of 7 is two days ahead. 30 June with a notice of 7 is 41 days ahead, outside
    // its notice, so it is not shown. The kind 1 card in the subfolder is the memo. That makes 4
    // items, the expected pRmax.
    writeCards(m_docs + QStringLiteral("予定.qzc"),
               {{QDate(2010, 5, 20), QStringLiteral("歯医者の予約")},
                {QDate(2010, 5, 17), QStringLiteral("町内会費の支払い")},
                {QDate(2010, 5, 22), QStringLiteral("母の誕生日"), 0, 7},
                {QDate(2010, 6, 30), QStringLiteral("夏休みの計画"), 0, 7}});
    writeCards(m_docs + QStringLiteral("仕事/メモ.qzc"), {{QDate(2010, 5, 1), QStringLiteral("買い物リスト"), 1}});
    Globals::gPref[7] = 1;
    Globals::gPref[8] = 1;
    QString shown;
    bool timerOn = true;
    ModalDriver<Reminder> driver([&](Reminder *window) {
        shown = window->RTitle->text() + "|" + window->RContent->toPlainText();
        timerOn = window->Timer1->isActive();
        QVERIFY(saveScreenshot(*window, QStringLiteral("reminder.png")));
        window->PushButton1->click();
    });
    m_fx.app->ShowReminder();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(shown, QStringLiteral("2010年5月20日現在：|歯医者の予約の当日です。 \n町内会費の支払いを3日過ぎています。 \n"
                                   "母の誕生日まで、あと2日です。 \n\n--- メモ.qzc ---\n買い物リスト\n"));
    // From the menu the window stays until closed: its close timer is off.
    QVERIFY(!timerOn);
    QCOMPARE(m_fx.app->pRmax, 4);
    QVERIFY(!m_fx.app->pQuit);
}

void TestReminders::startUpClosesByItsTimer()
{
    writeCards(m_docs + QStringLiteral("予定.qzc"), {{QDate(2010, 5, 20), QStringLiteral("歯医者")}});
    Globals::gPref[8] = 1;
    // At start-up this 5 becomes a close timer of 5000 ms, checked below.
    Globals::gPref[9] = 5;
    int interval = 0;
    ModalDriver<Reminder> driver([&](Reminder *window) {
        interval = window->Timer1->isActive() ? window->Timer1->interval() : -1;
        window->setCloseAfter(0); // the five seconds, passed at once
    });
    m_fx.app->GenReminder();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(interval, 5000);
    // The start-up's timed close leaves pQuit as it was.
    QVERIFY(m_fx.app->pQuit);
}

void TestReminders::menuTellsWhenThereIsNothing_data()
{
    QTest::addColumn<bool>("folderSet");
    QTest::addColumn<int>("message");
    // Message 25 when no documents folder is set, 26 when the folder gives no item.
    QTest::newRow("no documents folder") << false << 25;
    QTest::newRow("no item") << true << 26;
}

void TestReminders::menuTellsWhenThereIsNothing()
{
    QFETCH(bool, folderSet);
    QFETCH(int, message);
    // A month ahead with no notice, this card gives no item, so only the message follows.
    writeCards(m_docs + QStringLiteral("予定.qzc"), {{QDate(2010, 6, 20), QStringLiteral("先の予定")}});
    if (!folderSet)
        Globals::gPrefS[19].clear();
    m_fx.app->ShowReminder();
    QCOMPARE(m_fx.ui->messages(), QStringList{Globals::gDialog.value(message)});
    // At start-up the same says nothing.
    m_fx.app->GenReminder();
    // The start-up path adds no message: the count stays at the one the menu gave.
    QCOMPARE(m_fx.ui->messages().size(), 1);
}

void TestReminders::doubleClickOpensTheCard()
{
    const QString path = m_docs + QStringLiteral("予定.qzc");
    writeCards(path, {{QDate(2010, 6, 1), QStringLiteral("先の予定")}, {QDate(2010, 5, 19), QStringLiteral("昨日の会議")}});
    Globals::gPref[8] = 1;
    Globals::gPref[9] = 60;
    ModalDriver<Reminder> driver([](Reminder *window) {
        QTest::mouseDClick(window->RContent->viewport(), Qt::LeftButton, {}, pointOfLine(window, 0));
    });
    m_fx.app->GenReminder();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(m_fx.log, QStringList{QStringLiteral("card:予定.qzc")});
    const auto *card = static_cast<FakeCardWin *>(m_fx.windows.made.back().get());
    QCOMPARE(card->values.pPath0, path);
    QCOMPARE(card->values.pInitPage0, 1);
    QVERIFY(!m_fx.app->pQuit);
}

void TestReminders::linesOfAMultiLineText()
{
    // A body without a heading gives its whole text, line ends and all.
    Reminder window;
    // Each pair is a text and its item index; -1 marks a line of no item, here the empty
    // separator. "朝\r昼" splits into two lines, both of item 0.
    window.appendLines({{QStringLiteral("朝\r昼"), 0}, {QStringLiteral("夜"), 1}});
    window.appendLines({{QString(), -1}, {QStringLiteral("メモ"), 2}});
    QCOMPARE(window.RContent->toPlainText(), QStringLiteral("朝\n昼\n夜\n\nメモ\n"));
    // Six entries for five text lines: the document's last block, after the final newline, maps to
    // -1 as well.
    const QList<qint32> items = {0, 0, 1, -1, 2, -1};
    for (qint32 line = 0; line < items.size(); ++line)
        QCOMPARE(window.itemOfLine(line), items.at(line));
}

void TestReminders::linesFollowTheAreasParagraphs_data()
{
    // A file name or a text may hold breaks other than CR. A line separator
    // breaks the line within its paragraph.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<qint32>>("items");
    // An LF splits a paragraph like a CR. CR plus LF breaks twice and leaves an empty line of the
    // same item. A line separator keeps one block, so that row has only three blocks.
    QTest::newRow("line feed") << QStringLiteral("日記\n2026.qzc") << QStringLiteral("日記\n2026.qzc\n夜\n")
                               << QList<qint32>{0, 0, 1, -1};
    QTest::newRow("CR and LF") << QStringLiteral("朝\r\n昼") << QStringLiteral("朝\n\n昼\n夜\n")
                               << QList<qint32>{0, 0, 0, 1, -1};
    QTest::newRow("paragraph separator") << QStringLiteral("朝") + QChar(QChar::ParagraphSeparator) + QStringLiteral("昼")
                                         << QStringLiteral("朝\n昼\n夜\n") << QList<qint32>{0, 0, 1, -1};
    QTest::newRow("line separator") << QStringLiteral("朝") + QChar(QChar::LineSeparator) + QStringLiteral("昼")
                                    << QStringLiteral("朝\n昼\n夜\n") << QList<qint32>{0, 1, -1};
}

void TestReminders::linesFollowTheAreasParagraphs()
{
    QFETCH(QString, text);
    QFETCH(QList<qint32>, items);
    Reminder window;
    window.appendLines({{text, 0}});
    window.appendLines({{QStringLiteral("夜"), 1}});
    QTEST(window.RContent->toPlainText(), "shown");
    QCOMPARE(window.RContent->document()->blockCount(), items.size());
    for (qint32 line = 0; line < items.size(); ++line)
        QCOMPARE(window.itemOfLine(line), items.at(line));
}

void TestReminders::damagedDocumentIsToldBeforeTheWindow()
{
    writeCards(m_docs + QStringLiteral("予定.qzc"), {{QDate(2010, 5, 20), QStringLiteral("歯医者")}});
    QFile damaged(m_docs + QStringLiteral("壊れた.qzc"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // 2048 bytes of 0x7f make a document that does not load. Its message must name it and come
    // before the window, and pRmax counts only the good card.
    damaged.write(QByteArray(2048, '\x7f'));
    damaged.close();
    const std::optional<QStringList> toldBefore = toldBeforeTheWindow();
    QVERIFY(toldBefore);
    QCOMPARE(toldBefore->size(), 1);
    QVERIFY(toldBefore->first().contains(QStringLiteral("壊れた.qzc")));
    QCOMPARE(m_fx.app->pRmax, 1);
}

void TestReminders::shiftBeforeTheFirstDayIsToldOnce()
{
    // Cards in many documents, read on worker threads, whose monthly shift
    // runs before 1 January 1995: the user hears of it once, from the main
    // thread, before the window.
    const Card early{QDate(1995, 1, 2), QStringLiteral("月初めの会議"), 0, 0, 3, 5};
    // 24 documents of two cards each give 48 items, yet the shift message is expected once, not
    // once per card or thread.
    for (int i = 0; i < 24; ++i)
        writeCards(m_docs + QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0')), {early, early});
    const std::optional<QStringList> toldBefore = toldBeforeTheWindow();
    QVERIFY(toldBefore);
    QCOMPARE(*toldBefore, QStringList{Globals::gDialog.value(33)});
    QCOMPARE(m_fx.app->pRmax, 48);
}

void TestReminders::realClock()
{
    // Today after the calendar: every event not done is overdue by years.
    Clock::reset();
    const QDate today = Clock::today();
    setToday(today);
    writeCards(m_docs + QStringLiteral("予定.qzc"), {{QDate(2019, 12, 31), QStringLiteral("大掃除")}});
    QString shown;
    ModalDriver<Reminder> driver([&](Reminder *window) {
        shown = window->RTitle->text() + "|" + window->RContent->toPlainText();
        window->PushButton1->click();
    });
    m_fx.app->ShowReminder();
    QCOMPARE(shown, ReminderLines::title(today.year(), today.month(), today.day()) + "|" +
                        QStringLiteral("大掃除を%1日過ぎています。 \n\n").arg(QDate(2019, 12, 31).daysTo(today)));
}

void TestReminders::cardsPastTheCalendarAreTold_data()
{
    QTest::addColumn<QDate>("day"); // none for the real clock
    QTest::newRow("today pinned after the calendar") << QDate(2026, 12, 15);
    QTest::newRow("real clock") << QDate();
}

// A card event made today, after the calendar's years, with its notice: the
// scan cannot judge its date, and says so rather than that there is nothing.
void TestReminders::cardsPastTheCalendarAreTold()
{
    QFETCH(QDate, day);
    const QDate today = pinToday(day);
    // Only the real-clock row can land here, on a machine whose date is still within the calendar.
    if (today.year() <= 2020)
        QSKIP("today lies within the calendar");
    writeCards(m_docs + QStringLiteral("予定.qzc"),
               {{today, QStringLiteral("年末の大掃除"), 0, 3}, {today.addYears(1), QStringLiteral("来年の同窓会")}});
    ModalDriver<Reminder> driver([](Reminder *window) { window->PushButton1->click(); });
    m_fx.app->ShowReminder();
    QCOMPARE(driver.shown(), 0);
    const QStringList told = m_fx.ui->messages();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("2020年より後のカードが2枚")), qPrintable(told.first()));
    QVERIFY(!told.contains(Globals::gDialog.value(26)));
    QCOMPARE(m_fx.app->pRpastCalendar, qint64(2));
}

void TestReminders::cancelledScanShowsNothing_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::newRow("from the menu") << false;
    QTest::newRow("at start-up") << true;
}

// The user cancels the scan's progress once some documents have given
// items: neither those items nor "nothing found" are shown as the answer.
// Events pass once for every entry the walk lists and at least once for
// every document it reads: the cancel comes after the listing, half way
// through the reading.
void TestReminders::cancelledScanShowsNothing()
{
    QFETCH(bool, atStart);
    constexpr int kDocuments = 80;
    for (int i = 0; i < kDocuments; ++i)
        writeCards(m_docs + QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0')),
                   {{QDate(2010, 5, 20), QStringLiteral("会議%1").arg(i)}});
    const qint64 showAfter = WalkProgress::showAfter();
    WalkProgress::setShowAfter(0);
    ModalDriver<Reminder> driver([](Reminder *window) { window->PushButton1->click(); });
    // 80 × 3 / 2 = 120 passes: 80 for the listing of 80 entries, then 40 more, at least half way
    // through the reads.
    CancelAtPass user(kDocuments * 3 / 2);
    if (atStart)
        m_fx.app->GenReminder();
    else
        m_fx.app->ShowReminder();
    // Restored before the checks, so a failing check cannot leave later tests with progress shown
    // at once.
    WalkProgress::setShowAfter(showAfter);
    QVERIFY(user.passes() >= kDocuments * 3 / 2);
    QCOMPARE(driver.shown(), 0);
    QVERIFY(m_fx.ui->messages().isEmpty());
    QCOMPARE(m_fx.app->pRmax, 0);
}

void TestReminders::scanBehind(QWidget &front)
{
    for (int i = 0; i < 20; ++i)
        writeCards(m_docs + QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0')),
                   {{QDate(2010, 5, 20), QStringLiteral("会議%1").arg(i)}});
    front.setWindowTitle(QStringLiteral("予定.qzb"));
    // What the window shows, for the picture.
    auto *memo = new QPlainTextEdit(
        QStringLiteral("2010年5月20日（木）\n本社三階の会議室で定例の打ち合わせ。\n資料を持参すること。\n\n帰りに書店に寄る。"), &front);
    (new QVBoxLayout(&front))->addWidget(memo);
    // At the top-left of the available area, offset by (20, 30) and 420 × 300, the window is far
    // from the screen's centre, so centring on it differs from centring on the screen.
    front.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(20, 30), QSize(420, 300)));
    front.show();
    front.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&front));
}

// The scan chosen from the menu while a window of the program is in front,
// away from the screen's centre: its progress stands centred on that window,
// drawn.
void TestReminders::scanProgressStandsOnTheActiveWindow()
{
    QWidget front;
    scanBehind(front);
    // A QVERIFY that fails in scanBehind returns only from it, so the test has to check and stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    const qint64 showAfter = WalkProgress::showAfter();
    WalkProgress::setShowAfter(0);
    const ProgressPaints paints;
    // Starts far off, so the final check fails if no painted progress was ever measured.
    QPoint offCentre(1000, 1000);
    QImage drawn;
    // A zero-interval timer runs inside the scan's nested event loop. It measures and pictures
    // only the first progress that has been painted.
    QTimer look;
    look.setInterval(0);
    connect(&look, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !drawn.isNull() || !paints.painted(progress))
            return;
        offCentre = progress->frameGeometry().center() - front.frameGeometry().center();
        drawn = pictureWithProgress(front, *progress);
    });
    look.start();
    ModalDriver<Reminder> driver([](Reminder *window) { window->PushButton1->click(); });
    m_fx.app->ShowReminder();
    look.stop();
    WalkProgress::setShowAfter(showAfter);
    QCOMPARE(driver.shown(), 1);
    QVERIFY(!drawn.isNull());
    QVERIFY(drawn.save(screenshotFolder() + QStringLiteral("reminder_scan_progress.png")));
    // Within two pixels in all, to allow for rounding of the centre.
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
}

// The scan's progress is already centred on the window in front when it
// shows, not moved there after the window system has placed it.
void TestReminders::scanProgressShowsWherePlaced()
{
    QWidget front;
    scanBehind(front);
    if (QTest::currentTestFailed())
        return;
    // Where each progress stands as it shows.
    QList<QPoint> shownAt;
    // The offset is taken at the Show event, before anything could move the dialog afterwards.
    // Exactly one show is expected.
    EventWatch watch(QEvent::Show, [&](QObject *object) {
        if (auto *progress = qobject_cast<QProgressDialog *>(object))
            shownAt << progress->geometry().center() - front.geometry().center();
    });
    const qint64 showAfter = WalkProgress::showAfter();
    WalkProgress::setShowAfter(0);
    ModalDriver<Reminder> driver([](Reminder *window) { window->PushButton1->click(); });
    m_fx.app->ShowReminder();
    WalkProgress::setShowAfter(showAfter);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(shownAt.size(), 1);
    const QPoint off = shownAt.first();
    QVERIFY2(off.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"

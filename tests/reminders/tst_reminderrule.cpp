/*
 * Checks ReminderRule::judge, which takes one card page and a day taken as today and gives a
 * verdict: an optional reminder item, whether the page lies after the card years, and whether a
 * repeat shift had to stop. A Card value lists the page's fields, pageOf turns it into a CardPage,
 * and outcome reduces the verdict to one word. That way each row of rule_data reads as today, card
 * and expected answer. Further slots cover where the item text comes from, a stopped shift and the
 * real clock.
 */
#include "card/CardPage.h"
#include "platform/Clock.h"
#include "reminders/ReminderRule.h"

#include "ScriptedUi.h"

#include <QtTest>

namespace {

// A style string of one plain run.
QByteArray styleOf(const QString &text)
{
    // The style string is this fixed 9-byte prefix, then a zero byte, the text as UTF-8 and a
    // closing zero byte; the length argument keeps the embedded zero bytes, where a plain C string
    // would end at the first one.
    QByteArray style("\0\0\0\0\x0c\0\0\0\0", 9);
    return style + '\0' + text.toUtf8() + '\0';
}

struct Card {
    QDate date;
    qint32 day = 0; // a weekday code above 31, else the date's day
    qint32 weekday = 0;
    qint32 kind = 0;
    qint32 done = 0;
    qint32 repeat = 0;
    qint32 shift = 0;
    qint32 advance = 0;
    // Left empty, pageOf writes no Pause key at all; a set value, even 0, is written as it stands,
    // which the "paused" and "pause key 0" rows tell apart.
    std::optional<qint32> pause;
    qint32 reminder = 0;
    QString heading = QStringLiteral("歯医者");
    QString body;
};

// Writes every field of card under its key; the body goes in as a one-run style string, so the
// rule reads its text from style bytes just as from a saved card.
CardPage pageOf(const Card &card)
{
    CardPage page;
    page.insert(CardPage::Kind, card.kind);
    page.insert(CardPage::Year, card.date.year());
    page.insert(CardPage::Month, card.date.month());
    page.insert(CardPage::Day, card.day > 0 ? card.day : card.date.day());
    page.insert(CardPage::Weekday, card.weekday);
    page.insert(CardPage::Done, card.done);
    page.insert(CardPage::Repeat, card.repeat);
    page.insert(CardPage::Shift, card.shift);
    page.insert(CardPage::Notice, card.advance);
    if (card.pause)
        page.insert(CardPage::Pause, *card.pause);
    page.insert(CardPage::Reminder, card.reminder);
    page.insert(CardPage::Heading, card.heading);
    page.insert(CardPage::Body, styleOf(card.body));
    return page;
}

// "none", "memo", the event's day count, or "past" for an event the rule
// cannot judge, dated after the card years.
QString outcome(const ReminderRule::Verdict &verdict)
{
    const std::optional<ReminderItem> &item = verdict.item;
    // A verdict with pastCalendar set and an item as well gets its own word, so a row that expects
    // "past" fails if the rule also hands out an item.
    if (verdict.pastCalendar)
        return item ? QStringLiteral("past and an item") : QStringLiteral("past");
    if (!item)
        return QStringLiteral("none");
    // The day count is positive for past events and negative for an event ahead inside its notice
    // window; a memo item carries none.
    return item->nday ? QString::number(*item->nday) : QStringLiteral("memo");
}

Card dated(int y, int m, int d)
{
    Card card;
    card.date = QDate(y, m, d);
    return card;
}

// Copies the card, lets change edit the copy and returns it, so a row can alter a dated card in
// one expression.
Card with(Card card, const std::function<void(Card &)> &change)
{
    change(card);
    return card;
}

} // namespace

// Needed so QTest::addColumn<Card> can carry Card values through the data table.
Q_DECLARE_METATYPE(Card)

class TestReminderRule : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void textFallsBackToTheBody();
    void shiftBeforeTheFirstYearStopsAndIsReported();
    void realClock();
};

void TestReminderRule::rule_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Card>("card");
    QTest::addColumn<QString>("expected");
    // Worked counts from this day: 2011-05-20 lies 366 days before 2012-05-20, since 29 February
    // 2012 falls between, and 5 more days give 371; from 2011-04-21 it is 366 plus 34, giving 400.
    const QDate today(2012, 5, 25);
    QTest::newRow("today") << today << dated(2012, 5, 25) << "0";
    QTest::newRow("ten days passed") << today << dated(2012, 5, 15) << "10";
    QTest::newRow("400 days passed") << today << dated(2011, 4, 21) << "400";
    QTest::newRow("a year back") << today << dated(2011, 5, 20) << "371";
    QTest::newRow("done") << today << with(dated(2012, 5, 15), [](Card &c) { c.done = 1; }) << "none";
    // The notice window includes its edge: an event 3 days ahead is announced as -3 with advance 3
    // but not with advance 2, and with no advance nothing ahead is announced.
    QTest::newRow("ahead inside advance") << today << with(dated(2012, 5, 28), [](Card &c) { c.advance = 3; }) << "-3";
    QTest::newRow("ahead outside advance") << today << with(dated(2012, 5, 28), [](Card &c) { c.advance = 2; }) << "none";
    QTest::newRow("ahead, no advance") << today << dated(2012, 5, 28) << "none";
    // Advance only matters for events ahead: this one is past, so the count is the 51 days from 20
    // March to 10 May (11 + 30 + 10).
    QTest::newRow("advance across months") << QDate(2012, 5, 10) << with(dated(2012, 3, 20), [](Card &c) { c.advance = 14; }) << "51";
    QTest::newRow("advance across the year") << QDate(2011, 12, 30) << with(dated(2012, 1, 2), [](Card &c) { c.advance = 5; }) << "-3";
    QTest::newRow("paused") << today << with(dated(2012, 5, 15), [](Card &c) { c.pause = 1; }) << "none";
    QTest::newRow("pause key 0") << today << with(dated(2012, 5, 15), [](Card &c) { c.pause = 0; }) << "10";
    // With repeat 3, shift 2 moves the event on the 27th back to today the 25th; with repeat 4 and
    // shift 1 the row expects none.
    QTest::newRow("monthly shifted to today") << today << with(dated(2012, 5, 27), [](Card &c) { c.repeat = 3; c.shift = 2; }) << "0";
    QTest::newRow("every other month shifted") << today << with(dated(2012, 5, 27), [](Card &c) { c.repeat = 4; c.shift = 1; }) << "none";
    // A shift crosses month and year ends: 1 May and 1 January, each moved back one day, land on
    // 30 April and 31 December, which are today.
    QTest::newRow("shift over the month end") << QDate(2012, 4, 30) << with(dated(2012, 5, 1), [](Card &c) { c.repeat = 3; c.shift = 1; }) << "0";
    QTest::newRow("shift over the year end") << QDate(2011, 12, 31) << with(dated(2012, 1, 1), [](Card &c) { c.repeat = 3; c.shift = 1; }) << "0";
    // The other repeat codes with the same shift leave the 27th two days ahead, and with no
    // advance that gives none.
    for (const int repeat : {0, 1, 2, 5, 6, 7}) {
        QTest::addRow("kind %d is not shifted", repeat)
            << today << with(dated(2012, 5, 27), [repeat](Card &c) { c.repeat = repeat; c.shift = 2; }) << "none";
    }
    // May 2012 begins on a Tuesday.
    QTest::newRow("third Monday") << QDate(2012, 5, 21) << with(dated(2012, 5, 1), [](Card &c) { c.day = 35; c.weekday = 1; }) << "0";
    // Day codes above 31 are read together with the weekday field; a code or weekday the rule
    // cannot place in that month gives none rather than some other date.
    QTest::newRow("no fifth Monday") << today << with(dated(2012, 5, 1), [](Card &c) { c.day = 37; c.weekday = 1; }) << "none";
    QTest::newRow("no sixth Tuesday") << today << with(dated(2012, 5, 1), [](Card &c) { c.day = 38; c.weekday = 2; }) << "none";
    // January 2012 begins on a Sunday; February 2010 on a Monday.
    QTest::newRow("row 1 Saturday") << QDate(2012, 1, 7) << with(dated(2012, 1, 1), [](Card &c) { c.day = 39; c.weekday = 6; }) << "0";
    QTest::newRow("row 1 Sunday before the 1st") << today << with(dated(2010, 2, 1), [](Card &c) { c.day = 39; c.weekday = 0; }) << "none";
    QTest::newRow("code past the table") << today << with(dated(2012, 5, 1), [](Card &c) { c.day = 45; c.weekday = 1; }) << "none";
    QTest::newRow("weekday out of range") << today << with(dated(2012, 5, 1), [](Card &c) { c.day = 33; c.weekday = 9; }) << "none";
    // A day the month lacks, 31 April, gives none, shifted or not.
    QTest::newRow("31 April") << today << with(dated(2012, 4, 1), [](Card &c) { c.day = 31; }) << "none";
    QTest::newRow("31 April shifted") << QDate(2012, 4, 30) << with(dated(2012, 4, 1), [](Card &c) { c.day = 31; c.repeat = 3; c.shift = 1; }) << "none";
    // A page dated before the card years gives none, while one after them, judged on a later
    // today, is only reported as past.
    QTest::newRow("year before the range") << today << dated(1994, 5, 1) << "none";
    QTest::newRow("year after the range") << QDate(2026, 1, 1) << dated(2021, 5, 1) << "past";
    const QDate late(2026, 12, 15);
    // After the range even a page of today with notice, or one ahead, is past, unless it is done,
    // paused or holds no text, which give none instead.
    QTest::newRow("after the range, today with notice")
        << late << with(dated(2026, 12, 15), [](Card &c) { c.advance = 3; }) << "past";
    QTest::newRow("after the range, ahead") << late << dated(2031, 1, 1) << "past";
    QTest::newRow("after the range, done") << late << with(dated(2026, 12, 15), [](Card &c) { c.done = 1; }) << "none";
    QTest::newRow("after the range, paused") << late << with(dated(2026, 12, 15), [](Card &c) { c.pause = 1; }) << "none";
    QTest::newRow("after the range, nothing written")
        << late << with(dated(2026, 12, 15), [](Card &c) { c.heading.clear(); }) << "none";
    QTest::newRow("memo after the range")
        << late << with(dated(2026, 12, 15), [](Card &c) { c.kind = 1; c.reminder = 1; }) << "memo";
    // A memo with its reminder set gives its item whatever its date, done or pause; without the
    // reminder, or as a link card of kind 2, it gives nothing.
    QTest::newRow("memo marked") << today << with(dated(2030, 1, 1), [](Card &c) { c.kind = 1; c.reminder = 1; c.done = 1; c.pause = 1; }) << "memo";
    QTest::newRow("memo not marked") << today << with(dated(2012, 5, 25), [](Card &c) { c.kind = 1; }) << "none";
    QTest::newRow("link card") << today << with(dated(2012, 5, 25), [](Card &c) { c.kind = 2; c.reminder = 1; }) << "none";
    QTest::newRow("nothing written") << today << with(dated(2012, 5, 25), [](Card &c) { c.heading.clear(); }) << "none";
}

void TestReminderRule::rule()
{
    QFETCH(QDate, today);
    QFETCH(Card, card);
    QFETCH(QString, expected);
    // Each row builds its page anew and judges it against its own today, so rows share no state.
    QCOMPARE(outcome(ReminderRule::judge(pageOf(card), today)), expected);
}

void TestReminderRule::textFallsBackToTheBody()
{
    // With an empty heading the item text is read from the body's style string; once a heading is
    // set it wins over the body.
    Card card = dated(2012, 5, 25);
    card.heading.clear();
    card.body = QStringLiteral("燃えないごみ");
    const std::optional<ReminderItem> item = ReminderRule::judge(pageOf(card), QDate(2012, 5, 25)).item;
    QVERIFY(item);
    QCOMPARE(item->text, QStringLiteral("燃えないごみ"));
    card.heading = QStringLiteral("ごみの日");
    QCOMPARE(ReminderRule::judge(pageOf(card), QDate(2012, 5, 25)).item->text, QStringLiteral("ごみの日"));
}

void TestReminderRule::shiftBeforeTheFirstYearStopsAndIsReported()
{
    // Made so the slot can read what was asked of the user; judging must ask nothing.
    ScriptedUi ui;
    Card card = dated(1995, 1, 2);
    card.repeat = 3;
    // Moving 2 January 1995 back 5 days would leave the first card year, so the shift stops and
    // shiftStopped is set, yet the verdict still gives day count 0 for 1 January; a shift of 1
    // lands on that day without stopping.
    card.shift = 5;
    const ReminderRule::Verdict verdict = ReminderRule::judge(pageOf(card), QDate(1995, 1, 1));
    QCOMPARE(outcome(verdict), QStringLiteral("0"));
    QVERIFY(verdict.shiftStopped);
    // The rule runs on workers: it tells nothing itself.
    QVERIFY(ui.asked().isEmpty());
    card.shift = 1;
    QVERIFY(!ReminderRule::judge(pageOf(card), QDate(1995, 1, 1)).shiftStopped);
}

void TestReminderRule::realClock()
{
    // Today lies after the card years: every card not done is overdue, and
    // a card dated today, after them, is one the rule cannot judge.
    Clock::reset();
    // 2020-12-31 still lies inside the card years, so its count is the plain day difference to the
    // date Clock::today returns.
    const QDate today = Clock::today();
    QCOMPARE(outcome(ReminderRule::judge(pageOf(dated(2020, 12, 31)), today)),
             QString::number(QDate(2020, 12, 31).daysTo(today)));
    // For a card dated today the answer hangs on the year: after 2020 it is past, otherwise day
    // count 0.
    QCOMPARE(outcome(ReminderRule::judge(pageOf(dated(today.year(), today.month(), today.day())), today)),
             today.year() > 2020 ? QStringLiteral("past") : QStringLiteral("0"));
}

QTEST_MAIN(TestReminderRule)
#include "tst_reminderrule.moc"

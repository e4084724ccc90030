#include "card/RepeatRule.h"
#include "ical/ContentLine.h"
#include "ical/iCal.h"
#include "shared/GlobalsCalendar.h"

#include "ICalFixture.h"
#include "TestHome.h"

#include <QtTest>

namespace {

// Steps from the start: enough to cross month ends and years, and few enough
// that no step reaches the calendar's end (which would ask the user).
constexpr int kSteps = 30;

QString dateText(qint32 y, qint32 m, qint32 d)
{
    return QDate(y, m, d).toString(QStringLiteral("yyyyMMdd"));
}

// The dates the program gives a repeating card: its own date, then each date
// its repeat generation steps to, with a weekday-in-month day resolved in its
// month. A step onto a day its month lacks (April 31, a fifth Tuesday) keeps
// the card in the series but dates nothing.
QStringList programDates(qint32 repeat, qint32 y, qint32 m, qint32 d, qint32 weekday)
{
    QStringList dates;
    const qint32 kind = RepeatRule::workingKind(d, repeat);
    RepeatRule::Step at{y, m, d, RepeatRule::Refusal::None};
    for (int i = 0; i <= kSteps; ++i) {
        const qint32 day = Globals::gDayWeekDow(at.year, at.month, at.day, weekday);
        if (day >= 1 && day <= Globals::gDayCount(at.year, at.month))
            dates << dateText(at.year, at.month, day);
        if (repeat < 1)
            break;
        at = RepeatRule::next(kind, at.year, at.month, at.day, weekday);
        if (at.refusal != RepeatRule::Refusal::None)
            break;
    }
    return dates;
}

// The value of the event's first content line named name.
QString written(const QStringList &lines, const QString &name)
{
    for (const QString &line : lines.mid(lines.indexOf(QStringLiteral("BEGIN:VEVENT")))) {
        if (ContentLine::name(line) == name)
            return ContentLine::value(line);
    }
    return {};
}

// The first month from January 2008 that holds the weekday-in-month day.
qint32 firstMonthWith(qint32 day, qint32 weekday)
{
    for (qint32 m = 1; m <= 12; ++m) {
        if (Globals::gDayWeekDow(2008, m, day, weekday) >= 1)
            return m;
    }
    return 0;
}

} // namespace

class TestICalRepeat : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetCalendarState();
    }

    void exportedOccurrencesAreTheProgramsOwn_data();
    void exportedOccurrencesAreTheProgramsOwn();
};

void TestICalRepeat::exportedOccurrencesAreTheProgramsOwn_data()
{
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    // Dates of the month, by every kind the calendar's rules express.
    QTest::newRow("none") << 0 << 3 << 5 << 0;
    QTest::newRow("weekly across February") << 1 << 2 << 28 << 0;
    QTest::newRow("every other week") << 2 << 2 << 20 << 0;
    QTest::newRow("monthly") << 3 << 3 << 5 << 0;
    QTest::newRow("monthly on the 31st") << 3 << 1 << 31 << 0;
    QTest::newRow("every other month on the 31st") << 4 << 1 << 31 << 0;
    QTest::newRow("yearly on February 29") << 5 << 2 << 29 << 0;
    // Weekday-in-month days repeat monthly whatever their kind: each code,
    // on two weekdays, spread over the kinds.
    QTest::newRow("coded, no repeat") << 0 << firstMonthWith(34, 2) << 34 << 2;
    int row = 0;
    for (qint32 day = 33; day <= 44; ++day) {
        for (const qint32 weekday : {0, 1, 3}) {
            // No month has a sixth weekday, or a Wednesday in its sixth row:
            // such a card cannot be exported.
            const qint32 month = firstMonthWith(day, weekday);
            if (month == 0)
                continue;
            const int repeat = row++ % 7 + 1;
            QTest::addRow("kind %d, code %d, weekday %d", repeat, day, weekday) << repeat << month << day << weekday;
        }
    }
}

// The start and rule the export writes, expanded as a calendar does, give
// the very dates the program repeats the card on.
void TestICalRepeat::exportedOccurrencesAreTheProgramsOwn()
{
    QFETCH(int, repeat);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    const QStringList expected = programDates(repeat, 2008, month, day, weekday);
    QVERIFY(!expected.isEmpty());

    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    iCal cal;
    QVERIFY2(cal.ExportCard(path, iCal::CardKind::Event, 2008, month, day, weekday, repeat, QStringLiteral("定例"), {}),
             qPrintable(cal.pError));
    const QStringList lines = contentLines(fileBytes(path));
    const QString start = written(lines, QStringLiteral("DTSTART")).left(8);
    const QString rule = written(lines, QStringLiteral("RRULE"));
    QCOMPARE(start, expected.first());

    QProcess expand;
    expand.start(QStringLiteral(ICAL_PYTHON), {QStringLiteral(ICAL_EXPAND_SCRIPT), start, rule, expected.last()});
    QVERIFY(expand.waitForFinished(60000));
    QVERIFY2(expand.exitCode() == 0, expand.readAllStandardError().constData());
    const QStringList expanded =
        QString::fromLatin1(expand.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(expanded == expected, qPrintable(rule + QLatin1String("\n") + expanded.join(QLatin1Char(' '))
                                              + QLatin1String("\n") + expected.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestICalRepeat)
#include "tst_icalrepeat.moc"

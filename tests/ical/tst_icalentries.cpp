/*
 * Checks how iCal's setters turn iCalendar value strings into fields of a page map, and how
 * SaveFile2 writes those pages. A new iCal already holds one empty page and the order {0}.
 * SetDBevent and SetDBtodo fill the next page and extend pPgIdx. RemakeDBevent, RemakeDBtodo and
 * RemakeDBevent2 change the page that a position in pPgIdx names, and SaveFile2 writes pages in
 * pPgIdx order. Each test builds a fresh iCal, fills it, and reads pPage back through dateFields
 * and ruleParts.
 */
#include "ical/iCal.h"

#include "ICalFixture.h"

#include <QtTest>

namespace {

// ruleParts keeps only these names, so an entry's date, text and kind keys stay out of the
// recurrence comparisons.
const QStringList kRuleKeys = {QStringLiteral("FREQ"),      QStringLiteral("UNTIL"),     QStringLiteral("COUNT"),
                               QStringLiteral("INTERVAL"),  QStringLiteral("BYSECOND"),  QStringLiteral("BYMINUTE"),
                               QStringLiteral("BYHOUR"),    QStringLiteral("BYDAY"),     QStringLiteral("BYMONTHDAY"),
                               QStringLiteral("BYYEARDAY"), QStringLiteral("BYWEEKNO"),  QStringLiteral("BYMONTH"),
                               QStringLiteral("BYSETPOS"),  QStringLiteral("WKST")};

// "yyS mmS ddS hhS mnS ssS" of an entry, or of its end with 'E'.
QList<double> dateFields(const QVariantMap &entry, QChar which)
{
    QList<double> fields;
    for (const char *prefix : {"yy", "mm", "dd", "hh", "mn", "ss"})
        fields << entry.value(QString::fromLatin1(prefix) + which).toDouble();
    return fields;
}

QVariantMap ruleParts(const QVariantMap &entry)
{
    QVariantMap parts;
    for (const QString &key : kRuleKeys) {
        // Absent parts are left out rather than stored empty; the "no value" row needs WKST
        // present with an empty string.
        if (entry.contains(key))
            parts.insert(key, entry.value(key));
    }
    return parts;
}

} // namespace

class TestICalEntries : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetCalendarState();
    }

    void dates_data();
    void dates();
    void rules_data();
    void rules();
    void writeOrder();
    void remakeEvent();
    void remakeIgnoresKind();
    void remakeOutsideTheOrder();
};

void TestICalEntries::dates_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QVariant>("allday");
    QTest::addColumn<QList<double>>("startFields");
    QTest::addColumn<QList<double>>("endFields");
    const QList<double> zero = {0, 0, 0, 0, 0, 0};
    const QList<double> full = {2008, 3, 5, 10, 15, 30};
    const QList<double> day = {2008, 3, 5, 0, 0, 0};
    // Start and end both carry a zone, so the entry is not all-day and both times are kept.
    QTest::newRow("zone") << "TZID=Asia/Tokyo:20080305T101530" << "TZID=Asia/Tokyo:20080306T000000" << QVariant(false)
                          << full << QList<double>{2008, 3, 6, 0, 0, 0};
    // A DATE value makes the entry all-day; with no end given, the end fields repeat the start.
    QTest::newRow("date") << "VALUE=DATE:20080305" << "" << QVariant(true) << day << day;
    // A DATE-TIME value is still expected to count as all-day, with its time dropped.
    QTest::newRow("date-time as date") << "VALUE=DATE-TIME:20080305T101530" << "" << QVariant(true) << day << day;
    QTest::newRow("zone, date only") << "TZID=Asia/Tokyo:20080305" << "" << QVariant(false) << day << day;
    // A zone with no colon and no value is not all-day, yet it fills no date.
    QTest::newRow("zone, nothing after") << "TZID=Asia/Tokyo" << "" << QVariant(false) << zero << zero;
    // An empty or unknown start leaves allday unset (an invalid QVariant), which differs from
    // false.
    QTest::newRow("empty") << "" << "" << QVariant() << zero << zero;
    QTest::newRow("other parameter") << "X=1:20080305" << "" << QVariant() << zero << zero;
    QTest::newRow("end repeats start") << "TZID=Asia/Tokyo:20080305T101530" << "" << QVariant(false) << full << full;
    // Six digits give year and month, with day 0.
    QTest::newRow("short date") << "VALUE=DATE:200803" << "" << QVariant(true) << QList<double>{2008, 3, 0, 0, 0, 0}
                                << QList<double>{2008, 3, 0, 0, 0, 0};
}

void TestICalEntries::dates()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QVariant, allday);
    QFETCH(QList<double>, startFields);
    QFETCH(QList<double>, endFields);
    iCal cal;
    // Arguments are start, end, summary, then six optional texts. A new iCal already holds one
    // page, which this call fills, so the entry is at index 0.
    cal.SetDBevent(start, end, QStringLiteral("s"), {}, {}, {}, {}, {}, {});
    const QVariantMap &entry = cal.pPage.at(0);
    QCOMPARE(entry.value(QStringLiteral("allday")), allday);
    QCOMPARE(dateFields(entry, QLatin1Char('S')), startFields);
    QCOMPARE(dateFields(entry, QLatin1Char('E')), endFields);
}

void TestICalEntries::rules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QVariantMap>("parts");
    QTest::newRow("empty") << "" << QVariantMap();
    QTest::newRow("monthly") << "FREQ=MONTHLY;INTERVAL=2"
                             << QVariantMap{{"FREQ", "MONTHLY"}, {"INTERVAL", "2"}};
    QTest::newRow("unknown part") << "FREQ=DAILY;X-ITEM=4;COUNT=5" << QVariantMap{{"FREQ", "DAILY"}, {"COUNT", "5"}};
    // When a part repeats, the last value stays.
    QTest::newRow("later wins") << "FREQ=DAILY;FREQ=WEEKLY" << QVariantMap{{"FREQ", "WEEKLY"}};
    QTest::newRow("trailing separator") << "FREQ=DAILY;" << QVariantMap{{"FREQ", "DAILY"}};
    // A part without '=' is kept with an empty value.
    QTest::newRow("no value") << "WKST" << QVariantMap{{"WKST", ""}};
    QTest::newRow("until unchanged") << "UNTIL=20081231T000000Z" << QVariantMap{{"UNTIL", "20081231T000000Z"}};
    // Part names are expected upper-cased; the values here are upper-case already.
    QTest::newRow("lower case name") << "freq=YEARLY;bymonth=4" << QVariantMap{{"FREQ", "YEARLY"}, {"BYMONTH", "4"}};
}

void TestICalEntries::rules()
{
    QFETCH(QString, rule);
    QFETCH(QVariantMap, parts);
    iCal cal;
    // The rule is the eighth argument.
    cal.SetDBevent(QStringLiteral("VALUE=DATE:20080305"), {}, QStringLiteral("s"), {}, {}, {}, {}, rule, {});
    QCOMPARE(ruleParts(cal.pPage.at(0)), parts);
}

void TestICalEntries::writeOrder()
{
    iCal cal;
    QCOMPARE(cal.pPage.size(), 1);
    QCOMPARE(cal.pPgIdx, QList<qint32>{0});
    cal.SetDBevent(QStringLiteral("VALUE=DATE:20080305"), {}, QStringLiteral("一"), {}, {}, {}, {}, {}, {});
    cal.SetDBtodo({}, QStringLiteral("二"), {}, {}, {}, {}, {}, {});
    cal.SetDBevent(QStringLiteral("VALUE=DATE:20080305"), {}, QStringLiteral("三"), {}, {}, {}, {}, {}, {});
    // pMxPage and pMxPageD both count the three filled pages.
    QCOMPARE(cal.pMxPage, 3);
    QCOMPARE(cal.pMxPageD, 3);
    QCOMPARE(cal.pPgIdx, (QList<qint32>{0, 1, 2}));
    // The to-do was given no start, so it has no yyS.
    QVERIFY(!cal.pPage.at(1).contains(QStringLiteral("yyS")));
    // STATUS is expected stored as an empty string; a missing key would give an invalid QVariant
    // and fail this comparison.
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("STATUS")), QVariant(QString()));

    // An entry of another kind writes nothing; the others are written in order.
    cal.pPage[1].insert(QStringLiteral("kind"), 2);
    QByteArray out;
    // Kind 2, given to page 1 above, is neither event nor to-do.
    cal.SaveFile2(out);
    const QStringList lines = contentLines(out);
    // The expected list has no BEGIN:VCALENDAR or BEGIN:VTIMEZONE, so SaveFile2 is expected to
    // write only the entry blocks.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^(BEGIN|SUMMARY)"))),
             QStringList({QStringLiteral("BEGIN:VEVENT"), QStringLiteral("SUMMARY:一"), QStringLiteral("BEGIN:VEVENT"),
                          QStringLiteral("SUMMARY:三")}));

    // The write order decides what is written first.
    cal.pPgIdx = {2, 1, 0};
    out.clear();
    cal.SaveFile2(out);
    QVERIFY(out.indexOf("SUMMARY:三") < out.indexOf("SUMMARY:一"));
    // The index is a position in pPgIdx: with the order {2, 1, 0}, position 0 names page 2, which
    // gets the new summary.
    cal.RemakeDBevent(0, QStringLiteral("VALUE=DATE:20080401"), {}, QStringLiteral("変"), {}, {}, {}, {}, {}, {});
    QCOMPARE(cal.pPage.at(2).value(QStringLiteral("SUMMARY")).toString(), QStringLiteral("変"));
}

void TestICalEntries::remakeEvent()
{
    iCal cal;
    cal.SetDBevent(QStringLiteral("TZID=Asia/Tokyo:20080305T101530"), {}, QStringLiteral("s"), {}, {}, {}, {},
                   QStringLiteral("FREQ=DAILY;COUNT=5"), {});
    // After the index come start, end, summary, description, UID, SEQUENCE, DTSTAMP, rule and
    // alarm. The start carries an unknown parameter.
    cal.RemakeDBevent(0, QStringLiteral("X=1:20090101"), QStringLiteral("VALUE=DATE:20090102"), QStringLiteral("新"),
                      QStringLiteral("本文"), QStringLiteral("u"), QStringLiteral("3"), QStringLiteral("20090101T000000Z"),
                      QStringLiteral("FREQ=WEEKLY;INTERVAL=1"), QStringLiteral("-PT5M"));
    const QVariantMap &entry = cal.pPage.at(0);
    // The new rule's parts replace or add to the old ones. COUNT from the old rule survives
    // because the new rule does not name it.
    QCOMPARE(ruleParts(entry), (QVariantMap{{"FREQ", "WEEKLY"}, {"INTERVAL", "1"}, {"COUNT", "5"}}));
    // allday stays false from the first call even though the new start could not be read, while
    // the start fields are zeroed.
    QCOMPARE(entry.value(QStringLiteral("allday")), QVariant(false));
    QCOMPARE(dateFields(entry, QLatin1Char('S')), (QList<double>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(dateFields(entry, QLatin1Char('E')), (QList<double>{2009, 1, 2, 0, 0, 0}));
    QCOMPARE(entry.value(QStringLiteral("SEQUENCE")).toString(), QStringLiteral("3"));
    QCOMPARE(entry.value(QStringLiteral("ALARM")).toString(), QStringLiteral("-PT5M"));

    // Splitting a rule into an entry leaves the rule text that is written.
    cal.RemakeDBevent2(0, QStringLiteral("FREQ=YEARLY;BYMONTH=4"));
    // Only the split parts change: FREQ turns YEARLY, while RRULE keeps the text the last
    // RemakeDBevent gave.
    QCOMPARE(entry.value(QStringLiteral("FREQ")).toString(), QStringLiteral("YEARLY"));
    QCOMPARE(entry.value(QStringLiteral("RRULE")).toString(), QStringLiteral("FREQ=WEEKLY;INTERVAL=1"));
}

void TestICalEntries::remakeIgnoresKind()
{
    iCal cal;
    cal.SetDBtodo({}, QStringLiteral("t"), {}, {}, {}, {}, {}, {});
    cal.SetDBevent(QStringLiteral("VALUE=DATE:20080305"), {}, QStringLiteral("e"), {}, {}, {}, {}, {}, {});
    // Page 0 is the to-do. RemakeDBevent still moves its start to day 6 but keeps kind 1, and
    // RemakeDBtodo on the event page sets STATUS while kind stays 0.
    cal.RemakeDBevent(0, QStringLiteral("VALUE=DATE:20080306"), {}, QStringLiteral("t2"), {}, {}, {}, {}, {}, {});
    cal.RemakeDBtodo(1, {}, QStringLiteral("e2"), {}, {}, {}, {}, QStringLiteral("COMPLETED"), {});
    QCOMPARE(cal.pPage.at(0).value(QStringLiteral("kind")).toInt(), 1);
    QCOMPARE(cal.pPage.at(0).value(QStringLiteral("ddS")).toDouble(), 6.0);
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("kind")).toInt(), 0);
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("STATUS")).toString(), QStringLiteral("COMPLETED"));
    QByteArray out;
    cal.SaveFile2(out);
    // The writer picks the block from kind, so each page keeps its own block under its new
    // summary.
    QVERIFY(out.indexOf("BEGIN:VTODO") < out.indexOf("SUMMARY:t2"));
    QVERIFY(out.indexOf("BEGIN:VEVENT") < out.indexOf("SUMMARY:e2"));
}

void TestICalEntries::remakeOutsideTheOrder()
{
    iCal cal;
    cal.SetDBevent(QStringLiteral("VALUE=DATE:20080305"), {}, QStringLiteral("e"), {}, {}, {}, {}, {}, {});
    const QVariantMap before = cal.pPage.at(0);
    // With one page in the order, positions 1, -1 and 5 are all outside it, and each call is
    // expected to add and change nothing.
    cal.RemakeDBevent(1, {}, {}, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
    cal.RemakeDBtodo(-1, {}, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
    cal.RemakeDBevent2(5, QStringLiteral("FREQ=DAILY"));
    QCOMPARE(cal.pPage.size(), 1);
    QCOMPARE(cal.pPage.at(0), before);
}

QTEST_GUILESS_MAIN(TestICalEntries)
#include "tst_icalentries.moc"

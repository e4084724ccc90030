/*
 * Writes a calendar with iCal, extends it with two ExportCard calls, and has parseWith read it
 * with each named parser, once for each of four machine time zones set through MachineZone. The
 * texts carry what the writer must escape or fold: semicolons, commas, quotes, backslashes, CR
 * line breaks, lines that look like END markers, an emoji and a long text. A second file, written
 * by another program with LF line ends, is extended the same way and must still parse with its own
 * entry first.
 */
#include "ical/iCal.h"

#include "ICalFixture.h"
#include "ParserReport.h"
#include "TestHome.h"

#include <QtTest>

namespace {

// The texts as a parser gives them back: line breaks as LF.
QString asParsed(QString text)
{
    // CRLF is replaced first so each pair becomes one LF: "a\r\nb" gives "a\nb", whereas replacing
    // lone CRs first would give "a\n\nb".
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

const QString kStart = QStringLiteral("TZID=Asia/Tokyo:20080305T000000");

} // namespace

class TestICalParsers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetCalendarState();
    }

    void parsersReadWhatWeWrite_data();
    void parsersReadWhatWeWrite();
};

// Both parsers, with the computer in a zone without transitions (UTC, as on
// most servers), in one whose summer time ended long ago, and in two with
// summer time.
void TestICalParsers::parsersReadWhatWeWrite_data()
{
    QTest::addColumn<QString>("parser");
    QTest::addColumn<QByteArray>("zone");
    for (const char *parser : {"libical", "icalendar"}) {
        for (const char *zone : {"UTC", "Asia/Tokyo", "Europe/Berlin", "America/New_York"})
            QTest::addRow("%s, %s", parser, zone) << QString::fromLatin1(parser) << QByteArray(zone);
    }
}

void TestICalParsers::parsersReadWhatWeWrite()
{
    QFETCH(QString, parser);
    QFETCH(QByteArray, zone);
    // Captures the row's parser, so every read below uses it.
    const auto check = [&parser](const QString &path) { return parseWith(parser, path); };

    QString longText;
    // Thirty pieces make a value far longer than one content line. The emoji is a surrogate pair
    // in QString and four bytes in UTF-8.
    for (int i = 0; i < 30; ++i)
        longText += QStringLiteral("長い本文😀、") + QString::number(i);
    // The to-do's description holds END:VTODO and END:VCALENDAR after line breaks; only correct
    // escaping keeps them as text.
    const QList<Entry> written = {
        {QStringLiteral("VEVENT"), QStringLiteral("企画会議; 第1回, 本社"), QStringLiteral("資料\r\r会議室は三階\\別館\r")},
        {QStringLiteral("VEVENT"), QStringLiteral("月例会 \"定例\""), longText},
        {QStringLiteral("VTODO"), QStringLiteral("買い物"), QStringLiteral("牛乳\r卵\rEND:VTODO\rEND:VCALENDAR")},
        {QStringLiteral("VEVENT"), QStringLiteral("歯医者"), QString()},
    };

    // A new file in the computer's own zone, with the export's zone too.
    TestHome home;
    const MachineZone machine(home.path(), zone);
    // The test expects gTzid to follow the machine zone.
    QCOMPARE(Globals::gTzid, QString::fromLatin1(zone));
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    iCal cal;
    cal.SetDBevent(kStart, kStart, written.at(0).summary, written.at(0).description, {}, {}, {}, {}, {});
    cal.SetDBevent(kStart, kStart, written.at(1).summary, written.at(1).description, {}, QStringLiteral("1"), {},
                   QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=1WE"), {});
    cal.SetDBtodo(QStringLiteral("VALUE=DATE:20080306"), written.at(2).summary, written.at(2).description, {}, {}, {},
                  QStringLiteral("COMPLETED"), QStringLiteral("20080306T000000Z"));
    cal.SetDBevent(kStart, kStart, written.at(3).summary, {}, {}, {}, {}, {}, QStringLiteral("-PT15M"));
    QVERIFY(cal.SaveFile(path));

    // Extended by two exports, one of them repeating on a weekday.
    QList<Entry> expected = written;
    iCal event;
    QVERIFY(event.ExportCard(path, iCal::CardKind::Event, 2008, 3, 34, 2, 3, QStringLiteral("定例"), QStringLiteral("議題\r報告")));
    iCal memo;
    QVERIFY(memo.ExportCard(path, iCal::CardKind::Memo, 2008, 3, 20, 0, 0, QStringLiteral("メモ"), QStringLiteral("a,b")));
    // The parsers report entries in file order, so the exports are expected after the four written
    // ones.
    expected << Entry{QStringLiteral("VEVENT"), QStringLiteral("定例"), QStringLiteral("議題\r報告")}
             << Entry{QStringLiteral("VTODO"), QStringLiteral("メモ"), QStringLiteral("a,b")};

    const Report report = check(path);
    QVERIFY2(report.errors.isEmpty(), qPrintable(report.errors.join(QLatin1Char('\n'))));
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(report.entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(report.entries.at(i).kind, expected.at(i).kind);
        QCOMPARE(report.entries.at(i).summary, asParsed(expected.at(i).summary));
        QCOMPARE(report.entries.at(i).description, asParsed(expected.at(i).description));
    }

    // A file of another program with LF line ends, extended by an export.
    const QString other = home.file(QStringLiteral("other.ics"));
    // Only LF line ends and no VTIMEZONE block; the export must extend such a file without
    // breaking it.
    QVERIFY(writeBytes(other, "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VEVENT\nUID:o-1\n"
                              "DTSTAMP:20080101T000000Z\nDTSTART;VALUE=DATE:20080101\nSUMMARY:元日\nEND:VEVENT\n"
                              "END:VCALENDAR\n"));
    iCal third;
    QVERIFY(third.ExportCard(other, iCal::CardKind::Event, 2008, 3, 5, 0, 5, QStringLiteral("誕生日"), {}));
    const Report extended = check(other);
    QVERIFY2(extended.errors.isEmpty(), qPrintable(extended.errors.join(QLatin1Char('\n'))));
    QCOMPARE(extended.exitCode, 0);
    // The other program's entry stays first and the export follows it.
    QCOMPARE(extended.entries.size(), 2);
    QCOMPARE(extended.entries.at(0).summary, QStringLiteral("元日"));
    QCOMPARE(extended.entries.at(1).summary, QStringLiteral("誕生日"));
}

QTEST_GUILESS_MAIN(TestICalParsers)
#include "tst_icalparsers.moc"

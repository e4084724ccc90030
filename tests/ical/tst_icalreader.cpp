/*
 * Tests iCal's reading side: LoadFile and GetIcal on files, the unescape helpers in QString and
 * byte form, joining continuation lines through LineReader, nested and cut-off components, a
 * missing file, and cancelling through pCancel. readBytes puts given bytes into a file of a
 * TestHome and loads it, and calendar wraps a body in VCALENDAR lines. roundTrip writes entries
 * with SaveFile, reads them back, and compares every key for each entry's kind. It then writes
 * what was read and expects the same bytes.
 */
#include "ical/LineReader.h"
#include "ical/iCal.h"

#include "ICalFixture.h"
#include "TestHome.h"

#include <QtTest>

namespace {

const QString kStart = QStringLiteral("TZID=Asia/Tokyo:20080305T090000");
// The keys roundTrip compares for events. ALARM appears only here, while STATUS and COMPLETED
// appear only in kTodoKeys.
const QStringList kEventKeys = {QStringLiteral("DTSTART"), QStringLiteral("DTEND"),    QStringLiteral("SUMMARY"),
                                QStringLiteral("DESCRIPTION"), QStringLiteral("UID"),  QStringLiteral("SEQUENCE"),
                                QStringLiteral("DTSTAMP"),  QStringLiteral("RRULE"),   QStringLiteral("ALARM")};
const QStringList kTodoKeys = {QStringLiteral("DTSTART"), QStringLiteral("SUMMARY"), QStringLiteral("DESCRIPTION"),
                               QStringLiteral("UID"),     QStringLiteral("SEQUENCE"), QStringLiteral("DTSTAMP"),
                               QStringLiteral("STATUS"),  QStringLiteral("COMPLETED")};

// Reads the calendar that bytes hold into a new object.
bool readBytes(const QByteArray &bytes, iCal &cal, TestHome &home)
{
    cal.pFI = home.file(QStringLiteral("read.ics"));
    // pFI must be set before LoadFile, which reads that path. The && skips the load when the write
    // fails.
    return writeBytes(cal.pFI, bytes) && cal.LoadFile();
}

QByteArray calendar(const QByteArray &body)
{
    // The body must end with its own CRLF, because END:VCALENDAR follows directly.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + body + "END:VCALENDAR\r\n";
}

} // namespace

class TestICalReader : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetCalendarState();
    }

    void roundTrip_data();
    void roundTrip();
    void unescape_data();
    void unescape();
    void continuationLine();
    void lines_data();
    void lines();
    void nestedComponentsStayApart();
    void endOfFileInsideAComponent();
    void missingFileChangesNothing();
    void cancelEndsTheRead();
};

void TestICalReader::roundTrip_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << QStringLiteral("会議") << QStringLiteral("資料");
    QTest::newRow("escapes") << QStringLiteral("a;b,c\\d \"e\"") << QStringLiteral("C:\\new;x,y");
    QTest::newRow("colon") << QStringLiteral("Meeting at 10:30") << QStringLiteral("場所: 本社");
    // CR is the line break inside a value, including a trailing one.
    QTest::newRow("lines") << QStringLiteral("一行") << QStringLiteral("x\r\ry\r");
    // After the break, the text looks like an END:VEVENT line and a SUMMARY line; the reader must
    // keep both as text.
    QTest::newRow("starts with a break") << QStringLiteral("x") << QStringLiteral("\rEND:VEVENT\rSUMMARY:偽");
    QString longText;
    // Each "\\n" here is a backslash and an n, not a break, so the backslash itself must be
    // escaped; forty pieces make the value fold.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("長い説明\\n;,") + QString::number(i);
    QTest::newRow("folded") << longText << longText;
}

// What the writer wrote reads back with every value equal.
void TestICalReader::roundTrip()
{
    QFETCH(QString, summary);
    QFETCH(QString, description);
    TestHome home;
    iCal written;
    // A colon and a comma in the calendar name must survive the round trip too.
    written.pCnam = QStringLiteral("仕事: 予定, 一覧");
    written.SetDBevent(kStart, QStringLiteral("TZID=Asia/Tokyo:20080305T100000"), summary, description,
                       QStringLiteral("uid-1"), QStringLiteral("2"), QStringLiteral("20080305T101530Z"),
                       QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=1WE"), QStringLiteral("-PT15M"));
    written.SetDBtodo(QStringLiteral("VALUE=DATE:20080306"), summary, description, QStringLiteral("uid-2"),
                      QStringLiteral("1"), QStringLiteral("20080305T101530Z"), QStringLiteral("COMPLETED"),
                      QStringLiteral("20080306T000000Z"));
    // A start in UTC form, and an alarm given as a date-time.
    written.SetDBevent(QStringLiteral("20080307T000000Z"), {}, summary, {}, {}, {}, {}, {},
                       QStringLiteral("20080306T230000Z"));
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    QVERIFY(written.SaveFile(path));

    iCal read;
    read.pFI = path;
    QVERIFY(read.GetIcal());
    QCOMPARE(read.pMxPage, 3);
    QCOMPARE(read.pCnam, written.pCnam);
    // pTzone holds the zone block's lines joined by CR, with no CR after END:VTIMEZONE.
    QVERIFY(read.pTzone.startsWith(QStringLiteral("BEGIN:VTIMEZONE\rTZID:Asia/Tokyo\r")));
    QVERIFY(read.pTzone.endsWith(QStringLiteral("\rEND:VTIMEZONE")));
    for (int k = 0; k < 3; ++k) {
        const QVariantMap &want = written.pPage.at(k);
        // pPgIdx maps the k-th entry in file order to its page, so read pages are reached through
        // it.
        const QVariantMap &got = read.pPage.at(read.pPgIdx.at(k));
        QCOMPARE(got.value(QStringLiteral("kind")), want.value(QStringLiteral("kind")));
        for (const QString &key : want.value(QStringLiteral("kind")).toInt() == 0 ? kEventKeys : kTodoKeys)
            QCOMPARE(got.value(key).toString(), want.value(key).toString());
    }

    // Written once more from what was read, the file comes out the same.
    const QString again = home.file(QStringLiteral("again.ics"));
    // Identical bytes show that no value drifted across a read and a write.
    QVERIFY(read.SaveFile(again));
    QCOMPARE(fileBytes(again), fileBytes(path));
}

void TestICalReader::unescape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("escaped");
    QTest::newRow("none") << "abc" << "abc" << false;
    QTest::newRow("separators") << "a\\;b\\,c" << "a;b,c" << true;
    QTest::newRow("backslash") << "a\\\\n" << "a\\n" << true;
    // Both \n and \N become CR.
    QTest::newRow("line break") << "x\\ny\\N" << "x\ry\r" << true;
    QTest::newRow("quote") << "\\\"q\\\"" << "\"q\"" << true;
    // The CR rows: \r\n gives one CR, a lone \r is dropped, and two \r give one CR.
    QTest::newRow("CR before LF") << "x\\r\\ny" << "x\ry" << true;
    QTest::newRow("lone CR") << "x\\ry" << "xy" << true;
    QTest::newRow("two CR") << "x\\r\\ry" << "x\ry" << true;
    QTest::newRow("CR, text, CR") << "\\ra\\rb" << "a\rb" << true;
    // Tab and form feed are expected to leave four spaces before x.
    QTest::newRow("tab and form feed") << "\\tx\\f" << "    x" << true;
    // An unknown pair stays as written, while known escapes around it are decoded.
    QTest::newRow("other pair") << "\\x\\n" << "\\x\r" << true;
    // A text holding only unknown pairs counts as not escaped.
    QTest::newRow("other pair only") << "C:\\dir" << "C:\\dir" << false;
    QTest::newRow("lone final backslash") << "x\\n\\" << "x\r\\" << true;
    // The backslash before a non-ASCII character stays, and the byte reader must give the same
    // result on that character's three UTF-8 bytes.
    QTest::newRow("before a wide character") << "\\字\\," << "\\字," << true;
}

// The character and the byte readers give the same results on UTF-8 text.
void TestICalReader::unescape()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, escaped);
    QCOMPARE(iCal::GetContLineEscape(text), result);
    QCOMPARE(iCal::GetContLineEscapeB(text.toUtf8()), result.toUtf8());
    // The second helpers return a single backslash when the text held a decoded escape, and an
    // empty string otherwise.
    QCOMPARE(iCal::GetContLineEscape2(text), escaped ? QStringLiteral("\\") : QString());
    QCOMPARE(iCal::GetContLineEscapeB2(text.toUtf8()), escaped ? QByteArray("\\") : QByteArray());
}

// The continuation lines are joined first, so an escape cut by a fold is
// still one escape.
void TestICalReader::continuationLine()
{
    // Worked through: "x\" joined with " ny" (one leading space dropped) gives "x\ny", which
    // unescapes to "x\ry". "  two" loses one space and "\tthree" its tab, giving "x\ry twothree".
    const QByteArray bytes = "x\\\r\n ny\r\n  two\r\n\tthree\r\nUID:1\r\n";
    LineReader in(bytes);
    // The first line is skipped because the caller already holds its value, "x\".
    in.readLine();
    iCal cal;
    QString value = QStringLiteral("x\\");
    // GetContLine returns the first line that is not a continuation.
    QCOMPARE(cal.GetContLine(in, value), QStringLiteral("UID:1"));
    QCOMPARE(value, QStringLiteral("x\ry twothree"));
    QVERIFY(in.atEnd());

    LineReader bytesIn(bytes);
    bytesIn.readLine();
    QByteArray raw = "x\\";
    QCOMPARE(cal.GetContLineB(bytesIn, raw), QByteArray("UID:1"));
    QCOMPARE(raw, QByteArray("x\ry twothree"));
    // At the end of input, the next line comes back empty.
    QCOMPARE(cal.GetContLineB(bytesIn, raw), QByteArray());
}

void TestICalReader::lines_data()
{
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Parameters on a text property are dropped.
    QTest::newRow("parameters on a text") << QByteArray("SUMMARY;LANGUAGE=ja:昼食\r\n") << "SUMMARY" << "昼食";
    QTest::newRow("lower-case name") << QByteArray("summary:昼食\r\n") << "SUMMARY" << "昼食";
    QTest::newRow("start without parameter") << QByteArray("DTSTART:20080101T090000Z\r\n") << "DTSTART"
                                             << "20080101T090000Z";
    // The folded UID is joined without the fold's leading space.
    QTest::newRow("folded UID") << QByteArray("UID:abc\r\n def\r\n") << "UID" << "abcdef";
    // This row has no final CRLF. The other rows leave an empty line before END:VEVENT, which the
    // reader must pass over.
    QTest::newRow("summary after description")
        << QByteArray("DESCRIPTION:x\r\n y\r\nSUMMARY:後") << "SUMMARY" << "後";
    // A TRIGGER with a DATE-TIME value is stored under ALARM.
    QTest::newRow("trigger with value type") << QByteArray("BEGIN:VALARM\r\nTRIGGER;VALUE=DATE-TIME:20080101T000000Z\r\n"
                                                           "DESCRIPTION:alarm\r\nEND:VALARM\r\n")
                                             << "ALARM" << "20080101T000000Z";
}

void TestICalReader::lines()
{
    QFETCH(QByteArray, event);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestHome home;
    iCal cal;
    // A default DTSTART and SUMMARY are added unless the row tests that key, so the row's line is
    // the only one for its key.
    const QByteArray start = key == QLatin1String("DTSTART") ? QByteArray() : QByteArray("DTSTART;VALUE=DATE:20080101\r\n");
    const QByteArray summary = key == QLatin1String("SUMMARY") ? QByteArray() : QByteArray("SUMMARY:s\r\n");
    QVERIFY(readBytes(calendar("BEGIN:VEVENT\r\n" + start + summary + event + "\r\nEND:VEVENT\r\n"), cal, home));
    QCOMPARE(cal.pMxPage, 1);
    QCOMPARE(cal.pPage.at(0).value(key).toString(), value);
}

// The lines of an alarm or any other inner component are not the entry's.
void TestICalReader::nestedComponentsStayApart()
{
    TestHome home;
    iCal cal;
    QVERIFY(readBytes(calendar("BEGIN:VTODO\r\nSUMMARY:買う\r\nDESCRIPTION:牛乳\r\nBEGIN:VALARM\r\nTRIGGER:-PT5M\r\n"
                               "DESCRIPTION:通知\r\nEND:VALARM\r\nEND:VTODO\r\n"
                               "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20080101\r\nSUMMARY:元日\r\nBEGIN:X-INNER\r\n"
                               "BEGIN:X-INNER\r\nSUMMARY:内\r\nEND:X-INNER\r\nUID:inner\r\nEND:X-INNER\r\n"
                               "BEGIN:VALARM\r\nTRIGGER:-PT1H\r\nDESCRIPTION:通知\r\nEND:VALARM\r\nEND:VEVENT\r\n"),
                      cal, home));
    QCOMPARE(cal.pMxPage, 2);
    // The to-do keeps its own DESCRIPTION, not the alarm's.
    QCOMPARE(cal.pPage.at(0).value(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("牛乳"));
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("SUMMARY")).toString(), QStringLiteral("元日"));
    // The event has no DESCRIPTION of its own, so the alarm's must not fill it.
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("DESCRIPTION")).toString(), QString());
    QCOMPARE(cal.pPage.at(1).value(QStringLiteral("ALARM")).toString(), QStringLiteral("-PT1H"));
    // This UID comes after an inner END:X-INNER while still inside the outer X-INNER; it is
    // skipped only if nesting depth is tracked.
    QVERIFY(cal.pPage.at(1).value(QStringLiteral("UID")).toString() != QLatin1String("inner"));
}

// A file that ends inside a component is read to its end and no further.
void TestICalReader::endOfFileInsideAComponent()
{
    // The first cut ends in the middle of a line with no CRLF; the others stop right after a BEGIN
    // line or a property.
    const QList<QByteArray> cuts = {"BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20080101\r\nSUMMARY:途中",
                                    "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20080101\r\nSUMMARY:途中\r\nBEGIN:VALARM\r\n",
                                    "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20080101\r\nSUMMARY:途中\r\nBEGIN:X\r\n",
                                    "BEGIN:VTODO\r\nSUMMARY:途中\r\n", "BEGIN:VTIMEZONE\r\nTZID:X\r\n"};
    for (const QByteArray &cut : cuts) {
        TestHome home;
        iCal cal;
        // A cut file is still expected to load.
        QVERIFY(readBytes("BEGIN:VCALENDAR\r\n" + cut, cal, home));
        if (!cut.contains("VTIMEZONE")) {
            QCOMPARE(cal.pMxPage, 1);
            QCOMPARE(cal.pPage.at(0).value(QStringLiteral("SUMMARY")).toString(), QStringLiteral("途中"));
        } else {
            // The zone block holds what was read, with no END line.
            QCOMPARE(cal.pTzone, QStringLiteral("BEGIN:VTIMEZONE\rTZID:X"));
        }
    }
}

void TestICalReader::missingFileChangesNothing()
{
    TestHome home;
    iCal cal;
    cal.pCnam = QStringLiteral("前の名前");
    cal.SetDBevent(kStart, kStart, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
    cal.pFI = home.file(QStringLiteral("none.ics"));
    // A missing file fails the load and names the file in pError, leaving the pages and the
    // calendar name as they were.
    QVERIFY(!cal.LoadFile());
    QVERIFY(cal.pError.contains(QStringLiteral("none.ics")));
    QCOMPARE(cal.pMxPage, 1);
    QCOMPARE(cal.pCnam, QStringLiteral("前の名前"));
    cal.pFI.clear();
    // An empty pFI makes GetIcal fail.
    QVERIFY(!cal.GetIcal());
}

void TestICalReader::cancelEndsTheRead()
{
    TestHome home;
    iCal cal;
    int asked = 0;
    // Asked after each line of the file and of an entry: the eighth question
    // comes after the second event.
    cal.pCancel = [&asked] { return ++asked >= 8; };
    QByteArray events;
    // Five events of four lines each.
    for (int i = 0; i < 5; ++i)
        events += "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20080101\r\nSUMMARY:e\r\nEND:VEVENT\r\n";
    QVERIFY(readBytes(calendar(events), cal, home));
    // The answer turns true at the eighth question, so only two entries are kept and no question
    // is asked after that.
    QCOMPARE(cal.pMxPage, 2);
    QCOMPARE(asked, 8);
}

QTEST_GUILESS_MAIN(TestICalReader)
#include "tst_icalreader.moc"

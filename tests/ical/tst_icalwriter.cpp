/*
 * Tests how iCal writes iCalendar text: byte-exact golden files, escaping and folding of text,
 * identifiers and zone blocks, appending to an existing file, and the start and RRULE exported for
 * a card's repeat kind and day code. Entries are queued with SetDBevent or SetDBtodo, then written
 * by one of three calls: SaveFile2 into a byte array, SaveFile to a path, or SaveFileAppend into
 * the file named by pFI. ExportCard queues and writes a single card in one call. Every test starts
 * from resetCalendarState and writes inside a TestHome folder, and most read the result back
 * through the fixture's contentLines.
 */
#include "ical/ContentLine.h"
#include "ical/iCal.h"

#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "ICalFixture.h"
#include "TestHome.h"

#include <QtTest>

#include <unistd.h>

namespace {

// Start and end values take the form "TZID=zone:local time"; the writer turns this into
// DTSTART;TZID=zone:time, as eventLines shows.
const QString kStart = QStringLiteral("TZID=Asia/Tokyo:20080305T000000");
// The DTSTAMP that entries carry; append() also expects it as the renewed LAST-MODIFIED of the
// kept zone block.
const QString kStamp = QStringLiteral("20080305T101530Z");

// Where a golden file's actual output goes when it differs, for a look.
QString actualCopy(const QString &name)
{
    // The folder is made relative to the working directory, so a mismatching output survives the
    // TestHome cleanup.
    QDir().mkpath(QStringLiteral("ical-actual"));
    return QStringLiteral("ical-actual/") + name;
}

// Opening lines the writer produces for an event at kStart: DTEND repeats DTSTART, and SUMMARY
// follows the two times.
QByteArray eventLines(const QByteArray &summary)
{
    return "BEGIN:VEVENT\r\nDTSTART;TZID=Asia/Tokyo:20080305T000000\r\nDTEND;TZID=Asia/Tokyo:20080305T000000\r\n"
           "SUMMARY:" + summary + "\r\n";
}

} // namespace

class TestICalWriter : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row of a data-driven test.
    void init()
    {
        resetCalendarState();
    }

    void golden_data();
    void golden();
    void texts_data();
    void texts();
    void longLinesAreFoldedOnCharacters();
    void entriesGetIdentifiers();
    void everyZoneUsedHasItsBlock();
    void unknownZoneWritesNothing();
    void calendarNameFromFileName_data();
    void calendarNameFromFileName();
    void append_data();
    void append();
    void appendRefuses_data();
    void appendRefuses();
    void emptyFileStartsAfresh();
    void threeAppendsInARow();
    void readOnlyFolderKeepsOriginal();
    void failedSaveKeepsOriginal_data();
    void failedSaveKeepsOriginal();
    void exportRule_data();
    void exportRule();
    void exportCard();
};

void TestICalWriter::golden_data()
{
    QTest::addColumn<QString>("name");
    // The "head" row queues no entry, so its golden file holds only the calendar header and
    // footer.
    QTest::newRow("head") << QStringLiteral("head.ics");
    QTest::newRow("event") << QStringLiteral("event.ics");
    QTest::newRow("event with repeat") << QStringLiteral("event_repeat.ics");
    QTest::newRow("to-do") << QStringLiteral("todo.ics");
    QTest::newRow("alarm") << QStringLiteral("alarm.ics");
}

void TestICalWriter::golden()
{
    QFETCH(QString, name);
    iCal cal;
    const QString uid = QStringLiteral("20080305-0001@quorvane");
    // The bare CR inside the body must come out as an escaped \n, not as a raw line break.
    const QString body = QStringLiteral("資料を持参すること\r会議室は三階、開始は十時から");
    if (name == QLatin1String("event.ics"))
        cal.SetDBevent(kStart, kStart, QStringLiteral("企画会議"), body, uid, {}, kStamp, {}, {});
    else if (name == QLatin1String("event_repeat.ics"))
        cal.SetDBevent(kStart, kStart, QStringLiteral("月例会"), body, uid, {}, kStamp,
                       QStringLiteral("FREQ=MONTHLY;INTERVAL=1;BYDAY=1WE"), {});
    else if (name == QLatin1String("todo.ics"))
        cal.SetDBtodo(kStart, QStringLiteral("買い物"), QStringLiteral("牛乳\r卵"), uid, {}, kStamp, {}, {});
    else if (name == QLatin1String("alarm.ics"))
        cal.SetDBevent(kStart, kStart, QStringLiteral("歯医者"), {}, uid, QStringLiteral("1"), kStamp, {},
                       QStringLiteral("-PT15M"));

    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    QVERIFY(cal.SaveFile(path));
    const QByteArray actual = fileBytes(path);
    const QByteArray expected = fileBytes(QStringLiteral(ICAL_GOLDEN_DIR) + name);
    QVERIFY(!expected.isEmpty());
    // The actual bytes are saved only on a mismatch, and before QCOMPARE, which returns from the
    // test when it fails.
    if (actual != expected)
        writeBytes(actualCopy(name), actual);
    QCOMPARE(actual, expected);
}

void TestICalWriter::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << QStringLiteral("昼食") << QByteArray("昼食");
    QTest::newRow("semicolon and comma") << QStringLiteral("a;b,c") << QByteArray("a\\;b\\,c");
    QTest::newRow("backslash") << QStringLiteral("C:\\dir") << QByteArray("C:\\\\dir");
    QTest::newRow("quote stays") << QStringLiteral("\"x\"") << QByteArray("\"x\"");
    // A CR in the input is the program's line break; the writer escapes it as the two characters
    // backslash and n.
    QTest::newRow("two lines") << QStringLiteral("x\ry") << QByteArray("x\\ny");
    QTest::newRow("empty line kept") << QStringLiteral("x\r\ry") << QByteArray("x\\n\\ny");
    QTest::newRow("ends with a break") << QStringLiteral("x\r") << QByteArray("x\\n");
    QTest::newRow("begins with a break") << QStringLiteral("\ry") << QByteArray("\\ny");
    QTest::newRow("LF and CRLF") << QStringLiteral("a\nb\r\nc") << QByteArray("a\\nb\\nc");
    // Were the breaks left raw, END:VEVENT would appear as a content line of its own and close the
    // entry early.
    QTest::newRow("no structure injected") << QStringLiteral("x\rEND:VEVENT\rEND:VCALENDAR")
                                           << QByteArray("x\\nEND:VEVENT\\nEND:VCALENDAR");
}

// Titles and descriptions of events and to-dos are escaped alike, and a line
// break can never end the content line.
void TestICalWriter::texts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    iCal cal;
    // The same text is given as title and description to both an event and a to-do, so each
    // expected line should appear twice.
    cal.SetDBevent(kStart, kStart, text, text, {}, {}, {}, {}, {});
    cal.SetDBtodo(kStart, text, text, {}, {}, {}, {}, {});
    QByteArray out;
    cal.SaveFile2(out);
    const QStringList lines = contentLines(out);
    for (const char *name : {"SUMMARY:", "DESCRIPTION:"})
        QCOMPARE(lines.count(QString::fromLatin1(name) + QString::fromUtf8(written)), 2);
    // Exactly one END of each kind shows that no END came from the text.
    QCOMPARE(lines.count(QStringLiteral("END:VEVENT")), 1);
    QCOMPARE(lines.count(QStringLiteral("END:VTODO")), 1);
    // The total count pins the whole output, so an unescaped break adding even one line would be
    // caught here.
    QCOMPARE(lines.size(), 15);
}

void TestICalWriter::longLinesAreFoldedOnCharacters()
{
    QString text;
    // Each unit is 3 + 1 + 4 = 8 UTF-8 bytes, so the summary line is 8 + 480 = 488 bytes; at 75
    // bytes per physical line that needs at least 7 lines, so 6 or more continuations.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("あa😀");
    iCal cal;
    cal.SetDBevent(kStart, kStart, text, {}, {}, {}, {}, {}, {});
    QByteArray out;
    cal.SaveFile2(out);
    QVERIFY(out.endsWith("\r\n"));
    // Dropping the final CRLF and splitting on LF leaves every piece but the last ending in CR.
    const QList<QByteArray> physical = out.chopped(2).split('\n');
    int continuations = 0;
    for (const QByteArray &crlfLine : physical) {
        QVERIFY(crlfLine.endsWith('\r') || &crlfLine == &physical.last());
        const QByteArray line = crlfLine.endsWith('\r') ? crlfLine.chopped(1) : crlfLine;
        QVERIFY2(line.size() <= 75, line.constData());
        // A multibyte sequence cut at a fold becomes a replacement character on decoding, so the
        // round trip would differ.
        QVERIFY(QString::fromUtf8(line).toUtf8() == line); // no character cut in two
        continuations += line.startsWith(' ') ? 1 : 0;
    }
    QVERIFY(continuations >= 6);
    // Read back as content lines, the folded summary comes out whole.
    QVERIFY(contentLines(out).contains(QStringLiteral("SUMMARY:") + text));
}

void TestICalWriter::entriesGetIdentifiers()
{
    iCal cal;
    cal.SetDBevent(kStart, kStart, QStringLiteral("a"), {}, {}, {}, {}, {}, {});
    cal.SetDBtodo(kStart, QStringLiteral("b"), {}, {}, {}, {}, {}, {});
    QByteArray out;
    cal.SaveFile2(out);
    const QStringList lines = contentLines(out);
    // Both entries were given no identifier, so each must get a generated one ending in @quorvane.
    const QStringList uids = lines.filter(QRegularExpression(QStringLiteral("^UID:.+@quorvane$")));
    QCOMPARE(uids.size(), 2);
    QVERIFY(uids.at(0) != uids.at(1));
    // Neither entry was given a stamp; both must still carry kStamp.
    QCOMPARE(lines.count(QStringLiteral("DTSTAMP:") + kStamp), 2);

    // A rewrite without an identifier keeps the entry's own.
    const QString uid = cal.pPage.at(0).value(QStringLiteral("UID")).toString();
    // Passing an empty identifier must leave the UID already in pPage untouched.
    cal.RemakeDBevent(0, kStart, kStart, QStringLiteral("c"), {}, {}, {}, {}, {}, {});
    QCOMPARE(cal.pPage.at(0).value(QStringLiteral("UID")).toString(), uid);
}

void TestICalWriter::everyZoneUsedHasItsBlock()
{
    useBerlinAsSystemZone();
    iCal cal;
    cal.SetDBevent(kStart, kStart, QStringLiteral("a"), {}, {}, {}, {}, {}, {});
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    QVERIFY(cal.SaveFile(path));
    const QStringList lines = contentLines(fileBytes(path));
    // The system zone is named in the header, and its block comes first, ahead of the block for
    // the entry's own zone.
    QCOMPARE(lines.at(4), QStringLiteral("X-WR-TIMEZONE:Europe/Berlin"));
    QCOMPARE(lines.at(7), QStringLiteral("BEGIN:VTIMEZONE"));
    QCOMPARE(lines.at(8), QStringLiteral("TZID:Europe/Berlin"));
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VTIMEZONE")), 2);
    QVERIFY(lines.contains(QStringLiteral("TZID:Asia/Tokyo")));
    // Zone blocks go before the first entry that uses them.
    QVERIFY(lines.indexOf(QStringLiteral("TZID:Asia/Tokyo")) < lines.indexOf(QStringLiteral("BEGIN:VEVENT")));
    QCOMPARE(lines.count(QStringLiteral("BEGIN:DAYLIGHT")), 0);

    // Appending an entry of a zone the file lacks adds that zone's block once.
    iCal more;
    more.pFI = path;
    const QString utc = QStringLiteral("TZID=Etc/UTC:20080306T120000");
    more.SetDBevent(utc, utc, QStringLiteral("b"), {}, {}, {}, {}, {}, {});
    more.SetDBevent(kStart, kStart, QStringLiteral("c"), {}, {}, {}, {}, {}, {});
    QVERIFY2(more.SaveFileAppend(), qPrintable(more.pError));
    const QStringList after = contentLines(fileBytes(path));
    // The file already holds Berlin and Tokyo, so the append adds only the UTC block: three in
    // all, with Tokyo's not repeated.
    QCOMPARE(after.count(QStringLiteral("BEGIN:VTIMEZONE")), 3);
    QCOMPARE(after.count(QStringLiteral("TZID:Etc/UTC")), 1);
    QCOMPARE(after.count(QStringLiteral("TZID:Asia/Tokyo")), 1);
}

void TestICalWriter::unknownZoneWritesNothing()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    // Neither name is a known zone; the second also has the shape of a path.
    for (const QString &zone : {QStringLiteral("Nowhere/Land"), QStringLiteral("../../etc/passwd")}) {
        iCal cal;
        const QString start = QStringLiteral("TZID=") + zone + QStringLiteral(":20080305T000000");
        cal.SetDBevent(start, start, QStringLiteral("a"), {}, {}, {}, {}, {}, {});
        QVERIFY(!cal.SaveFile(path));
        QVERIFY(cal.pError.contains(zone));
        // The failure happens before any file is made, so no partial file is left.
        QVERIFY(!QFile::exists(path));
    }
}

void TestICalWriter::calendarNameFromFileName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cnam");
    QTest::addColumn<QString>("line");
    // With pCnam empty, the name comes from the file name: ".ics" is dropped, and a suffix such as
    // ".2" stays.
    QTest::newRow("extension dropped") << QStringLiteral("quorvane.ics") << QString() << QStringLiteral("quorvane");
    QTest::newRow("no dot") << QStringLiteral("cal") << QString() << QStringLiteral("cal");
    QTest::newRow("digits kept") << QStringLiteral("cal.2") << QString() << QStringLiteral("cal.2");
    // A name already read is used as it stands, with its comma escaped like any text value.
    QTest::newRow("read name") << QStringLiteral("quorvane.ics") << QStringLiteral("仕事, 私用") << QStringLiteral("仕事\\, 私用");
}

void TestICalWriter::calendarNameFromFileName()
{
    QFETCH(QString, file);
    QFETCH(QString, cnam);
    QFETCH(QString, line);
    TestHome home;
    iCal cal;
    cal.pCnam = cnam;
    QVERIFY(cal.SaveFile(home.file(file)));
    QCOMPARE(contentLines(fileBytes(home.file(file))).at(2), QStringLiteral("X-WR-CALNAME:") + line);
}

namespace {

// A foreign header with LF line ends and a zone block whose LAST-MODIFIED the append must renew.
const QByteArray kOldHead = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VTIMEZONE\nTZID:Asia/Tokyo\n"
                            "LAST-MODIFIED:19990101T000000Z\nBEGIN:STANDARD\nDTSTART:19371231T150000\n"
                            "TZOFFSETTO:+0900\nTZOFFSETFROM:+0000\nEND:STANDARD\nEND:VTIMEZONE\n";
// X-NOTE's value looks like an end line without being one, and DESCRIPTION is folded, its
// continuation starting with the fold space plus one real space.
const QByteArray kOldEvent = "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20080101\nSUMMARY:元日, 休み\nX-NOTE:END:VCALENDAR\n"
                             "DESCRIPTION:長い説明の\n  続き\nUID:old-1\nDTSTAMP:20080101T000000Z\nEND:VEVENT\n";

QByteArray withEnds(QByteArray text, const QByteArray &end)
{
    // The constants use only LF, so every line end becomes the given end.
    return text.replace("\n", end);
}

} // namespace

void TestICalWriter::append_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("keptHead");
    QTest::addColumn<QByteArray>("tail");
    // What must survive the append: the old head and event with CRLF ends, the fold in DESCRIPTION
    // kept, and LAST-MODIFIED set to kStamp's time.
    const QByteArray crlfHead = withEnds(kOldHead + kOldEvent, "\r\n")
                                    .replace("LAST-MODIFIED:19990101T000000Z", "LAST-MODIFIED:20080305T101530Z");
    for (const char *end : {"\r\n", "\n", "\r"}) {
        // Rows are named by the line end they test.
        const QByteArray name = end == QByteArray("\r\n") ? "CRLF" : end == QByteArray("\n") ? "LF" : "CR";
        QTest::newRow(name.constData()) << withEnds(kOldHead + kOldEvent + "END:VCALENDAR\n", end) << crlfHead
                                        << QByteArray("END:VCALENDAR\r\n");
    }
    // Text after the last END:VCALENDAR stays after it, with its line end made CRLF.
    QTest::newRow("text after the end") << kOldHead + kOldEvent + "END:VCALENDAR\nX-TRAILER:keep\n" << crlfHead
                                        << QByteArray("END:VCALENDAR\r\nX-TRAILER:keep\r\n");
    // A file lacking the end line gets one after the new entry.
    QTest::newRow("no end line") << kOldHead + kOldEvent << crlfHead << QByteArray("END:VCALENDAR\r\n");
    QByteArray folded = kOldHead + kOldEvent + "END:VCALENDAR\n";
    folded.replace("LAST-MODIFIED:19990101T000000Z", "LAST-MODIFIED:1999\n 0101T000000Z");
    // The folded LAST-MODIFIED is replaced whole by one unfolded line, while the folded
    // DESCRIPTION keeps its fold.
    QTest::newRow("folded LAST-MODIFIED") << folded << crlfHead << QByteArray("END:VCALENDAR\r\n");
    // The byte-order mark is dropped, and the last line, which has no line end, gets CRLF.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + kOldHead + kOldEvent + "END:VCALENDAR" << crlfHead
                                     << QByteArray("END:VCALENDAR\r\n");
}

// The old lines stay byte for byte (line ends become CRLF, LAST-MODIFIED is
// renewed); the new entry goes before the last END:VCALENDAR.
void TestICalWriter::append()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, keptHead);
    QFETCH(QByteArray, tail);
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    QVERIFY(writeBytes(path, old));
    iCal cal;
    cal.pFI = path;
    cal.SetDBevent(kStart, kStart, QStringLiteral("新しい予定"), {}, QStringLiteral("new-1"), {}, kStamp, {}, {});
    QVERIFY2(cal.SaveFileAppend(), qPrintable(cal.pError));
    // No zone block is added, since the old head already has Asia/Tokyo.
    const QByteArray expected = keptHead + eventLines("新しい予定") + "UID:new-1\r\nDTSTAMP:" + kStamp.toLatin1()
                                + "\r\nEND:VEVENT\r\n" + tail;
    QCOMPARE(fileBytes(path), expected);
}

void TestICalWriter::appendRefuses_data()
{
    QTest::addColumn<QByteArray>("old");
    // Text that does not open with BEGIN:VCALENDAR is refused even if it closes with the end line.
    QTest::newRow("foreign text") << QByteArray("これはメモです\nEND:VCALENDAR\n");
    QTest::newRow("other format") << QByteArray("BEGIN:VCARD\nFN:x\nEND:VCARD\n");
    // An entry left open or closed by the wrong END makes the structure unbalanced, and the append
    // refuses it.
    QTest::newRow("cut inside an event") << kOldHead + QByteArray("BEGIN:VEVENT\nSUMMARY:x\n");
    QTest::newRow("ends out of order") << kOldHead + QByteArray("BEGIN:VEVENT\nEND:VTODO\nEND:VCALENDAR\n");
}

void TestICalWriter::appendRefuses()
{
    QFETCH(QByteArray, old);
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    QVERIFY(writeBytes(path, old));
    iCal cal;
    cal.pFI = path;
    cal.SetDBevent(kStart, kStart, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
    QVERIFY(!cal.SaveFileAppend());
    QVERIFY(cal.pError.contains(QStringLiteral("quorvane.ics")));
    // A refused append leaves the old bytes exactly as they were.
    QCOMPARE(fileBytes(path), old);
}

// A file of blank lines, Unicode's blanks included, is no calendar yet.
void TestICalWriter::emptyFileStartsAfresh()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    const QByteArray noBreak = QStringLiteral("\u00A0").toUtf8();
    const QByteArray ideographic = QStringLiteral("\u3000").toUtf8();
    // Cases: empty, ASCII spaces and breaks, no-break spaces, ideographic spaces, and tabs, in
    // mixes and with several line-end styles.
    const QList<QByteArray> blankFiles = {QByteArray(), QByteArray("\r\n  \n"), noBreak, noBreak + "\r\n" + noBreak,
                                          ideographic + "\n" + ideographic + ideographic + "\n",
                                          "\t\r\n" + ideographic};
    for (const QByteArray &old : blankFiles) {
        QVERIFY(writeBytes(path, old));
        iCal cal;
        cal.pFI = path;
        cal.SetDBevent(kStart, kStart, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
        QVERIFY(cal.SaveFileAppend());
        const QStringList lines = contentLines(fileBytes(path));
        QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR"));
        // A fresh calendar takes its name from the file name, as SaveFile does.
        QCOMPARE(lines.at(2), QStringLiteral("X-WR-CALNAME:quorvane"));
        QCOMPARE(lines.count(QStringLiteral("BEGIN:VEVENT")), 1);
        QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
    }
}

void TestICalWriter::threeAppendsInARow()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    const QStringList titles = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四")};
    // The first export creates the file and the next three append to it; titles must keep this
    // order.
    for (const QString &title : titles) {
        iCal cal;
        QVERIFY(cal.ExportCard(path, iCal::CardKind::Event, 2008, 3, 5, 0, 0, title, {}));
    }
    const QStringList lines = contentLines(fileBytes(path));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^SUMMARY:"))),
             QStringList({QStringLiteral("SUMMARY:一"), QStringLiteral("SUMMARY:二"), QStringLiteral("SUMMARY:三"),
                          QStringLiteral("SUMMARY:四")}));
    QCOMPARE(lines.count(QStringLiteral("END:VCALENDAR")), 1);
    QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
    // The zone block is written once, by the first export.
    QCOMPARE(lines.count(QStringLiteral("BEGIN:VTIMEZONE")), 1);
}

void TestICalWriter::readOnlyFolderKeepsOriginal()
{
    // Permissions do not stop the superuser, so the test could not see a failure.
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders; failedSaveKeepsOriginal covers the failure");
    TestHome home;
    const QString folder = home.makeFolder(QStringLiteral("Calendars"));
    const QString path = folder + QStringLiteral("quorvane.ics");
    const QByteArray old = withEnds(kOldHead + kOldEvent + "END:VCALENDAR\n", "\n");
    QVERIFY(writeBytes(path, old));
    // The folder loses write permission while the file inside stays writable, so only a save that
    // writes a new file in the folder and replaces the old one can fail.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    iCal cal;
    cal.pFI = path;
    cal.SetDBevent(kStart, kStart, QStringLiteral("x"), {}, {}, {}, {}, {}, {});
    const bool saved = cal.SaveFileAppend();
    // Write permission comes back before any check, since a failing QVERIFY returns at once and
    // would leave a folder that TestHome cannot clean up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QVERIFY(!cal.pError.isEmpty());
    QCOMPARE(fileBytes(path), old);
}

void TestICalWriter::failedSaveKeepsOriginal_data()
{
    QTest::addColumn<bool>("syncFails");
    // A write that fails only when the buffered bytes reach the disk (here
    // the process's file size limit).
    QTest::newRow("write fails") << false;
    // A new file whose bytes may not be on the disk does not replace the old one.
    QTest::newRow("sync fails") << true;
}

void TestICalWriter::failedSaveKeepsOriginal()
{
    QFETCH(bool, syncFails);
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    const QByteArray old = withEnds(kOldHead + kOldEvent + "END:VCALENDAR\n", "\n");
    QVERIFY(writeBytes(path, old));
    iCal cal;
    cal.pFI = path;
    // The 4000-byte description pushes the output past the 1024-byte size limit below.
    cal.SetDBevent(kStart, kStart, QStringLiteral("x"), QString(4000, QLatin1Char('y')), {}, {}, {}, {}, {});
    bool appended = true;
    if (syncFails) {
        // FailingSync and FileSizeLimit each act only within their block.
        FailingSync failing;
        appended = cal.SaveFileAppend();
    } else {
        FileSizeLimit limit(1024);
        appended = cal.SaveFileAppend();
    }
    QVERIFY(!appended);
    // The error must say that the original file is unchanged.
    QVERIFY(cal.pError.contains(QStringLiteral("元のファイルは変わっていません")));
    QCOMPARE(fileBytes(path), old);
    // No temporary file may be left beside the original.
    QCOMPARE(QDir(home.path()).entryList(QDir::Files), QStringList{QStringLiteral("quorvane.ics")});
}

void TestICalWriter::exportRule_data()
{
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rule");
    QTest::newRow("no repeat") << 0 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "";
    QTest::newRow("weekly") << 1 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "FREQ=WEEKLY;INTERVAL=1";
    QTest::newRow("every two weeks") << 2 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "FREQ=WEEKLY;INTERVAL=2";
    QTest::newRow("monthly") << 3 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "FREQ=MONTHLY;INTERVAL=1";
    QTest::newRow("every two months") << 4 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "FREQ=MONTHLY;INTERVAL=2";
    QTest::newRow("yearly") << 5 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "FREQ=YEARLY;INTERVAL=1";
    // Kinds 6 and 7 give no rule at all.
    QTest::newRow("month end") << 6 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "";
    QTest::newRow("year end") << 7 << 5 << 0 << "TZID=Asia/Tokyo:20080305T000000" << "";
    // March 2008: the 1st is a Saturday. A weekday-in-month day repeats
    // monthly whatever its repeat kind.
    QTest::newRow("second Tuesday monthly") << 3 << 34 << 2 << "TZID=Asia/Tokyo:20080311T000000"
                                            << "FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU";
    QTest::newRow("first Saturday, yearly kind") << 5 << 33 << 6 << "TZID=Asia/Tokyo:20080301T000000"
                                                 << "FREQ=MONTHLY;INTERVAL=1;BYDAY=1SA";
    QTest::newRow("second Tuesday, weekly kind") << 1 << 34 << 2 << "TZID=Asia/Tokyo:20080311T000000"
                                                 << "FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU";
    // Rows run Sunday to Saturday; March 2008's first row holds only the 1st, its second row runs
    // from the 2nd to the 8th, and its Tuesday is the 4th. In any month that Tuesday falls on day
    // 4 to 10, hence the BYMONTHDAY list.
    QTest::newRow("Tuesday of the second row, month-end kind")
        << 6 << 40 << 2 << "TZID=Asia/Tokyo:20080304T000000" << "FREQ=MONTHLY;INTERVAL=1;BYDAY=TU;BYMONTHDAY=4,5,6,7,8,9,10";
    // March 2008's first row has no Sunday, so there is no start, but the rule still matches any
    // month whose 1st is a Sunday.
    QTest::newRow("Sunday of the first row") << 3 << 39 << 0 << "" << "FREQ=MONTHLY;INTERVAL=1;BYDAY=SU;BYMONTHDAY=1";
    // March 2008 has only four Tuesdays, so there is no start date, while the rule is still
    // written.
    QTest::newRow("no fifth Tuesday") << 3 << 37 << 2 << "" << "FREQ=MONTHLY;INTERVAL=1;BYDAY=5TU";
    QTest::newRow("coded, no repeat") << 0 << 34 << 2 << "TZID=Asia/Tokyo:20080311T000000" << "";
    // 32 is not a weekday-in-month code, so neither a start nor a rule is written.
    QTest::newRow("not a code") << 3 << 32 << 2 << "" << "";
}

void TestICalWriter::exportRule()
{
    QFETCH(int, repeat);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(QString, start);
    QFETCH(QString, rule);
    // The start is always worked out in March 2008.
    QCOMPARE(iCal::ExportStart(2008, 3, day, weekday), start);
    QCOMPARE(iCal::ExportRule(repeat, day, weekday), rule);
}

void TestICalWriter::exportCard()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("quorvane.ics"));
    iCal event;
    // Code 34 on Tuesday with repeat kind 3 exports as the second Tuesday, March 11, repeating
    // monthly; the CR in the description becomes \n.
    QVERIFY(event.ExportCard(path, iCal::CardKind::Event, 2008, 3, 34, 2, 3, QStringLiteral("定例"), QStringLiteral("議題\r報告")));
    iCal memo;
    // The memo kind is written as a VTODO.
    QVERIFY(memo.ExportCard(path, iCal::CardKind::Memo, 2008, 3, 20, 0, 0, QStringLiteral("メモ"), {}));
    iCal missingDay;
    // Code 37 asks for a fifth Tuesday, which March 2008 lacks, so the export fails with an error
    // and writes nothing.
    QVERIFY(!missingDay.ExportCard(path, iCal::CardKind::Event, 2008, 3, 37, 2, 0, QStringLiteral("x"), {}));
    QVERIFY(!missingDay.pError.isEmpty());

    const QStringList lines = contentLines(fileBytes(path));
    const qsizetype event0 = lines.indexOf(QStringLiteral("BEGIN:VEVENT"));
    QCOMPARE(lines.mid(event0, 5),
             QStringList({QStringLiteral("BEGIN:VEVENT"), QStringLiteral("DTSTART;TZID=Asia/Tokyo:20080311T000000"),
                          QStringLiteral("DTEND;TZID=Asia/Tokyo:20080311T000000"), QStringLiteral("SUMMARY:定例"),
                          QStringLiteral("DESCRIPTION:議題\\n報告")}));
    QVERIFY(lines.contains(QStringLiteral("RRULE:FREQ=MONTHLY;INTERVAL=1;BYDAY=2TU")));
    const qsizetype todo = lines.indexOf(QStringLiteral("BEGIN:VTODO"));
    QVERIFY(todo > event0);
    QCOMPARE(lines.at(todo + 1), QStringLiteral("DTSTART;TZID=Asia/Tokyo:20080320T000000"));
    QCOMPARE(lines.at(todo + 2), QStringLiteral("SUMMARY:メモ"));
    // The failed export left the file with only one end line.
    QCOMPARE(lines.count(QStringLiteral("END:VCALENDAR")), 1);
}

QTEST_GUILESS_MAIN(TestICalWriter)
#include "tst_icalwriter.moc"

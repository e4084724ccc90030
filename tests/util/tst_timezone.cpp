/*
 * Checks TimeZone against TZif zone files built here byte by byte. Given a zoneinfo root and an
 * etc/localtime path inside a TestHome, TimeZone finds the zone name whose file matches the local
 * one, then describes the type in effect at Clock's time in TZID, TZOFFSETTO, TZNAME and DTSTART.
 * The builders write files with only a version-1 block, and slim files whose version-2 block has
 * 64-bit times followed by a POSIX TZ rule. init gives each test a fresh home and a fixed clock,
 * and cleanup resets the clock. Damaged files must leave every field empty, and the search must
 * prefer a link, a canonical name and the first identical file.
 */
#include "util/TimeZone.h"

#include "platform/BinaryStream.h"
#include "platform/Clock.h"

#include "TestHome.h"

#include <QtTest>

namespace {

// One local time type record: offset from UTC in seconds, a summer time flag, and the index of its
// abbreviation in the character table.
struct Type {
    qint32 utoff;
    quint8 isdst;
    quint8 desigidx;
};
using Transition = QPair<qint64, quint8>; // time, type index

// One header with its data block, times of timeSize bytes.
void writeBlock(BinaryStream &out, int timeSize, const QList<Transition> &transitions, const QList<Type> &types,
                const QByteArray &chars)
{
    // "TZif" and the version '2' take five bytes, and the 15 reserved bytes bring the header's
    // fixed part to 20.
    out.writeBytes("TZif2");
    out.writeBytes(QByteArray(15, '\0'));
    // The six counts in TZif order are UT indicators, standard indicators, leap seconds,
    // transitions, types and characters; the first three are zero, so the 20 + 24 = 44 byte header
    // is followed only by times, their type indices, type records and abbreviations.
    for (qint32 count : {0, 0, 0, int(transitions.size()), int(types.size()), int(chars.size())})
        out.writeInt32(count);
    for (const Transition &transition : transitions) {
        // Eight-byte times are written as the high then the low 32 bits; four-byte blocks keep
        // only the low half, so their times must fit in 32 bits.
        if (timeSize == 8)
            out.writeInt32(qint32(transition.first >> 32));
        out.writeInt32(qint32(transition.first & 0xFFFFFFFF));
    }
    for (const Transition &transition : transitions)
        out.writeUInt8(transition.second);
    for (const Type &type : types) {
        out.writeInt32(type.utoff);
        out.writeUInt8(type.isdst);
        out.writeUInt8(type.desigidx);
    }
    out.writeBytes(chars);
}

// A TZif file with only the version-1 block, as older zone compilers wrote.
QByteArray tzif(const QList<Transition> &transitions, const QList<Type> &types, const QByteArray &chars)
{
    BinaryStream out;
    writeBlock(out, 4, transitions, types, chars);
    return out.data();
}

// A zone file as current zone compilers build it by default ("slim"): a
// version-1 block with one empty type, then the version-2 block with 64-bit
// times, then the rule for the times after it.
QByteArray slim(const QList<Transition> &transitions, const QList<Type> &types, const QByteArray &chars,
                const QByteArray &footer)
{
    BinaryStream out;
    // The version-1 block holds no transitions and one type at offset 0 with an empty name, so any
    // real data must come from the 64-bit block.
    writeBlock(out, 4, {}, {{0, 0, 0}}, QByteArray(1, '\0'));
    writeBlock(out, 8, transitions, types, chars);
    // The POSIX TZ footer is enclosed in newlines.
    out.writeBytes("\n" + footer + "\n");
    return out.data();
}

// Tokyo as the database has it: the last type record is a summer time type
// that is no longer in effect.
QByteArray tokyo()
{
    // Times are UTC seconds; the last one, -577962000, is 1951-09-08 15:00 UTC and gives the JST
    // start expected below.
    return tzif({{-683794800, 1}, {-672310800, 2}, {-577962000, 2}},
                {{33539, 0, 0}, {36000, 1, 4}, {32400, 0, 8}, {36000, 1, 4}}, QByteArray("LMT\0JDT\0JST\0", 12));
}

QByteArray newYork()
{
    // The transitions fall in March 2026, November 2026 and March 2027, going to EDT (type 1), to
    // EST (type 0), then to EDT again.
    return tzif({{1772953200, 1}, {1793512800, 0}, {1805007600, 1}}, {{-18000, 0, 0}, {-14400, 1, 4}},
                QByteArray("EST\0EDT\0", 8));
}

QByteArray fixed(qint32 utoff, const QByteArray &name)
{
    // No transitions, and one type with the given offset and a zero-terminated abbreviation.
    return tzif({}, {{utoff, 0, 0}}, name + QByteArray(1, '\0'));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first so that nested names such as Asia/Tokyo can be written.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QDateTime utc(const char *iso)
{
    QDateTime when = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    // The string carries no zone, so it is marked as UTC after parsing.
    when.setTimeSpec(Qt::UTC);
    return when;
}

} // namespace

class TestTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { Clock::reset(); }
    void describesTypeInEffectNow_data();
    void describesTypeInEffectNow();
    void damagedFileGivesNoDescription_data();
    void damagedFileGivesNoDescription();
    void searchFindsCanonicalName();
    void firstIdenticalFileWins();
    void linkIsFollowedFirst_data();
    void linkIsFollowedFirst();
    void nothingFound_data();
    void nothingFound();

private:
    QString m_root;
    QString m_localTime;
    std::unique_ptr<TestHome> m_home;
};

void TestTimeZone::init()
{
    // A new TestHome is made for every test, and the previous one is destroyed here.
    m_home = std::make_unique<TestHome>();
    m_root = m_home->makeFolder(QStringLiteral("zoneinfo"));
    // Only a path: tests that need a local zone write it or link it there themselves, which is why
    // etc is created.
    m_localTime = m_home->file(QStringLiteral("etc/localtime"));
    QDir().mkpath(m_home->file(QStringLiteral("etc")));
    // Noon UTC on 2026-12-13, the same time as the "winter" rows below.
    Clock::set(utc("2026-12-13T12:00:00"));
}

void TestTimeZone::describesTypeInEffectNow_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");
    const QDateTime winter = utc("2026-12-13T12:00:00");
    // The last type record is JDT, but the last transition names type 2, JST, so the type comes
    // from the transition, and DTSTART is that transition's UTC time written as yyyyMMddTHHmmss.
    QTest::newRow("JST, not the last type record") << tokyo() << winter << "+0900" << "JST" << "19510908T150000";
    QTest::newRow("summer time in effect") << newYork() << utc("2026-07-01T00:00:00") << "-0400" << "EDT"
                                           << "20260308T070000";
    QTest::newRow("standard time in effect") << newYork() << winter << "-0500" << "EST" << "20261101T060000";
    // A transition at exactly the current time is already in effect.
    QTest::newRow("transition exactly now") << newYork() << utc("2026-11-01T06:00:00") << "-0500" << "EST"
                                            << "20261101T060000";
    // Before the first transition, type 0 applies and there is no start.
    QTest::newRow("before the first transition") << newYork() << utc("2026-01-15T00:00:00") << "-0500" << "EST"
                                                 << "";
    // 19800 s is 5 h 30 min and gives +0530; 20700 s gives +0545 and -9000 s gives -0230.
    QTest::newRow("no transitions") << fixed(19800, "IST") << winter << "+0530" << "IST" << "";
    QTest::newRow("five-character abbreviation") << fixed(20700, "+0545") << winter << "+0545" << "+0545" << "";
    QTest::newRow("UTC") << fixed(0, "UTC") << winter << "+0000" << "UTC" << "";
    QTest::newRow("negative half hour") << fixed(-9000, "NDT") << winter << "-0230" << "NDT" << "";
    // LMT ended in 1887, before 32-bit times begin.
    const QList<Type> tokyoTypes = {{33539, 0, 0}, {36000, 1, 4}, {32400, 0, 8}};
    const QByteArray tokyoChars("LMT\0JDT\0JST\0", 12);
    // -2587712400 is below the 32-bit range, so only the version-2 block holds it; the latest
    // transition before now, -672310800, gives 1948-09-11 15:00 UTC.
    QTest::newRow("slim file") << slim({{-2587712400LL, 2}, {-683794800, 1}, {-672310800, 2}}, tokyoTypes,
                                       tokyoChars, "JST-9")
                               << winter << "+0900" << "JST" << "19480911T150000";
    // Only the 64-bit time exists, so DTSTART, 1887-12-31 15:00 UTC, must come from the version-2
    // block.
    QTest::newRow("slim file, only a 64-bit transition")
        << slim({{-2587712400LL, 2}}, tokyoTypes, tokyoChars, "JST-9") << winter << "+0900" << "JST"
        << "18871231T150000";
    // New York built slim: nothing after 2007, the rule gives the rest.
    const QList<Type> eastern = {{-18000, 0, 0}, {-14400, 1, 4}};
    const QByteArray easternChars("EST\0EDT\0", 8);
    const QByteArray newYorkSlim =
        slim({{1173596400, 1}, {1194156000, 0}}, eastern, easternChars, "EST5EDT,M3.2.0,M11.1.0");
    // In December 2026 the rule's latest change was 2026-11-01 02:00 EDT, which is 06:00 UTC.
    QTest::newRow("slim, standard time by the rule") << newYorkSlim << winter << "-0500" << "EST"
                                                     << "20261101T060000";
    QTest::newRow("slim, summer time by the rule") << newYorkSlim << utc("2026-07-01T00:00:00") << "-0400"
                                                   << "EDT" << "20260308T070000";
    // In January the latest change is the previous year's November one, 2025-11-02 06:00 UTC.
    QTest::newRow("slim, before the rule's first change of the year")
        << newYorkSlim << utc("2026-01-15T00:00:00") << "-0500" << "EST" << "20251102T060000";
    // The type table holds only AEST, yet the rule puts summer time in effect, AEDT at +1100, from
    // the first Sunday of October at 02:00 AEST, 2026-10-03 16:00 UTC.
    QTest::newRow("slim, southern summer") << slim({}, {{36000, 0, 0}}, "AEST\0", "AEST-10AEDT,M10.1.0,M4.1.0/3")
                                           << winter << "+1100" << "AEDT" << "20261003T160000";
    // Angle brackets quote a name made of digits and signs; -5:45 is 5 h 45 min east, with no
    // summer time and so no start.
    QTest::newRow("slim, quoted name and minutes") << slim({}, {{20700, 0, 0}}, "+0545\0", "<+0545>-5:45")
                                                   << winter << "+0545" << "+0545" << "";
    QTest::newRow("abbreviation without its zero byte") << tzif({}, {{32400, 0, 0}}, "JST") << winter << "+0900"
                                                        << "JST" << "";
}

void TestTimeZone::describesTypeInEffectNow()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QString, offset);
    QFETCH(QString, name);
    QFETCH(QString, start);
    Clock::set(now);
    writeFile(m_root + QStringLiteral("Test/Zone"), zone);
    TimeZone tz(m_root, m_localTime);
    // z_GetZone describes the named file directly, and TZID is its path below the root.
    tz.z_GetZone(m_root + QStringLiteral("Test/Zone"));
    QCOMPARE(tz.TZID, QStringLiteral("Test/Zone"));
    QCOMPARE(tz.TZOFFSETTO, offset);
    QCOMPARE(tz.TZNAME, name);
    QCOMPARE(tz.DTSTART, start);
    // Every row expects +0000 here.
    QCOMPARE(tz.TZOFFSETFROM, QStringLiteral("+0000"));
}

void TestTimeZone::damagedFileGivesNoDescription_data()
{
    QTest::addColumn<QByteArray>("zone");
    QByteArray huge = tokyo();
    // Offset 32, the 20-byte fixed part plus three counts, is the transition count, set to
    // 0x7fffffff.
    huge.replace(20 + 12, 4, QByteArray::fromHex("7fffffff"));
    QByteArray badType = newYork();
    badType.replace(44 + 3 * 4, 3, "\x07\x07\x07"); // every transition names type 7 of 2
    QTest::newRow("truncated") << tokyo().chopped(5);
    // 44 bytes are the header alone, without the data it announces.
    QTest::newRow("header only") << tokyo().left(44);
    QTest::newRow("huge count") << huge;
    QTest::newRow("not a zone file") << QByteArray("# just text\n");
    QTest::newRow("empty") << QByteArray();
    // A type count of zero, with one abbreviation character.
    QTest::newRow("no types") << tzif({}, {}, "X");
    QTest::newRow("type index out of range") << badType;
    // desigidx 9 points past the three abbreviation bytes.
    QTest::newRow("abbreviation outside the table") << tzif({}, {{0, 0, 9}}, "UTC");
}

void TestTimeZone::damagedFileGivesNoDescription()
{
    QFETCH(QByteArray, zone);
    // The damaged bytes serve both as a zone under the root and as the local file, so the search
    // can only match against them.
    writeFile(m_root + QStringLiteral("Bad"), zone);
    writeFile(m_localTime, zone);
    TimeZone tz(m_root, m_localTime);
    QVERIFY(!tz.GetZone());
    QVERIFY(tz.TZOFFSETTO.isEmpty());
    QVERIFY(tz.TZNAME.isEmpty());
    QVERIFY(tz.DTSTART.isEmpty());
}

void TestTimeZone::searchFindsCanonicalName()
{
    const QByteArray zone = tokyo();
    writeFile(m_root + QStringLiteral("Alias"), zone);
    writeFile(m_root + QStringLiteral("localtime"), zone);
    // Every file holds the same bytes, yet only zzz/Real is expected, so the search passes over
    // the alias, the localtime copy, the posix and right copies and the symbolic link.
    writeFile(m_root + QStringLiteral("posix/zzz/Real"), zone);
    writeFile(m_root + QStringLiteral("right/zzz/Real"), zone);
    writeFile(m_root + QStringLiteral("zzz/Real"), zone);
    writeFile(m_root + QStringLiteral("tzdata.zi"), "# version\nZ zzz/Real 9 - JST\nL zzz/Real Alias\n");
    QVERIFY(QFile::link(m_root + QStringLiteral("zzz/Real"), m_root + QStringLiteral("Linked")));
    writeFile(m_localTime, zone);

    TimeZone tz(m_root, m_localTime);
    QVERIFY(tz.GetZone());
    QCOMPARE(tz.TZID, QStringLiteral("zzz/Real"));
    // pLocal holds the bytes read from the local file.
    QCOMPARE(tz.pLocal, zone);
    QCOMPARE(tz.TZOFFSETTO, QStringLiteral("+0900"));
    QCOMPARE(tz.TZNAME, QStringLiteral("JST"));
}

void TestTimeZone::firstIdenticalFileWins()
{
    // Asia/B is written before Asia/A, yet Asia/A wins, so the order of writing doesn't decide.
    writeFile(m_root + QStringLiteral("Asia/B"), tokyo());
    writeFile(m_root + QStringLiteral("Asia/A"), tokyo());
    writeFile(m_root + QStringLiteral("America/New_York"), newYork());
    writeFile(m_localTime, tokyo());
    TimeZone tz(m_root, m_localTime);
    QVERIFY(tz.GetZone());
    QCOMPARE(tz.TZID, QStringLiteral("Asia/A"));
}

void TestTimeZone::linkIsFollowedFirst_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("name");
    QTest::newRow("a zone") << "Europe/Test" << "Europe/Test";
    // A target in the posix copy gives its name without the posix/ prefix.
    QTest::newRow("a zone in the posix copy") << "posix/Europe/Test" << "Europe/Test";
}

void TestTimeZone::linkIsFollowedFirst()
{
    QFETCH(QString, target);
    QFETCH(QString, name);
    // An identical file earlier in the listing must not win over the link.
    writeFile(m_root + QStringLiteral("Etc/Same"), newYork());
    writeFile(m_root + target, newYork());
    // The local file is a symbolic link to the target, so the zone can be named from the link
    // itself.
    QVERIFY(QFile::link(m_root + target, m_localTime));
    TimeZone tz(m_root, m_localTime);
    QVERIFY(tz.GetZone());
    QCOMPARE(tz.TZID, name);
    QCOMPARE(tz.TZOFFSETTO, QStringLiteral("-0500"));
}

void TestTimeZone::nothingFound_data()
{
    QTest::addColumn<bool>("hasLocal");
    QTest::newRow("no local zone file") << false;
    QTest::newRow("no identical file") << true;
}

void TestTimeZone::nothingFound()
{
    QFETCH(bool, hasLocal);
    writeFile(m_root + QStringLiteral("Asia/Tokyo"), tokyo());
    // An empty file under the root must not count as a match.
    writeFile(m_root + QStringLiteral("Empty"), QByteArray());
    if (hasLocal)
        writeFile(m_localTime, newYork());
    TimeZone tz(m_root, m_localTime);
    QVERIFY(!tz.GetZone());
    QVERIFY(tz.TZID.isEmpty());
}

// Runs without a GUI; the .moc include is needed for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestTimeZone)
#include "tst_timezone.moc"

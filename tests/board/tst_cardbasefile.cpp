/*
 * Saves the board's cbase file in the preference folder, checks its byte layout, and reads it back
 * with LoadCbase. The file holds a 7-byte marker, 32-bit settings, the day map and length-prefixed
 * strings. Each test gets a fresh TestHome, and cardBase gives a board with default preferences.
 * Later tests hand LoadCbase cut files and files with the older marker.
 */
#include "board/BoardDB.h"
#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"

#include "TestHome.h"

#include <QtTest>

namespace {

BoardDB cardBase()
{
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    return board;
}

QString cbase()
{
    return AppPaths::preferenceFolder() + QStringLiteral("cbase");
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestCardBaseFile : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void layout();
    void roundTrip();
    void holidayRowsAddTheirStrings();
    void olderMarkerKeepsWidths();
    void holidayRowsUpToWhatADayWordNames();
    void missingOrDamagedFile_data();
    void missingOrDamagedFile();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestCardBaseFile::layout()
{
    BoardDB board = cardBase();
    board.pCflg[2][10] = 0x00010005; // bit 16 and a link to card item 5
    QVERIFY(board.SavePrefC());
    const QByteArray bytes = bytesOf(cbase());
    // 38880 = 175 header bytes + 26 * 372 * 4 day map bytes + 17 bytes for the string count and
    // its one string.
    QCOMPARE(bytes.size(), 38880);
    QCOMPARE(bytes.left(7), QByteArray("\x06" "cbase2"));
    BinaryStream in(bytes);
    // Settings are 32-bit values after the marker, so setting 31, whose default is 0xFF0000, is at
    // 7 + 124; the 41 settings end at 171.
    in.seek(7 + 31 * 4);
    QCOMPARE(in.readInt32(), 0xFF0000);
    in.seek(171);
    QCOMPARE(in.readInt32(), 0);
    // Day map words start at 175, 372 to a year row; only the upper 16 bits are kept, so the link
    // to item 5 goes and 65536 remains.
    in.seek(175 + (2 * 372 + 10) * 4);
    QCOMPARE(in.readInt32(), 65536);
    // After the map come a count of 1 and its one length-prefixed string.
    in.seek(175 + 38688);
    QCOMPARE(in.readInt32(), 1);
    QCOMPARE(in.readPString(), QByteArray("140,1*,0,0,0"));
    QVERIFY(in.atEnd());
}

void TestCardBaseFile::roundTrip()
{
    BoardDB board = cardBase();
    for (int i = 0; i <= 40; ++i)
        board.pPref[i] = i * 3 - 7;
    // Setting 45 lies past the 41 saved, so it reads back as 0.
    board.pPref[45] = 99;
    board.pHmax = 1;
    board.pHday = {{QStringLiteral("海の日"), QStringLiteral("7月の第3月曜日"), "0720310000"}};
    board.pPrefS2[1] = QStringLiteral("90,1*,0,0,0");
    board.pCflg[25][371] = 0x12340007;
    QVERIFY(board.SavePrefC());

    BoardDB read = cardBase();
    QVERIFY(read.LoadCbase());
    QCOMPARE(read.pPref.mid(0, 41), board.pPref.mid(0, 41));
    QCOMPARE(read.pPref[45], 0);
    QCOMPARE(read.pHmax, 1);
    QCOMPARE(read.pHday, board.pHday);
    QCOMPARE(read.pPrefS2[1], QStringLiteral("90,1*,0,0,0"));
    // The lower 16 bits, the card link, do not survive saving.
    QCOMPARE(read.pCflg[25][371], 0x12340000);
    QVERIFY(read.pDateC.isValid());
}

void TestCardBaseFile::holidayRowsAddTheirStrings()
{
    BoardDB board = cardBase();
    QVERIFY(board.SavePrefC());
    const qsizetype empty = bytesOf(cbase()).size();
    board.pHmax = 2;
    board.pHday = {{"a", "bc", ""}, {QStringLiteral("祝"), "", "0101000000"}};
    QVERIFY(board.SavePrefC());
    // Each string costs a length byte plus its UTF-8 bytes: 2 + 3 + 1 for the first row and 4 + 1
    // + 11 for the second, the one-character name taking three.
    QCOMPARE(bytesOf(cbase()).size(), empty + (2 + 3 + 1) + (4 + 1 + 11));
}

void TestCardBaseFile::holidayRowsUpToWhatADayWordNames()
{
    BoardDB board = cardBase();
    board.pHmax = 600;
    board.pHday = QList<BoardDB::HolidayRow>(600, {"h", "", "0101000000"});
    QVERIFY(board.SavePrefC());
    BoardDB read = cardBase();
    QVERIFY(read.LoadCbase());
    // Loading caps the holiday rows at kMaxHolidayRows though 600 were saved.
    QCOMPARE(read.pHmax, BoardDB::kMaxHolidayRows);
    QCOMPARE(read.pHday.size(), BoardDB::kMaxHolidayRows);
}

void TestCardBaseFile::olderMarkerKeepsWidths()
{
    BoardDB board = cardBase();
    board.pPrefS2[1] = QStringLiteral("1,2,3,4,0");
    QVERIFY(board.SavePrefC());
    QByteArray bytes = bytesOf(cbase());
    // With the older cbase1 marker, loading resets string 1 to its default width list instead of
    // taking the saved one.
    bytes.replace(0, 7, QByteArray("\x06" "cbase1"));
    writeBytes(cbase(), bytes);
    BoardDB read = cardBase();
    QVERIFY(read.LoadCbase());
    QCOMPARE(read.pPrefS2[1], QStringLiteral("140,1*,0,0,0"));
}

void TestCardBaseFile::missingOrDamagedFile_data()
{
    QTest::addColumn<int>("keep");
    QTest::newRow("missing") << -1;
    // The cuts fall inside the settings, before byte 171, and inside the day map, bytes 175 to
    // 38863.
    QTest::newRow("cut in the settings") << 100;
    QTest::newRow("cut in the day map") << 20000;
}

void TestCardBaseFile::missingOrDamagedFile()
{
    QFETCH(int, keep);
    if (keep >= 0) {
        BoardDB board = cardBase();
        board.pPref[1] = 4;
        QVERIFY(board.SavePrefC());
        writeBytes(cbase(), bytesOf(cbase()).left(keep));
    }
    BoardDB read = cardBase();
    // Each case fails to load and leaves the defaults, so the saved setting 4 does not show.
    QVERIFY(!read.LoadCbase());
    QCOMPARE(read.pPref[1], 0);
    QCOMPARE(read.pPref[31], 0xFF0000);
}

QTEST_GUILESS_MAIN(TestCardBaseFile)
#include "tst_cardbasefile.moc"

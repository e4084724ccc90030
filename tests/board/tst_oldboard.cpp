/*
 * Exercises BoardDB::LoadOldBoard on boards in the older format. oldBoard builds the data fork
 * with MemberStream: a header naming the kind and whether texts are scrambled, a settings list,
 * optional font names, one holiday entry, a DayMap whose links point at 1-based records, and then
 * tab-separated record lines, each followed by a Shift-JIS text block. Styles and window positions
 * come from an AppleDouble sidecar, "._" plus the file name, which wraps a resource fork. In these
 * checks the load returns 0 on success, 1 for damage, 2 for a different kind and 3 for tags
 * without a tag list; after 1 or 2 the board keeps its defaults.
 */
#include "board/BoardDB.h"
#include "board/MemberStream.h"
#include "board/ResourceFork.h"
#include "board/StyleScrap.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include "FakeBoardHost.h"
#include "OldFiles.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QtTest>

using namespace OldFiles;

namespace {

struct OldRecord
{
    QByteArray line;
    QString text;
};

// The data fork of an old board file.
QByteArray oldBoard(const QList<OldRecord> &records, bool enigma = false, int prefs = 51,
                    const QByteArray &kind = "board")
{
    // Holds one record line and its text; the line's second to fourth fields are year, month and
    // day.
    MemberStream out;
    out.writeString(kind + ":none:none:" + (enigma ? "enigma" : "none"));
    out.writeString("no");
    out.writeNumber(prefs);
    // Setting 47 is written as 14 so the test can tell the settings were read.
    for (int i = 0; i < prefs; ++i)
        out.writeNumber(i == 47 ? 14 : 0);
    // Only a list of more than 50 settings is followed by the three font names.
    if (prefs > 50) {
        out.writeNumber(3);
        out.writeString(sjis(QStringLiteral("明朝")));
        out.writeString(sjis(QStringLiteral("ゴシック")));
        out.writeString("--");
    }
    // One holiday entry: a name, a display text and a code.
    out.writeNumber(1);
    out.writeString(sjis(QStringLiteral("開校記念日")));
    out.writeString(sjis(QStringLiteral("6月1日")));
    out.writeString("0601000000");
    DayMap map;
    // Each record links its date's slot to its 1-based index, so a later record on the same date
    // overwrites the link and the slot points at the last one.
    for (int i = 0; i < records.size(); ++i) {
        const QList<QByteArray> f = records[i].line.split('\t');
        int row, slot;
        // A date outside the map, such as year 1900, gets no link.
        if (DayMap::locate(f[1].toInt(), f[2].toInt(), f[3].toInt(), &row, &slot))
            map.setLink(row, slot, i + 1);
    }
    // Replaces slot 0 of row 0 with only bit 16 set; the test expects this value back unchanged in
    // pCflg[0][0].
    map[0][0] = 0x00010000;
    map.write(out.binary());
    out.writeNumber(records.size());
    for (const OldRecord &r : records) {
        out.writeString(r.line);
        const QByteArray text = sjis(r.text);
        // On scrambled boards each text block is encoded with Enigma's document key.
        out.binary().writeBlock(enigma ? Enigma::nEncode(text, Enigma::kDocumentKey) : text);
    }
    return out.data();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The fork with the 16-bit value at offset at of its resource map replaced.
QByteArray patchedMap(QByteArray fork, int at, quint16 value)
{
    BinaryStream in(fork);
    // A resource fork starts with big-endian 32-bit offsets, and the second one is where the map
    // begins.
    in.readUInt32();
    const qint64 map = in.readUInt32();
    // The value is written big-endian, high byte first.
    fork[map + at] = char(value >> 8);
    fork[map + at + 1] = char(value & 0xFF);
    return fork;
}

QByteArray redBoldScrap()
{
    StyledText runs;
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = QStringLiteral("赤い");
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = QStringLiteral("字");
    runs.runs.last().bold = true;
    runs.runs.last().color = QColor(255, 0, 0);
    return StyleScrap::fromStyledText(runs);
}

} // namespace

class TestOldBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsPlainTexts_data();
    void readsPlainTexts();
    void notABoard();
    void damagedFileLeavesTheBoard_data();
    void damagedFileLeavesTheBoard();
    void tagWithoutTagList();
    void stylesAndWindowFromTheSidecar();
    void noSidecarGivesDefaultStyle();
    void resourceForkDamage();
    void resourceForkBoundedByItsBytes_data();
    void resourceForkBoundedByItsBytes();
    void classicFontsKeepTheirNames();
    void deletedRecordIsSkipped();
    void savedAsCurrentBoard();

private:
    BoardDB openOld(const QByteArray &data, bool withStyles, qint32 *result = nullptr);
    std::unique_ptr<TestHome> m_home;
    FakeBoardHost m_host;
};

void TestOldBoard::init()
{
    // Each test gets a fresh home directory, tags turned on and a clean host, because several
    // tests change these.
    m_home = std::make_unique<TestHome>();
    Globals::gTagFlg = true;
    m_host = FakeBoardHost();
}

BoardDB TestOldBoard::openOld(const QByteArray &data, bool withStyles, qint32 *result)
{
    const QString path = m_home->file("old board");
    write(path, data);
    BoardDB board;
    // pRIcnt starts at 1, so a refused load still shows 1, while a loaded board shows its record
    // count plus one.
    board.pRIcnt = 1;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    board.pIdxPath = path;
    board.pBwin = &m_host;
    // pStyleInit is the style data that records get when they have no style resource.
    board.pStyleInit = "default style";
    const qint32 r = board.LoadOldBoard(withStyles);
    if (result)
        *result = r;
    return board;
}

void TestOldBoard::readsPlainTexts_data()
{
    QTest::addColumn<bool>("enigma");
    QTest::addColumn<int>("prefs");
    QTest::newRow("plain, 51 settings") << false << 51;
    QTest::newRow("scrambled, 50 settings") << true << 50;
}

void TestOldBoard::readsPlainTexts()
{
    QFETCH(bool, enigma);
    QFETCH(int, prefs);
    qint32 result = -1;
    const BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3\t255\t\t", QStringLiteral("雪が降った")},
                                            {"0\t2001\t2\t4\t0\t65535\t", QStringLiteral("晴れ")}},
                                           enigma, prefs),
                                  false, &result);
    QCOMPARE(result, 0);
    QVERIFY(board.pOld);
    // Two records plus the reserved entry 0 make 3.
    QCOMPARE(board.pRIcnt, 3);
    QCOMPARE(QString::fromUtf8(board.pRItem[1].text), QStringLiteral("雪が降った"));
    QCOMPARE(board.pRItem[1].textColor, 255);
    // An empty background field becomes white, 0xFFFFFF.
    QCOMPARE(board.pRItem[1].backColor, 0xFFFFFF);
    QCOMPARE(board.pRItem[2].backColor, 65535);
    QVERIFY(board.pRItem[1].styleData.isEmpty());
    QCOMPARE(board.pPref[47], 14);
    // With only 50 settings no font names follow, so the default font name remains.
    QCOMPARE(board.pPrefS[0], prefs > 50 ? QStringLiteral("明朝") : QStringLiteral("osaka"));
    QCOMPARE(board.pHmax, 1);
    QCOMPARE(board.pHday[0][0], QStringLiteral("開校記念日"));
    QCOMPARE(board.pCflg[0][0], 0x00010000);
    // Row 6, slot 31 + 2 is where locate puts 3 February 2001, and it links to record 1.
    QCOMPARE(board.pCflg.link(6, 31 + 2), 1);
}

void TestOldBoard::notABoard()
{
    qint32 result = -1;
    // A header kind of "card" gives result 2 and loads nothing.
    const BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3", "x"}}, false, 51, "card"), false, &result);
    QCOMPARE(result, 2);
    QVERIFY(!board.pOld);
    QCOMPARE(board.pRIcnt, 1);
    QCOMPARE(board.pPrefS[0], QStringLiteral("osaka"));
}

void TestOldBoard::damagedFileLeavesTheBoard_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = oldBoard({{"0\t2001\t2\t3", "x"}, {"0\t2001\t2\t4", "y"}});
    // The day map is long enough that cutting 39000 bytes from the end lands inside it, while
    // cutting 2 bytes ends inside the last record's text.
    QTest::newRow("cut in the day map") << good.left(good.size() - 39000);
    QTest::newRow("cut in a record") << good.left(good.size() - 2);
    // A year of 1900 lies outside the day map, so the loader refuses the record's date.
    QTest::newRow("bad date") << oldBoard({{"0\t1900\t2\t3", "x"}});
}

void TestOldBoard::damagedFileLeavesTheBoard()
{
    QFETCH(QByteArray, data);
    qint32 result = -1;
    const BoardDB board = openOld(data, false, &result);
    QCOMPARE(result, 1);
    QVERIFY(!board.pOld);
    QCOMPARE(board.pRIcnt, 1);
    // The holiday table read before the damage is dropped as well.
    QCOMPARE(board.pHmax, 0);
}

void TestOldBoard::tagWithoutTagList()
{
    // With tag lists off, a record whose seventh field holds a tag gives result 3, yet every
    // record is still loaded with its tag.
    Globals::gTagFlg = false;
    qint32 result = -1;
    const BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3\t0\t0\t5", "a"}, {"0\t2001\t2\t4", "b"}}),
                                  false, &result);
    QCOMPARE(result, 3);
    QCOMPARE(board.pRIcnt, 3);
    QCOMPARE(board.pRItem[1].tag, QStringLiteral("5"));
}

void TestOldBoard::stylesAndWindowFromTheSidecar()
{
    const QString path = m_home->file("old board");
    // styl 1129 carries the runs that record 1 ends up with; WPos 128 holds four window numbers
    // and WPos 129 holds two separator numbers.
    write(m_home->file("._old board"),
          appleDouble(resourceFork({{"styl", 1129, redBoldScrap()},
                                    {"WPos", 128, "10\t20\t600\t400"},
                                    {"WPos", 129, "230\t300"}})));
    const BoardDB board =
        openOld(oldBoard({{"0\t2001\t2\t3", QStringLiteral("赤い字")}, {"0\t2001\t2\t4", "plain"}}), true);
    const StyledText first = Globals::gStyleSet(board.pRItem[1].text);
    QCOMPARE(first.text(), QStringLiteral("赤い字"));
    QCOMPARE(first.runs.size(), 2);
    QCOMPARE(first.runs[1].text, QStringLiteral("字"));
    QVERIFY(first.runs[1].bold);
    QCOMPARE(first.runs[1].color, QColor(255, 0, 0));
    QCOMPARE(board.pRItem[1].styleData, redBoldScrap());
    // Record 2 has no style resource of its own.
    QCOMPARE(Globals::gStyleSet(board.pRItem[2].text).text(), QStringLiteral("plain"));
    QCOMPARE(board.pPref[48], 1);
    // The six WPos numbers fill pPref2 positions 1 to 6 in resource order.
    QCOMPARE(board.pPref2.mid(1, 6), QList<qint32>({10, 20, 600, 400, 230, 300}));
    // WPos 129 also reaches the host, as separator Y followed by X.
    QCOMPARE(m_host.separatorY, 230);
    QCOMPARE(m_host.separatorX, 300);
}

void TestOldBoard::noSidecarGivesDefaultStyle()
{
    const BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3", QStringLiteral("文字")}}), true);
    // Without a sidecar each record takes pStyleInit as its style data and keeps its text.
    QCOMPARE(board.pRItem[1].styleData, QByteArray("default style"));
    QCOMPARE(Globals::gStyleSet(board.pRItem[1].text).text(), QStringLiteral("文字"));
}

void TestOldBoard::resourceForkDamage()
{
    const QByteArray fork = resourceFork({{"styl", 1129, "abc"}});
    QVERIFY(ResourceFork::parse(fork).has_value());
    QCOMPARE(ResourceFork::parse(fork)->resource("styl", 1129), std::optional<QByteArray>("abc"));
    // Cuts at 8 bytes, at 100 bytes and one byte short of the end must all fail to parse.
    for (int cut : {8, 100, int(fork.size()) - 1})
        QVERIFY(!ResourceFork::parse(fork.left(cut)).has_value());
    QVERIFY(ResourceFork::fromAppleDouble("not an AppleDouble file").isEmpty());
}

void TestOldBoard::resourceForkBoundedByItsBytes_data()
{
    // Two types, "WPos" and "styl" in that order; the type list starts 28
    // bytes into the map, each of its entries 8 bytes long after a count.
    const QByteArray fork = resourceFork({{"styl", 1129, "abc"}, {"WPos", 128, "1\t2\t3\t4"}});
    constexpr int typeList = 28;
    // The second type entry follows the 2-byte count and the first 8-byte entry.
    constexpr int secondType = typeList + 2 + 8;
    QTest::addColumn<QByteArray>("fork");
    // Offset 6 of a type entry is its reference-list offset; pointing it at 2 + 2 * 8, the first
    // byte after the type list, makes the second type's references overlap the first's.
    QTest::newRow("reference lists overlap") << patchedMap(fork, secondType + 6, 2 + 2 * 8);
    // The type count, which the format stores as count minus one, is pushed far beyond what the
    // map can hold.
    QTest::newRow("more types than the map holds") << patchedMap(fork, typeList, 0xFFFE);
    // Offset 4 of the first type entry is its reference count.
    QTest::newRow("more references than the map holds") << patchedMap(fork, typeList + 2 + 4, 0xFFFF);
    // The first reference entry starts 2 + 2 * 8 past the type list, and its bytes 6 and 7 are the
    // low part of its data offset.
    QTest::newRow("resource data beyond the data area")
        << patchedMap(fork, 2 + 2 * 8 + 4 + typeList + 2, 0x7FFF);
}

void TestOldBoard::resourceForkBoundedByItsBytes()
{
    QFETCH(QByteArray, fork);
    QVERIFY(!ResourceFork::parse(fork).has_value());
    ScriptedUi ui;
    write(m_home->file("._old board"), appleDouble(fork));
    qint32 result = -1;
    BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3", "x"}}), true, &result);
    // A broken sidecar fails the whole load with result 1, not just the styles.
    QCOMPARE(result, 1);
    QVERIFY(!board.pOld);
    QCOMPARE(board.pRIcnt, 1);
    // Opened for a window, the board is refused with the usual message.
    QVERIFY(!board.InitAppB());
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.messages().first().startsWith(QStringLiteral("書類「old board」を読み込めませんでした。")));
}

void TestOldBoard::classicFontsKeepTheirNames()
{
    // Style data names families by their classic Mac numbers: Osaka is 16384
    // on every machine, whatever fonts this one has installed.
    StyledText runs;
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = QStringLiteral("大阪");
    runs.runs.last().font = QStringLiteral("Osaka");
    runs.runs.append(StyledText::Run());
    runs.runs.last().text = QStringLiteral("times");
    runs.runs.last().font = QStringLiteral("Times");
    const QByteArray scrap = StyleScrap::fromStyledText(runs);
    // Style entries are 20 bytes each after a 2-byte count, with the font number at offset 8:
    // 0x4000 is 16384 for Osaka, and 0x0014 is 20 for Times.
    QCOMPARE(scrap.mid(2 + 8, 2), QByteArray::fromHex("4000"));
    QCOMPARE(scrap.mid(2 + 20 + 8, 2), QByteArray::fromHex("0014"));
    write(m_home->file("._old board"), appleDouble(resourceFork({{"styl", 1129, scrap}})));
    const BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3", QStringLiteral("大阪times")}}), true);
    const StyledText converted = Globals::gStyleSet(board.pRItem[1].text);
    QCOMPARE(converted.runs.size(), 2);
    // Reading the scrap back maps those numbers to the same family names.
    QCOMPARE(converted.runs[0].font, QStringLiteral("Osaka"));
    QCOMPARE(converted.runs[1].font, QStringLiteral("Times"));
}

void TestOldBoard::deletedRecordIsSkipped()
{
    // A deleted record (year 0) inside a day's chain: the board still opens,
    // and the chain passes over the record.
    qint32 result = -1;
    // oldBoard leaves the date's link at 3, the last record written for that date; the chain from
    // there lists 3 and then 1, passing over the deleted record 2.
    const BoardDB board =
        openOld(oldBoard({{"0\t2001\t2\t3", "b"}, {"1\t0\t0\t0", "gone"}, {"2\t2001\t2\t3", "a"}}),
                false, &result);
    QCOMPARE(result, 0);
    QVERIFY(board.pOld);
    QCOMPARE(board.pRIcnt, 4);
    // Record 2 keeps its place in pRItem but is not live, which is why the count is 4.
    QVERIFY(!board.pRItem[2].isLive());
    QCOMPARE(board.chain(board.pCflg.link(6, 31 + 2)), QList<qint32>({3, 1}));
}

void TestOldBoard::savedAsCurrentBoard()
{
    BoardDB board = openOld(oldBoard({{"0\t2001\t2\t3", QStringLiteral("変換")}}), true);
    // Saving under a new path writes the current format, so the reread board is not marked old and
    // keeps the converted text.
    board.pDoc = m_home->file("new.qzb");
    QVERIFY(board.SaveBDBclass());
    BoardDB read;
    read.pIdxPath = board.pDoc;
    QVERIFY(read.InitAppBclass(false));
    QVERIFY(!read.pOld);
    QCOMPARE(Globals::gStyleSet(read.pRItem[1].text).text(), QStringLiteral("変換"));
}

QTEST_MAIN(TestOldBoard)
#include "tst_oldboard.moc"

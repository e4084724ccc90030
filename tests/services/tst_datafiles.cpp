/*
 * Exercises the DataFiles readers that load calendar data into a DayFlagTable of 32-bit words,
 * with one row per year from 1995 and 372 columns per year (12 months × 31 days, see column).
 * openDays copies a raw word file and then forces a few fixed holidays into bits 16–20, and
 * openADB stamps almanac item numbers into bits 21–25. The other readers fill string tables from
 * anniversary, event, category and tag files. Helpers rebuild each format into a TestHome scratch
 * folder, and most tests also check what a reader leaves untouched when a file is missing, short
 * or damaged.
 */
#include "services/DataFiles.h"

#include "platform/BinaryStream.h"
#include "TestHome.h"
#include "util/Enigma.h"

#include <QtTest>

#include <array>

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void holidayNames();
    void daysAndFixedHolidays();
    void shortDaysFile();
    void almanac();
    void almanacOutOfRange();
    void almanacWithoutDaysFile();
    void damagedAlmanac();
    void anniversaries();
    void eventTables_data();
    void eventTables();
    void missingFiles();
    void categories_data();
    void categories();
    void tags_data();
    void tags();
    void tagHeader();

private:
    // Wraps the table so that each test starts from a value-initialised, all-zero DayFlagTable.
    struct Table {
        Globals::DayFlagTable words{};
    };
};

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Maps a date to its slot in a year row. Every month gets 31 slots, so 12 August is (8 − 1) × 31 +
// 12 − 1 = 228, and shorter months leave unused slots.
int column(int month, int day)
{
    return (month - 1) * 31 + day - 1;
}

// Extracts the 5-bit field that starts at bit first; 16 is the holiday field and 21 is the almanac
// field.
qint32 field(qint32 word, int first)
{
    return (word >> first) & 0x1F;
}

struct AlmanacItem {
    QByteArray name;
    qint16 month;
    QList<qint16> days; // 25 years
};

// Lays out an almanac file: a version string, then for each item its name, a month and one day
// number per year from 1995 to 2019.
QByteArray almanacFile(const QList<AlmanacItem> &items)
{
    BinaryStream out;
    out.writePString("ver 1");
    for (const AlmanacItem &item : items) {
        out.writePString(item.name);
        out.writeInt16(item.month);
        for (qint16 day : item.days)
            out.writeInt16(day);
    }
    return out.data();
}

// Each text goes through Enigma::Encode with the key that the category and tag readers use, and is
// then stored as a string.
QByteArray pairFile(const QList<QByteArray> &texts)
{
    BinaryStream out;
    for (const QByteArray &text : texts)
        out.writePString(Enigma::Encode(text, "9j"));
    return out.data();
}

// Writes a version string followed by blocks named prefix1 to prefixN.
QByteArray blocksFile(const QByteArray &version, int count, const char *prefix)
{
    BinaryStream out;
    out.writePString(version);
    for (int i = 1; i <= count; ++i)
        out.writeBlock(prefix + QByteArray::number(i));
    return out.data();
}

} // namespace

void TestDataFiles::holidayNames()
{
    std::array<QString, 21> names;
    DataFiles::initHoldayName(names);
    // Indexes 0 and 20 carry no holiday name.
    QVERIFY(names[0].isEmpty());
    QVERIFY(names[20].isEmpty());
    QCOMPARE(names[1], QStringLiteral("元日"));
    QCOMPARE(names[5], names[18]);
    QCOMPARE(names[16], QStringLiteral("振替休日"));
    QCOMPARE(names[19], QStringLiteral("山の日"));
}

void TestDataFiles::daysAndFixedHolidays()
{
    TestHome home;
    BinaryStream out;
    for (int i = 0; i < 25 * 372; ++i)
        out.writeInt32(i % 7 << 11 | 3 << 16); // weekday and a holiday everywhere
    writeFile(home.file("days"), out.data());
    Table table;
    // Row 25 (2020) is pre-filled with −1 to prove that openDays stops after 25 × 372 words.
    table.words[25].fill(-1);
    DataFiles::openDays(home.file("days"), table.words);
    QCOMPARE(table.words[0][0], qint32(3 << 16));
    // The last word is number 9299, and 9299 % 7 = 3, so its weekday bits hold 3 next to holiday
    // 3.
    QCOMPARE(table.words[24][371], qint32((25 * 372 - 1) % 7 << 11 | 3 << 16));
    QCOMPARE(table.words[25][0], -1); // row 2020 is not touched
    // After loading, openDays overrides the holiday field on fixed dates whatever the file said;
    // for example, 12 August 2019 gets holiday 16.
    QCOMPARE(field(table.words[2019 - 1995][column(8, 12)], 16), 16);
    // 22 September gets holiday 7 in both 2015 and 2009.
    QCOMPARE(field(table.words[2015 - 1995][column(9, 22)], 16), 7);
    QCOMPARE(field(table.words[2009 - 1995][column(9, 22)], 16), 7);
    // 11 August carries holiday 19 in every year from 2016 to 2019.
    for (int year = 2016; year <= 2019; ++year)
        QCOMPARE(field(table.words[year - 1995][column(8, 11)], 16), 19);
    // Only the holiday field changes.
    const qint32 fixed = table.words[2019 - 1995][column(8, 12)];
    // What remains after clearing the holiday bits is the file's own word, with the weekday of
    // position 24 × 372 + 228.
    QCOMPARE(fixed & ~(0x1F << 16), ((2019 - 1995) * 372 + column(8, 12)) % 7 << 11);
}

void TestDataFiles::shortDaysFile()
{
    TestHome home;
    BinaryStream out;
    for (int i = 0; i < 400; ++i)
        out.writeInt32(5);
    out.writeUInt8(1);
    writeFile(home.file("days"), out.data());
    Table table;
    DataFiles::openDays(home.file("days"), table.words);
    // Word 399 lands in row 1 at column 399 − 372 = 27. The single trailing byte cannot form word
    // 400, so column 28 and everything after it stay zero.
    QCOMPARE(table.words[1][27], 5); // word 399
    QCOMPARE(table.words[1][28], 0);
    QCOMPARE(table.words[10][100], 0);
}

void TestDataFiles::almanac()
{
    TestHome home;
    const QList<qint16> third(25, 3);
    QList<qint16> mixed(25, 4);
    mixed[0] = 3;
    writeFile(home.file("almanacDB"),
              almanacFile({{"節分", 2, third}, {"立春", 2, mixed}, {"彼岸", 3, QList<qint16>(25, 18)}}));
    Table table;
    // Setting low bits beforehand shows that openADB replaces only the almanac field and keeps the
    // rest of the word.
    table.words[0][column(2, 3)] = 0x7FF;
    QString version;
    QStringList names;
    QVERIFY(DataFiles::openADB(home.file("almanacDB"), version, names, table.words));
    QCOMPARE(version, QStringLiteral("ver 1"));
    // Item numbers are list positions: なし sits at 0, so the first item in the file is stamped as
    // 1.
    QCOMPARE(names, (QStringList{"なし", "節分", "立春", "彼岸"}));
    QCOMPARE(table.words[0][column(2, 3)], qint32(0x7FF | 2 << 21)); // overwritten by the later item
    QCOMPARE(field(table.words[1][column(2, 3)], 21), 1);
    QCOMPARE(field(table.words[1][column(2, 4)], 21), 2);
    QCOMPARE(field(table.words[24][column(3, 18)], 21), 3);
}

void TestDataFiles::almanacOutOfRange()
{
    TestHome home;
    QList<AlmanacItem> items;
    // Month 13 has no column, so this item is named but writes nothing.
    items << AlmanacItem{"bad month", 13, QList<qint16>(25, 1)};
    QList<qint16> badDays(25, 32);
    badDays[1] = -1;
    badDays[2] = 0;
    // Days 32, −1 and 0 all lie outside 1–31 and are skipped; the other 22 years also use day 32.
    items << AlmanacItem{"bad days", 1, badDays};
    for (int i = 3; i <= 33; ++i)
        items << AlmanacItem{"item", 5, QList<qint16>(25, qint16(i < 32 ? 1 : 2))};
    writeFile(home.file("almanacDB"), almanacFile(items));
    Table table;
    QString version;
    QStringList names;
    QVERIFY(DataFiles::openADB(home.file("almanacDB"), version, names, table.words));
    QCOMPARE(names.size(), 34);
    QCOMPARE(field(table.words[0][column(5, 1)], 21), 31);
    // Items 32 and 33 do not fit the field and leave the words alone.
    QCOMPARE(table.words[0][column(5, 2)], 0);
    // No other word in any row may change, which shows that every out-of-range item was dropped.
    for (const auto &row : table.words) {
        for (int c = 0; c < 372; ++c) {
            if (c != column(5, 1))
                QCOMPARE(row[c], 0);
        }
    }
}

void TestDataFiles::almanacWithoutDaysFile()
{
    TestHome home;
    Table table;
    // With no days file, openDays leaves the table alone, so even the fixed 2019 holiday is not
    // written.
    DataFiles::openDays(home.file("days"), table.words);
    QCOMPARE(table.words[24][column(8, 12)], 0);
}

void TestDataFiles::damagedAlmanac()
{
    TestHome home;
    const QByteArray whole = almanacFile({{"a", 1, QList<qint16>(25, 1)}, {"b", 1, QList<qint16>(25, 2)}});
    // Cutting three bytes leaves item b without its full day list. The reader drops b entirely,
    // both name and stamps, but keeps a and still reports success.
    writeFile(home.file("almanacDB"), whole.chopped(3));
    Table table;
    QString version;
    QStringList names;
    QVERIFY(DataFiles::openADB(home.file("almanacDB"), version, names, table.words));
    QCOMPARE(names, (QStringList{"なし", "a"}));
    QCOMPARE(field(table.words[0][column(1, 2)], 21), 0);

    // A version whose length byte claims 9 bytes when only 3 are present makes openADB fail.
    writeFile(home.file("almanacDB"), QByteArray("\x09ver", 4));
    QVERIFY(!DataFiles::openADB(home.file("almanacDB"), version, names, table.words));
}

void TestDataFiles::anniversaries()
{
    TestHome home;
    BinaryStream out;
    out.writePString("anniv 2");
    // openNDB reads 397 day blocks into days[1..397], then a 32-bit rule count, then that many
    // rule blocks, which it appends after the entries already in rules.
    for (int i = 1; i <= 397; ++i)
        out.writeBlock("day" + QByteArray::number(i));
    out.writeInt32(2);
    out.writeBlock("0120\tfirst");
    out.writeBlock("1132\tsecond");
    writeFile(home.file("anniversaryDB"), out.data());
    std::array<QString, 398> days;
    QStringList rules{QString()};
    QString version;
    QVERIFY(DataFiles::openNDB(home.file("anniversaryDB"), version, days, rules));
    QCOMPARE(version, QStringLiteral("anniv 2"));
    QVERIFY(days[0].isEmpty());
    QCOMPARE(days[1], QStringLiteral("day1"));
    QCOMPARE(days[397], QStringLiteral("day397"));
    QCOMPARE(rules, (QStringList{QString(), "0120\tfirst", "1132\tsecond"}));

    // A damaged rule count changes nothing.
    BinaryStream damaged(out.data().left(out.data().size() - 30));
    writeFile(home.file("anniversaryDB"), damaged.data());
    std::array<QString, 398> untouched;
    QStringList noRules;
    QString noVersion = QStringLiteral("不明");
    // The read is all or nothing: on failure, version, days and rules keep their earlier values.
    QVERIFY(!DataFiles::openNDB(home.file("anniversaryDB"), noVersion, untouched, noRules));
    QCOMPARE(noVersion, QStringLiteral("不明"));
    QVERIFY(untouched[1].isEmpty());
    QVERIFY(noRules.isEmpty());
}

void TestDataFiles::eventTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    QTest::newRow("whole") << blocksFile("h1", 366, "ev") << true;
    // Bytes after the 366th block are ignored.
    QTest::newRow("trailing bytes") << blocksFile("h1", 366, "ev") + "xx" << true;
    QTest::newRow("one day short") << blocksFile("h1", 365, "ev") << false;
    // Data after three blocks that cannot form a fourth block must make the read fail instead of
    // reading past the end.
    QTest::newRow("huge block") << blocksFile("h1", 3, "ev") + QByteArray::fromHex("7fffffff") << false;
}

void TestDataFiles::eventTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    TestHome home;
    writeFile(home.file("historyDB"), bytes);
    // Index 0 is unused; the blocks fill days 1 to 366.
    std::array<QString, 367> days;
    QString version = QStringLiteral("不明");
    QCOMPARE(DataFiles::openEventDB(home.file("historyDB"), version, days), read);
    QCOMPARE(version, read ? QStringLiteral("h1") : QStringLiteral("不明"));
    QCOMPARE(days[366], read ? QStringLiteral("ev366") : QString());
    QCOMPARE(days[1], read ? QStringLiteral("ev1") : QString());
}

void TestDataFiles::missingFiles()
{
    TestHome home;
    Table table;
    QString version = QStringLiteral("不明");
    QStringList names{QStringLiteral("x")};
    // A missing file fails and leaves both names and version as they were.
    QVERIFY(!DataFiles::openADB(home.file("almanacDB"), version, names, table.words));
    QCOMPARE(names, QStringList{QStringLiteral("x")});
    std::array<QString, 367> days;
    QVERIFY(!DataFiles::openEventDB(home.file("foreignDB"), version, days));
    QCOMPARE(version, QStringLiteral("不明"));
}

void TestDataFiles::categories_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("count");
    const QStringList builtIn{"未分類", "食事"};
    // Three names after the ckid header replace the list, and the offered count becomes 2.
    QTest::newRow("names, the last a spare") << pairFile({"ckid", "仕事", "旅行", "その他"})
                                             << QStringList{"仕事", "旅行", "その他"} << 2;
    QTest::newRow("one name") << pairFile({"ckid", "仕事"}) << QStringList{"仕事"} << 1;
    // Chopping two bytes damages 旅行, so only the complete name before it is taken.
    QTest::newRow("cut last name") << pairFile({"ckid", "仕事", "旅行"}).chopped(2) << QStringList{"仕事"} << 1;
    // With no name after the header, both the list and the count of 7 stay unchanged.
    QTest::newRow("header only") << pairFile({"ckid"}) << builtIn << 7;
    QTest::newRow("empty") << QByteArray() << builtIn << 7;
}

void TestDataFiles::categories()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    TestHome home;
    writeFile(home.file("ckid"), bytes);
    QStringList categories{"未分類", "食事"};
    qint32 offered = 7;
    DataFiles::openCkid(home.file("ckid"), categories, offered);
    QCOMPARE(categories, expected);
    QCOMPARE(offered, count);

    QStringList untouched{"x"};
    DataFiles::openCkid(home.file("missing"), untouched, offered);
    QCOMPARE(untouched, QStringList{"x"});
}

void TestDataFiles::tags_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("two pictures") << 2 << QStringList{"text", "pict", "text", "pict"};
    QTest::newRow("one picture") << 1 << QStringList{"text", "pict", "", ""};
    QTest::newRow("no pictures") << 0 << QStringList{"", "", "", ""};
}

void TestDataFiles::tags()
{
    QFETCH(int, pictures);
    QFETCH(QStringList, kinds);
    TestHome home;
    // The four entries after the header become four tags; tags 1 and 3 take their images from
    // btag.129.png and btag.130.png.
    writeFile(home.file("btag"), pairFile({"btag", "会議", "", "旅", ""}));
    for (int i = 0; i < pictures; ++i) {
        // Each picture is one pixel wider than the one before, so its width shows which file
        // reached which tag.
        QImage picture(4 + i, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(home.file(QStringLiteral("btag.%1.png").arg(129 + i))));
    }
    // Starting with one entry shows that the file decides the final size of four, not one plus
    // four.
    QList<Globals::Tag> tags(1);
    QVERIFY(DataFiles::openBtag(home.file("btag"), tags));
    QCOMPARE(tags.size(), 4);
    QCOMPARE(tags[0].text, QStringLiteral("会議"));
    QCOMPARE(tags[2].text, QStringLiteral("旅"));
    // The kinds of a text/picture pair are set only when its picture file exists; otherwise both
    // stay empty, even though tag 2 has text.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(tags[k].kind, kinds[k]);
    if (pictures >= 1)
        QCOMPARE(tags[1].pict.width(), 4);
    if (pictures == 2)
        QCOMPARE(tags[3].pict.width(), 5);
}

void TestDataFiles::tagHeader()
{
    TestHome home;
    writeFile(home.file("btag"), pairFile({"gatb", "会議"}));
    QList<Globals::Tag> tags(1);
    QVERIFY(!DataFiles::openBtag(home.file("btag"), tags));
    // A wrong header fails and also empties the list.
    QVERIFY(tags.isEmpty());
    QVERIFY(!DataFiles::openBtag(home.file("none"), tags));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"

/*
 * Checks the colour tables: the fixed 21-entry drawing palette, the default 17-entry text palette,
 * and the "txtclr" preference file that saveClrTxt writes and openClrTxt reads back. Each file
 * test runs inside a TestHome, so AppPaths::preferenceFolder() points at a scratch folder. The
 * file holds a length-prefixed "txtclr" tag, a 32-bit count and that many 32-bit RGB words, which
 * is the layout fileWith rebuilds byte for byte.
 */
#include "services/ColorTables.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "TestHome.h"

#include <QtTest>

#include <array>

class TestColorTables : public QObject
{
    Q_OBJECT

private slots:
    void drawingColours();
    void defaultsAndFirstFile();
    void roundTrip();
    void partialFiles_data();
    void partialFiles();
    void noFolderWritesNothing();
};

namespace {

using TextColors = std::array<QColor, 17>;

// QColor::rgb() puts alpha in the top byte, so masking to 24 bits makes comparisons ignore it;
// opaque white 0xFFFFFFFF becomes 0xFFFFFF.
quint32 rgb(const QColor &color)
{
    return color.rgb() & 0xFFFFFF;
}

TextColors defaults()
{
    TextColors colors{};
    ColorTables::initColorTxt(colors);
    return colors;
}

// The declared count may differ from the number of colours that follow, so the reader can be
// probed with short, long and negative counts.
QByteArray fileWith(qint32 count, const QList<quint32> &colors)
{
    BinaryStream out;
    out.writePString("txtclr");
    out.writeInt32(count);
    for (quint32 color : colors)
        out.writeUInt32(color);
    return out.data();
}

} // namespace

void TestColorTables::drawingColours()
{
    std::array<QColor, 21> colors;
    colors.fill(QColor(0x123456));
    ColorTables::initColor(colors);
    QCOMPARE(rgb(colors[0]), 0x123456u); // scratch entry untouched
    QCOMPARE(rgb(colors[2]), 0xFFFFFFu);
    QCOMPARE(rgb(colors[11]), 0x9A9A9Au);
    QCOMPARE(rgb(colors[18]), 0xFFFFF5u);
    QCOMPARE(rgb(colors[20]), 0x000000u);
}

void TestColorTables::defaultsAndFirstFile()
{
    TestHome home;
    const TextColors colors = defaults();
    const QList<quint32> expected = {0x000000, 0xFF6402, 0xDD0806, 0xF20884, 0x02ABEA, 0x0000D4, 0x006411, 0x562C05};
    // Only the first 16 entries are checked, because entry 16 never goes to or comes from the
    // file.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(rgb(colors[i]), i < 8 ? expected[i] : 0xFFFFFFu);

    TextColors read = colors;
    ColorTables::openClrTxt(AppPaths::preferenceFolder(), read); // no file yet
    QCOMPARE(read, colors);
    QVERIFY(ColorTables::saveClrTxt(AppPaths::preferenceFolder(), colors));
    QFile file(AppPaths::preferenceFolder() + "txtclr");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), fileWith(16, expected + QList<quint32>(8, 0xFFFFFF)));
    // 7 bytes of tag (one length byte plus "txtclr"), 4 bytes of count and 16 × 4 bytes of colours
    // give 75.
    QCOMPARE(file.size(), 75);
}

void TestColorTables::roundTrip()
{
    TestHome home;
    TextColors colors = defaults();
    colors[9] = QColor(0xABCDEF);
    colors[15] = QColor(0x010203);
    QVERIFY(ColorTables::saveClrTxt(AppPaths::preferenceFolder(), colors));
    TextColors read{};
    ColorTables::openClrTxt(AppPaths::preferenceFolder(), read);
    QCOMPARE(rgb(read[9]), 0xABCDEFu);
    QCOMPARE(rgb(read[15]), 0x010203u);
    QCOMPARE(rgb(read[1]), 0xFF6402u);
}

void TestColorTables::partialFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("fromFile");
    const QList<quint32> ones(20, 0x111111);
    QTest::newRow("count 8") << fileWith(8, ones.mid(0, 8)) << 8;
    // The reader keeps only the low 24 bits, so both words load as 0x111111.
    QTest::newRow("top byte set") << fileWith(2, {0xFF111111, 0xAB111111}) << 2;
    QTest::newRow("shorter than count") << fileWith(16, ones.mid(0, 5)) << 5;
    // A count of 1000 is capped to the 16 table entries, even though 20 words follow.
    QTest::newRow("count beyond the table") << fileWith(1000, ones) << 16;
    QTest::newRow("negative count") << fileWith(-5, ones) << 0;
    QTest::newRow("tag only") << QByteArray("\x06txtclr", 7) << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestColorTables::partialFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, fromFile);
    TestHome home;
    QFile file(AppPaths::preferenceFolder() + "txtclr");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TextColors read = defaults();
    ColorTables::openClrTxt(AppPaths::preferenceFolder(), read);
    const TextColors standard = defaults();
    // No row loads entry 16 from the file, so it must still equal the default.
    for (int i = 0; i < 17; ++i)
        QCOMPARE(read[i], i < fromFile ? QColor(0x111111) : standard[i]);
}

void TestColorTables::noFolderWritesNothing()
{
    TestHome home;
    const QString missing = home.file("nowhere/");
    // The path names a folder that does not exist; the save must fail rather than create it.
    QVERIFY(!ColorTables::saveClrTxt(missing, defaults()));
    QVERIFY(!QFileInfo::exists(missing));
}

QTEST_GUILESS_MAIN(TestColorTables)
#include "tst_colortables.moc"

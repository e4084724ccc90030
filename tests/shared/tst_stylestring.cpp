#include "shared/Globals.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace Globals;

namespace {

// The defaults give a plain run in Osaka at size 12 in black, so each test names only what it
// changes.
StyledText::Run makeRun(const QString &text, const QString &font = QStringLiteral("Osaka"), int size = 12,
                        QColor color = Qt::black)
{
    StyledText::Run run;
    run.text = text;
    run.font = font;
    run.size = size;
    run.color = color;
    return run;
}

QByteArray encode(const QList<StyledText::Run> &runs)
{
    QTextDocument doc;
    StyledText styled;
    styled.runs = runs;
    styled.toDocument(doc);
    return gStyleGet(doc);
}

} // namespace

class TstStyleString : public QObject
{
    Q_OBJECT

private slots:
    void recordLayout()
    {
        StyledText::Run run = makeRun(QStringLiteral("abc"), QStringLiteral("Arial"), 12, QColor(0x12, 0x34, 0x56));
        run.bold = true;
        run.underline = true;
        const QByteArray bytes = encode({run});
        // Nineteen bytes: a nine-byte header, split in the expected value as three bytes for bold,
        // italic and underline, two for the size 12 and four for the colour, then "Arial" with its
        // NUL (6 bytes) and "abc" with its NUL (4 bytes).
        QCOMPARE(bytes.size(), 19);
        QCOMPARE(bytes, QByteArray::fromHex("010001" "000c" "00123456") + "Arial" + '\0' + "abc" + '\0');
    }

    void emptyFontAndEmptyText()
    {
        // The first record has nothing between its header and the NUL that ends the font name, and
        // the text "x"; the second names Osaka and has empty text. The assertions read the first
        // header back as italic, size -10 and red.
        const QByteArray record = QByteArray::fromHex("000100" "fff6" "00ff0000") + '\0' + "x" + '\0'
                                  + QByteArray::fromHex("000000" "000a" "00000000") + "Osaka" + '\0' + '\0';
        const StyledText plain = gStyleSet(record);
        QCOMPARE(plain.runs.size(), 2);
        QCOMPARE(plain.runs.at(0).font, QString());
        QVERIFY(plain.runs.at(0).italic);
        QCOMPARE(plain.runs.at(0).size, -10);
        QCOMPARE(plain.runs.at(0).color, QColor(255, 0, 0));
        QCOMPARE(plain.runs.at(1).text, QString());
        QCOMPARE(plain.runs.at(1).font, QStringLiteral("Osaka"));
        QCOMPARE(plain.text(), QStringLiteral("x"));
        // gStyleSetAlt puts the given name only where a record's font is empty, and keeps a named
        // font as it is.
        const StyledText alt = gStyleSetAlt(record, QStringLiteral("Hiragino"));
        QCOMPARE(alt.runs.at(0).font, QStringLiteral("Hiragino"));
        QCOMPARE(alt.runs.at(1).font, QStringLiteral("Osaka"));
    }

    void roundTrip()
    {
        StyledText::Run first = makeRun(QStringLiteral("日記の一行目\r二行目は"), QStringLiteral("Osaka"), 14);
        first.bold = true;
        StyledText::Run second = makeRun(QStringLiteral("赤い字"), QStringLiteral("Osaka"), 14, QColor(200, 0, 0));
        second.italic = true;
        StyledText::Run third = makeRun(QStringLiteral("\r最後"), QStringLiteral("System"), 9);
        third.underline = true;
        const QByteArray bytes = encode({first, second, third});
        const StyledText back = gStyleSet(bytes);
        QCOMPARE(back.runs.size(), 3);
        QCOMPARE(back.text(), QStringLiteral("日記の一行目\r二行目は赤い字\r最後"));
        QCOMPARE(gStyleText(bytes), back.text());
        // The first line ends at the first carriage return, even though that return lies inside
        // the first run.
        QCOMPARE(gStyleFirstLine(bytes), QStringLiteral("日記の一行目"));
        QCOMPARE(back.runs.at(1).color, QColor(200, 0, 0));
        QVERIFY(back.runs.at(0).bold && !back.runs.at(0).italic);
        QVERIFY(back.runs.at(1).italic && !back.runs.at(1).bold);
        QVERIFY(back.runs.at(2).underline);
        QCOMPARE(back.runs.at(2).size, 9);
        QCOMPARE(back.runs.at(2).font, QStringLiteral("System"));
        // Writing the decoded text again gives the same bytes.
        QCOMPARE(encode(back.runs), bytes);
        QTextDocument doc;
        back.toDocument(doc);
        QCOMPARE(doc.blockCount(), 3);
    }

    void emptyText()
    {
        QTextDocument doc;
        // An empty document gives no bytes at all, not a header with empty text.
        QCOMPARE(gStyleGet(doc), QByteArray());
        QVERIFY(gStyleSet(QByteArray()).isEmpty());
        QVERIFY(!gStyleCount(QByteArray()));
    }

    void damagedStringsStopCleanly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("runs");
        // One complete record, font "F" and text "ok", used as the good part before a cut.
        const QByteArray good = QByteArray::fromHex("000000000c00000000") + "F" + '\0' + "ok" + '\0';
        // Decoding keeps each whole record before the first broken one: two bytes are too short
        // for a header, a name or a text without its NUL ends the string, and fifty bytes of 0x7f
        // give no run.
        QTest::newRow("short header") << QByteArray::fromHex("0100") << 0;
        QTest::newRow("no end of name") << QByteArray::fromHex("000000000c00000000") + "Font" << 0;
        QTest::newRow("no end of text") << QByteArray::fromHex("000000000c00000000") + "F" + '\0' + "abc" << 0;
        QTest::newRow("good then cut") << good + QByteArray::fromHex("0000") << 1;
        QTest::newRow("garbage") << QByteArray(50, '\x7f') << 0;
        // A character cut between two runs decodes in each run on its own.
        const QByteArray ka = QStringLiteral("日記").toUtf8();
        // The two characters are six bytes in UTF-8, three each; left(4) ends one byte into the
        // second character and mid(4) holds its other two bytes, and the row still expects two
        // runs.
        QTest::newRow("character split between runs")
            << QByteArray::fromHex("000000000c00000000") + "F" + '\0' + ka.left(4) + '\0'
                   + QByteArray::fromHex("000000000c00000000") + "F" + '\0' + ka.mid(4) + '\0'
            << 2;
        // The carriage return after the cut character must still end the first line, which the
        // test compares against gStyleFirstLine.
        QTest::newRow("line end after a cut character")
            << QByteArray::fromHex("000000000c00000000") + "F" + '\0' + ka.left(4) + "\r次" + '\0' << 1;
        QTest::newRow("line end in the second run")
            << good + QByteArray::fromHex("000000000c00000000") + "F" + '\0' + "ab\rcd" + '\0' << 2;
    }

    void damagedStringsStopCleanly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, runs);
        QCOMPARE(gStyleSet(bytes).runs.size(), runs);
        // The plain text stops where the runs stop.
        QCOMPARE(gStyleText(bytes), gStyleSet(bytes).text());
        // The first line is the decoded text up to the first gCR, or all of it when there is none.
        QCOMPARE(gStyleFirstLine(bytes), gStyleSet(bytes).text().section(gCR, 0, 0));
    }

    void styling_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("styled");
        StyledText::Run bold = makeRun(QStringLiteral("b"));
        bold.bold = true;
        // A single run counts as unstyled even when it is bold; only a difference between runs in
        // colour, bold, size or font counts, and runs that differ only in text do not.
        QTest::newRow("single run") << encode({bold}) << false;
        QTest::newRow("colour only")
            << encode({makeRun(QStringLiteral("a")), makeRun(QStringLiteral("b"), QStringLiteral("Osaka"), 12, Qt::red)})
            << true;
        QTest::newRow("bold") << encode({makeRun(QStringLiteral("a")), bold}) << true;
        QTest::newRow("size") << encode({makeRun(QStringLiteral("a")), makeRun(QStringLiteral("b"), QStringLiteral("Osaka"), 10)})
                              << true;
        QTest::newRow("font") << encode({makeRun(QStringLiteral("a")), makeRun(QStringLiteral("b"), QStringLiteral("Arial"))})
                              << true;
        const QByteArray same = QByteArray::fromHex("000000000c00000000") + "F" + '\0';
        QTest::newRow("same style, other text") << same + "one" + '\0' + same + "two" + '\0' << false;
    }

    void styling()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, styled);
        QCOMPARE(gStyleCount(bytes), styled);
    }

    void paragraphAlignments()
    {
        QTextDocument doc;
        // A document with nothing in it gives an empty string, not a code for its one empty block.
        QCOMPARE(gGetPAlign(doc), QString());
        QTextCursor cursor(&doc);
        const Qt::Alignment aligns[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                cursor.insertBlock();
            QTextBlockFormat format;
            format.setAlignment(aligns[i]);
            cursor.setBlockFormat(format);
            cursor.insertText(QStringLiteral("line"));
        }
        // One code per block in order, joined with commas: centre gives 2, left 1 and right 3; a
        // block whose format sets no alignment gives 0.
        QCOMPARE(gGetPAlign(doc), QStringLiteral("2,1,3"));
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("plain"));
        QCOMPARE(gGetPAlign(doc), QStringLiteral("2,1,3,0"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        // A CR LF pair is one line end and becomes one CR, while LF CR is two line ends and
        // becomes two.
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\rb");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a\rb");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
        QTest::newRow("two LF") << QStringLiteral("a\n\nb") << QStringLiteral("a\r\rb");
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\rb");
    }

    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(gStandardCRLF(text), result);
    }

    void fontNamesFromStyleData()
    {
        // Two bytes read high byte first: 0x01 × 256 + 0x02 = 258, and ffff gives 65535, so the
        // value is never negative.
        QCOMPARE(gBinToInt(QByteArray::fromHex("0102")), 258);
        QCOMPARE(gBinToInt(QByteArray::fromHex("ffff")), 65535);
        // A count of 2 followed by two 20-byte elements that differ only in byte 8.
        QByteArray data = QByteArray::fromHex("0002");
        QByteArray element(20, '\0');
        data += element;
        element[8] = 0x40; // 16384
        data += element;
        QStringList names{QStringLiteral("kept")};
        // Names are appended after those the list already holds, one per element in the data's
        // order.
        gStyleGetFname(data, names);
        QCOMPARE(names, (QStringList{QStringLiteral("kept"), QStringLiteral("System"), QStringLiteral("Osaka")}));
        // A count larger than the data stops at the data's end.
        names.clear();
        // The count claims 0x7fff elements but one is present, so one name is added and reading
        // stops at the data's end.
        gStyleGetFname(QByteArray::fromHex("7fff") + element, names);
        QCOMPARE(names.size(), 1);
    }
};

QTEST_MAIN(TstStyleString)
#include "tst_stylestring.moc"

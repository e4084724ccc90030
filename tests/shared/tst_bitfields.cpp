/*
 * Pins the bit-field helpers on 32-bit signed words: gBitR reads count bits starting at bit first,
 * and gBitW replaces those bits with a value. Table rows drive readField and writeField through
 * QFETCH. A round-trip sweep checks every field that stays below the sign bit, and a last case
 * pins the two bool/int converters.
 */
#include "shared/Globals.h"

#include <QtTest>

using namespace Globals;

namespace {
// A day-flag word: weekday 3, holiday 5, almanac item 2.
const qint32 kWord = (3 << 11) | (5 << 16) | (2 << 21);
}

class TstBitFields : public QObject
{
    Q_OBJECT

private slots:
    void readField_data()
    {
        QTest::addColumn<qint32>("word");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint32>("value");
        QTest::newRow("weekday") << kWord << 11 << 3 << 3;
        QTest::newRow("holiday") << kWord << 16 << 5 << 5;
        QTest::newRow("almanac") << kWord << 21 << 5 << 2;
        QTest::newRow("old-calendar start") << kWord << 0 << 6 << 0;
        // A zero-width field reads as 0 wherever it starts.
        QTest::newRow("no bits") << kWord << 5 << 0 << 0;
        QTest::newRow("link") << qint32(0x7ABC1234) << 0 << 16 << 0x1234;
        QTest::newRow("upper half") << qint32(0x7ABC1234) << 16 << 16 << 0x7ABC;
        // Bit 31 reads as 1, not -1, so the extracted field is not sign-extended.
        QTest::newRow("top bit is unsigned") << qint32(0x80000000) << 31 << 1 << 1;
    }

    void readField()
    {
        QFETCH(qint32, word);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(qint32, value);
        QCOMPARE(gBitR(word, first, count), value);
    }

    void writeField_data()
    {
        QTest::addColumn<qint32>("word");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<qint32>("result");
        QTest::newRow("almanac to 7") << kWord << 21 << 5 << 7 << ((3 << 11) | (5 << 16) | (7 << 21));
        QTest::newRow("clear upper half") << qint32(0x7ABC1234) << 16 << 16 << 0 << qint32(0x1234);
        QTest::newRow("set link") << qint32(0x7ABC1234) << 0 << 16 << 0x55 << qint32(0x7ABC0055);
        // gBitW does not mask the value to count bits: 5 is binary 101, so its top bit lands at
        // bit 6, outside the two-bit field at bits 4 and 5, and the result is 0x50.
        QTest::newRow("unmasked value runs over") << qint32(0) << 4 << 2 << 5 << qint32(5 << 4);
        QTest::newRow("bit 31") << qint32(1) << 31 << 1 << 1 << qint32(0x80000001);
    }

    void writeField()
    {
        QFETCH(qint32, word);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(qint32, value);
        QFETCH(qint32, result);
        QCOMPARE(gBitW(word, first, count, value), result);
    }

    void writeThenReadEveryField()
    {
        for (int first = 0; first < 31; ++first) {
            // first + count stays at or below 31, so value << first never reaches the sign bit;
            // bit 31 is covered only by the table rows.
            for (int count = 1; first + count <= 31; ++count) {
                const qint32 value = (1 << count) - 1;
                const qint32 word = gBitW(0x2A5A5A5A, first, count, value);
                QCOMPARE(gBitR(word, first, count), value);
                // Writing 0 must clear the field and leave every bit outside it as in the starting
                // pattern; ~(value << first) masks out just the field.
                QCOMPARE(gBitW(word, first, count, 0) & ~(value << first), 0x2A5A5A5A & ~(value << first));
            }
        }
    }

    void conversions()
    {
        // gConvBI gives 1 when the bool matches the second argument. gConvIB with false maps 0 to
        // true and 1 to false; with true it maps 2 to true and -1 to false.
        QCOMPARE(gConvBI(true, true), 1);
        QCOMPARE(gConvBI(false, true), 0);
        QCOMPARE(gConvBI(true, false), 0);
        QCOMPARE(gConvBI(false, false), 1);
        QCOMPARE(gConvIB(0, false), true);
        QCOMPARE(gConvIB(2, true), true);
        QCOMPARE(gConvIB(-1, true), false);
        QCOMPARE(gConvIB(1, false), false);
    }
};

QTEST_GUILESS_MAIN(TstBitFields)
#include "tst_bitfields.moc"

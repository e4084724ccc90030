/*
 * Tests DecimalText. leadingNumber reads a signed decimal number at the start of a byte string and
 * clamps it to the qint32 range. append must add exactly what QByteArray::number writes to a
 * buffer that already holds text, and return the whole buffer.
 */
#include "util/DecimalText.h"

#include <QtTest>

class TestDecimalText : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint32>("value");
        QTest::newRow("digits") << QByteArray("101") << 101;
        QTest::newRow("text after") << QByteArray("12 questions") << 12;
        QTest::newRow("leading spaces") << QByteArray("  7") << 7;
        QTest::newRow("minus") << QByteArray("-40") << -40;
        QTest::newRow("plus") << QByteArray("+3") << 3;
        QTest::newRow("no number") << QByteArray("abc") << 0;
        // Leading spaces are skipped, but a sign must be directly followed by a digit; text
        // without a number gives 0.
        QTest::newRow("sign only") << QByteArray("- 5") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        // Out-of-range values saturate: twenty nines give 2147483647, and -99999999999 gives
        // -2147483648.
        QTest::newRow("too large") << QByteArray("99999999999999999999") << std::numeric_limits<qint32>::max();
        QTest::newRow("too small") << QByteArray("-99999999999") << std::numeric_limits<qint32>::min();
        QTest::newRow("smallest") << QByteArray("-2147483648") << std::numeric_limits<qint32>::min();
    }

    void leadingNumber()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint32, value);
        QCOMPARE(DecimalText::leadingNumber(text), value);
    }

    void appendWritesWhatNumberWrites_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-40);
        // The quint32 cast keeps this value positive and above the signed 32-bit range once
        // widened to qint64.
        QTest::newRow("colour above the signed range") << qint64(quint32(0xFFFFFFC6));
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
        QTest::newRow("largest") << std::numeric_limits<qint64>::max();
    }

    void appendWritesWhatNumberWrites()
    {
        QFETCH(qint64, value);
        // The buffer already holds text, so the comparison shows append adds to it rather than
        // replacing it.
        QByteArray out("12\t");
        QCOMPARE(DecimalText::append(out, value), QByteArray("12\t") + QByteArray::number(value));
    }
};

QTEST_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"

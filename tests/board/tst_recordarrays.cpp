/*
 * Checks a pool that holds at most one large DayRecord array between boards. take(n) hands out n
 * records and reuses a kept array when it is big enough. keep() hands an array back and empties
 * the caller's list, capacity() reports what is held and release() drops it.
 */
#include "board/RecordArrays.h"

#include <QtTest>

class TestRecordArrays : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keptArrayIsHandedOutAgain();
    void nothingIsKeptAfterReleaseUntilTheNextTake();
};

namespace {

// Records enough that their array is kept.
constexpr qsizetype kLargeBoard = 5000;

} // namespace

void TestRecordArrays::init()
{
    // Drop anything an earlier test left in the pool, so capacity() starts at zero.
    RecordArrays::release();
}

void TestRecordArrays::keptArrayIsHandedOutAgain()
{
    QList<DayRecord> records = RecordArrays::take(kLargeBoard);
    QCOMPARE(records.size(), kLargeBoard);
    const DayRecord *array = records.constData();
    records[5].year = 2010;
    records[5].text = "晴れ";
    RecordArrays::keep(records);
    QVERIFY(records.isEmpty());
    QVERIFY(RecordArrays::capacity() >= kLargeBoard);
    // Asking for fewer records than were kept still reuses the same storage with every record
    // reset, and it leaves the pool empty again.
    const QList<DayRecord> again = RecordArrays::take(kLargeBoard - 1);
    QCOMPARE(again.constData(), array);
    QCOMPARE(again.size(), kLargeBoard - 1);
    QVERIFY(!again[5].isLive());
    QVERIFY(again[5].text.isEmpty());
    QCOMPARE(RecordArrays::capacity(), 0);
}

void TestRecordArrays::nothingIsKeptAfterReleaseUntilTheNextTake()
{
    QList<DayRecord> lastBoard = RecordArrays::take(kLargeBoard);
    RecordArrays::release();
    // The last document's board goes after it was given up.
    RecordArrays::keep(lastBoard);
    // After release() the pool refuses arrays until take() is called again, as the take(10) below
    // shows.
    QCOMPARE(RecordArrays::capacity(), 0);
    const QList<DayRecord> next = RecordArrays::take(10);
    QList<DayRecord> other = RecordArrays::take(kLargeBoard);
    RecordArrays::keep(other);
    QVERIFY(RecordArrays::capacity() >= kLargeBoard);
    QCOMPARE(next.size(), 10);
}

QTEST_MAIN(TestRecordArrays)
#include "tst_recordarrays.moc"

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
    RecordArrays::release();
}

void TestRecordArrays::keptArrayIsHandedOutAgain()
{
    QList<DayRecord> records = RecordArrays::take(kLargeBoard);
    records.resize(kLargeBoard);
    const DayRecord *array = records.constData();
    RecordArrays::keep(records);
    QVERIFY(records.isEmpty());
    QVERIFY(RecordArrays::capacity() >= kLargeBoard);
    const QList<DayRecord> again = RecordArrays::take(kLargeBoard);
    QCOMPARE(again.constData(), array);
    QVERIFY(again.isEmpty());
    QCOMPARE(RecordArrays::capacity(), 0);
}

void TestRecordArrays::nothingIsKeptAfterReleaseUntilTheNextTake()
{
    QList<DayRecord> lastBoard = RecordArrays::take(kLargeBoard);
    lastBoard.resize(kLargeBoard);
    RecordArrays::release();
    // The last document's board goes after it was given up.
    RecordArrays::keep(lastBoard);
    QCOMPARE(RecordArrays::capacity(), 0);
    const QList<DayRecord> next = RecordArrays::take(10);
    QList<DayRecord> other = RecordArrays::take(kLargeBoard);
    other.resize(kLargeBoard);
    RecordArrays::keep(other);
    QVERIFY(RecordArrays::capacity() >= kLargeBoard);
    QVERIFY(next.isEmpty());
}

QTEST_MAIN(TestRecordArrays)
#include "tst_recordarrays.moc"

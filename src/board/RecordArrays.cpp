#include "board/RecordArrays.h"

#include <mutex>

namespace {

// Smaller arrays come from the C library's heap, which reuses them itself.
constexpr qsizetype kSmallestKept = 64 * 1024 / qsizetype(sizeof(DayRecord));

struct Kept {
    std::mutex guard;
    QList<DayRecord> records;
    // False from release() to the next take(): the boards that go after the
    // last document was given up keep nothing.
    bool keeping = true;
};

Kept &kept()
{
    static Kept k;
    return k;
}

} // namespace

QList<DayRecord> RecordArrays::take(qsizetype count)
{
    Kept &k = kept();
    QList<DayRecord> records;
    {
        const std::lock_guard<std::mutex> lock(k.guard);
        k.keeping = true;
        // A small board's records are left to the heap, and the kept array
        // to the next large one.
        if (count >= kSmallestKept && k.records.capacity() >= count)
            records.swap(k.records);
    }
    records.reserve(count);
    return records;
}

void RecordArrays::keep(QList<DayRecord> &records)
{
    // A shared array is still another board's; its last user keeps it.
    if (!records.isDetached() || records.capacity() < kSmallestKept) {
        records = QList<DayRecord>();
        return;
    }
    // Emptied here, outside the lock: the texts let go of the member arrays
    // they lie in, which go back to be read into again. An array not
    // shared keeps its room when emptied.
    records.clear();
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    if (k.keeping && records.capacity() > k.records.capacity())
        records.swap(k.records);
    records = QList<DayRecord>();
}

void RecordArrays::release()
{
    QList<DayRecord> gone;
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    gone.swap(k.records);
    k.keeping = false;
}

qsizetype RecordArrays::capacity()
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    return k.records.capacity();
}

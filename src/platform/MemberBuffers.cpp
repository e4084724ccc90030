#include "MemberBuffers.h"

#include <QList>

#include <algorithm>
#include <mutex>
#include <new>

namespace {

// Smaller arrays come from the C library's heap, which reuses them itself.
constexpr qint64 kSmallestKept = 64 * 1024;
// Unused arrays kept at most: one for each document a search reads at once
// and for a save's members, without holding every array the session made.
constexpr int kMostUnused = 4;
// What unused arrays may hold beyond the arrays in use, and beyond the
// largest unused one, which is always kept for the next load of the largest
// document: a save of an open document needs about what its members hold; a
// search that met a few large documents leaves no more than this behind.
constexpr qint64 kUnusedBeyondInUse = 16 * 1024 * 1024;

struct Kept {
    std::mutex guard;
    QList<QByteArray> arrays;
};

Kept &kept()
{
    // Never destroyed: a read left running at the program's end may still
    // hand its arrays back.
    static Kept *const k = new Kept;
    return *k;
}

// An array is unused when the list's copy is its only one. The count is
// read with acquire: the thread that let go of the array last (reading its
// bytes) comes before the thread that takes it and writes them.
bool unused(const QByteArray &a)
{
    const QArrayData *d = const_cast<QByteArray &>(a).data_ptr().d_ptr();
    return !d || d->ref_.loadAcquire() == 1;
}

// Drops unused arrays beyond kMostUnused, and beyond what the arrays in use
// hold and the larger of kUnusedBeyondInUse and the largest unused array;
// the largest that fit are kept.
void trimUnused(QList<QByteArray> &arrays)
{
    std::stable_sort(arrays.begin(), arrays.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.capacity() > b.capacity(); });
    qint64 budget = kUnusedBeyondInUse;
    for (const QByteArray &a : arrays)
        if (!unused(a))
            budget += a.capacity();
    const auto largestUnused = std::find_if(arrays.cbegin(), arrays.cend(), unused);
    if (largestUnused != arrays.cend())
        budget += qMax<qint64>(0, largestUnused->capacity() - kUnusedBeyondInUse);
    int count = 0;
    arrays.removeIf([&](const QByteArray &a) {
        if (!unused(a))
            return false;
        if (count == kMostUnused || a.capacity() > budget)
            return true;
        ++count;
        budget -= a.capacity();
        return false;
    });
}

// Takes the smallest unused array with room for room bytes out of the list,
// when room fills most of it: a small document's texts stay in the array
// they were read into for as long as it is open, and in a large one they
// would hold it from the large document that needs it next. An empty array
// when there is none.
QByteArray bestFit(qint64 room)
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    // Arrays whose users have gone since the last call count as unused now.
    trimUnused(k.arrays);
    qsizetype best = -1;
    for (qsizetype i = 0; i < k.arrays.size(); ++i) {
        const QByteArray &a = k.arrays.at(i);
        if (unused(a) && a.capacity() >= room && a.capacity() < 2 * room
            && (best < 0 || a.capacity() < k.arrays.at(best).capacity()))
            best = i;
    }
    return best < 0 ? QByteArray() : k.arrays.takeAt(best);
}

} // namespace

QByteArray MemberBuffers::take(qint64 size)
{
    QByteArray bytes = takeRoom(size);
    if (bytes.capacity() >= size)
        bytes.resize(qsizetype(size));
    return bytes;
}

QByteArray MemberBuffers::takeRoom(qint64 room)
{
    QByteArray bytes = room >= kSmallestKept ? bestFit(room) : QByteArray();
    if (bytes.capacity() >= room) {
        bytes.resize(0);
        return bytes;
    }
    try {
        bytes.reserve(qsizetype(room));
    } catch (const std::bad_alloc &) {
        return {};
    }
    return bytes;
}

void MemberBuffers::keep(const QByteArray &bytes)
{
    if (bytes.capacity() < kSmallestKept)
        return;
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    const bool known = std::any_of(k.arrays.cbegin(), k.arrays.cend(),
                                   [&bytes](const QByteArray &a) { return a.constData() == bytes.constData(); });
    if (known)
        return;
    k.arrays.append(bytes);
    trimUnused(k.arrays);
}

void MemberBuffers::release()
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    k.arrays.clear();
}

qint64 MemberBuffers::unusedBytes()
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    trimUnused(k.arrays);
    qint64 total = 0;
    for (const QByteArray &a : k.arrays)
        if (unused(a))
            total += a.capacity();
    return total;
}

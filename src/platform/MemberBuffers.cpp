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

struct Kept {
    std::mutex guard;
    QList<QByteArray> arrays;
};

Kept &kept()
{
    static Kept k;
    return k;
}

// An array is unused when the list's copy is its only one.
bool unused(const QByteArray &a)
{
    return a.isDetached();
}

// Takes the smallest unused array with room for room bytes out of the list;
// an empty array when there is none.
QByteArray bestFit(qint64 room)
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    qsizetype best = -1;
    for (qsizetype i = 0; i < k.arrays.size(); ++i) {
        const QByteArray &a = k.arrays.at(i);
        if (unused(a) && a.capacity() >= room && (best < 0 || a.capacity() < k.arrays.at(best).capacity()))
            best = i;
    }
    return best < 0 ? QByteArray() : k.arrays.takeAt(best);
}

// Drops the smallest unused arrays beyond kMostUnused.
void trimUnused(QList<QByteArray> &arrays)
{
    std::stable_sort(arrays.begin(), arrays.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.capacity() > b.capacity(); });
    int unusedSeen = 0;
    arrays.removeIf([&unusedSeen](const QByteArray &a) { return unused(a) && ++unusedSeen > kMostUnused; });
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
    qint64 total = 0;
    for (const QByteArray &a : k.arrays)
        if (unused(a))
            total += a.capacity();
    return total;
}

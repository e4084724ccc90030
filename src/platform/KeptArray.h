#pragma once

#include <QList>
#include <QtGlobal>

#include <mutex>

// The array of a document's elements (a board's day records, a card
// document's pages), kept once its document has gone and handed to the next
// load. A document of thousands of them holds them in one large block, which
// the C library maps afresh for every load and gives back to the system
// when it is freed: a document closed and opened again would touch all of it
// anew. The elements go; the array alone is kept, the largest one met, until
// release(). Arrays under smallestKeptBytes are left to the C library's
// heap, which reuses them itself, and the kept array to the next large one.
//
// Safe on any thread: documents are also read on worker threads.
template <typename T, qsizetype smallestKeptBytes = 0>
class KeptArray
{
public:
    // count elements as a default T, in the kept array when it has room for
    // them and count is not small.
    static QList<T> take(qsizetype count)
    {
        QList<T> items;
        {
            Kept &k = kept();
            const std::lock_guard<std::mutex> lock(k.guard);
            k.keeping = true;
            if (count >= kSmallestKept && k.items.capacity() >= count)
                items.swap(k.items);
        }
        items.resize(count);
        return items;
    }

    // Keeps the array of items, emptied, when no one else shares it and it
    // is the largest met so far; items is left empty.
    static void keep(QList<T> &items)
    {
        // A shared array is still another document's; its last user keeps it.
        if (!items.isDetached() || items.capacity() < kSmallestKept) {
            items = QList<T>();
            return;
        }
        // Emptied here, outside the lock: the elements let go of what they
        // hold. An array not shared keeps its room when emptied.
        items.clear();
        Kept &k = kept();
        const std::lock_guard<std::mutex> lock(k.guard);
        if (k.keeping && items.capacity() > k.items.capacity())
            items.swap(k.items);
        items = QList<T>();
    }

    // Lets go of the kept array, and keeps none until the next take(). For
    // when the last document has closed: its elements may go only after.
    static void release()
    {
        QList<T> gone;
        Kept &k = kept();
        const std::lock_guard<std::mutex> lock(k.guard);
        gone.swap(k.items);
        k.keeping = false;
    }

    // The elements the kept array has room for, 0 when none is kept.
    static qsizetype capacity()
    {
        Kept &k = kept();
        const std::lock_guard<std::mutex> lock(k.guard);
        return k.items.capacity();
    }

private:
    static constexpr qsizetype kSmallestKept = smallestKeptBytes / qsizetype(sizeof(T));

    struct Kept {
        std::mutex guard;
        QList<T> items;
        // False from release() to the next take(): the documents that go
        // after the last one was given up keep nothing.
        bool keeping = true;
    };

    static Kept &kept()
    {
        // Never destroyed: a read left running at the program's end may
        // still hand its array back.
        static Kept *const shared = new Kept;
        return *shared;
    }
};

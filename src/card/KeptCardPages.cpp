#include "KeptCardPages.h"

#include <mutex>

namespace {

struct Kept {
    std::mutex guard;
    QList<CardPage> pages;
    // False from release() to the next take(): the documents closed after
    // the last one was given up keep nothing.
    bool keeping = true;
};

Kept &kept()
{
    static Kept shared;
    return shared;
}

} // namespace

QList<CardPage> KeptCardPages::take(qsizetype count)
{
    QList<CardPage> pages;
    {
        Kept &k = kept();
        const std::lock_guard<std::mutex> lock(k.guard);
        k.keeping = true;
        if (k.pages.capacity() >= count)
            pages.swap(k.pages);
    }
    pages.resize(count);
    return pages;
}

void KeptCardPages::keep(QList<CardPage> &pages)
{
    if (!pages.isDetached())
        return;
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    if (!k.keeping || pages.capacity() <= k.pages.capacity())
        return;
    // Emptied, an array no one shares keeps its room.
    pages.clear();
    pages.swap(k.pages);
}

void KeptCardPages::release()
{
    QList<CardPage> dropped;
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    dropped.swap(k.pages);
    k.keeping = false;
}

qsizetype KeptCardPages::capacity()
{
    Kept &k = kept();
    const std::lock_guard<std::mutex> lock(k.guard);
    return k.pages.capacity();
}

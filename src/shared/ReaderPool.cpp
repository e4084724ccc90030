#include "shared/ReaderPool.h"

#include <QThread>
#include <QThreadPool>

int ReaderPool::threads()
{
    return qBound(2, QThread::idealThreadCount() - 1, 4);
}

QThreadPool &ReaderPool::get()
{
    // Never destroyed: its destruction at the program's end would wait for
    // the reads left running.
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(threads());
        return made;
    }();
    return *pool;
}

#include "shared/ReaderPool.h"

#include <QThread>
#include <QThreadPool>

int ReaderPool::threads()
{
    return qBound(2, QThread::idealThreadCount() - 1, 4);
}

QThreadPool &ReaderPool::get()
{
    struct Sized : QThreadPool {
        Sized() { setMaxThreadCount(ReaderPool::threads()); }
    };
    static Sized pool;
    return pool;
}

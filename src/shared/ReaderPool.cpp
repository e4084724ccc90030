#include "shared/ReaderPool.h"

#include <QThread>
#include <QThreadPool>

int ReaderPool::threads()
{
    return qBound(2, QThread::idealThreadCount() - 1, 4);
}

QThreadPool &ReaderPool::get()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(threads());
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

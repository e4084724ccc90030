#include "shared/ReaderPool.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

int ReaderPool::threads()
{
    return qBound(2, QThread::idealThreadCount() - 1, 4);
}

QThreadPool &ReaderPool::get()
{
    struct Sized : QThreadPool {
        Sized()
        {
            setMaxThreadCount(ReaderPool::threads());
            // A read left running by a cancelled walk ends before the
            // program's windows and application go at its quit.
            if (QCoreApplication *app = QCoreApplication::instance())
                QObject::connect(app, &QCoreApplication::aboutToQuit, this, [this] { waitForDone(); });
        }
    };
    static Sized pool;
    return pool;
}

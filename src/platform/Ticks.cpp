/*
 * Counts sixtieths of a second from the first call of now(), scaling elapsed milliseconds, so 1500
 * ms gives 90.
 */
#include "Ticks.h"

#include <QElapsedTimer>

qint64 Ticks::now()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed() * kPerSecond / 1000;
}

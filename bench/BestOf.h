#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// The fastest of rounds runs of work, in milliseconds.
template<typename F>
double bestOf(int rounds, F work)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

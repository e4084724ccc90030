#pragma once

#include "platform/WalkProgress.h"

#include <QList>
#include <QTimer>

#include <functional>

// Runs walk with the progress of every long walk shown from its first step,
// so that the walk yields to the event loop after every step. A zero timer,
// which nothing but those yields lets through, reads progress() at every
// pass and hands it to onPass. The answer lists how far the walk had got
// each time it let events through (a pass that found no further progress
// than the one before is not listed again: one yield may pass it twice).
inline QList<int> passesDuring(const std::function<void()> &walk, const std::function<int()> &progress,
                               const std::function<void(int)> &onPass = {})
{
    const qint64 showAfter = WalkProgress::showAfter();
    WalkProgress::setShowAfter(0);
    QList<int> passes;
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        const int reached = progress();
        if (passes.isEmpty() || passes.last() != reached)
            passes << reached;
        if (onPass)
            onPass(reached);
    });
    pass.start();
    walk();
    pass.stop();
    WalkProgress::setShowAfter(showAfter);
    return passes;
}

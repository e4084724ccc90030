#include "shared/QtImageThreads.h"

#include "shared/ThreadSanitizerMarks.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <latch>
#include <memory>

void QtImageThreads::unwatch()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    // Threads that never expire: each is made and marked here, once, and no
    // later piece of Qt's work finds a thread of the pool unmarked.
    pool->setExpiryTimeout(-1);
    const int count = pool->maxThreadCount();
    // Each task holds its thread until every thread has one, so that the
    // tasks land on as many threads as the pool can have. Shared: a task may
    // still be leaving the latch when the caller's wait returns.
    const auto allStarted = std::make_shared<std::latch>(count);
    for (int i = 0; i < count; ++i) {
        pool->start([allStarted] {
            ThreadSanitizerMarks::unwatchThisThread();
            allStarted->arrive_and_wait();
        });
    }
    allStarted->wait();
}

namespace {
void unwatchAtStart() { QtImageThreads::unwatch(); }
} // namespace

Q_COREAPP_STARTUP_FUNCTION(unwatchAtStart)

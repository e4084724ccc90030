// Qt paints large areas in pieces on the threads of its shared pool
// (QThreadPool::globalInstance()), handing each piece over under its own
// locks, which ThreadSanitizer does not see: it would take the pieces of
// one picture for races. The program hands those threads nothing (its
// reads run on ReaderPool), so the sanitizer build, and only it, compiles
// this file into every program and test: the pool's threads go unwatched
// from the application's start.
#include "shared/ThreadSanitizerMarks.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <latch>
#include <memory>

namespace {

void unwatchQtImageThreads()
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

} // namespace

Q_COREAPP_STARTUP_FUNCTION(unwatchQtImageThreads)

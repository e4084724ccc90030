#include "shared/ReaderPool.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);

// Stands for the pool's queue in the marks of a hand-over.
char s_queue;

void handedOver() { __tsan_release(&s_queue); }
void takenOver() { __tsan_acquire(&s_queue); }
#else
void handedOver() {}
void takenOver() {}
#endif

} // namespace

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

void ReaderPool::start(std::function<void()> job)
{
    QRunnable *runnable = QRunnable::create([job = std::move(job)] {
        takenOver();
        job();
    });
    handedOver();
    get().start(runnable);
}

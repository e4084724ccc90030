#include "shared/ReaderPool.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

// Stands for the pool's queue in the marks of a hand-over.
char s_queue;

void handedOver() { __tsan_release(&s_queue); }
void takenOver() { __tsan_acquire(&s_queue); }

// Between two reads a pool thread runs only Qt's own keeping of the pool
// (its queue, its lists of threads, at last its end), under locks that
// ThreadSanitizer does not see and with nothing of the program's: the thread
// goes unwatched there, and is watched again for its next read and, as the
// sanitizer requires, before it is gone.
struct Unwatched {
    bool now = false;
    ~Unwatched()
    {
        if (now)
            __tsan_ignore_thread_end();
    }
};
thread_local Unwatched t_unwatched;

void readBegins()
{
    if (t_unwatched.now) {
        __tsan_ignore_thread_end();
        t_unwatched.now = false;
    }
}

void readEnds()
{
    __tsan_ignore_thread_begin();
    t_unwatched.now = true;
}
#else
void handedOver() {}
void takenOver() {}
void readBegins() {}
void readEnds() {}
#endif

// A read handed to the pool: the program's own runnable, so that the read is
// taken over before anything of it is touched on the pool's thread, and its
// captures go before the thread returns to the pool.
class Read : public QRunnable
{
public:
    explicit Read(std::function<void()> job)
        : m_job(std::move(job))
    {
    }
    void run() override
    {
        readBegins();
        takenOver();
        m_job();
        m_job = nullptr;
        readEnds();
    }

private:
    std::function<void()> m_job;
};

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
    auto *read = new Read(std::move(job));
    handedOver();
    get().start(read);
}

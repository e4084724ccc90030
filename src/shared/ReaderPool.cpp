#include "shared/ReaderPool.h"

#include "shared/ThreadSanitizerMarks.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

namespace {

// Stands for the pool's queue in the marks of a hand-over.
char s_queue;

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
        ThreadSanitizerMarks::watchThisThread();
        ThreadSanitizerMarks::acquire(&s_queue);
        m_job();
        // Till its next read the thread goes unwatched: it lets go of the
        // read's captures and then runs only Qt's own keeping of the pool,
        // under locks that ThreadSanitizer does not see. The captures share
        // their data with the caller through atomic reference counts (Qt's
        // shared strings and lists, std::shared_ptr); where the caller's
        // last share is let go inside Qt's library, the sanitizer sees
        // neither that count nor its order, and would take the read's
        // earlier letting go for a race with Qt's free.
        ThreadSanitizerMarks::unwatchThisThread();
        m_job = nullptr;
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
    ThreadSanitizerMarks::release(&s_queue);
    get().start(read);
}

/*
 * Forwards each mark to ThreadSanitizer's runtime interface when the compiler defines
 * __SANITIZE_THREAD__, and compiles to empty functions otherwise. A thread-local flag records
 * whether the calling thread is unwatched. Repeated unwatch or watch calls on one thread therefore
 * do nothing, and the flag's destructor ends the ignoring when the thread exits.
 */
#include "shared/ThreadSanitizerMarks.h"

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace {

struct Unwatched {
    bool now = false;
    ~Unwatched()
    {
        if (now)
            __tsan_ignore_thread_end();
    }
};
thread_local Unwatched t_unwatched;

} // namespace

void ThreadSanitizerMarks::release(void *address) { __tsan_release(address); }
void ThreadSanitizerMarks::acquire(void *address) { __tsan_acquire(address); }

void ThreadSanitizerMarks::unwatchThisThread()
{
    if (t_unwatched.now)
        return;
    __tsan_ignore_thread_begin();
    t_unwatched.now = true;
}

void ThreadSanitizerMarks::watchThisThread()
{
    if (!t_unwatched.now)
        return;
    __tsan_ignore_thread_end();
    t_unwatched.now = false;
}
#else
void ThreadSanitizerMarks::release(void *) {}
void ThreadSanitizerMarks::acquire(void *) {}
void ThreadSanitizerMarks::unwatchThisThread() {}
void ThreadSanitizerMarks::watchThisThread() {}
#endif

#pragma once

// What ThreadSanitizer cannot see for itself, told to it by the program. Qt's
// libraries are not built with the sanitizer: their locks (an atomic word and
// a futex) order nothing in its eyes, and their own reads and writes are not
// seen. Each call does nothing in other builds.
class ThreadSanitizerMarks
{
public:
    // A hand-over through a Qt lock: what the releasing thread wrote before
    // release(address) is seen by the thread after its acquire(address).
    static void release(void *address);
    static void acquire(void *address);
    // Leaves the calling thread's reads and writes unwatched until
    // watchThisThread(), or until the thread ends (the sanitizer requires a
    // thread to be watched again before it is gone; this is seen to).
    static void unwatchThisThread();
    static void watchThisThread();
};

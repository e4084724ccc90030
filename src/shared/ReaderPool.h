#pragma once

#include <functional>

class QThreadPool;

// The worker threads that read documents for every folder-wide step. One
// pool for the program, not one per walk: a read left running after its
// walk was cancelled finishes there without holding up the walk's end.
// Nor does the quit wait for such reads (they only read, and own what they
// use): the program ends under them.
class ReaderPool
{
public:
    // One core left to the caller, which mostly waits, and never more than
    // a machine shared with other work should give to one walk.
    static int threads();
    static QThreadPool &get();
    // Runs job on one of the pool's threads. What the caller wrote before
    // is seen by the job, as the pool's queue makes it; the handing over is
    // also marked for ThreadSanitizer, which sees none of Qt's own locks.
    static void start(std::function<void()> job);
};

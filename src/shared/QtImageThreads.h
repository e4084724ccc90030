#pragma once

// Qt paints large areas in pieces on the threads of its shared pool
// (QThreadPool::globalInstance()), handing each piece over under its own
// locks, which ThreadSanitizer does not see: it would take the pieces of
// one picture for races. The program hands those threads nothing (its
// reads run on ReaderPool), so the sanitizer build leaves them unwatched
// from the application's start; no other build has this class.
class QtImageThreads
{
public:
    static void unwatch();
};

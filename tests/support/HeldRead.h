#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// The read of a walk's files on a worker, held until the test lets it go
// (five seconds at most). The test's thread learns that a read has begun
// from a timer of its own, never from the worker: nothing the worker makes
// is read there, and ThreadSanitizer sees every hand-over.
class HeldRead
{
public:
    HeldRead();
    // Lets every read go.
    ~HeldRead();
    HeldRead(const HeldRead &) = delete;
    HeldRead &operator=(const HeldRead &) = delete;

    // The read, for FolderWalk::visitRead: it owns what it uses.
    std::function<int(qsizetype)> read() const;
    // Calls then from this thread's event loop, again and again, once a
    // read has begun.
    void whenStarted(QObject *context, const std::function<void()> &then);
    void letGo(int reads = 1);
    bool started() const;
    bool finished() const;

private:
    struct Gate;
    std::shared_ptr<Gate> m_gate;
    QTimer m_watch;
};

/*
 * Parks a worker's read on a semaphore until the test releases permits; the gate is shared so a
 * read still waiting outlives this object.
 */
#include "HeldRead.h"

#include <QSemaphore>

#include <atomic>

namespace {

constexpr int kLongestHoldMs = 5000;
constexpr int kWatchMs = 5;

} // namespace

struct HeldRead::Gate {
    QSemaphore open;
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
};

HeldRead::HeldRead()
    : m_gate(std::make_shared<Gate>())
{
    m_watch.setInterval(kWatchMs);
}

HeldRead::~HeldRead()
{
    // 65536 permits free every waiting read and let later reads through at once.
    letGo(1 << 16);
}

std::function<int(qsizetype)> HeldRead::read() const
{
    return [gate = m_gate](qsizetype) {
        gate->started = true;
        // Gives up after kLongestHoldMs even when never let go, and the read reports 1 either way.
        gate->open.tryAcquire(1, kLongestHoldMs);
        gate->finished = true;
        return 1;
    };
}

void HeldRead::whenStarted(QObject *context, const std::function<void()> &then)
{
    // Each call adds another connection, dropped when context is destroyed; then keeps firing
    // every 5 ms once a read has begun.
    QObject::connect(&m_watch, &QTimer::timeout, context, [this, then] {
        if (started())
            then();
    });
    m_watch.start();
}

void HeldRead::letGo(int reads)
{
    m_gate->open.release(reads);
}

bool HeldRead::started() const
{
    return m_gate->started;
}

bool HeldRead::finished() const
{
    return m_gate->finished;
}

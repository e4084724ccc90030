#pragma once

#include "shared/ReaderPool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Jobs 0 to count - 1 run on a few worker threads, a bounded number ahead of
// the one the caller waits for, and their results are taken in job order.
// Jobs are handed to the workers in batches of neighbouring jobs: a batch
// per hand-over costs far fewer wake-ups of a thread than a job per
// hand-over when each job is short, as reading one small document is.
// The caller waits with its event loop running (user input held back but
// for what its cancel check lets through), so that a progress dialog keeps
// painting and its Cancel is heard while a long document is read.
// A job must touch nothing the calling thread uses meanwhile: no widget, no
// event loop, no shared state without a lock; and it owns what it uses (its
// captures are copies), since a job still running when the object goes is
// left to finish on its own, its result dropped. Jobs not yet started then
// are dropped.
template<typename T>
class OrderedWork
{
public:
    using Cancelled = std::function<bool()>;

    // Batch and batches ahead for reading documents: a bounded number of
    // results held at a time.
    static constexpr qsizetype kBatch = 8;
    static constexpr qsizetype kBatchesAhead = 4;
    // How often the cancel check is asked while a job is waited for.
    static constexpr int kCancelCheckMs = 20;

    OrderedWork(qsizetype count, std::function<T(qsizetype)> job, qsizetype batch = kBatch,
                qsizetype batchesAhead = kBatchesAhead)
        : m_shared(std::make_shared<Shared>(std::move(job), count))
        , m_batch(qMax<qsizetype>(1, batch))
        , m_done(size_t((count + m_batch - 1) / m_batch))
        , m_ahead(batchesAhead)
    {
    }
    ~OrderedWork()
    {
        const std::lock_guard lock(m_shared->waking);
        m_shared->dropped = true;
    }
    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // The result of job i, once it is done; i counts up from 0 by one.
    // Nothing when cancelled answered true while a job was waited for, or
    // the application quit meanwhile: the work has stopped for good.
    std::optional<T> take(qsizetype i, const Cancelled &cancelled = {})
    {
        if (m_stopped)
            return std::nullopt;
        const qsizetype batch = i / m_batch;
        for (const qsizetype end = qMin(batch + 1 + m_ahead, qsizetype(m_done.size())); m_started < end; ++m_started)
            start(m_started);
        if (m_waited <= batch) {
            if (!waitFor(m_done[size_t(batch)], cancelled))
                return std::nullopt;
            m_waited = batch + 1;
        }
        return std::move(m_shared->results[size_t(i)]);
    }

private:
    // What the workers share with the caller; a job left running keeps it.
    struct Shared {
        Shared(std::function<T(qsizetype)> job, qsizetype count)
            : job(std::move(job))
            , results(size_t(count))
        {
        }
        std::function<T(qsizetype)> job;
        std::vector<T> results;
        std::atomic<bool> dropped = false;
        // Held while a worker wakes the caller and while the caller begins
        // or ends a wait, so that no wake is posted to a loop that has gone
        // (and with it, perhaps, the application).
        std::mutex waking;
        QEventLoop *waiting = nullptr; // under waking
    };

    void start(qsizetype batch)
    {
        auto promise = std::make_shared<std::promise<void>>();
        m_done[size_t(batch)] = promise->get_future();
        const qsizetype first = batch * m_batch;
        const qsizetype end = qMin(first + m_batch, qsizetype(m_shared->results.size()));
        ReaderPool::start([shared = m_shared, first, end, promise] {
            for (qsizetype i = first; i < end && !shared->dropped; ++i)
                shared->results[size_t(i)] = shared->job(i);
            promise->set_value();
            wake(*shared);
        });
    }

    // Ends the caller's wait, on the caller's thread; nothing when the
    // caller is not waiting or has gone. The quit is posted by name: the
    // call is then made wholly by Qt, and the worker builds nothing that the
    // caller's thread later reads.
    static void wake(Shared &shared)
    {
        const std::lock_guard lock(shared.waking);
        if (shared.waiting && !shared.dropped)
            QMetaObject::invokeMethod(shared.waiting, "quit", Qt::QueuedConnection);
    }

    // Waits for done with the event loop running; false when cancelled
    // answered true first.
    bool waitFor(std::future<void> &done, const Cancelled &cancelled)
    {
        const auto ready = [&done] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        if (!QCoreApplication::instance()) {
            done.wait();
            return true;
        }
        QEventLoop loop;
        QTimer check;
        check.setInterval(kCancelCheckMs);
        QObject::connect(&check, &QTimer::timeout, &loop, [&loop, &cancelled] {
            if (cancelled && cancelled())
                loop.exit(1);
        });
        check.start();
        setWaiting(&loop);
        // 0: the job is done; 1: cancelled; -1: the application is leaving
        // its event loops, which a nested loop can no longer wait in.
        int ended = 0;
        while (ended == 0 && !ready())
            ended = loop.exec(QEventLoop::ExcludeUserInputEvents);
        setWaiting(nullptr);
        m_stopped = ended != 0;
        return !m_stopped;
    }

    void setWaiting(QEventLoop *loop)
    {
        const std::lock_guard lock(m_shared->waking);
        m_shared->waiting = loop;
    }

    std::shared_ptr<Shared> m_shared;
    qsizetype m_batch = 1;
    std::vector<std::future<void>> m_done;
    qsizetype m_ahead = 0;
    qsizetype m_started = 0;
    qsizetype m_waited = 0;
    bool m_stopped = false;
};

#pragma once

#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>
#include <vector>

// Jobs 0 to count - 1 run on a few worker threads, a bounded number ahead of
// the one the caller waits for, and their results are taken in job order.
// Jobs are handed to the workers in batches of neighbouring jobs: a batch
// per hand-over costs far fewer wake-ups of a thread than a job per
// hand-over when each job is short, as reading one small document is.
// A job must touch nothing the calling thread uses meanwhile: no widget, no
// event loop, no shared state without a lock. Jobs not yet started when the
// object goes are dropped; running ones are waited for.
template<typename T>
class OrderedWork
{
public:
    // Batch and batches ahead for reading documents: a bounded number of
    // results held at a time.
    static constexpr qsizetype kBatch = 8;
    static constexpr qsizetype kBatchesAhead = 4;

    // Threads for reading documents: one core left to the caller, which
    // mostly waits, and never more than a machine shared with other work
    // should give to one search.
    static int readers() { return qBound(2, QThread::idealThreadCount() - 1, 4); }

    OrderedWork(qsizetype count, std::function<T(qsizetype)> job, int threads = readers(),
                qsizetype batch = kBatch, qsizetype batchesAhead = kBatchesAhead)
        : m_job(std::move(job))
        , m_results(size_t(count))
        , m_batch(qMax<qsizetype>(1, batch))
        , m_done(size_t((count + m_batch - 1) / m_batch))
        , m_ahead(batchesAhead)
    {
        m_pool.setMaxThreadCount(threads);
    }
    ~OrderedWork()
    {
        m_pool.clear();
        m_pool.waitForDone();
    }
    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // The result of job i, once it is done; i counts up from 0 by one.
    T take(qsizetype i)
    {
        const qsizetype batch = i / m_batch;
        for (const qsizetype end = qMin(batch + 1 + m_ahead, qsizetype(m_done.size())); m_started < end; ++m_started)
            start(m_started);
        if (m_waited <= batch) {
            m_done[size_t(batch)].get();
            m_waited = batch + 1;
        }
        return std::move(m_results[size_t(i)]);
    }

private:
    void start(qsizetype batch)
    {
        auto promise = std::make_shared<std::promise<void>>();
        m_done[size_t(batch)] = promise->get_future();
        m_pool.start(QRunnable::create([this, batch, promise] {
            const qsizetype end = qMin((batch + 1) * m_batch, qsizetype(m_results.size()));
            for (qsizetype i = batch * m_batch; i < end; ++i)
                m_results[size_t(i)] = m_job(i);
            promise->set_value();
        }));
    }

    std::function<T(qsizetype)> m_job;
    std::vector<T> m_results;
    qsizetype m_batch = 1;
    std::vector<std::future<void>> m_done;
    qsizetype m_ahead = 0;
    qsizetype m_started = 0;
    qsizetype m_waited = 0;
    QThreadPool m_pool;
};

#pragma once

#include <QRunnable>
#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>
#include <vector>

// Jobs 0 to count - 1 run on a few worker threads, a bounded number ahead of
// the one the caller waits for, and their results are taken in job order.
// A job must touch nothing the calling thread uses meanwhile: no widget, no
// event loop, no shared state without a lock. Jobs not yet started when the
// object goes are dropped; running ones are waited for.
template<typename T>
class OrderedWork
{
public:
    OrderedWork(qsizetype count, std::function<T(qsizetype)> job, int threads, qsizetype ahead)
        : m_job(std::move(job))
        , m_results(size_t(count))
        , m_ahead(ahead)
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
        for (const qsizetype end = qMin(i + 1 + m_ahead, qsizetype(m_results.size())); m_started < end; ++m_started)
            start(m_started);
        return m_results[size_t(i)].get();
    }

private:
    void start(qsizetype i)
    {
        auto promise = std::make_shared<std::promise<T>>();
        m_results[size_t(i)] = promise->get_future();
        m_pool.start(QRunnable::create([this, i, promise] { promise->set_value(m_job(i)); }));
    }

    std::function<T(qsizetype)> m_job;
    std::vector<std::future<T>> m_results;
    qsizetype m_ahead = 0;
    qsizetype m_started = 0;
    QThreadPool m_pool;
};

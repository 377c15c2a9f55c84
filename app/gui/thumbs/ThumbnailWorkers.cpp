/*
 * Runs makeThumbnail on a pool of threads. All state is guarded by m_lock: m_queue holds pending
 * jobs, m_busy holds the ids being made or waiting in m_results, and m_wake wakes idle workers.
 */
#include "app/gui/thumbs/ThumbnailWorkers.h"

#include "kzoos/KzoThread.h"

#include <algorithm>

namespace corvala::gui {

ThumbnailWorkers::ThumbnailWorkers(int threads, DiskCacheUse cache) : m_cache(cache)
{
    // hardware_concurrency may report 0, so at least one thread is started.
    const int count = threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (int i = 0; i < count; ++i) {
        m_threads.emplace_back([this] { run(); });
    }
}

ThumbnailWorkers::~ThumbnailWorkers()
{
    {
        std::lock_guard guard(m_lock);
        m_stopping = true;
        // Queued jobs are dropped. Jobs already running finish, and their results are destroyed
        // with the pool.
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) {
        t.join();
    }
}

void ThumbnailWorkers::schedule(std::vector<ThumbnailJob> jobs)
{
    {
        std::lock_guard guard(m_lock);
        m_queue.clear();
        for (ThumbnailJob& job : jobs) {
            // This skip is what keeps a record from being made twice at once.
            if (m_busy.count(job.id) == 0) {
                m_queue.push_back(std::move(job));
            }
        }
    }
    m_wake.notify_all();
}

std::vector<ThumbnailResult> ThumbnailWorkers::takeResults(int max)
{
    std::vector<ThumbnailResult> taken;
    std::lock_guard guard(m_lock);
    while (!m_results.empty() && static_cast<int>(taken.size()) < max) {
        // An id can be scheduled again once its result has been taken.
        m_busy.erase(m_results.front().id);
        taken.push_back(std::move(m_results.front()));
        m_results.pop_front();
    }
    return taken;
}

bool ThumbnailWorkers::idle() const
{
    std::lock_guard guard(m_lock);
    // Pending results keep their ids in m_busy, so this also covers results not yet taken.
    return m_queue.empty() && m_busy.empty();
}

void ThumbnailWorkers::run()
{
    kzoos::KzoThread::setCurrentThreadPriority(kzoos::KzoThread::Lowest);
    std::unique_lock guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        ThumbnailJob job = std::move(m_queue.front());
        m_queue.pop_front();
        // The id is marked busy before the lock is released, so a schedule arriving meanwhile
        // skips it.
        m_busy.insert(job.id);
        guard.unlock();
        ThumbnailResult result = makeThumbnail(job, m_cache);
        guard.lock();
        m_results.push_back(std::move(result));
    }
}

} // namespace corvala::gui

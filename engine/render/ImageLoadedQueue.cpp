/*
 * A mutex-guarded list of results with a condition variable that wakes a waiting thread when post
 * adds one.
 */
#include "engine/render/ImageLoadedQueue.h"

namespace corvala::render {

void ImageLoadedQueue::post(const Result& result)
{
    {
        std::lock_guard guard(m_lock);
        m_results.push_back(result);
    }
    // Notifying after the lock is released lets the woken thread take the mutex at once.
    m_posted.notify_all();
}

std::vector<ImageLoadedQueue::Result> ImageLoadedQueue::takeAll()
{
    std::lock_guard guard(m_lock);
    std::vector<Result> results;
    results.swap(m_results);
    return results;
}

bool ImageLoadedQueue::waitUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock guard(m_lock);
    // The predicate also catches results posted before the wait began, and it ignores spurious
    // wakeups.
    return m_posted.wait_until(guard, deadline, [this] { return !m_results.empty(); });
}

} // namespace corvala::render

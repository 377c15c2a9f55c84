#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace corvala::kzoos {

// A counting semaphore on a mutex and a condition variable. The standard one
// of GCC 12's library waits through its atomic wait, which on systems without
// a futex (Windows) can miss a release and leave a waiter asleep for good: the
// picture worker and its senders hung there. This one cannot miss a release,
// and costs the same where a message is a picture's worth of work.
class CountingSemaphore {
public:
    explicit CountingSemaphore(std::ptrdiff_t count) : m_count(count) {}
    CountingSemaphore(const CountingSemaphore&) = delete;
    CountingSemaphore& operator=(const CountingSemaphore&) = delete;

    void release()
    {
        {
            std::lock_guard guard(m_lock);
            ++m_count;
        }
        m_available.notify_one();
    }

    void acquire()
    {
        std::unique_lock guard(m_lock);
        m_available.wait(guard, [this] { return m_count > 0; });
        --m_count;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_available;
    std::ptrdiff_t m_count;
};

} // namespace corvala::kzoos

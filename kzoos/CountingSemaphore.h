#pragma once

#include <chrono>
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

    // A timed wait, because the untimed one of GCC 12's library is a symbol of
    // its newest runtime (GLIBCXX_3.4.30), which the exported player must not
    // need; the timed one is inline code over the C library. The hour only
    // bounds one sleep: the loop waits as long as it takes.
    void acquire()
    {
        std::unique_lock guard(m_lock);
        while (m_count <= 0) {
            m_available.wait_for(guard, std::chrono::hours(1));
        }
        --m_count;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_available;
    std::ptrdiff_t m_count;
};

} // namespace corvala::kzoos

#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace corvala::script {
class ActorImage;
}

namespace corvala::render {

// The hand-over from the image worker to the UI thread: the worker posts each
// finished load, the UI thread drains the queue when it draws. A null image
// reports a load that failed. The queue never owns the images it carries (the
// worker's image store does).
class ImageLoadedQueue {
public:
    struct Result {
        unsigned id = 0;
        script::ActorImage* image = nullptr;
    };

    // Any thread.
    void post(const Result& result);
    // Every result posted so far, oldest first.
    std::vector<Result> takeAll();
    // Waits until a result is waiting or the deadline has passed; true when one is.
    bool waitUntil(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::vector<Result> m_results;
};

} // namespace corvala::render

#pragma once

#include "app/gui/thumbs/ThumbnailMaker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace corvala::gui {

// The thumbnail makers off the UI thread: one worker per core, each at the lowest
// scheduling priority so the window stays responsive while they decode.
//
// The UI thread hands over the records it wants in the order it wants them
// (schedule replaces whatever was still queued: work for records that scrolled out
// of the window is cancelled before it starts) and collects finished results a few
// at a time (takeResults). Work already started runs to its end; its result may
// arrive for a record that was removed meanwhile, which is why results carry the
// record's id and the UI thread drops those it no longer knows.
class ThumbnailWorkers {
public:
    // threads 0: one per core.
    explicit ThumbnailWorkers(int threads = 0, DiskCacheUse cache = DiskCacheUse::ReadAndWrite);
    ~ThumbnailWorkers();
    ThumbnailWorkers(const ThumbnailWorkers&) = delete;
    ThumbnailWorkers& operator=(const ThumbnailWorkers&) = delete;

    // Jobs for records being made or waiting to be taken are skipped.
    void schedule(std::vector<ThumbnailJob> jobs);
    std::vector<ThumbnailResult> takeResults(int max);
    // Nothing queued, nothing being made, nothing waiting to be taken.
    bool idle() const;
    int threadCount() const { return static_cast<int>(m_threads.size()); }

private:
    void run();

    DiskCacheUse m_cache;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<ThumbnailJob> m_queue;
    std::unordered_set<std::uint64_t> m_busy; // being made or waiting to be taken
    std::deque<ThumbnailResult> m_results;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace corvala::gui

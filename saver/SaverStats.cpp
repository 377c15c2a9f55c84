#include "saver/SaverStats.h"

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace corvala::saver {

namespace {
// Taken while the program's static objects are made, before main runs.
const auto programStart = std::chrono::steady_clock::now();

long long millisecondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}
} // namespace

SaverStats::SaverStats() : m_programStart(programStart) {}

SaverStats& SaverStats::get()
{
    static SaverStats stats;
    return stats;
}

void SaverStats::showStepped(int framesDone)
{
    if (framesDone <= m_lastFramesDone) {
        if (framesDone < m_lastFramesDone) {
            m_lastFramesDone = framesDone; // a new show started from frame 0
        }
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_firstFrameMs < 0) {
        m_firstFrameMs = millisecondsBetween(m_programStart, now);
        m_showStart = now;
    }
    // Every step that ran frames draws once; the others it ran were dropped.
    m_framesRun += framesDone - m_lastFramesDone;
    ++m_framesDrawn;
    m_lastFramesDone = framesDone;
    m_showMs = millisecondsBetween(m_showStart, now);
}

void SaverStats::print() const
{
    if (std::getenv("CORVALA_SAVER_STATS") == nullptr) {
        return;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double seconds = static_cast<double>(m_showMs) / 1000.0;
    std::fprintf(stderr,
                 "stats: first frame %lld ms after start; %lld frames in %.1f s, %lld drawn (%.1f per second), "
                 "%.1f%% dropped; peak memory %.1f MB\n",
                 m_firstFrameMs, m_framesRun, seconds, m_framesDrawn,
                 seconds > 0 ? static_cast<double>(m_framesDrawn) / seconds : 0.0,
                 m_framesRun > 0 ? 100.0 * static_cast<double>(m_framesRun - m_framesDrawn) / m_framesRun : 0.0,
                 static_cast<double>(usage.ru_maxrss) / 1024.0);
}

} // namespace corvala::saver

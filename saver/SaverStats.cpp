#include "saver/SaverStats.h"

#include "saver/PeakMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

void SaverStats::showStepped(int framesDone, long long cameraDrawn, long long cameraSkipped)
{
    if (cameraDrawn < m_lastCameraDrawn || cameraSkipped < m_lastCameraSkipped) {
        m_lastCameraDrawn = m_lastCameraSkipped = 0; // a new show has a new camera
    }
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
    // Every step that ran frames renders once: either it drew, and the other
    // frames it ran were dropped, or the camera found nothing changed, and the
    // frames it ran are counted unchanged (the state they led to is the one on
    // screen).
    const long long ran = framesDone - m_lastFramesDone;
    m_framesRun += ran;
    if (cameraDrawn > m_lastCameraDrawn) {
        ++m_framesDrawn;
    } else if (cameraSkipped > m_lastCameraSkipped) {
        m_framesUnchanged += ran;
    }
    m_lastCameraDrawn = cameraDrawn;
    m_lastCameraSkipped = cameraSkipped;
    m_lastFramesDone = framesDone;
    m_showMs = millisecondsBetween(m_showStart, now);
}

void SaverStats::closeDecided()
{
    m_closeDecided = std::chrono::steady_clock::now();
}

void SaverStats::windowGone()
{
    m_windowGoneMs = millisecondsBetween(m_closeDecided, std::chrono::steady_clock::now());
}

void SaverStats::showFreed()
{
    m_showFreedMs = millisecondsBetween(m_closeDecided, std::chrono::steady_clock::now());
}

void SaverStats::print() const
{
    if (std::getenv("CORVALA_SAVER_STATS") == nullptr) {
        return;
    }
    const double seconds = static_cast<double>(m_showMs) / 1000.0;
    const long long dropped = std::max(0LL, m_framesRun - m_framesDrawn - m_framesUnchanged);
    const long long changed = m_framesRun - m_framesUnchanged;
    std::fprintf(stderr,
                 "stats: first frame %lld ms after start; %lld frames in %.1f s: %lld drawn (%.1f per second), "
                 "%lld unchanged, %lld dropped (%.1f%% of all, %.1f%% of those that changed); peak memory %.1f MB\n",
                 m_firstFrameMs, m_framesRun, seconds, m_framesDrawn,
                 seconds > 0 ? static_cast<double>(m_framesDrawn) / seconds : 0.0, m_framesUnchanged, dropped,
                 m_framesRun > 0 ? 100.0 * static_cast<double>(dropped) / static_cast<double>(m_framesRun) : 0.0,
                 changed > 0 ? 100.0 * static_cast<double>(dropped) / static_cast<double>(changed) : 0.0,
                 peakMemoryMegabytes());
    if (m_windowGoneMs >= 0) {
        std::fprintf(stderr, "stats: closing: window gone %lld ms after the decision, show freed after %lld ms\n",
                     m_windowGoneMs, m_showFreedMs);
    }
}

} // namespace corvala::saver

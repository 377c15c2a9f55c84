#pragma once

#include <chrono>

namespace corvala::saver {

// How a run went, for tuning and the benchmark script: the time from the
// program's start to the first frame of the show; the frames the show ran, how
// many were drawn, how many needed no drawing because nothing had changed, and
// how many were dropped (run but never drawn although something changed, the
// ones a slow machine shows as judder); the peak memory; and, once the show is
// closed, how long after the decision its window left the screen and its
// resources were freed (where the time goes between the user's input and the
// program's end). Printed to standard
// error when the run ends if CORVALA_SAVER_STATS is set; costs a few counters
// per timer tick otherwise.
class SaverStats {
public:
    static SaverStats& get();

    // After every step of the show: its frame count and the camera's counts of
    // frames drawn and frames skipped as unchanged.
    void showStepped(int framesDone, long long cameraDrawn, long long cameraSkipped);
    // The steps of closing: the decision to close, the window gone from the
    // screen, the show stopped and its resources freed.
    void closeDecided();
    void windowGone();
    void showFreed();
    void print() const;

private:
    SaverStats();

    std::chrono::steady_clock::time_point m_programStart;
    std::chrono::steady_clock::time_point m_showStart;
    long long m_firstFrameMs = -1;
    long long m_lastFramesDone = 0;
    long long m_framesRun = 0;
    long long m_framesDrawn = 0;
    long long m_framesUnchanged = 0;
    long long m_lastCameraDrawn = 0;
    long long m_lastCameraSkipped = 0;
    long long m_showMs = 0;
    std::chrono::steady_clock::time_point m_closeDecided;
    long long m_windowGoneMs = -1;
    long long m_showFreedMs = -1;
};

} // namespace corvala::saver

#pragma once

#include <chrono>

namespace corvala::saver {

// How a run went, for tuning and the benchmark script: the time from the
// program's start to the first frame of the show, the frames the show ran and
// the share of them that were never drawn, and the peak memory. Printed to
// standard error when the run ends if CORVALA_SAVER_STATS is set; costs a
// counter per timer tick otherwise.
class SaverStats {
public:
    static SaverStats& get();

    void showStepped(int framesDone);
    void print() const;

private:
    SaverStats();

    std::chrono::steady_clock::time_point m_programStart;
    std::chrono::steady_clock::time_point m_showStart;
    long long m_firstFrameMs = -1;
    long long m_lastFramesDone = 0;
    long long m_framesRun = 0;
    long long m_framesDrawn = 0;
    long long m_showMs = 0;
};

} // namespace corvala::saver

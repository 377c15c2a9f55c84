/*
 * Adds up the time spent in each export stage, but only when the CORVALA_VIDEO_STATS environment
 * variable is set. A Span times its own scope and adds the elapsed time to its stage's counter
 * when destroyed. summary then reports every stage on one line together with the frame counts.
 */
#include "app/video/VideoStageTimes.h"

#include <cstdio>
#include <cstdlib>

namespace corvala::video {

namespace {

// Names are indexed by Stage value, so their order must follow the enum; the assert checks only
// the count.
constexpr const char* stageNames[] = {"show", "pictures", "drawing", "read-back", "handover", "conversion", "encoding"};
static_assert(std::size(stageNames) == static_cast<std::size_t>(VideoStageTimes::Stage::Count));

} // namespace

// Any value of the variable, even an empty one, turns timing on.
VideoStageTimes::VideoStageTimes() : m_enabled(std::getenv("CORVALA_VIDEO_STATS") != nullptr) {}

VideoStageTimes& VideoStageTimes::off()
{
    // One shared instance with timing off, for callers that need a VideoStageTimes but no timing.
    static VideoStageTimes none(false);
    return none;
}

void VideoStageTimes::add(Stage stage, std::chrono::steady_clock::duration spent)
{
    // Counters are kept in nanoseconds and read with load, so they are atomics.
    m_nanoseconds[static_cast<std::size_t>(stage)] +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
}

double VideoStageTimes::seconds(Stage stage) const
{
    return static_cast<double>(m_nanoseconds[static_cast<std::size_t>(stage)].load()) / 1e9;
}

std::string VideoStageTimes::summary(double wallSeconds, std::int64_t frames, std::int64_t repeated) const
{
    char text[96];
    std::snprintf(text, sizeof text, "video stages: %lld frames (%lld drawn, %lld unchanged) in %.2f s;",
                  static_cast<long long>(frames), static_cast<long long>(frames - repeated),
                  static_cast<long long>(repeated), wallSeconds);
    std::string line = text;
    for (std::size_t s = 0; s < std::size(stageNames); ++s) {
        std::snprintf(text, sizeof text, " %s %.2f s", stageNames[s], seconds(static_cast<Stage>(s)));
        line += text;
    }
    return line;
}

VideoStageTimes::Span::Span(VideoStageTimes& times, Stage stage) : m_times(times), m_stage(stage)
{
    // With timing off no clock is read, and the destructor adds nothing.
    if (m_times.enabled()) {
        m_start = std::chrono::steady_clock::now();
    }
}

VideoStageTimes::Span::~Span()
{
    if (m_times.enabled()) {
        m_times.add(m_stage, std::chrono::steady_clock::now() - m_start);
    }
}

} // namespace corvala::video

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace corvala::video {

// Where the making of a video spends its time, stage by stage, for finding what
// to speed up: each stage's total over the whole video from monotonic
// timestamps. Off unless CORVALA_VIDEO_STATS is set in the environment, so a
// normal export reads no clock; when on, the summary goes to standard error.
// Stages run on different threads at once, so the totals may add up to more
// than the wall time: what they tell is how busy each stage kept its thread.
class VideoStageTimes {
public:
    enum class Stage {
        Show,       // the show's programs run one frame on
        Pictures,   // waiting for the pictures on stage to be decoded
        Drawing,    // the camera draws the frame
        ReadBack,   // the frame is read back from GL into memory
        Handover,   // the drawing side waits for room in front of the encoder
        Conversion, // RGBA turned into the encoder's YUV (on the encoding side)
        Encoding,   // the video encoder's own work on a frame
        Count
    };

    // From the environment.
    VideoStageTimes();
    explicit VideoStageTimes(bool enabled) : m_enabled(enabled) {}

    // Times nothing: for code that may or may not be timed.
    static VideoStageTimes& off();

    bool enabled() const { return m_enabled; }
    void add(Stage stage, std::chrono::steady_clock::duration spent);
    double seconds(Stage stage) const;
    // One line: wall time, frames drawn and repeated, then each stage's total.
    std::string summary(double wallSeconds, std::int64_t frames, std::int64_t repeated) const;

    // Adds the time from its making to its end to one stage (nothing when off).
    class Span {
    public:
        Span(VideoStageTimes& times, Stage stage);
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        VideoStageTimes& m_times;
        Stage m_stage;
        std::chrono::steady_clock::time_point m_start;
    };

private:
    bool m_enabled;
    std::array<std::atomic<std::int64_t>, static_cast<std::size_t>(Stage::Count)> m_nanoseconds{};
};

} // namespace corvala::video

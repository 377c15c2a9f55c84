#pragma once

#include "app/video/VideoFormat.h"
#include "base/AtomicFile.h"
#include "base/GObjectPtr.h"
#include "base/Result.h"
#include "engine/audio/GstRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _GstElement GstElement;

namespace corvala::render {
struct PixelBuffer;
}

namespace corvala::video {

class VideoStageTimes;

// A video file being written: frames of RGBA pixels and the sound that goes with
// each are pushed into a GStreamer pipeline (appsrc, encoders, muxer) whose
// output is the temporary file of an AtomicFile. Every buffer is stamped with its
// place in the show (frame n at n / fps seconds, sound by its sample count), not
// with the time it was made, so a slow frame never shifts the sound. The
// destination appears only when finish() has seen the muxer's end; dropping the
// writer earlier leaves the destination as it was.
class VideoWriter {
public:
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    static base::Result<std::unique_ptr<VideoWriter>> open(const std::string& path, const VideoFormat& format,
                                                           int width, int height, int framesPerSecond, bool withSound,
                                                           VideoStageTimes* times = nullptr);

    // The next frame (width x height, top row first) and, with sound, its
    // samples: stereo 16-bit at soundRate, interleaved.
    base::Result<void> addFrame(const render::PixelBuffer& frame, const std::vector<std::int16_t>& sound);
    // Ends both streams, waits for the muxer to finish the file, and puts it in
    // place.
    base::Result<void> finish();

private:
    VideoWriter() = default;
    base::Result<void> pipelineError();
    void timeStages(VideoStageTimes& times);

    std::string m_path;
    base::AtomicFile m_file;
    base::GObjectPtr<GstElement> m_pipeline;
    base::GObjectPtr<GstElement> m_video;
    base::GObjectPtr<GstElement> m_sound;
    int m_width = 0;
    int m_height = 0;
    int m_framesPerSecond = 0;
    std::int64_t m_frames = 0;
    std::int64_t m_soundFrames = 0;
    // When a frame entered the stage being timed, per stage (set and read on
    // that stage's streaming thread).
    std::int64_t m_convertStart = 0;
    std::int64_t m_encodeStart = 0;
    VideoStageTimes* m_times = nullptr;
};

} // namespace corvala::video

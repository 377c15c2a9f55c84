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
typedef struct _GstBuffer GstBuffer;

namespace corvala::render {
struct PixelBuffer;
enum class RowOrder;
} // namespace corvala::render

namespace corvala::video {

class VideoStageTimes;

// A video file being written: frames of RGBA pixels, turned into the encoder's
// YUV 4:2:0 here (BT.601, as tagged in the stream) by libyuv, and the sound that
// goes with each are pushed into a GStreamer pipeline (appsrc, encoders, muxer)
// whose output is the temporary file of an AtomicFile. A frame that repeats the
// last one is pushed as that frame's pixels again, neither read nor converted. Every buffer is stamped with its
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

    // The next frame (width x height, rows in the order given) and, with sound,
    // its samples: stereo 16-bit at soundRate, interleaved.
    base::Result<void> addFrame(const render::PixelBuffer& frame, render::RowOrder order,
                                const std::vector<std::int16_t>& sound);
    // The next frame, the same pixels as the last one, with its sound.
    base::Result<void> repeatFrame(const std::vector<std::int16_t>& sound);
    // Ends both streams, waits for the muxer to finish the file, and puts it in
    // place.
    base::Result<void> finish();

private:
    VideoWriter() = default;
    struct BufferUnref {
        void operator()(GstBuffer* buffer) const;
    };

    base::Result<void> pipelineError();
    void timeStages(VideoStageTimes& times);
    base::Result<void> pushFrame(GstBuffer* frame, const std::vector<std::int16_t>& sound);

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
    std::size_t m_frameBytes = 0;                   // of one YUV frame
    std::unique_ptr<GstBuffer, BufferUnref> m_last; // the last frame's pixels
    // When a frame entered the encoder (set and read on that stage's streaming thread).
    std::int64_t m_encodeStart = 0;
    VideoStageTimes* m_times = nullptr;
};

} // namespace corvala::video

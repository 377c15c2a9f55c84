#include "app/video/ShowEncoder.h"

#include "app/video/ShowSoundtrack.h"
#include "app/video/VideoFormat.h"
#include "app/video/VideoStageTimes.h"
#include "app/video/VideoWriter.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/script/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvala::video {

namespace {

// The sample frames that belong to show frame f: the sound is cut where frame
// times fall, so the sum over all frames is exactly the video's length.
std::int64_t soundFrameAt(std::int64_t frame, int framesPerSecond)
{
    return frame * soundRate / framesPerSecond;
}

} // namespace

base::Result<ShowVideoFacts> encodeShowVideo(script::Stage& stage, render::OffscreenRenderer& renderer,
                                             const ShowVideoJob& job, const VideoProgress& progress,
                                             const std::function<void(const std::string&)>& skipped)
{
    const int fps = job.framesPerSecond;
    if (fps <= 0 || job.width <= 0 || job.height <= 0) {
        return base::Error{"a video needs a frame size and a frame rate"};
    }
    const double seconds = job.seconds.value_or(job.showSeconds);
    const auto frames = std::max<std::int64_t>(1, std::llround(seconds * fps));
    const base::Result<VideoFormat> format =
        videoFormatFor(job.out, job.kbps.value_or(defaultVideoKbps(job.width, job.height, fps)));
    if (!format) {
        return format.error();
    }
    ShowVideoFacts facts;
    const ShowSoundtrack soundtrack(job.channels, soundFrameAt(frames, fps), facts.skippedSounds);
    if (skipped) {
        for (const std::string& problem : facts.skippedSounds) {
            skipped(problem);
        }
    }
    VideoStageTimes times;
    const auto started = std::chrono::steady_clock::now();
    base::Result<std::unique_ptr<VideoWriter>> writer =
        VideoWriter::open(job.out, format.value(), job.width, job.height, fps, soundtrack.hasSound(), &times);
    if (!writer) {
        return writer.error();
    }
    render::PixelBuffer frame;
    std::vector<std::int16_t> sound;
    for (std::int64_t f = 0; f < frames; ++f) {
        // Frame f shows the stage after f + 1 stage frames, as the PNG frames do.
        {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Show);
            stage.updateFrame(0);
        }
        {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Pictures);
            renderer.waitForPictures();
        }
        bool drawn = false;
        {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Drawing);
            drawn = renderer.drawFrame();
            if (times.enabled()) {
                renderer.finishDrawing();
            }
        }
        if (drawn) {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::ReadBack);
            drawn = renderer.readFrame(frame);
        }
        if (!drawn) {
            return base::Error{"the offscreen camera could not draw frame " + std::to_string(f + 1)};
        }
        if (soundtrack.hasSound()) {
            const std::int64_t from = soundFrameAt(f, fps);
            soundtrack.render(from, static_cast<std::size_t>(soundFrameAt(f + 1, fps) - from), sound);
        }
        const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Handover);
        if (base::Result<void> added = writer.value()->addFrame(frame, sound); !added) {
            return added.error();
        }
        if (progress) {
            progress(f + 1, frames);
        }
    }
    if (base::Result<void> finished = writer.value()->finish(); !finished) {
        return finished.error();
    }
    if (times.enabled()) {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        std::fprintf(stderr, "%s\n",
                     times.summary(wall.count(), frames, renderer.getCamera().getFramesSkippedUnchanged()).c_str());
    }
    facts.container = format.value().container;
    facts.width = job.width;
    facts.height = job.height;
    facts.framesPerSecond = fps;
    facts.frames = frames;
    facts.sound = soundtrack.hasSound();
    return facts;
}

} // namespace corvala::video

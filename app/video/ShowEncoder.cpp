/*
 * Drives one video export frame by frame. encodeShowVideo derives the frame count and the
 * encoders, builds the whole soundtrack ahead of time, then opens the writer and an encoder thread
 * with a small ring of pixel buffers. For each frame it steps the stage, waits for pictures and
 * draws. It then either repeats the last frame or reads the new pixels into a free buffer and
 * hands them over with that frame's share of the sound. One VideoStageTimes, also given to the
 * writer, adds up time per stage when timing is on.
 */
#include "app/video/ShowEncoder.h"

#include "app/video/EncoderThread.h"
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
    // Integer division floors each boundary, so each frame's share is the difference of two
    // boundaries and the shares add up with no drift: at 30 fps every frame gets 1600 sample
    // frames, at 29 fps most get 1655 and some 1656.
    return frame * soundRate / framesPerSecond;
}

// Frames read back and waiting for the encoder: one being read, one being
// converted, one spare for a slow frame on either side.
constexpr int ringBuffers = 3;

} // namespace

base::Result<ShowVideoFacts> encodeShowVideo(script::Stage& stage, render::OffscreenRenderer& renderer,
                                             const ShowVideoJob& job, const VideoProgress& progress,
                                             const std::function<void(const std::string&)>& skipped)
{
    const int fps = job.framesPerSecond;
    // Checked before anything is opened, so a zero or negative rate never reaches the divisions
    // below.
    if (fps <= 0 || job.width <= 0 || job.height <= 0) {
        return base::Error{"a video needs a frame size and a frame rate"};
    }
    const double seconds = job.seconds.value_or(job.showSeconds);
    // At least one frame is made even for a zero length; 12.5 seconds at 30 fps gives 375 frames.
    const auto frames = std::max<std::int64_t>(1, std::llround(seconds * fps));
    // A kbps given in the job wins over the default derived from frame size and rate.
    const base::Result<VideoFormat> format =
        videoFormatFor(job.out, job.kbps.value_or(defaultVideoKbps(job.width, job.height, fps)));
    if (!format) {
        return format.error();
    }
    ShowVideoFacts facts;
    // The soundtrack spans exactly the frames' sound, 375 frames at 30 fps being 600000 sample
    // frames; its constructor fills facts.skippedSounds, which is why facts is made first.
    const ShowSoundtrack soundtrack(job.channels, soundFrameAt(frames, fps), facts.skippedSounds);
    if (skipped) {
        for (const std::string& problem : facts.skippedSounds) {
            skipped(problem);
        }
    }
    VideoStageTimes times;
    const auto started = std::chrono::steady_clock::now();
    // The writer is opened after the soundtrack so it knows whether to carry an audio stream.
    base::Result<std::unique_ptr<VideoWriter>> writer =
        VideoWriter::open(job.out, format.value(), job.width, job.height, fps, soundtrack.hasSound(), &times);
    if (!writer) {
        return writer.error();
    }
    EncoderThread encoder(*writer.value(), ringBuffers);
    std::int64_t repeated = 0;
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
        // The camera's count of frames skipped as unchanged is read before drawing; a rise after
        // drawing means this frame was not drawn again.
        const long long unchangedBefore = renderer.getCamera().getFramesSkippedUnchanged();
        bool drawn = false;
        {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Drawing);
            drawn = renderer.drawFrame();
            // With timing on, drawing is made to finish inside the drawing span rather than later.
            if (times.enabled()) {
                renderer.finishDrawing();
            }
        }
        if (!drawn) {
            return base::Error{"the offscreen camera could not draw frame " + std::to_string(f + 1)};
        }
        std::vector<std::int16_t> sound;
        if (soundtrack.hasSound()) {
            const std::int64_t from = soundFrameAt(f, fps);
            soundtrack.render(from, static_cast<std::size_t>(soundFrameAt(f + 1, fps) - from), sound);
        }
        // The camera did not draw a frame that would look as the last one did:
        // the encoder is given the last frame's pixels again.
        const bool unchanged = f > 0 && job.unchangedFrames == UnchangedFrames::Repeat &&
                               renderer.getCamera().getFramesSkippedUnchanged() > unchangedBefore;
        // The first frame is always read back, and with ReadAgain every frame is, even an
        // unchanged one.
        if (unchanged) {
            const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Handover);
            // The repeated frame still carries its own share of sound, so the audio keeps its
            // place.
            if (base::Result<void> added = encoder.repeatFrame(std::move(sound)); !added) {
                return added.error();
            }
            ++repeated;
        } else {
            // The error value only gives the Result something to hold before the timed assignment
            // below.
            base::Result<render::PixelBuffer*> buffer = base::Error{""};
            {
                const VideoStageTimes::Span span(times, VideoStageTimes::Stage::Handover);
                buffer = encoder.freeBuffer();
            }
            if (!buffer) {
                return buffer.error();
            }
            {
                const VideoStageTimes::Span span(times, VideoStageTimes::Stage::ReadBack);
                // Pixels are read bottom row first, and the same order goes with the buffer to the
                // encoder thread.
                drawn = renderer.readFrame(*buffer.value(), render::RowOrder::BottomFirst);
            }
            if (!drawn) {
                return base::Error{"the offscreen camera could not read frame " + std::to_string(f + 1)};
            }
            encoder.addFrame(buffer.value(), render::RowOrder::BottomFirst, std::move(sound));
        }
        // Progress counts frames handed over, from 1 up to frames.
        if (progress) {
            progress(f + 1, frames);
        }
    }
    if (base::Result<void> finished = encoder.finish(); !finished) {
        return finished.error();
    }
    if (times.enabled()) {
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
        std::fprintf(stderr, "%s\n", times.summary(wall.count(), frames, repeated).c_str());
    }
    // Facts are filled only on success; skippedSounds was already filled by the soundtrack.
    facts.container = format.value().container;
    facts.width = job.width;
    facts.height = job.height;
    facts.framesPerSecond = fps;
    facts.frames = frames;
    facts.sound = soundtrack.hasSound();
    facts.repeatedFrames = repeated;
    return facts;
}

} // namespace corvala::video

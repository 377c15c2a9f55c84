#include "app/cli/RenderVideo.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/ProgressReporter.h"
#include "app/cli/ShownText.h"
#include "app/video/ShowSoundtrack.h"
#include "app/video/VideoFormat.h"
#include "app/video/VideoWriter.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/script/Stage.h"

#include <cmath>
#include <cstdio>

namespace corvala::cli {

namespace {

// The sample frames that belong to show frame f: the sound is cut where frame
// times fall, so the sum over all frames is exactly the video's length.
std::int64_t soundFrameAt(std::int64_t frame, int framesPerSecond)
{
    return frame * video::soundRate / framesPerSecond;
}

} // namespace

CommandResult renderVideo(script::Stage& stage, render::OffscreenRenderer& renderer, const VideoRenderJob& job)
{
    const int fps = job.framesPerSecond;
    const double seconds = job.seconds.value_or(job.showSeconds);
    const auto frames = std::max<std::int64_t>(1, std::llround(seconds * fps));
    const base::Result<video::VideoFormat> format =
        video::videoFormatFor(job.out, job.kbps.value_or(video::defaultVideoKbps(job.width, job.height, fps)));
    if (!format) {
        return failure(ExitStatus::Failed, format.message());
    }
    std::vector<std::string> problems;
    const video::ShowSoundtrack soundtrack(job.channels, soundFrameAt(frames, fps), problems);
    for (const std::string& problem : problems) {
        printError("render", "skipped " + problem);
    }
    base::Result<std::unique_ptr<video::VideoWriter>> writer =
        video::VideoWriter::open(job.out, format.value(), job.width, job.height, fps, soundtrack.hasSound());
    if (!writer) {
        return failure(ExitStatus::Failed, writer.message());
    }
    ProgressReporter progress("render", "frames", ProgressReporter::styleForStandardError(job.quiet));
    render::PixelBuffer frame;
    std::vector<std::int16_t> sound;
    for (std::int64_t f = 0; f < frames; ++f) {
        // Frame f shows the stage after f + 1 stage frames, as the PNG frames do.
        stage.updateFrame(0);
        if (!renderer.renderFrame(frame)) {
            progress.finish();
            return failure(ExitStatus::Failed, "the offscreen camera could not draw frame " + std::to_string(f + 1));
        }
        if (soundtrack.hasSound()) {
            const std::int64_t from = soundFrameAt(f, fps);
            soundtrack.render(from, static_cast<std::size_t>(soundFrameAt(f + 1, fps) - from), sound);
        }
        if (base::Result<void> added = writer.value()->addFrame(frame, sound); !added) {
            progress.finish();
            return failure(ExitStatus::Failed, added.message());
        }
        progress.update(static_cast<int>(f + 1), static_cast<int>(frames));
    }
    if (base::Result<void> finished = writer.value()->finish(); !finished) {
        progress.finish();
        return failure(ExitStatus::Failed, finished.message());
    }
    progress.finish();
    std::printf("wrote %s: %s, %dx%d, %d frames per second, %.1f s%s\n", shown(job.out).c_str(),
                format.value().container.c_str(), job.width, job.height, fps, static_cast<double>(frames) / fps,
                soundtrack.hasSound() ? ", with sound" : "");
    return problems.empty() ? ExitStatus::Success : ExitStatus::WithErrors;
}

} // namespace corvala::cli

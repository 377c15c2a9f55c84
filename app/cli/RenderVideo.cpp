/*
 * Runs a video render job: it copies the job, lets an environment variable switch unchanged frames
 * to being read again, and encodes the show while a progress reporter counts the frames. It then
 * prints the video's facts. The exit status is Failed when encoding fails, WithErrors when any
 * sound was skipped, and Success otherwise.
 */
#include "app/cli/RenderVideo.h"

#include "app/cli/CommandFailure.h"
#include "app/cli/ProgressReporter.h"
#include "app/cli/ShownText.h"
#include "app/video/ShowEncoder.h"

#include <cstdio>
#include <cstdlib>

namespace corvala::cli {

CommandResult renderVideo(script::Stage& stage, render::OffscreenRenderer& renderer, const VideoRenderJob& given)
{
    VideoRenderJob job = given;
    // For comparing a video with one made without repeating unchanged frames.
    if (std::getenv("CORVALA_VIDEO_READ_EVERY_FRAME") != nullptr) {
        job.unchangedFrames = video::UnchangedFrames::ReadAgain;
    }
    ProgressReporter progress("render", "frames", ProgressReporter::styleForStandardError(job.quiet));
    const base::Result<video::ShowVideoFacts> made = video::encodeShowVideo(
        stage, renderer, job,
        [&progress](std::int64_t done, std::int64_t total) {
            // The encoder reports 64-bit counts, which are narrowed to int for the reporter.
            progress.update(static_cast<int>(done), static_cast<int>(total));
        },
        [](const std::string& problem) { printError("render", "skipped " + problem); });
    // Called on failure as well, before either the error or the summary line is printed.
    progress.finish();
    if (!made) {
        return failure(ExitStatus::Failed, made.message());
    }
    const video::ShowVideoFacts& facts = made.value();
    std::printf("wrote %s: %s, %dx%d, %d frames per second, %.1f s%s\n", shown(job.out).c_str(),
                facts.container.c_str(), facts.width, facts.height, facts.framesPerSecond, facts.seconds(),
                facts.sound ? ", with sound" : "");
    return facts.skippedSounds.empty() ? ExitStatus::Success : ExitStatus::WithErrors;
}

} // namespace corvala::cli

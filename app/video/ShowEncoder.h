#pragma once

#include "app/builder/ExportProject.h"
#include "base/Result.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvala::render {
class OffscreenRenderer;
}
namespace corvala::script {
class Stage;
}

namespace corvala::video {

// What becomes of a frame the camera found unchanged (not drawn again): its
// pixels are the last frame's, so the encoder is given those again; reading it
// back anyway gives the very same video, slower (for comparing the two).
enum class UnchangedFrames { Repeat, ReadAgain };

// What a show's video is to be: its file, frame size and rate, its length and its
// sound. The command line and the application both fill one in.
struct ShowVideoJob {
    std::string out;
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    // The video's length: as given, else one pass of the show.
    std::optional<double> seconds;
    double showSeconds = 0.0;
    std::array<app::ExportProject::Channel, 2> channels;
    std::optional<int> kbps;
    UnchangedFrames unchangedFrames = UnchangedFrames::Repeat;
};

// What was written, for the report.
struct ShowVideoFacts {
    std::string container; // "MP4", "WebM", "Matroska"
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    std::int64_t frames = 0;
    std::int64_t repeatedFrames = 0; // unchanged, given to the encoder again
    bool sound = false;
    std::vector<std::string> skippedSounds; // "path: why" of each sound file left out

    double seconds() const { return framesPerSecond > 0 ? static_cast<double>(frames) / framesPerSecond : 0.0; }
};

// Frames drawn and frames in all; called on the thread that draws them.
using VideoProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Steps the show one frame at a time on the calling thread, draws every frame
// offscreen and encodes it with the show's sound into job.out, converting and
// encoding on a thread of its own while the next frame is drawn. The destination is
// only replaced by a complete video. A sound file that cannot be read is left out
// and named in the facts (and to skipped as soon as it is known).
base::Result<ShowVideoFacts> encodeShowVideo(script::Stage& stage, render::OffscreenRenderer& renderer,
                                             const ShowVideoJob& job, const VideoProgress& progress = {},
                                             const std::function<void(const std::string&)>& skipped = {});

} // namespace corvala::video

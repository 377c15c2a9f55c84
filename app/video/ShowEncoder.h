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
};

// What was written, for the report.
struct ShowVideoFacts {
    std::string container; // "MP4", "WebM", "Matroska"
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    std::int64_t frames = 0;
    bool sound = false;
    std::vector<std::string> skippedSounds; // "path: why" of each sound file left out

    double seconds() const { return framesPerSecond > 0 ? static_cast<double>(frames) / framesPerSecond : 0.0; }
};

// Frames done and frames in all; called on the encoding thread.
using VideoProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Steps the show one frame at a time on the calling thread, draws every frame
// offscreen and encodes it with the show's sound into job.out. The destination is
// only replaced by a complete video. A sound file that cannot be read is left out
// and named in the facts (and to skipped as soon as it is known).
base::Result<ShowVideoFacts> encodeShowVideo(script::Stage& stage, render::OffscreenRenderer& renderer,
                                             const ShowVideoJob& job, const VideoProgress& progress = {},
                                             const std::function<void(const std::string&)>& skipped = {});

} // namespace corvala::video

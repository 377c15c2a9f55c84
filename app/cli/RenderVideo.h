#pragma once

#include "app/builder/ExportProject.h"
#include "app/cli/Command.h"

#include <array>
#include <optional>
#include <string>

namespace corvala::render {
class OffscreenRenderer;
}
namespace corvala::script {
class Stage;
}

namespace corvala::cli {

// What `render ... --out show.mp4` needs besides the compiled show.
struct VideoRenderJob {
    std::string out;
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    // The video's length: as given, else one pass of the show.
    std::optional<double> seconds;
    double showSeconds = 0.0;
    std::array<app::ExportProject::Channel, 2> channels;
    std::optional<int> kbps;
    bool quiet = false;
};

// Steps the show one frame at a time, draws every frame offscreen and encodes it
// with the show's sound into job.out. The destination is only replaced by a
// complete video.
CommandResult renderVideo(script::Stage& stage, render::OffscreenRenderer& renderer, const VideoRenderJob& job);

} // namespace corvala::cli

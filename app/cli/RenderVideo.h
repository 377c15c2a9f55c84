#pragma once

#include "app/cli/Command.h"
#include "app/video/ShowEncoder.h"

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
struct VideoRenderJob : video::ShowVideoJob {
    bool quiet = false;
};

// Steps the show one frame at a time, draws every frame offscreen and encodes it
// with the show's sound into job.out. The destination is only replaced by a
// complete video.
CommandResult renderVideo(script::Stage& stage, render::OffscreenRenderer& renderer, const VideoRenderJob& job);

} // namespace corvala::cli

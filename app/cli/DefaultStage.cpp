/*
 * Takes the default stage from the current display mode's size, or 1920 x 1080 when none is
 * reported or either side is zero.
 */
#include "app/cli/DefaultStage.h"

#include "engine/render/RenderEngine.h"

namespace corvala::cli {

std::pair<int, int> defaultStageSize()
{
    script::D3DDISPLAYMODE mode;
    if (render::RenderEngine::getCurrentDisplayMode(mode) && mode.Width > 0 && mode.Height > 0) {
        return {static_cast<int>(mode.Width), static_cast<int>(mode.Height)};
    }
    return {1920, 1080};
}

} // namespace corvala::cli

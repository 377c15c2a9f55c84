/*
 * Each getter asks the render engine for the current display mode afresh, so three calls can see
 * different modes, and returns one field of it, or 0 when no mode is reported.
 */
#include "engine/render/DisplaySettings.h"

#include "engine/render/RenderEngine.h"

namespace corvala::render {

int DisplaySettings::getWidth()
{
    script::D3DDISPLAYMODE mode;
    return RenderEngine::getCurrentDisplayMode(mode) ? static_cast<int>(mode.Width) : 0;
}

int DisplaySettings::getHeight()
{
    script::D3DDISPLAYMODE mode;
    return RenderEngine::getCurrentDisplayMode(mode) ? static_cast<int>(mode.Height) : 0;
}

int DisplaySettings::getBitsPerPixel()
{
    script::D3DDISPLAYMODE mode;
    return RenderEngine::getCurrentDisplayMode(mode) ? RenderEngine::getBitsPerPixel(mode.Format) : 0;
}

} // namespace corvala::render

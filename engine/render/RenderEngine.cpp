/*
 * Holds the platform-independent part of the render engine: one function-local RenderEngineState
 * shared with the platform files, the start-up order, and the list of full-screen modes.
 * initialize runs initDirectX first and probes only after it succeeds, since formatTest and the
 * probes need the display. uninitialize releases the platform displays and resets every probed
 * flag. Modes come from the installed DisplayModeSource or the platform one. They are filtered and
 * deduplicated, and the match functions choose from that list.
 */
#include "engine/render/RenderEngine.h"

#include "engine/render/DisplayModeSource.h"
#include "engine/render/RenderEngineState.h"

#include <algorithm>
#include <vector>

namespace corvala::render {

RenderEngineState& renderEngineState()
{
    static RenderEngineState engineState;
    return engineState;
}

// Reports red, green, blue and alpha bit widths; the X and 24-bit formats report alpha 0.
bool channelBits(std::uint32_t format, ChannelBits& bits)
{
    switch (format) {
    case script::D3DFMT_A8R8G8B8:
        bits = {8, 8, 8, 8};
        return true;
    case script::D3DFMT_X8R8G8B8:
    case script::D3DFMT_R8G8B8:
        bits = {8, 8, 8, 0};
        return true;
    case script::D3DFMT_R5G6B5:
        bits = {5, 6, 5, 0};
        return true;
    case script::D3DFMT_X1R5G5B5:
        bits = {5, 5, 5, 0};
        return true;
    default:
        return false;
    }
}

namespace {
RenderEngineState& state()
{
    return renderEngineState();
}
} // namespace

bool RenderEngine::initialize()
{
    RenderEngineState& s = state();
    if (s.initialized) {
        return true;
    }
    s.initialized = true; // stays set even when a step fails
    if (initDirectX() != 0) {
        return false;
    }
    // Each probe reads the desktop mode through the mode source and leaves its flag untouched when
    // no mode is returned.
    checkForCompatibleFormat();
    checkAlphaCaps();
    checkForHwAcceleration();
    initVideoModes();
    return true;
}

bool RenderEngine::uninitialize()
{
    RenderEngineState& s = state();
    if (!s.initialized) {
        return true;
    }
    // Clearing the flag first lets a later initialize run the whole start-up again.
    s.initialized = false;
    releasePlatformDisplays(s);
    s.videoModes.clear();
    s.alphaSupported = false;
    s.windowedHwAccelerated = false;
    s.windowedCompatible = false;
    return true;
}

void RenderEngine::checkForCompatibleFormat()
{
    script::D3DDISPLAYMODE desktop;
    if (getCurrentDisplayMode(desktop)) {
        state().windowedCompatible = formatTest(desktop.Format);
    }
}

void RenderEngine::checkForHwAcceleration()
{
    script::D3DDISPLAYMODE desktop;
    if (getCurrentDisplayMode(desktop)) {
        state().windowedHwAccelerated = formatTest(desktop.Format);
    }
}

void RenderEngine::initVideoModes()
{
    RenderEngineState& s = state();
    s.videoModes.clear();
    for (const script::D3DDISPLAYMODE& mode : getDisplayModeSource().enumerateModes()) {
        // Only these four formats qualify, so an R8G8B8 mode never enters the list. A mode must
        // also be at least 800x600: 1024x768 passes, while 800x480 fails on height.
        const bool listedFormat = mode.Format == script::D3DFMT_A8R8G8B8 || mode.Format == script::D3DFMT_X8R8G8B8 ||
                                  mode.Format == script::D3DFMT_R5G6B5 || mode.Format == script::D3DFMT_X1R5G5B5;
        if (!listedFormat || mode.Height < 600 || mode.Width < 800) {
            continue;
        }
        // Duplicates are judged on width, height and format only; the first one enumerated is kept
        // and any other fields of later ones are dropped.
        const bool known = std::any_of(s.videoModes.begin(), s.videoModes.end(), [&](const script::D3DDISPLAYMODE& m) {
            return m.Width == mode.Width && m.Height == mode.Height && m.Format == mode.Format;
        });
        if (!known && formatTest(mode.Format)) {
            s.videoModes.push_back(mode);
        }
    }
}

EGLDisplay RenderEngine::getDirect3DInterface()
{
    return state().display;
}

bool RenderEngine::isAlphaSupported()
{
    return state().alphaSupported;
}
bool RenderEngine::isWindowedHwAccelerated()
{
    return state().windowedHwAccelerated;
}
bool RenderEngine::isVideoModeWindowedCompatible()
{
    return state().windowedCompatible;
}
void RenderEngine::setIncompatibleWindowedVideoMode()
{
    state().windowedCompatible = false;
}
int RenderEngine::getNumVideoModes()
{
    return static_cast<int>(state().videoModes.size());
}

script::D3DDISPLAYMODE RenderEngine::getVideoMode(int index)
{
    const auto& modes = state().videoModes;
    if (index < 0 || index >= static_cast<int>(modes.size())) {
        return script::D3DDISPLAYMODE{};
    }
    return modes[static_cast<std::size_t>(index)];
}

int RenderEngine::getBitsPerPixel(std::uint32_t format)
{
    // This is a range check on the format code, so every code between the two bounds counts as
    // 32-bit and every other code, unknown ones included, as 16.
    return format >= script::D3DFMT_R8G8B8 && format <= script::D3DFMT_X8R8G8B8 ? 32 : 16;
}

bool RenderEngine::matchCurrentVideoMode(script::D3DDISPLAYMODE& mode)
{
    const auto& modes = state().videoModes;
    script::D3DDISPLAYMODE desktop;
    if (getCurrentDisplayMode(desktop)) {
        for (const script::D3DDISPLAYMODE& m : modes) {
            if (m.Width == desktop.Width && m.Height == desktop.Height && m.Format == desktop.Format) {
                mode = m;
                return true;
            }
        }
    }
    // When no desktop mode is reported or none matches exactly, the fallback is the last
    // qualifying mode enumerated.
    if (modes.empty()) {
        return false;
    }
    mode = modes.back();
    return true;
}

bool RenderEngine::matchCurrentVideoMode16(script::D3DDISPLAYMODE& mode)
{
    script::D3DDISPLAYMODE desktop;
    if (getCurrentDisplayMode(desktop)) {
        for (const script::D3DDISPLAYMODE& m : state().videoModes) {
            // Only the size has to match here. The first 16-bit entry of the desktop's size wins
            // whatever its format; without one, the search falls back to the exact-format match.
            if (m.Width == desktop.Width && m.Height == desktop.Height && getBitsPerPixel(m.Format) == 16) {
                mode = m;
                return true;
            }
        }
    }
    return matchCurrentVideoMode(mode);
}

void RenderEngine::setDisplayModeSource(DisplayModeSource* source)
{
    state().source = source;
}

DisplayModeSource& RenderEngine::getDisplayModeSource()
{
    // The installed source is not owned, so it must outlive its installation or be reset to null.
    return state().source != nullptr ? *state().source : platformModeSource();
}

bool RenderEngine::getCurrentDisplayMode(script::D3DDISPLAYMODE& mode)
{
    return getDisplayModeSource().getCurrentMode(mode);
}

} // namespace corvala::render

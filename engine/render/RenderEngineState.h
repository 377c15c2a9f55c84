#pragma once

#include "engine/render/GlApi.h"
#include "engine/render/X11Types.h"
#include "engine/script/D3DDisplayMode.h"

#include <cstdint>
#include <map>
#include <vector>

struct wl_display;

namespace corvala::render {

class DisplayModeSource;

// What RenderEngine keeps between its calls. The mode list and its rules are the
// same everywhere (RenderEngine.cpp); how the GL driver is opened and asked about
// pixel formats is the platform's own (EglRenderEngine.cpp, wgl/WglRenderEngine.cpp),
// and those files share this state.
struct RenderEngineState {
    bool initialized = false;
    // The handle offscreen drawing uses: the EGL display, or on Windows the device
    // context of the hidden window the probe context lives on.
    EGLDisplay display = EGL_NO_DISPLAY;
    bool alphaSupported = false;
    bool windowedHwAccelerated = false;
    bool windowedCompatible = false;
    std::vector<script::D3DDISPLAYMODE> videoModes;
    DisplayModeSource* source = nullptr;
    std::map<Display*, EGLDisplay> x11Displays;
    std::map<wl_display*, EGLDisplay> waylandDisplays;
};

RenderEngineState& renderEngineState();

// The platform's own display mode list, used where no other source is installed.
DisplayModeSource& platformModeSource();
// Lets go of what initDirectX opened (the state's display and any per-connection ones).
void releasePlatformDisplays(RenderEngineState& state);

struct ChannelBits {
    int red, green, blue, alpha;
};
// The bits per channel of a listed display format; false for any other code.
bool channelBits(std::uint32_t format, ChannelBits& bits);

} // namespace corvala::render

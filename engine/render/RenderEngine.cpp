#include "engine/render/RenderEngine.h"

#include "engine/render/DisplayModeSource.h"
#include "engine/render/ResultCodes.h"
#include "engine/render/XRandrModeSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace corvala::render {

namespace {

struct EngineState {
    bool initialized = false;
    EGLDisplay display = EGL_NO_DISPLAY;
    bool alphaSupported = false;
    bool windowedHwAccelerated = false;
    bool windowedCompatible = false;
    std::vector<script::D3DDISPLAYMODE> videoModes;
    DisplayModeSource* source = nullptr;
    std::map<Display*, EGLDisplay> x11Displays;
    std::map<wl_display*, EGLDisplay> waylandDisplays;
};

EngineState& state()
{
    static EngineState engineState;
    return engineState;
}

DisplayModeSource& defaultSource()
{
    static XRandrModeSource source;
    return source;
}

bool hasClientExtension(const char* name)
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

struct ChannelBits {
    int red, green, blue, alpha;
};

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

} // namespace

bool RenderEngine::initialize()
{
    EngineState& s = state();
    if (s.initialized) {
        return true;
    }
    s.initialized = true; // stays set even when a step fails
    if (initDirectX() != 0) {
        return false;
    }
    checkForCompatibleFormat();
    checkAlphaCaps();
    checkForHwAcceleration();
    initVideoModes();
    return true;
}

bool RenderEngine::uninitialize()
{
    EngineState& s = state();
    if (!s.initialized) {
        return true;
    }
    s.initialized = false;
    for (auto& [native, display] : s.x11Displays) {
        eglTerminate(display);
    }
    s.x11Displays.clear();
    for (auto& [native, display] : s.waylandDisplays) {
        eglTerminate(display);
    }
    s.waylandDisplays.clear();
    if (s.display != EGL_NO_DISPLAY) {
        eglTerminate(s.display);
        s.display = EGL_NO_DISPLAY;
    }
    s.videoModes.clear();
    s.alphaSupported = false;
    s.windowedHwAccelerated = false;
    s.windowedCompatible = false;
    return true;
}

long RenderEngine::initDirectX()
{
    EngineState& s = state();
    if (!loadGlApi()) {
        // The one line that tells a user of a copied screen saver what the machine lacks.
        std::fprintf(stderr, "corvala: no OpenGL: %s\n", glApiError().c_str());
        return E_FAIL;
    }
    EGLDisplay display = EGL_NO_DISPLAY;
    if (hasClientExtension("EGL_MESA_platform_surfaceless")) {
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        return E_FAIL;
    }
    s.display = display;
    return 0;
}

bool RenderEngine::formatTest(std::uint32_t format)
{
    EngineState& s = state();
    ChannelBits bits{};
    if (s.display == EGL_NO_DISPLAY || !channelBits(format, bits)) {
        return false;
    }
    const EGLint attributes[] = {
        EGL_RED_SIZE,     bits.red,        EGL_GREEN_SIZE, bits.green,          EGL_BLUE_SIZE,
        bits.blue,        EGL_ALPHA_SIZE,  bits.alpha,     EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(s.display, attributes, nullptr, 0, &count) != EGL_TRUE || count <= 0) {
        return false;
    }
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    eglChooseConfig(s.display, attributes, configs.data(), count, &count);
    // Configs with more bits also match the request; only an exact one counts.
    return std::any_of(configs.begin(), configs.begin() + count, [&](EGLConfig config) {
        EGLint r = 0, g = 0, b = 0;
        eglGetConfigAttrib(s.display, config, EGL_RED_SIZE, &r);
        eglGetConfigAttrib(s.display, config, EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(s.display, config, EGL_BLUE_SIZE, &b);
        return r == bits.red && g == bits.green && b == bits.blue;
    });
}

void RenderEngine::checkForCompatibleFormat()
{
    script::D3DDISPLAYMODE desktop;
    if (getCurrentDisplayMode(desktop)) {
        state().windowedCompatible = formatTest(desktop.Format);
    }
}

void RenderEngine::checkAlphaCaps()
{
    // Source-alpha blending is part of every GLES 2 implementation; what is left
    // to ask is whether the display offers a GLES 2 configuration at all.
    EngineState& s = state();
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    s.alphaSupported = eglChooseConfig(s.display, attributes, nullptr, 0, &count) == EGL_TRUE && count > 0;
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
    EngineState& s = state();
    s.videoModes.clear();
    for (const script::D3DDISPLAYMODE& mode : getDisplayModeSource().enumerateModes()) {
        const bool listedFormat = mode.Format == script::D3DFMT_A8R8G8B8 || mode.Format == script::D3DFMT_X8R8G8B8 ||
                                  mode.Format == script::D3DFMT_R5G6B5 || mode.Format == script::D3DFMT_X1R5G5B5;
        if (!listedFormat || mode.Height < 600 || mode.Width < 800) {
            continue;
        }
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
    return state().source != nullptr ? *state().source : defaultSource();
}

bool RenderEngine::getCurrentDisplayMode(script::D3DDISPLAYMODE& mode)
{
    return getDisplayModeSource().getCurrentMode(mode);
}

EGLDisplay RenderEngine::getEglDisplay(Display* x11Display)
{
    EngineState& s = state();
    if (x11Display == nullptr) {
        return getDirect3DInterface();
    }
    if (s.display == EGL_NO_DISPLAY) {
        return EGL_NO_DISPLAY;
    }
    if (auto it = s.x11Displays.find(x11Display); it != s.x11Displays.end()) {
        return it->second;
    }
    if (!hasClientExtension("EGL_EXT_platform_x11") && !hasClientExtension("EGL_KHR_platform_x11")) {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_X11_KHR, x11Display, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        return EGL_NO_DISPLAY;
    }
    s.x11Displays.emplace(x11Display, display);
    return display;
}

void RenderEngine::forgetX11Display(Display* x11Display)
{
    EngineState& s = state();
    if (auto it = s.x11Displays.find(x11Display); it != s.x11Displays.end()) {
        eglTerminate(it->second);
        s.x11Displays.erase(it);
    }
}

EGLDisplay RenderEngine::getWaylandEglDisplay(wl_display* waylandDisplay)
{
    EngineState& s = state();
    if (s.display == EGL_NO_DISPLAY || waylandDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    if (auto it = s.waylandDisplays.find(waylandDisplay); it != s.waylandDisplays.end()) {
        return it->second;
    }
    if (!hasClientExtension("EGL_EXT_platform_wayland") && !hasClientExtension("EGL_KHR_platform_wayland")) {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_WAYLAND_KHR, waylandDisplay, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        return EGL_NO_DISPLAY;
    }
    s.waylandDisplays.emplace(waylandDisplay, display);
    return display;
}

void RenderEngine::forgetWaylandDisplay(wl_display* waylandDisplay)
{
    EngineState& s = state();
    if (auto it = s.waylandDisplays.find(waylandDisplay); it != s.waylandDisplays.end()) {
        eglTerminate(it->second);
        s.waylandDisplays.erase(it);
    }
}

} // namespace corvala::render

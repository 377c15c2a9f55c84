#include "engine/render/RenderEngine.h"
#include "engine/render/RenderEngineState.h"
#include "engine/render/ResultCodes.h"
#include "engine/render/XRandrModeSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

// The render engine's EGL side: Mesa's surfaceless platform for probing and
// offscreen drawing, and one EGL display per X11 or Wayland connection a camera
// draws on.

namespace corvala::render {

namespace {

RenderEngineState& state()
{
    return renderEngineState();
}

bool hasClientExtension(const char* name)
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

// The EGL display of one connection to a window system (an X11 connection, a
// Wayland compositor), opened on first use and kept until it is forgotten.
template <typename Native>
EGLDisplay connectionDisplay(std::map<Native*, EGLDisplay>& displays, Native* native, EGLenum platform,
                             const char* extExtension, const char* khrExtension)
{
    if (state().display == EGL_NO_DISPLAY || native == nullptr) {
        return EGL_NO_DISPLAY;
    }
    if (auto it = displays.find(native); it != displays.end()) {
        return it->second;
    }
    if (!hasClientExtension(extExtension) && !hasClientExtension(khrExtension)) {
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(platform, native, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        return EGL_NO_DISPLAY;
    }
    displays.emplace(native, display);
    return display;
}

template <typename Native> void forgetConnectionDisplay(std::map<Native*, EGLDisplay>& displays, Native* native)
{
    if (auto it = displays.find(native); it != displays.end()) {
        eglTerminate(it->second);
        displays.erase(it);
    }
}

template <typename Native> void releaseConnectionDisplays(std::map<Native*, EGLDisplay>& displays)
{
    for (auto& [connection, display] : displays) {
        eglTerminate(display);
    }
    displays.clear();
}

} // namespace

DisplayModeSource& platformModeSource()
{
    static XRandrModeSource source;
    return source;
}

void releasePlatformDisplays(RenderEngineState& s)
{
    releaseConnectionDisplays(s.x11Displays);
    releaseConnectionDisplays(s.waylandDisplays);
    if (s.display != EGL_NO_DISPLAY) {
        eglTerminate(s.display);
        s.display = EGL_NO_DISPLAY;
    }
}

long RenderEngine::initDirectX()
{
    RenderEngineState& s = state();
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
    RenderEngineState& s = state();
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

void RenderEngine::checkAlphaCaps()
{
    // Source-alpha blending is part of every GLES 2 implementation; what is left
    // to ask is whether the display offers a GLES 2 configuration at all.
    RenderEngineState& s = state();
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
    EGLint count = 0;
    s.alphaSupported = eglChooseConfig(s.display, attributes, nullptr, 0, &count) == EGL_TRUE && count > 0;
}

EGLDisplay RenderEngine::getEglDisplay(Display* x11Display)
{
    if (x11Display == nullptr) {
        return getDirect3DInterface();
    }
    return connectionDisplay(state().x11Displays, x11Display, EGL_PLATFORM_X11_KHR, "EGL_EXT_platform_x11",
                             "EGL_KHR_platform_x11");
}

void RenderEngine::forgetX11Display(Display* x11Display)
{
    forgetConnectionDisplay(state().x11Displays, x11Display);
}

EGLDisplay RenderEngine::getWaylandEglDisplay(wl_display* waylandDisplay)
{
    return connectionDisplay(state().waylandDisplays, waylandDisplay, EGL_PLATFORM_WAYLAND_KHR,
                             "EGL_EXT_platform_wayland", "EGL_KHR_platform_wayland");
}

void RenderEngine::forgetWaylandDisplay(wl_display* waylandDisplay)
{
    forgetConnectionDisplay(state().waylandDisplays, waylandDisplay);
}

} // namespace corvala::render

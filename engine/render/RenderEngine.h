#pragma once

#include "engine/render/GlApi.h"
#include "engine/render/X11Types.h"
#include "engine/script/D3DDisplayMode.h"

#include <cstdint>

struct wl_display;

namespace corvala::render {

class DisplayModeSource;

// The process-wide rendering set-up: the EGL display every camera and texture
// uses (the "interface"), what it can do, and the display modes a full-screen
// show may be laid out for. Static only; initialised once at program start on the
// UI thread and uninitialised at exit after every camera is gone.
//
// The interface is Mesa's surfaceless EGL platform, so probing and offscreen
// drawing need no display; cameras on X11 windows get an EGL display for their
// window's connection from getEglDisplay.
class RenderEngine {
public:
    RenderEngine() = delete;

    // One-time start-up; later calls return true at once. False when EGL cannot be
    // set up (nothing else is probed then).
    static bool initialize();
    // Releases everything; always true.
    static bool uninitialize();

    // The EGL display of offscreen drawing, EGL_NO_DISPLAY before initialize.
    static EGLDisplay getDirect3DInterface();
    static bool isAlphaSupported();
    static bool isWindowedHwAccelerated();
    static bool isVideoModeWindowedCompatible();
    // A camera could not draw into a window: windowed play is no longer offered.
    static void setIncompatibleWindowedVideoMode();

    static int getNumVideoModes();
    // A copy of entry index; an index outside the list gives an all-zero mode.
    static script::D3DDISPLAYMODE getVideoMode(int index);
    // 32 for the 24/32-bit formats (codes 20 to 22), 16 for every other.
    static int getBitsPerPixel(std::uint32_t format);
    static bool matchCurrentVideoMode(script::D3DDISPLAYMODE& mode);
    static bool matchCurrentVideoMode16(script::D3DDISPLAYMODE& mode);

    // Where modes come from; not owned. Null restores the XRandR source.
    static void setDisplayModeSource(DisplayModeSource* source);
    static DisplayModeSource& getDisplayModeSource();
    // The desktop's current mode through the installed source.
    static bool getCurrentDisplayMode(script::D3DDISPLAYMODE& mode);

    // The initialised EGL display for an X11 connection (kept until uninitialize
    // or forgetX11Display), or the offscreen interface for null. EGL_NO_DISPLAY
    // when EGL refuses the connection.
    static EGLDisplay getEglDisplay(Display* x11Display);
    // A host about to close an X11 connection lets go of its EGL display first.
    static void forgetX11Display(Display* x11Display);
    // The same for a Wayland compositor connection (EGL's Wayland platform).
    static EGLDisplay getWaylandEglDisplay(wl_display* waylandDisplay);
    static void forgetWaylandDisplay(wl_display* waylandDisplay);

private:
    // 0 when the EGL display is up, E_FAIL otherwise.
    static long initDirectX();
    static void checkForCompatibleFormat();
    static void checkAlphaCaps();
    static void checkForHwAcceleration();
    static void initVideoModes();
    // The desktop format can back a GLES 2 render target and its textures.
    static bool formatTest(std::uint32_t format);
};

} // namespace corvala::render

#include "engine/render/RenderEngine.h"
#include "engine/render/RenderEngineState.h"
#include "engine/render/ResultCodes.h"
#include "engine/render/wgl/GdiModeSource.h"
#include "engine/render/wgl/WglContext.h"

#include <windows.h>

#include <cstdio>

// The render engine's Windows side: a hidden window with a context of its own
// answers what the driver can do and makes the GL entry points loadable; the
// state's display is that window's device context.

namespace corvala::render {

namespace {

struct Probe {
    HWND window = nullptr;
    HDC dc = nullptr;
    HGLRC context = nullptr;
};

Probe& probe()
{
    static Probe instance;
    return instance;
}

} // namespace

DisplayModeSource& platformModeSource()
{
    static GdiModeSource source;
    return source;
}

void releasePlatformDisplays(RenderEngineState& s)
{
    Probe& p = probe();
    if (p.context != nullptr) {
        if (wglGetCurrentContext() == p.context) {
            wglMakeCurrent(nullptr, nullptr);
        }
        wglDeleteContext(p.context);
    }
    if (p.window != nullptr) {
        DestroyWindow(p.window);
    }
    p = Probe{};
    s.display = EGL_NO_DISPLAY;
}

long RenderEngine::initDirectX()
{
    RenderEngineState& s = renderEngineState();
    Probe& p = probe();
    p.window = wgl::createHiddenWindow();
    p.dc = p.window != nullptr ? GetDC(p.window) : nullptr;
    if (p.dc != nullptr && wgl::setPixelFormat(p.dc)) {
        p.context = wgl::createContext(p.dc);
    }
    if (p.context == nullptr || !loadGlApi()) {
        // The one line that tells a user of a copied screen saver what the machine lacks.
        std::fprintf(stderr, "corvala: no OpenGL: %s\n",
                     p.context == nullptr ? "no OpenGL context could be made" : glApiError().c_str());
        releasePlatformDisplays(s);
        return E_FAIL;
    }
    s.display = static_cast<EGLDisplay>(p.dc);
    return 0;
}

bool RenderEngine::formatTest(std::uint32_t format)
{
    RenderEngineState& s = renderEngineState();
    ChannelBits bits{};
    if (s.display == EGL_NO_DISPLAY || !channelBits(format, bits)) {
        return false;
    }
    HDC dc = probe().dc;
    PIXELFORMATDESCRIPTOR description{};
    const int count = DescribePixelFormat(dc, 1, sizeof(description), &description);
    for (int index = 1; index <= count; ++index) {
        if (DescribePixelFormat(dc, index, sizeof(description), &description) == 0) {
            continue;
        }
        const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        if ((description.dwFlags & needed) == needed && description.iPixelType == PFD_TYPE_RGBA &&
            description.cRedBits == bits.red && description.cGreenBits == bits.green &&
            description.cBlueBits == bits.blue) {
            return true;
        }
    }
    return false;
}

void RenderEngine::checkAlphaCaps()
{
    // Source-alpha blending is part of every GL; the probe context is the answer.
    RenderEngineState& s = renderEngineState();
    s.alphaSupported = s.display != EGL_NO_DISPLAY;
}

// Windows has no connections to map: every window is drawn with the engine's own
// context on the window's device context.
EGLDisplay RenderEngine::getEglDisplay(Display*)
{
    return getDirect3DInterface();
}

void RenderEngine::forgetX11Display(Display*) {}

} // namespace corvala::render

#include "engine/render/GlDevice.h"
#include "engine/render/ScreenWindow.h"
#include "engine/render/wgl/WglContext.h"
#include "engine/render/wgl/Win32ScreenWindow.h"

#include <windows.h>

#include <atomic>

// The camera's device on Windows: a GL context on the window's own device
// context. An offscreen device gets a hidden window of its own and draws into
// framebuffer objects only. The members keep their EGL types: the display holds
// the device context, the context the GL context, and the surface the window
// drawn into (the hidden one counts as a stand-in, like a pbuffer).
//
// Windows offers no means of presenting part of a frame: every frame is swapped
// whole, which the camera handles as it does on drivers without them.

namespace corvala::render {

namespace {

thread_local GlDevice* t_current = nullptr;

HDC dcOf(EGLDisplay display)
{
    return static_cast<HDC>(display);
}
HGLRC contextOf(EGLContext context)
{
    return static_cast<HGLRC>(context);
}
HWND windowOf(EGLSurface surface)
{
    return static_cast<HWND>(surface);
}

} // namespace

std::shared_ptr<GlDevice> GlDevice::create(const ScreenWindow& window)
{
    std::shared_ptr<GlDevice> device(new GlDevice());
    if (!device->init(window)) {
        return nullptr;
    }
    return device;
}

bool GlDevice::init(const ScreenWindow& window)
{
    const bool onScreen = window.getNativeWindow() != 0;
    HWND target = onScreen ? Win32ScreenWindow::toHandle(window.getNativeWindow()) : wgl::createHiddenWindow();
    if (target == nullptr) {
        return false;
    }
    m_surface = static_cast<EGLSurface>(target);
    m_pbufferSurface = !onScreen;
    HDC dc = GetDC(target);
    if (dc == nullptr) {
        return false;
    }
    m_display = static_cast<EGLDisplay>(dc);
    if (!wgl::setPixelFormat(dc)) {
        return false;
    }
    HGLRC context = wgl::createContext(dc);
    if (context == nullptr) {
        return false;
    }
    m_context = static_cast<EGLContext>(context);
    t_current = nullptr; // creating it made it current behind the cache's back
    if (!makeCurrent()) {
        return false;
    }
    return createResources();
}

GlDevice::~GlDevice()
{
    release();
}

void GlDevice::release()
{
    if (m_context != EGL_NO_CONTEXT) {
        releaseResources();
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(contextOf(m_context));
        m_context = EGL_NO_CONTEXT;
    }
    if (m_surface != EGL_NO_SURFACE) {
        if (m_display != EGL_NO_DISPLAY) {
            ReleaseDC(windowOf(m_surface), dcOf(m_display));
        }
        if (m_pbufferSurface) {
            DestroyWindow(windowOf(m_surface));
        }
        m_surface = EGL_NO_SURFACE;
    }
    m_display = EGL_NO_DISPLAY;
    if (t_current == this) {
        t_current = nullptr;
    }
}

bool GlDevice::makeCurrent()
{
    if (m_context == EGL_NO_CONTEXT) {
        return false;
    }
    if (t_current == this && wglGetCurrentContext() == contextOf(m_context)) {
        return true;
    }
    if (wglMakeCurrent(dcOf(m_display), contextOf(m_context)) == FALSE) {
        return false;
    }
    t_current = this;
    return true;
}

GlDevice* GlDevice::getCurrent()
{
    return t_current;
}

void GlDevice::swapBuffers()
{
    if (isOnScreen()) {
        SwapBuffers(dcOf(m_display));
    }
}

bool GlDevice::holdsLastFrame()
{
    return false;
}

void GlDevice::setDamage(const script::Rect&, int) {}

void GlDevice::swapBuffers(const script::Rect&, int)
{
    swapBuffers();
}

void GlDevice::setPartialPresent(PartialPresent) {}

} // namespace corvala::render

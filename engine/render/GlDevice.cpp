/*
 * Opens a GLES 2 context through EGL for a ScreenWindow, on a Wayland surface, on an X11 window,
 * or offscreen with no surface or a 1 x 1 pbuffer, and presents its frames. create runs init,
 * which binds the API, picks a config, creates the context and surface, probes the partial-present
 * extensions, makes the context current and then builds the shared resources. Any failure makes
 * create return null. A thread-local pointer records the device each thread made current last, so
 * makeCurrent can skip the EGL call, and release clears it. A process-wide atomic switch, read
 * only in init, decides whether partial-present support is probed at all.
 */
#include "engine/render/GlDevice.h"

#include "engine/render/GlApi.h"
#include "engine/render/RenderEngine.h"
#include "engine/render/ScreenWindow.h"

#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <cstring>
#include <vector>

namespace corvala::render {

namespace {

// Per thread because EGL binds current contexts per thread; makeCurrent checks it together with
// eglGetCurrentContext.
thread_local GlDevice* t_current = nullptr;
// Read only in init, so a change through setPartialPresent reaches only devices created after it.
std::atomic<PartialPresent> s_partialPresent{PartialPresent::FromDevice};

bool hasDisplayExtension(EGLDisplay display, const char* name)
{
    // A null list, as when the query fails, counts as having no extensions.
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

// A GLES 2 config with 8-bit colour; for an X11 window, preferably the one whose X
// visual is the window's own (a surface on a different visual cannot be made).
EGLConfig chooseConfig(EGLDisplay display, EGLint surfaceType, const ScreenWindow& window)
{
    const EGLint attributes[] = {
        EGL_RED_SIZE,     8,           EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, surfaceType, EGL_NONE};
    EGLint count = 0;
    // The first call passes no array and only counts the matches; with no match the caller gets
    // null and init fails.
    if (eglChooseConfig(display, attributes, nullptr, 0, &count) != EGL_TRUE || count < 1) {
        return nullptr;
    }
    std::vector<EGLConfig> configs(static_cast<std::size_t>(count));
    // The second call fills the vector and may lower count to the number actually written.
    eglChooseConfig(display, attributes, configs.data(), count, &count);
    XWindowAttributes windowAttributes{};
    // The visual matching happens only for an X11 window surface; Wayland (no native display) and
    // pbuffers take the config EGL ranked first.
    if (surfaceType == EGL_WINDOW_BIT && window.getNativeDisplay() != nullptr &&
        XGetWindowAttributes(window.getNativeDisplay(), window.getNativeWindow(), &windowAttributes) != 0 &&
        windowAttributes.visual != nullptr) {
        for (EGLint i = 0; i < count; ++i) {
            EGLint visual = 0;
            eglGetConfigAttrib(display, configs[static_cast<std::size_t>(i)], EGL_NATIVE_VISUAL_ID, &visual);
            if (static_cast<VisualID>(visual) == XVisualIDFromVisual(windowAttributes.visual)) {
                return configs[static_cast<std::size_t>(i)];
            }
        }
    }
    // No config carried the window's visual, or the visual could not be read: EGL's first-ranked
    // config is used.
    return configs.front();
}

// EGL's Wayland platform takes the wl_egl_window itself as the native window.
EGLSurface createWaylandSurface(EGLDisplay display, EGLConfig config, wl_egl_window* window)
{
    // The platform entry point takes the wl_egl_window pointer as it is; without it the pointer is
    // cast for the older call.
    if (eglCreatePlatformWindowSurfaceEXT != nullptr) {
        return eglCreatePlatformWindowSurfaceEXT(display, config, window, nullptr);
    }
    return eglCreateWindowSurface(display, config, reinterpret_cast<EGLNativeWindowType>(window), nullptr);
}

} // namespace

std::shared_ptr<GlDevice> GlDevice::create(const ScreenWindow& window)
{
    // new instead of make_shared because the constructor is private.
    std::shared_ptr<GlDevice> device(new GlDevice());
    // On failure the shared_ptr's destructor runs release, which undoes whatever init had created
    // so far.
    if (!device->init(window)) {
        return nullptr;
    }
    return device;
}

bool GlDevice::init(const ScreenWindow& window)
{
    // Wayland needs both the display and the EGL window; otherwise this is the X11 or the
    // offscreen path.
    const bool wayland = window.getWaylandDisplay() != nullptr && window.getWaylandEglWindow() != nullptr;
    EGLDisplay display = wayland ? RenderEngine::getWaylandEglDisplay(window.getWaylandDisplay())
                                 : RenderEngine::getEglDisplay(window.getNativeDisplay());
    // eglBindAPI acts on the calling thread and makes the eglCreateContext below create a GLES
    // context.
    if (display == EGL_NO_DISPLAY || eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        return false;
    }
    m_display = display;
    // An X11 window counts as on screen only with a display and a nonzero window id; anything else
    // is offscreen.
    const bool onScreen = wayland || (window.getNativeDisplay() != nullptr && window.getNativeWindow() != 0);
    // The surfaceless case arises only offscreen; then no pbuffer is made and m_surface stays
    // EGL_NO_SURFACE.
    const bool surfaceless = !onScreen && hasDisplayExtension(display, "EGL_KHR_surfaceless_context");
    EGLConfig config = chooseConfig(display, onScreen ? EGL_WINDOW_BIT : EGL_PBUFFER_BIT, window);
    if (config == nullptr) {
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        return false;
    }
    if (wayland) {
        m_surface = createWaylandSurface(display, config, window.getWaylandEglWindow());
    } else if (onScreen) {
        m_surface = eglCreateWindowSurface(display, config, static_cast<EGLNativeWindowType>(window.getNativeWindow()),
                                           nullptr);
    } else if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m_surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        // Marks the pbuffer so that isOnScreen is false and neither swap nor damage ever touches
        // it.
        m_pbufferSurface = true;
    }
    // A surfaceless offscreen context is the only case in which having no surface is accepted.
    if ((onScreen || !surfaceless) && m_surface == EGL_NO_SURFACE) {
        return false;
    }
    // With PartialPresent::Missing nothing is probed and every partial flag stays false, so
    // holdsLastFrame returns false and swapBuffers(rect) falls back to eglSwapBuffers.
    if (onScreen && s_partialPresent.load() == PartialPresent::FromDevice) {
        initPartialPresent(config);
    }
    // createResources issues GL calls, so the context has to be current before it runs.
    if (!makeCurrent()) {
        return false;
    }
    if (wayland) {
        // A swap would otherwise wait for the compositor's word that the last
        // frame was shown, which never comes while the surface is hidden, and the
        // show, its input included, would stop with it. The animator paces the
        // frames by the clock.
        eglSwapInterval(display, 0);
    }
    return createResources();
}

GlDevice::~GlDevice()
{
    release();
}

void GlDevice::release()
{
    // Resources go first, while releaseResources can still make the context current; then the
    // context is unbound from this thread and destroyed.
    if (m_context != EGL_NO_CONTEXT) {
        releaseResources();
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        m_context = EGL_NO_CONTEXT;
    }
    // The surface is destroyed only after the context has been unbound from it.
    if (m_surface != EGL_NO_SURFACE) {
        eglDestroySurface(m_display, m_surface);
        m_surface = EGL_NO_SURFACE;
    }
    // Keeps getCurrent from returning a device whose context is gone; only the calling thread's
    // pointer can be cleared here.
    if (t_current == this) {
        t_current = nullptr;
    }
}

bool GlDevice::makeCurrent()
{
    // After release this always fails.
    if (m_context == EGL_NO_CONTEXT) {
        return false;
    }
    // The EGL query also catches another context made current on this thread by code outside this
    // class.
    if (t_current == this && eglGetCurrentContext() == m_context) {
        return true;
    }
    // m_surface is EGL_NO_SURFACE for a surfaceless context, which EGL_KHR_surfaceless_context
    // permits.
    if (eglMakeCurrent(m_display, m_surface, m_surface, m_context) != EGL_TRUE) {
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
    // Offscreen devices draw only into framebuffer objects, so there is nothing to swap.
    if (isOnScreen()) {
        eglSwapBuffers(m_display, m_surface);
    }
}

void GlDevice::initPartialPresent(EGLConfig config)
{
    // Partial update includes buffer-age queries, so either extension sets m_bufferAge.
    m_partialUpdate = hasDisplayExtension(m_display, "EGL_KHR_partial_update");
    m_bufferAge = m_partialUpdate || hasDisplayExtension(m_display, "EGL_EXT_buffer_age");
    if (m_partialUpdate) {
        m_setDamageRegion = reinterpret_cast<PFNEGLSETDAMAGEREGIONKHRPROC>(eglGetProcAddress("eglSetDamageRegionKHR"));
        // Partial updates are used only if the entry point actually resolves.
        m_partialUpdate = m_setDamageRegion != nullptr;
    }
    // The KHR and EXT forms take the same arguments.
    const char* swapName =
        hasDisplayExtension(m_display, "EGL_KHR_swap_buffers_with_damage")   ? "eglSwapBuffersWithDamageKHR"
        : hasDisplayExtension(m_display, "EGL_EXT_swap_buffers_with_damage") ? "eglSwapBuffersWithDamageEXT"
                                                                             : nullptr;
    // With neither extension m_swapWithDamage stays null and swapBuffers(rect) sends the whole
    // surface.
    if (swapName != nullptr) {
        m_swapWithDamage = reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(eglGetProcAddress(swapName));
    }
    // Where the buffer age tells, it costs nothing; a preserved surface may cost
    // a copy on every swap, so it is asked for only where nothing tells.
    EGLint surfaceType = 0;
    if (!m_bufferAge && eglGetConfigAttrib(m_display, config, EGL_SURFACE_TYPE, &surfaceType) == EGL_TRUE &&
        (surfaceType & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) != 0) {
        m_preserved = eglSurfaceAttrib(m_display, m_surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE;
    }
}

bool GlDevice::holdsLastFrame()
{
    if (!isOnScreen()) {
        return false;
    }
    if (m_preserved) {
        return true;
    }
    // Age 1 means the back buffer holds the frame presented last; 0 (contents unknown) or 2 and
    // more (an older frame) need the whole window drawn.
    EGLint age = 0;
    // With partial updates the query is also what allows the damage to be set.
    return m_bufferAge && eglQuerySurface(m_display, m_surface, EGL_BUFFER_AGE_EXT, &age) == EGL_TRUE && age == 1;
}

namespace {
// EGL counts rows from the bottom.
std::array<EGLint, 4> eglRect(const script::Rect& r, int windowHeight)
{
    // Example: in a 600-row window, a rectangle with left 10 and bottom 150 starts at EGL row 450.
    return {r.left, windowHeight - r.bottom, r.width(), r.height()};
}
} // namespace

void GlDevice::setDamage(const script::Rect& changed, int windowHeight)
{
    // Without the resolved extension nothing is set and the driver treats the whole surface as
    // damaged.
    if (m_partialUpdate && isOnScreen()) {
        std::array<EGLint, 4> rect = eglRect(changed, windowHeight);
        m_setDamageRegion(m_display, m_surface, rect.data(), 1);
    }
}

void GlDevice::swapBuffers(const script::Rect& changed, int windowHeight)
{
    if (!isOnScreen()) {
        return;
    }
    if (m_swapWithDamage != nullptr) {
        std::array<EGLint, 4> rect = eglRect(changed, windowHeight);
        // One rectangle is passed, so only the changed area is presented as new.
        m_swapWithDamage(m_display, m_surface, rect.data(), 1);
    } else {
        eglSwapBuffers(m_display, m_surface);
    }
}

void GlDevice::setPartialPresent(PartialPresent support)
{
    s_partialPresent.store(support);
}

} // namespace corvala::render

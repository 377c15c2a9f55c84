#pragma once

#include "engine/render/GlApi.h"
#include "engine/render/ScreenVertexProgram.h"
#include "engine/script/Rect.h"

#include <memory>
#include <mutex>
#include <vector>

namespace corvala::render {

class ScreenWindow;

// Whether a window surface's own means of presenting part of a frame are used,
// or taken to be missing (tests of the whole-frame path on drivers that have them).
enum class PartialPresent { FromDevice, Missing };

// A camera's rendering device: a GLES 2 context with, for an X11 window, an EGL
// window surface on it; an offscreen window gets a context with no surface at all
// (or a 1 x 1 pbuffer where surfaceless contexts are missing) and draws into
// framebuffer objects only.
//
// Textures may be released on any thread (the image worker deletes pictures), but
// GL objects may only be deleted where the context is current: release hands the
// name in, and the UI thread deletes the names at the start of its next frame.
class GlDevice {
public:
    // Null when EGL refuses (no render engine, no GLES 2 config, no surface).
    static std::shared_ptr<GlDevice> create(const ScreenWindow& window);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Destroys the context and its surface now (the object may outlive it in the
    // hands of pictures made for it; they then draw nothing).
    void release();

    // Makes the context current on the calling thread; cheap when it already is.
    bool makeCurrent();
    // The device whose context this thread made current last (null: none).
    static GlDevice* getCurrent();

    bool isOnScreen() const { return m_surface != EGL_NO_SURFACE && !m_pbufferSurface; }
    void swapBuffers();

    // Presenting part of a frame. A window surface whose pixels outlive a swap
    // (EGL_BUFFER_PRESERVED, asked for where the config has it and the driver
    // tells no buffer age) or whose buffer age says it holds the frame presented
    // last needs only the changed rectangle drawn again. Call once a frame,
    // before drawing into the window: false means the whole window must be drawn.
    bool holdsLastFrame();
    // Before drawing only this rectangle of the window (window pixels, top row 0):
    // the region a driver with EGL_KHR_partial_update is told will change.
    void setDamage(const script::Rect& changed, int windowHeight);
    // Presents a frame in which only this rectangle changed: only it is sent
    // where the driver has EGL_KHR_swap_buffers_with_damage, the whole surface
    // otherwise (its other pixels are what it showed before).
    void swapBuffers(const script::Rect& changed, int windowHeight);
    // For devices made afterwards.
    static void setPartialPresent(PartialPresent support);
    int getMaxTextureSize() const { return m_maxTextureSize; }
    // Textures of any size with mipmaps (every GLES 3 context, and GLES 2 with
    // OES_texture_npot); without them only power-of-two textures can be mipmapped.
    bool hasNpotTextures() const { return m_npotTextures; }
    ScreenVertexProgram& getProgram() { return *m_program; }
    // A 1 x 1 opaque white texture: what "no texture" samples as.
    unsigned getWhiteTexture() const { return m_whiteTexture; }

    // Any thread: the texture is no longer used; deleted at the next collect.
    void retireTexture(unsigned name);
    // Context current: deletes every retired texture.
    void collectRetiredTextures();

private:
    GlDevice() = default;
    bool init(const ScreenWindow& window);
    void initPartialPresent(EGLConfig config);
    // Context current: the limits, the vertex program and the white texture,
    // the same on every platform (GlDeviceResources.cpp).
    bool createResources();
    // Lets go of them, in the context when it can still be made current.
    void releaseResources();

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    bool m_pbufferSurface = false;
    int m_maxTextureSize = 0;
    bool m_npotTextures = false;
    bool m_preserved = false; // the surface keeps its pixels across swaps
    bool m_bufferAge = false; // EGL_EXT_buffer_age or EGL_KHR_partial_update
    bool m_partialUpdate = false;
    PFNEGLSETDAMAGEREGIONKHRPROC m_setDamageRegion = nullptr;
    PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC m_swapWithDamage = nullptr;
    unsigned m_whiteTexture = 0;
    std::unique_ptr<ScreenVertexProgram> m_program;
    std::mutex m_retiredLock;
    std::vector<unsigned> m_retired;
};

} // namespace corvala::render

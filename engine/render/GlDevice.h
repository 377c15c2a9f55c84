#pragma once

#include "engine/render/ScreenVertexProgram.h"

#include <epoxy/egl.h>

#include <memory>
#include <mutex>
#include <vector>

namespace corvala::render {

class ScreenWindow;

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

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    bool m_pbufferSurface = false;
    int m_maxTextureSize = 0;
    bool m_npotTextures = false;
    unsigned m_whiteTexture = 0;
    std::unique_ptr<ScreenVertexProgram> m_program;
    std::mutex m_retiredLock;
    std::vector<unsigned> m_retired;
};

} // namespace corvala::render

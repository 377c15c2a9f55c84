#pragma once

#include "engine/render/PixelBuffer.h"

namespace corvala::render {

// A colour texture with a framebuffer object around it: the camera's back buffer
// (kept between frames, as a copy-swap back buffer would be) and the stand-in for
// an offscreen window. Created, used and destroyed with the device's context current.
//
// The texture is made when the target is first bound, black: a camera that draws
// its frames straight onto the window keeps a back buffer of the right size that
// may never be drawn into, and on a software renderer a 1920 x 1080 texture is
// 8 MB of the process's own memory.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Gives the target this size, dropping what it held; false (and no size)
    // beyond the device's limits.
    bool resize(int width, int height);
    // Makes the texture if it is not there yet, and binds the target; false
    // when the texture cannot be made.
    bool bind();
    bool hasStorage() const { return m_framebuffer != 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    unsigned getTexture() const { return m_texture; }
    // 4 bytes a pixel (RGBA), top row first unless asked otherwise; false before
    // the target was bound.
    bool readPixels(unsigned char* rgba, RowOrder order = RowOrder::TopFirst) const;

private:
    void destroy();
    bool makeStorage();

    unsigned m_framebuffer = 0;
    unsigned m_texture = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace corvala::render

#pragma once

namespace corvala::render {

// A colour texture with a framebuffer object around it: the camera's back buffer
// (kept between frames, as a copy-swap back buffer would be) and the stand-in for
// an offscreen window. Created, used and destroyed with the device's context current.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the target at this size; its contents start undefined.
    bool resize(int width, int height);
    void bind() const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    unsigned getTexture() const { return m_texture; }
    // Top row first, 4 bytes a pixel (RGBA).
    bool readPixels(unsigned char* rgba) const;

private:
    void destroy();

    unsigned m_framebuffer = 0;
    unsigned m_texture = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace corvala::render

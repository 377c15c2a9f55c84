/*
 * Wraps a colour texture and its framebuffer object as a render target, keeping sizing apart from
 * allocation. resize only records a checked size; bind creates the texture and framebuffer on
 * first use and clears them to opaque black. destroy deletes both GL names and is called by
 * resize, by a failed completeness check and by the destructor, so every call needs the context
 * current. readPixels reads the whole target and flips it to top row first unless bottom-first
 * order is asked for.
 */
#include "engine/render/GlRenderTarget.h"

#include "engine/render/GlApi.h"

#include <cstring>
#include <vector>

namespace corvala::render {

GlRenderTarget::~GlRenderTarget()
{
    destroy();
}

void GlRenderTarget::destroy()
{
    if (m_framebuffer != 0) {
        glDeleteFramebuffers(1, &m_framebuffer);
        m_framebuffer = 0;
    }
    if (m_texture != 0) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
}

bool GlRenderTarget::resize(int width, int height)
{
    // Old storage is dropped first, and the size is zeroed before the check, so a refused size
    // leaves a target that bind rejects.
    destroy();
    m_width = 0;
    m_height = 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Example: with a limit of 4096, resize(8192, 100) and resize(0, 10) both return false.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool GlRenderTarget::makeStorage()
{
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Null data only allocates; the clear at the end gives the pixels a defined black.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    // An incomplete framebuffer is torn down, so hasStorage stays false and the next bind tries
    // again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        destroy();
        return false;
    }
    // Scissor is switched off so that the clear reaches every pixel, whatever state earlier
    // drawing left.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

bool GlRenderTarget::bind()
{
    if (m_framebuffer == 0) {
        // A target that was never given a size (width 0) fails here; makeStorage leaves the new
        // framebuffer bound.
        return m_width > 0 && makeStorage();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

bool GlRenderTarget::readPixels(unsigned char* rgba, RowOrder order) const
{
    if (m_framebuffer == 0) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Rows are packed tightly, so rgba must hold width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (order == RowOrder::BottomFirst) {
        return true;
    }
    // GL stores the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    std::vector<unsigned char> row(rowBytes);
    // Rows are swapped in pairs from both ends; with height 3 only rows 0 and 2 swap and the
    // middle row stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = rgba + static_cast<std::size_t>(top) * rowBytes;
        unsigned char* b = rgba + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

} // namespace corvala::render

/*
 * Holds a decoded picture until its first draw, then turns it into a GL texture on the device it
 * was sized for and draws it as a quad. decodeForTexture reads the process-wide texture device and
 * limits, lets the decoder pick the texture size through them, and hands the result to setPicture.
 * render uploads on the first call made while that device's context is current. chooseFilter then
 * switches between plain and mipmapped minification as setScale changes the drawn size.
 */
#include "engine/render/TexturedImage.h"

#include "engine/render/GlApi.h"
#include "engine/render/GlDevice.h"
#include "engine/render/TextureSettings.h"

namespace corvala::render {

TexturedImage::TexturedImage() : m_quad(0.0f, 0.0f, 0.0f, 0.0f) {}

TexturedImage::~TexturedImage()
{
    // Only a texture that was actually uploaded is handed back to its device; a picture never
    // drawn has id 0 and nothing to release.
    if (m_device && m_texture != 0) {
        m_device->retireTexture(m_texture); // may run on the image worker
    }
}

void TexturedImage::setPicture(int sourceWidth, int sourceHeight, PixelBuffer texturePixels,
                               std::shared_ptr<GlDevice> device)
{
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    // The texture size comes from the decoded pixels, not the source size, so getWidth reports the
    // picture's own size while getMemoryBytes counts the smaller texture.
    m_textureWidth = texturePixels.width;
    m_textureHeight = texturePixels.height;
    m_pending = std::move(texturePixels);
    m_device = std::move(device);
    m_quad.setRect(0.0f, 0.0f, static_cast<float>(sourceWidth), static_cast<float>(sourceHeight));
    m_drawnWidth = static_cast<float>(sourceWidth);
    m_drawnHeight = static_cast<float>(sourceHeight);
    // Valid only with both a device and pixels to upload; render does nothing otherwise.
    m_valid = m_device != nullptr && !m_pending.empty();
}

void TexturedImage::setScale(float sx, float sy)
{
    m_drawnWidth = static_cast<float>(m_sourceWidth) * sx;
    m_drawnHeight = static_cast<float>(m_sourceHeight) * sy;
    m_quad.setRect(0.0f, 0.0f, m_drawnWidth, m_drawnHeight);
}

std::size_t TexturedImage::getMemoryBytes() const
{
    // Four bytes per RGBA texel, and a mipmap chain adds about a third: 1024 x 1024 gives 4194304
    // bytes, 5592405 with mipmaps.
    const std::size_t level = static_cast<std::size_t>(m_textureWidth) * static_cast<std::size_t>(m_textureHeight) * 4;
    return m_mipmapped ? level + level / 3 : level;
}

bool TexturedImage::upload()
{
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_pending.width, m_pending.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 m_pending.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // The texture starts without mipmaps in the plain linear filter, and m_minifying records that,
    // so chooseFilter only calls GL when the drawn size crosses the texture size.
    m_minifying = false;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_pending = PixelBuffer{};
    return m_texture != 0;
}

void TexturedImage::chooseFilter()
{
    // Half a pixel of slack keeps rounding from counting a picture drawn at its texture size as
    // smaller. For a 1024-wide texture, 1023.6 wide stays unminified and 1023.4 wide switches to
    // mipmaps.
    const bool minifying = m_drawnWidth < static_cast<float>(m_textureWidth) - 0.5f ||
                           m_drawnHeight < static_cast<float>(m_textureHeight) - 0.5f;
    // When nothing has changed, steady frames make no GL calls here.
    if (minifying == m_minifying) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Mipmaps are built once, on the first minified draw; going back to full size keeps them but
    // restores the plain linear filter.
    if (minifying && !m_mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        m_mipmapped = true;
    }
    // Pictures drawn smaller are moving and scaled: filtering within the nearest
    // mipmap level keeps them smooth at half the cost of blending two levels,
    // which matters on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifying ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    m_minifying = minifying;
}

void TexturedImage::render()
{
    // A skipped picture stays valid and is tried again on a later frame.
    if (!m_valid || GlDevice::getCurrent() != m_device.get()) {
        return;
    }
    // The upload happens lazily on the first draw; a failed upload marks the picture invalid, so
    // later frames skip it.
    if (m_texture == 0 && !upload()) {
        m_valid = false;
        return;
    }
    chooseFilter();
    m_device->getProgram().draw(ScreenVertexProgram::Primitive::Triangles, m_quad.getVertices(),
                                TexturedQuad::vertexCount, m_texture);
}

void TexturedImage::decodeForTexture(int requestedWidth, int requestedHeight, const Decoder& decoder)
{
    // The device captured here is the one kept with the picture and later uploaded to.
    std::shared_ptr<GlDevice> device = TextureSettings::getTextureDevice();
    const TextureLimits limits = TextureSettings::getLimits();
    // A maximum width of 0 means the limits have no device behind them, so the picture stays
    // invalid and empty.
    if (!device || limits.maxTextureWidth <= 0) {
        return;
    }
    // The decoder calls the sizer with the source size, and a requested side of 0 falls back to
    // the source side: a 0 x 0 request for a 3000 x 2000 source sizes the texture for 3000 x 2000.
    const TextureSizer sizer = [&](int sourceWidth, int sourceHeight, int& tw, int& th) {
        TextureSettings::computeTextureSize(requestedWidth > 0 ? requestedWidth : sourceWidth,
                                            requestedHeight > 0 ? requestedHeight : sourceHeight, limits, tw, th);
    };
    DecodedPicture picture;
    // When decoding fails, nothing is stored and the image keeps its previous state.
    if (decoder(sizer, picture)) {
        setPicture(picture.sourceWidth, picture.sourceHeight, std::move(picture.pixels), std::move(device));
    }
}

} // namespace corvala::render

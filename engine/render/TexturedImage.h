#pragma once

#include "engine/render/PictureDecoder.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/TexturedQuad.h"
#include "engine/script/ActorImage.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace corvala::render {

class GlDevice;

// What both picture classes share: a picture decoded (on any thread) onto its
// texture size, uploaded to its device the first time it is drawn (on the UI
// thread, where the device's context is current), and drawn as a textured quad.
//
// The decoded pixels are let go once uploaded. Mipmaps are made the first time
// the picture is drawn smaller than its texture, and used only while it is: a
// picture drawn at its texture's size is sampled from the full level alone. A
// picture drawn while another device's context is current is skipped: its
// texture lives on its own device.
class TexturedImage : public script::ActorImage {
public:
    ~TexturedImage() override;
    TexturedImage(const TexturedImage&) = delete;
    TexturedImage& operator=(const TexturedImage&) = delete;

    int getWidth() const override { return m_sourceWidth; }
    int getHeight() const override { return m_sourceHeight; }
    void render() override;
    void setAlpha(int alpha) override { m_quad.setAlpha(alpha); }
    void setScale(float sx, float sy) override;
    void setPosition(float x, float y) override { m_quad.translate(x, y); }
    bool isValid() const override { return m_valid; }

    int getTextureWidth() const { return m_textureWidth; }
    int getTextureHeight() const { return m_textureHeight; }
    // The picture's pixels, decoded or uploaded (with their mipmaps once made).
    std::size_t getMemoryBytes() const override;
    bool hasMipmaps() const { return m_mipmapped; }

protected:
    TexturedImage();
    // The decoded picture: its upright source size and its texture pixels.
    void setPicture(int sourceWidth, int sourceHeight, PixelBuffer texturePixels, std::shared_ptr<GlDevice> device);
    // Decodes with the given decoder at the texture size the current texture
    // settings give for the request (0 asks for the picture's own size), and keeps
    // the result. Nothing happens without a texture device.
    using Decoder = std::function<bool(const TextureSizer& sizer, DecodedPicture& out)>;
    void decodeForTexture(int requestedWidth, int requestedHeight, const Decoder& decoder);

private:
    bool upload();
    void chooseFilter();

    int m_sourceWidth = 0;
    int m_sourceHeight = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    PixelBuffer m_pending;
    unsigned m_texture = 0;
    bool m_mipmapped = false;
    bool m_minifying = false;  // the filter the texture is set to
    float m_drawnWidth = 0.0f; // the quad's size as last scaled
    float m_drawnHeight = 0.0f;
    std::shared_ptr<GlDevice> m_device;
    TexturedQuad m_quad;
    bool m_valid = false;
};

} // namespace corvala::render

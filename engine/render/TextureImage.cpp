#include "engine/render/TextureImage.h"

#include "engine/render/FileBytes.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/TextureSettings.h"

#include <vector>

namespace corvala::render {

TextureImage::TextureImage(const std::string& path, int requestedWidth, int requestedHeight)
{
    std::vector<std::uint8_t> bytes;
    if (readFileBytes(path, maxPictureFileBytes, bytes)) {
        decode(bytes.data(), bytes.size(), requestedWidth, requestedHeight);
    }
}

TextureImage::TextureImage(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight)
{
    decode(data, size, requestedWidth, requestedHeight);
}

void TextureImage::decode(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight)
{
    std::shared_ptr<GlDevice> device = TextureSettings::getTextureDevice();
    const TextureLimits limits = TextureSettings::getLimits();
    if (!device || limits.maxTextureWidth <= 0) {
        return;
    }
    const TextureSizer sizer = [&](int sourceWidth, int sourceHeight, int& tw, int& th) {
        TextureSettings::computeTextureSize(requestedWidth > 0 ? requestedWidth : sourceWidth,
                                            requestedHeight > 0 ? requestedHeight : sourceHeight, limits, tw, th);
    };
    DecodedPicture picture;
    if (decodePicture(data, size, sizer, picture)) {
        setPicture(picture.sourceWidth, picture.sourceHeight, std::move(picture.pixels), std::move(device));
    }
}

} // namespace corvala::render

#include "engine/render/full/GdiTextureImage.h"

#include "engine/render/TextureSettings.h"
#include "engine/render/full/VipsPicture.h"

namespace corvala::render {

GdiTextureImage::GdiTextureImage(const std::string& path, int requestedWidth, int requestedHeight)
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
    if (decodeVipsPicture(path, sizer, picture)) {
        setPicture(picture.sourceWidth, picture.sourceHeight, std::move(picture.pixels), std::move(device));
    }
}

} // namespace corvala::render

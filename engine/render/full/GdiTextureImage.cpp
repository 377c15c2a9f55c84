/*
 * Builds the texture by giving decodeForTexture a decoder that reads the file through libvips and
 * sizes it with the supplied sizer.
 */
#include "engine/render/full/GdiTextureImage.h"

#include "engine/render/full/VipsPicture.h"

namespace corvala::render {

GdiTextureImage::GdiTextureImage(const std::string& path, int requestedWidth, int requestedHeight)
{
    decodeForTexture(requestedWidth, requestedHeight, [&](const TextureSizer& sizer, DecodedPicture& out) {
        return decodeVipsPicture(path, sizer, out);
    });
}

} // namespace corvala::render

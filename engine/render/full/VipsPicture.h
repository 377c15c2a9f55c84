#pragma once

#include "engine/render/PictureDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvala::render {

// The full picture path through libvips: any format it reads (JPEG, PNG, GIF,
// TIFF, WebP, HEIF, BMP, ...). Sizes come from the header alone and are upright
// (EXIF orientation applied). Decoding shrinks while loading where the format
// allows and resamples with Lanczos straight to the texture size, upright; an
// upright picture near the texture size (from over half to twice) is resampled
// linearly instead, and one of the texture's size not at all. The
// same size limits as the lean path apply before any pixel is decoded; truncated
// files fail. GdiPlusEnv must be started.
bool readVipsPictureSize(const std::string& path, int& width, int& height);
bool decodeVipsPicture(const std::string& path, const TextureSizer& sizer, DecodedPicture& out);
bool decodeVipsPictureBuffer(const std::uint8_t* data, std::size_t size, const TextureSizer& sizer,
                             DecodedPicture& out);

} // namespace corvala::render

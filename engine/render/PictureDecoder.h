#pragma once

#include "base/PictureFormat.h"
#include "engine/render/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace corvala::render {

// The lean picture path: JPEG through libjpeg-turbo and PNG through libpng, from
// bytes in memory, told apart by their signatures (base/PictureFormat.h); every
// other format is for the full path.
//
// A JPEG is decoded directly at the smallest of the decoder's DCT scales that is
// still at least the texture size (an 8-to-1 reduction costs an eighth of the
// work), turned upright by its EXIF orientation, and only then resampled onto the
// texture. A PNG is decoded whole. Sizes are checked against PictureLimits before
// any pixel memory is taken, so a header that declares a gigantic picture costs
// nothing.
struct PictureInfo {
    base::PictureFormat format = base::PictureFormat::Unknown;
    int width = 0; // upright, after the orientation
    int height = 0;
    int orientation = 1;
};

struct DecodedPicture {
    int sourceWidth = 0; // upright size of the picture in the file
    int sourceHeight = 0;
    PixelBuffer pixels; // the whole picture on the texture size
};

// Chooses the texture size for a picture of the given upright size.
using TextureSizer = std::function<void(int sourceWidth, int sourceHeight, int& textureWidth, int& textureHeight)>;

// Reads only the header. False for anything that is not a JPEG or PNG of an
// acceptable size.
bool readPictureInfo(const std::uint8_t* data, std::size_t size, PictureInfo& info);
// False (out untouched) for a missing, truncated, corrupt or oversized picture.
bool decodePicture(const std::uint8_t* data, std::size_t size, const TextureSizer& sizer, DecodedPicture& out);

} // namespace corvala::render

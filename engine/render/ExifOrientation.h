#pragma once

#include <cstddef>
#include <cstdint>

namespace corvala::render {

// The EXIF orientation of a JPEG (1 to 8, 1 = as stored): the camera's record of
// how the photo was held. Any file without a readable tag gives 1.
int readJpegExifOrientation(const std::uint8_t* data, std::size_t size);

// Orientations 5 to 8 turn the picture by a quarter: width and height swap.
inline bool orientationSwapsAxes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

} // namespace corvala::render

#pragma once

#include "engine/render/PixelBuffer.h"

namespace corvala::render {

// Turns a decoded picture upright by its EXIF orientation (1 to 8; anything else
// leaves it as it is).
PixelBuffer applyOrientation(PixelBuffer source, int orientation);

// Resamples the whole picture onto width x height with a triangle filter widened
// to the reduction factor, so shrinking averages every source pixel and enlarging
// interpolates linearly. Both sizes must be positive.
PixelBuffer resamplePicture(const PixelBuffer& source, int width, int height);

} // namespace corvala::render

#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvala::render {

// Encodes an RGBA picture as PNG.
bool encodePng(const PixelBuffer& pixels, std::vector<std::uint8_t>& png);
// Writes it atomically: a temporary file beside the target, renamed over it, so
// a reader never sees half a frame and a failure leaves no partial file.
bool writePng(const std::string& path, const PixelBuffer& pixels);

} // namespace corvala::render

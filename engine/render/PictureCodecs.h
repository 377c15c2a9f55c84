#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstddef>
#include <cstdint>

namespace corvala::render::codecs {

// The format-specific halves of PictureDecoder; sizes are as stored (before the
// EXIF orientation).
bool readJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height);
// Decodes at the smallest DCT scale that gives at least minWidth x minHeight (the
// full size when even that is smaller), into out, reusing its memory; out is
// undefined after a failure.
bool decodeJpeg(const std::uint8_t* data, std::size_t size, int minWidth, int minHeight, PixelBuffer& out);

bool readPngSize(const std::uint8_t* data, std::size_t size, int& width, int& height);
// Decodes the whole picture into out, reusing its memory; out is undefined after
// a failure.
bool decodePng(const std::uint8_t* data, std::size_t size, PixelBuffer& out);

} // namespace corvala::render::codecs

#pragma once

#include "engine/render/TexturedImage.h"

#include <string>

namespace corvala::render {

// A picture through the full path (libvips): any format, scaled onto its texture
// with high-quality resampling, with the process-wide texture settings. Decoded
// when constructed, on whichever thread constructs it; check isValid.
class GdiTextureImage final : public TexturedImage {
public:
    GdiTextureImage(const std::string& path, int requestedWidth, int requestedHeight);
};

} // namespace corvala::render

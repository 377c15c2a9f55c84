#pragma once

#include "engine/render/TexturedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvala::render {

// A picture through the lean path (JPEG, PNG), decoded when constructed, on
// whichever thread constructs it, with the process-wide texture settings. A
// requested size of 0 takes the picture's own size. Check isValid: a missing,
// broken or oversized picture, or no texture device, gives an invalid image.
class TextureImage final : public TexturedImage {
public:
    TextureImage(const std::string& path, int requestedWidth, int requestedHeight);
    TextureImage(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight);

private:
    void decode(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight);
};

} // namespace corvala::render

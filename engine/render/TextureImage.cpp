/*
 * Gets picture bytes from a file or from memory and hands them to decodeForTexture, which calls
 * back into decodePicture. Reading the file is capped at maxPictureFileBytes. A failed read skips
 * decoding and leaves the image as constructed.
 */
#include "engine/render/TextureImage.h"

#include "engine/render/FileBytes.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/TextureSettings.h"

#include <vector>

namespace corvala::render {

TextureImage::TextureImage(const std::string& path, int requestedWidth, int requestedHeight)
{
    std::vector<std::uint8_t> bytes;
    if (readFileBytes(path, maxPictureFileBytes, bytes)) {
        decode(bytes.data(), bytes.size(), requestedWidth, requestedHeight);
    }
}

TextureImage::TextureImage(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight)
{
    decode(data, size, requestedWidth, requestedHeight);
}

void TextureImage::decode(const std::uint8_t* data, std::size_t size, int requestedWidth, int requestedHeight)
{
    // The lambda refers to data and size without copying them, so the bytes must stay alive while
    // decodeForTexture runs.
    decodeForTexture(requestedWidth, requestedHeight, [&](const TextureSizer& sizer, DecodedPicture& out) {
        return decodePicture(data, size, sizer, out);
    });
}

} // namespace corvala::render

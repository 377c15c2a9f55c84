/*
 * Encodes an RGBA PixelBuffer as PNG in memory with libpng's simplified writer, then saves the
 * bytes through AtomicFile. Encoding takes two passes: the call with a null buffer only measures
 * the size, and the second call writes into a vector of that size.
 */
#include "engine/render/PngWriter.h"

#include "base/AtomicFile.h"

#include <png.h>

namespace corvala::render {

bool encodePng(const PixelBuffer& pixels, std::vector<std::uint8_t>& png)
{
    // A buffer whose pixel bytes disagree with byteSize() is refused before libpng reads rows from
    // it.
    if (pixels.empty() || pixels.rgba.size() != pixels.byteSize()) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.rgba.data(), 0, nullptr) == 0) {
        return false;
    }
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.rgba.data(), 0, nullptr) == 0) {
        return false;
    }
    // The second pass reports the bytes it actually wrote, which can be fewer than measured, so
    // the tail is trimmed.
    out.resize(size);
    // The caller's vector is replaced only on success; on any failure it keeps its old contents.
    png = std::move(out);
    return true;
}

bool writePng(const std::string& path, const PixelBuffer& pixels)
{
    std::vector<std::uint8_t> png;
    if (path.empty() || !encodePng(pixels, png)) {
        return false;
    }
    // The finished picture is an ordinary file, readable by all.
    return base::AtomicFile::save(path, png.data(), png.size(), 0644);
}

} // namespace corvala::render

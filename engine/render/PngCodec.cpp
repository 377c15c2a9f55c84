/*
 * Decodes PNG bytes held in memory through libpng's simplified png_image interface. A shared
 * helper reads the header and refuses input that is null, empty, over the file-size limit,
 * unreadable by libpng, or of a picture size the limits reject, freeing the image on each refusal.
 * readPngSize stops after that header step, while decodePng goes on to fill the caller's buffer
 * with 8-bit RGBA.
 */
#include "engine/render/PictureCodecs.h"
#include "engine/render/PictureLimits.h"

#include <png.h>

namespace corvala::render::codecs {

namespace {

bool beginRead(png_image& image, const std::uint8_t* data, std::size_t size)
{
    // libpng's simplified reader expects a zeroed struct with only version set, so any earlier
    // contents of the caller's image are cleared first.
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    if (data == nullptr || size == 0 || size > maxPictureFileBytes ||
        png_image_begin_read_from_memory(&image, data, size) == 0) {
        png_image_free(&image);
        return false;
    }
    // The size check uses only header fields, so an oversized picture is refused before any pixel
    // memory is allocated.
    if (!isAcceptablePictureSize(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

bool readPngSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    png_image image;
    if (!beginRead(image, data, size)) {
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

bool decodePng(const std::uint8_t* data, std::size_t size, PixelBuffer& out)
{
    png_image image;
    if (!beginRead(image, data, size)) {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.allocate(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 tells libpng to use the packed row size, width times four bytes. A mere
    // warning still counts as success; only the error bit fails.
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0 &&
                    (image.warning_or_error & PNG_IMAGE_ERROR) == 0;
    png_image_free(&image);
    return ok;
}

} // namespace corvala::render::codecs

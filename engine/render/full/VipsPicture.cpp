#include "engine/render/full/VipsPicture.h"

#include "engine/render/full/VipsFileSource.h"

#include "engine/render/PictureLimits.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <vips/vips.h>

#include <cstring>

namespace corvala::render {

namespace {

struct ImageRef {
    VipsImage* image = nullptr;
    ~ImageRef()
    {
        if (image != nullptr) {
            g_object_unref(image);
        }
    }
};

// Where a picture comes from: a file or bytes in memory.
struct Source {
    const std::string* path = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

bool fail()
{
    vips_error_clear(); // the error text is not shown anywhere; do not let it pile up
    return false;
}

bool openHeader(const Source& source, ImageRef& header)
{
    if (!GdiPlusEnv::isInitialized()) {
        return false;
    }
    if (source.path != nullptr) {
        header.image = openVipsFile(*source.path);
    } else if (source.data != nullptr && source.size > 0 && source.size <= maxPictureFileBytes) {
        header.image =
            vips_image_new_from_buffer(source.data, source.size, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
    }
    if (header.image == nullptr) {
        return fail();
    }
    return isAcceptablePictureSize(static_cast<std::uint64_t>(vips_image_get_width(header.image)),
                                   static_cast<std::uint64_t>(vips_image_get_height(header.image)));
}

void uprightSize(VipsImage* image, int& width, int& height)
{
    const bool swap = vips_image_get_orientation_swap(image) != 0;
    width = swap ? vips_image_get_height(image) : vips_image_get_width(image);
    height = swap ? vips_image_get_width(image) : vips_image_get_height(image);
}

// 8-bit sRGB with an opaque alpha where the picture has none.
bool toRgba(VipsImage* in, PixelBuffer& out)
{
    ImageRef srgb, rgba, bytes;
    if (vips_colourspace(in, &srgb.image, VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        return fail();
    }
    const int bands = vips_image_get_bands(srgb.image);
    int result = 0;
    if (bands == 3) {
        result = vips_bandjoin_const1(srgb.image, &rgba.image, 255.0, nullptr);
    } else {
        result = vips_extract_band(srgb.image, &rgba.image, 0, "n", 4, nullptr);
    }
    if (result != 0 || vips_cast_uchar(rgba.image, &bytes.image, nullptr) != 0) {
        return fail();
    }
    std::size_t size = 0;
    void* memory = vips_image_write_to_memory(bytes.image, &size);
    if (memory == nullptr) {
        return fail();
    }
    PixelBuffer pixels;
    pixels.allocate(vips_image_get_width(bytes.image), vips_image_get_height(bytes.image));
    const bool ok = size == pixels.byteSize();
    if (ok) {
        std::memcpy(pixels.rgba.data(), memory, size);
    }
    g_free(memory);
    if (!ok) {
        return false;
    }
    out = std::move(pixels);
    return true;
}

bool decode(const Source& source, const TextureSizer& sizer, DecodedPicture& out)
{
    ImageRef header;
    if (!openHeader(source, header)) {
        return false;
    }
    DecodedPicture result;
    uprightSize(header.image, result.sourceWidth, result.sourceHeight);
    int tw = 0, th = 0;
    sizer(result.sourceWidth, result.sourceHeight, tw, th);
    if (tw <= 0 || th <= 0) {
        return false;
    }
    ImageRef thumbnail;
    int status = 0;
    if (source.path != nullptr) {
        status = thumbnailVipsFile(*source.path, &thumbnail.image, tw, th);
    } else {
        // The buffer form hands its own options to the loader only through the
        // option string.
        status = vips_thumbnail_buffer(const_cast<std::uint8_t*>(source.data), source.size, &thumbnail.image, tw,
                                       "height", th, "size", VIPS_SIZE_FORCE, "fail_on", VIPS_FAIL_ON_TRUNCATED,
                                       "option_string", "fail_on=truncated", nullptr);
    }
    if (status != 0 || !toRgba(thumbnail.image, result.pixels)) {
        return fail();
    }
    out = std::move(result);
    return true;
}

} // namespace

bool readVipsPictureSize(const std::string& path, int& width, int& height)
{
    ImageRef header;
    if (!openHeader(Source{&path, nullptr, 0}, header)) {
        return false;
    }
    uprightSize(header.image, width, height);
    return true;
}

bool decodeVipsPicture(const std::string& path, const TextureSizer& sizer, DecodedPicture& out)
{
    return decode(Source{&path, nullptr, 0}, sizer, out);
}

bool decodeVipsPictureBuffer(const std::uint8_t* data, std::size_t size, const TextureSizer& sizer, DecodedPicture& out)
{
    return decode(Source{nullptr, data, size}, sizer, out);
}

} // namespace corvala::render

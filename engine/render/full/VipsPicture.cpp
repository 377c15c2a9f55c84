#include "engine/render/full/VipsPicture.h"

#include "engine/render/full/HeaderPictureSize.h"
#include "engine/render/full/VipsFileSource.h"

#include "engine/render/PictureLimits.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <vips/vips.h>

#include <cstring>

namespace corvala::render {

namespace {

using ImageRef = base::GObjectPtr<VipsImage>;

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
        header = openVipsFile(*source.path);
    } else if (source.data != nullptr && source.size > 0 && source.size <= maxPictureFileBytes) {
        header.reset(vips_image_new_from_buffer(source.data, source.size, "", "access", VIPS_ACCESS_SEQUENTIAL,
                                                "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr));
    }
    if (header == nullptr) {
        return fail();
    }
    return isAcceptablePictureSize(static_cast<std::uint64_t>(vips_image_get_width(header.get())),
                                   static_cast<std::uint64_t>(vips_image_get_height(header.get())));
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
    if (vips_colourspace(in, base::receive(srgb), VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        return fail();
    }
    const int bands = vips_image_get_bands(srgb.get());
    int result = 0;
    if (bands == 3) {
        result = vips_bandjoin_const1(srgb.get(), base::receive(rgba), 255.0, nullptr);
    } else {
        result = vips_extract_band(srgb.get(), base::receive(rgba), 0, "n", 4, nullptr);
    }
    if (result != 0 || vips_cast_uchar(rgba.get(), base::receive(bytes), nullptr) != 0) {
        return fail();
    }
    std::size_t size = 0;
    void* memory = vips_image_write_to_memory(bytes.get(), &size);
    if (memory == nullptr) {
        return fail();
    }
    PixelBuffer pixels;
    pixels.allocate(vips_image_get_width(bytes.get()), vips_image_get_height(bytes.get()));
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

// Neither shrunk to half or less nor enlarged more than twice: no shrinking
// while loading can help, and beside a linear kernel Lanczos buys nothing one
// can see at a step this small, at several times the cost.
bool isNearTextureSize(int width, int height, int textureWidth, int textureHeight)
{
    const double sx = static_cast<double>(textureWidth) / width;
    const double sy = static_cast<double>(textureHeight) / height;
    return sx > 0.5 && sx <= 2.0 && sy > 0.5 && sy <= 2.0;
}

// An upright picture near its texture size: resampled linearly onto the
// texture, or taken as it is when it already has the texture's size.
int fitNearTextureSize(VipsImage* picture, ImageRef& out, int textureWidth, int textureHeight)
{
    const int w = vips_image_get_width(picture);
    const int h = vips_image_get_height(picture);
    if (w == textureWidth && h == textureHeight) {
        out.reset(static_cast<VipsImage*>(g_object_ref(picture)));
        return 0;
    }
    ImageRef scaled;
    if (vips_resize(picture, base::receive(scaled), static_cast<double>(textureWidth) / w, "vscale",
                    static_cast<double>(textureHeight) / h, "kernel", VIPS_KERNEL_LINEAR, nullptr) != 0) {
        return -1;
    }
    // Rounding may leave the result a pixel short or over: the edge pixels are
    // repeated or cut.
    return vips_gravity(scaled.get(), base::receive(out), VIPS_COMPASS_DIRECTION_CENTRE, textureWidth, textureHeight,
                        "extend", VIPS_EXTEND_COPY, nullptr);
}

bool decode(const Source& source, const TextureSizer& sizer, DecodedPicture& out)
{
    ImageRef header;
    if (!openHeader(source, header)) {
        return false;
    }
    DecodedPicture result;
    uprightSize(header.get(), result.sourceWidth, result.sourceHeight);
    int tw = 0, th = 0;
    sizer(result.sourceWidth, result.sourceHeight, tw, th);
    if (tw <= 0 || th <= 0) {
        return false;
    }
    ImageRef thumbnail;
    int status = 0;
    // A picture that must be turned is read out of order, which the sequential
    // read allows only through the thumbnail operation.
    if (vips_image_get_orientation(header.get()) == 1 &&
        isNearTextureSize(vips_image_get_width(header.get()), vips_image_get_height(header.get()), tw, th)) {
        status = fitNearTextureSize(header.get(), thumbnail, tw, th);
    } else if (source.path != nullptr) {
        base::Result<ImageRef> made = thumbnailVipsFile(*source.path, tw, th);
        status = made ? 0 : -1;
        if (made) {
            thumbnail = std::move(made.value());
        }
    } else {
        // The buffer form hands its own options to the loader only through the
        // option string.
        status = vips_thumbnail_buffer(const_cast<std::uint8_t*>(source.data), source.size, base::receive(thumbnail),
                                       tw, "height", th, "size", VIPS_SIZE_FORCE, "fail_on", VIPS_FAIL_ON_TRUNCATED,
                                       "option_string", "fail_on=truncated", nullptr);
    }
    if (status != 0 || !toRgba(thumbnail.get(), result.pixels)) {
        return fail();
    }
    out = std::move(result);
    return true;
}

} // namespace

bool readVipsPictureSize(const std::string& path, int& width, int& height)
{
    if (!GdiPlusEnv::isInitialized()) {
        return false;
    }
    // Plain JPEG and PNG files, nearly every photo, are sized from their first
    // bytes at a small part of the cost of libvips's loader search; a show sizes
    // every one of its pictures before it starts.
    if (readHeaderPictureSize(path, width, height)) {
        return true;
    }
    ImageRef header;
    if (!openHeader(Source{&path, nullptr, 0}, header)) {
        return false;
    }
    uprightSize(header.get(), width, height);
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

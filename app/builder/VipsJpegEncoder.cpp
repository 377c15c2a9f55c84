#include "app/builder/VipsJpegEncoder.h"

#include "app/builder/JfifSegment.h"
#include "archive/CvmRecords.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/VipsFileSource.h"

#include <vips/vips.h>

#include <algorithm>

namespace corvala::app {

namespace {

struct ImageRef {
    VipsImage* image = nullptr;
    ImageRef() = default;
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
    ~ImageRef()
    {
        if (image != nullptr) {
            g_object_unref(image);
        }
    }
};

archive::CvmEncodedImage failed()
{
    vips_error_clear(); // nobody reads the text; do not let it pile up
    return {};
}

} // namespace

archive::CvmEncodedImage VipsJpegEncoder::encode(const std::string& path, int quality,
                                                 archive::CvmScaling scaling) const
{
    if (!render::GdiPlusEnv::isInitialized()) {
        return {};
    }
    // The header alone first: a file may claim any size, and nothing is decoded
    // for one beyond the limits.
    ImageRef header;
    header.image = render::openVipsFile(path);
    if (header.image == nullptr) {
        return failed();
    }
    const int storedWidth = vips_image_get_width(header.image);
    const int storedHeight = vips_image_get_height(header.image);
    if (!render::isAcceptablePictureSize(static_cast<std::uint64_t>(storedWidth),
                                         static_cast<std::uint64_t>(storedHeight))) {
        return {};
    }
    const bool swap = vips_image_get_orientation_swap(header.image) != 0;
    int width = swap ? storedHeight : storedWidth;
    int height = swap ? storedWidth : storedHeight;
    if (scaling == archive::CvmScaling::ScaleDown) {
        archive::scaleDownSize(width, height);
    }

    // The thumbnail operation turns the picture upright and shrinks while loading
    // where the format allows, then resamples to exactly the size asked for.
    ImageRef sized, flat, srgb, bytes;
    if (render::thumbnailVipsFile(path, &sized.image, width, height) != 0) {
        return failed();
    }
    VipsImage* current = sized.image;
    if (vips_image_hasalpha(current)) {
        if (vips_flatten(current, &flat.image, nullptr) != 0) {
            return failed();
        }
        current = flat.image;
    }
    if (vips_colourspace(current, &srgb.image, VIPS_INTERPRETATION_sRGB, nullptr) != 0 ||
        vips_cast_uchar(srgb.image, &bytes.image, nullptr) != 0) {
        return failed();
    }
    void* buffer = nullptr;
    std::size_t size = 0;
    if (vips_jpegsave_buffer(bytes.image, &buffer, &size, "Q", std::clamp(quality, 10, 95), "strip", TRUE, nullptr) !=
        0) {
        return failed();
    }
    archive::CvmEncodedImage out;
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    out.jpeg.assign(data, data + size);
    g_free(buffer);
    addJfifSegment(out.jpeg);
    out.width = static_cast<std::uint32_t>(vips_image_get_width(bytes.image));
    out.height = static_cast<std::uint32_t>(vips_image_get_height(bytes.image));
    out.result = archive::CvmOk;
    return out;
}

} // namespace corvala::app

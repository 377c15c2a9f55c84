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

using ImageRef = base::GObjectPtr<VipsImage>;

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
    const ImageRef header = render::openVipsFile(path);
    if (header == nullptr) {
        return failed();
    }
    const int storedWidth = vips_image_get_width(header.get());
    const int storedHeight = vips_image_get_height(header.get());
    if (!render::isAcceptablePictureSize(static_cast<std::uint64_t>(storedWidth),
                                         static_cast<std::uint64_t>(storedHeight))) {
        return {};
    }
    const bool swap = vips_image_get_orientation_swap(header.get()) != 0;
    int width = swap ? storedHeight : storedWidth;
    int height = swap ? storedWidth : storedHeight;
    if (scaling == archive::CvmScaling::ScaleDown) {
        archive::scaleDownSize(width, height);
    }

    // The thumbnail operation turns the picture upright and shrinks while loading
    // where the format allows, then resamples to exactly the size asked for.
    base::Result<ImageRef> sized = render::thumbnailVipsFile(path, width, height);
    if (!sized) {
        return failed();
    }
    ImageRef flat, srgb, bytes;
    VipsImage* current = sized.value().get();
    if (vips_image_hasalpha(current)) {
        if (vips_flatten(current, base::receive(flat), nullptr) != 0) {
            return failed();
        }
        current = flat.get();
    }
    if (vips_colourspace(current, base::receive(srgb), VIPS_INTERPRETATION_sRGB, nullptr) != 0) {
        return failed();
    }
    if (vips_cast_uchar(srgb.get(), base::receive(bytes), nullptr) != 0) {
        return failed();
    }
    void* buffer = nullptr;
    std::size_t size = 0;
    if (vips_jpegsave_buffer(bytes.get(), &buffer, &size, "Q", std::clamp(quality, 10, 95), "strip", TRUE, nullptr) !=
        0) {
        return failed();
    }
    archive::CvmEncodedImage out;
    const auto* data = static_cast<const std::uint8_t*>(buffer);
    out.jpeg.assign(data, data + size);
    g_free(buffer);
    addJfifSegment(out.jpeg);
    out.width = static_cast<std::uint32_t>(vips_image_get_width(bytes.get()));
    out.height = static_cast<std::uint32_t>(vips_image_get_height(bytes.get()));
    out.result = archive::CvmOk;
    return out;
}

} // namespace corvala::app

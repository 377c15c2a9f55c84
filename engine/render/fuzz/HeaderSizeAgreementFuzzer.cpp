// The base library's header reader against libvips on arbitrary bytes: wherever
// the reader gives a size, libvips must open the picture and give the same
// upright size, or a show would be fitted to a size it is not drawn at.

#include "base/GObjectPtr.h"
#include "base/PictureHeader.h"
#include "engine/render/PictureLimits.h"
#include "engine/render/full/GdiPlusEnv.h"

#include <vips/vips.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala;
    static const bool started = render::GdiPlusEnv::init() == 0;
    if (!started || size == 0 || size > render::maxPictureFileBytes) {
        return 0;
    }
    const base::PictureFormat format = base::sniffPictureFormat(data, size);
    const base::HeaderSize header = base::readPictureHeaderSize(format, data, size);
    if (header.status != base::HeaderSizeStatus::Known) {
        return 0;
    }
    const corvala::base::GObjectPtr<VipsImage> owner(vips_image_new_from_buffer(
        data, size, "", "access", VIPS_ACCESS_SEQUENTIAL, "fail_on", VIPS_FAIL_ON_TRUNCATED, nullptr));
    VipsImage* image = owner.get();
    if (image == nullptr) {
        std::abort();
    }
    const bool swap = vips_image_get_orientation_swap(image) != 0;
    const int width = swap ? vips_image_get_height(image) : vips_image_get_width(image);
    const int height = swap ? vips_image_get_width(image) : vips_image_get_height(image);
    if (width != header.width || height != header.height) {
        std::abort();
    }
    return 0;
}

// The full picture path (libvips) on arbitrary bytes, through the same size limits
// and resampling as real pictures, onto a small texture.

#include "engine/render/full/GdiPlusEnv.h"
#include "engine/render/full/VipsPicture.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::render;
    static const bool started = GdiPlusEnv::init() == 0;
    if (!started) {
        return 0;
    }
    DecodedPicture picture;
    decodeVipsPictureBuffer(
        data, size,
        [](int w, int h, int& tw, int& th) {
            tw = std::clamp(w, 1, 128);
            th = std::clamp(h, 1, 128);
        },
        picture);
    return 0;
}

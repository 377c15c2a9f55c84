// The lean picture path on arbitrary bytes: header, EXIF orientation, decoding,
// turning and resampling. The texture size comes from the picture, capped small so
// that every input runs quickly.

#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::render;
    DecodedPicture picture;
    decodePicture(
        data, size,
        [](int w, int h, int& tw, int& th) {
            tw = std::clamp(w, 1, 256);
            th = std::clamp(h, 1, 256);
        },
        picture);
    return 0;
}

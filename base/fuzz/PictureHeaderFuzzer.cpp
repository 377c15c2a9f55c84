// The header reader on arbitrary bytes, read as each format it knows: it must
// stay within the bytes and only ever give a size that is a picture's.

#include "base/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::base;
    for (PictureFormat format : {PictureFormat::Jpeg, PictureFormat::Png}) {
        const HeaderSize header = readPictureHeaderSize(format, data, size);
        if (header.status == HeaderSizeStatus::Known &&
            (header.width <= 0 || header.height <= 0 || header.width > 65535 || header.height > 65535)) {
            std::abort();
        }
    }
    return 0;
}

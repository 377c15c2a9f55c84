// The picture-format table's signature checks on arbitrary first bytes, with
// every format as the guess a file name could suggest.

#include "base/PictureFormat.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace corvala::base;
    sniffPictureFormat(data, size);
    for (const PictureFormatEntry& entry : pictureFormats()) {
        sniffPictureFormat(data, size, entry.format);
    }
    return 0;
}

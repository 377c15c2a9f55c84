#include "engine/render/full/HeaderPictureSize.h"

#include "base/InputFile.h"
#include "base/PictureHeader.h"
#include "engine/render/PictureLimits.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvala::render {

namespace {

// Most headers end within the first few KiB; a camera's EXIF block with its
// thumbnail, or a large colour profile, runs on further. Reads grow in steps
// so that sizing thousands of files reads little more of each than libvips
// would, and a header that runs past the last step is left to libvips.
constexpr std::array<std::size_t, 3> readSteps = {std::size_t{8} << 10, std::size_t{128} << 10, std::size_t{1} << 20};

} // namespace

bool readHeaderPictureSize(const std::string& path, int& width, int& height)
{
    const base::Result<base::InputFile> file = base::InputFile::open(path);
    if (!file) {
        return false;
    }
    std::vector<std::uint8_t> head;
    base::PictureFormat format = base::PictureFormat::Unknown;
    base::HeaderSize size;
    for (const std::size_t step : readSteps) {
        head.resize(step);
        const std::size_t got = file.value().readAt(0, head.data(), head.size());
        if (format == base::PictureFormat::Unknown) {
            // The same question of format as the one that picks libvips's
            // loader: by content, with the name as the first guess.
            format = base::sniffPictureFormat(head.data(), got, base::pictureFormatFromName(path));
        }
        size = base::readPictureHeaderSize(format, head.data(), got);
        if (size.status != base::HeaderSizeStatus::NeedsMoreBytes || got < step) {
            break;
        }
    }
    if (size.status != base::HeaderSizeStatus::Known ||
        !isAcceptablePictureSize(static_cast<std::uint64_t>(size.width), static_cast<std::uint64_t>(size.height))) {
        return false;
    }
    width = size.width;
    height = size.height;
    return true;
}

} // namespace corvala::render

#include "engine/render/full/HeaderPictureSize.h"

#include "base/InputFile.h"
#include "base/PictureHeader.h"
#include "engine/render/PictureLimits.h"

#include <cstdint>
#include <vector>

namespace corvala::render {

namespace {

// Most headers end within the first 64 KiB (an EXIF block with its thumbnail
// included); a photo with a large colour profile or long text chunks first gets
// one more try with a larger read before libvips is asked.
constexpr std::size_t firstReadBytes = std::size_t{64} << 10;
constexpr std::size_t secondReadBytes = std::size_t{1} << 20;

} // namespace

bool readHeaderPictureSize(const std::string& path, int& width, int& height)
{
    const base::Result<base::InputFile> file = base::InputFile::open(path);
    if (!file) {
        return false;
    }
    std::vector<std::uint8_t> head(firstReadBytes);
    std::size_t got = file.value().readAt(0, head.data(), head.size());
    // The same question of format as the one that picks libvips's loader: by
    // content, with the name as the first guess.
    const base::PictureFormat format = base::sniffPictureFormat(head.data(), got, base::pictureFormatFromName(path));
    base::HeaderSize size = base::readPictureHeaderSize(format, head.data(), got);
    if (size.status == base::HeaderSizeStatus::NeedsMoreBytes && got == head.size() &&
        file.value().size() > head.size()) {
        head.resize(secondReadBytes);
        got = file.value().readAt(0, head.data(), head.size());
        size = base::readPictureHeaderSize(format, head.data(), got);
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

#include "engine/render/full/VipsFileSource.h"

#include "base/PictureFormat.h"
#include "engine/render/FileBytes.h"
#include "engine/render/PictureLimits.h"

#include <vips/vips.h>

#include <vector>

namespace corvala::render {

namespace {

using ImagePtr = base::GObjectPtr<VipsImage>;
using SourcePtr = base::GObjectPtr<VipsSource>;

// How the file's content (not its name) says it must be read; null when it is
// no picture of the table, which then never reaches a libvips loader at all.
const base::PictureFormatEntry* formatOf(const std::string& path)
{
    const base::Result<base::PictureFormat> format = base::identifyPictureFile(path);
    return format ? base::findPictureFormat(format.value()) : nullptr;
}

// A format whose loader takes no stream: the file is read into memory and
// decoded whole at once (after its declared size has passed the limits), so that
// the result no longer needs the bytes.
ImagePtr decodeInMemory(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, maxPictureFileBytes, bytes) || bytes.empty()) {
        return nullptr;
    }
    const ImagePtr lazy(vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr));
    if (lazy == nullptr || !isAcceptablePictureSize(static_cast<std::uint64_t>(vips_image_get_width(lazy.get())),
                                                    static_cast<std::uint64_t>(vips_image_get_height(lazy.get())))) {
        return nullptr;
    }
    return ImagePtr(vips_image_copy_memory(lazy.get()));
}

base::Error unreadable(const std::string& path)
{
    return base::Error{.message = "is no picture that can be read", .path = path};
}

} // namespace

base::GObjectPtr<VipsImage> openVipsFile(const std::string& path)
{
    const base::PictureFormatEntry* format = formatOf(path);
    if (format == nullptr) {
        return nullptr;
    }
    if (format->fullPathSource == base::PictureSource::Memory) {
        return decodeInMemory(path);
    }
    // The image keeps its own reference to the source.
    const SourcePtr source(vips_source_new_from_file(path.c_str()));
    if (source == nullptr) {
        return nullptr;
    }
    return ImagePtr(vips_image_new_from_source(source.get(), "", "access", VIPS_ACCESS_SEQUENTIAL, "fail_on",
                                               VIPS_FAIL_ON_TRUNCATED, nullptr));
}

base::Result<base::GObjectPtr<VipsImage>> thumbnailVipsFile(const std::string& path, int width, int height)
{
    const base::PictureFormatEntry* format = formatOf(path);
    if (format == nullptr) {
        return unreadable(path);
    }
    ImagePtr thumbnail;
    if (format->fullPathSource == base::PictureSource::Memory) {
        const ImagePtr whole = decodeInMemory(path);
        // The thumbnail keeps its own reference to the picture it shrinks.
        if (whole == nullptr || vips_thumbnail_image(whole.get(), base::receive(thumbnail), width, "height", height,
                                                     "size", VIPS_SIZE_FORCE, nullptr) != 0) {
            return unreadable(path);
        }
        return thumbnail;
    }
    const SourcePtr source(vips_source_new_from_file(path.c_str()));
    // Like the buffer form, the source form hands options to the loader only
    // through its option string.
    if (source == nullptr ||
        vips_thumbnail_source(source.get(), base::receive(thumbnail), width, "height", height, "size", VIPS_SIZE_FORCE,
                              "fail_on", VIPS_FAIL_ON_TRUNCATED, "option_string", "fail_on=truncated", nullptr) != 0) {
        return unreadable(path);
    }
    return thumbnail;
}

} // namespace corvala::render

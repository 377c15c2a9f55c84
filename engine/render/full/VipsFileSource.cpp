#include "engine/render/full/VipsFileSource.h"

#include "base/PictureFormat.h"
#include "engine/render/FileBytes.h"
#include "engine/render/PictureLimits.h"

#include <vips/vips.h>

#include <vector>

namespace corvala::render {

namespace {

// The file source, released when the operation has taken its own reference.
struct SourceRef {
    explicit SourceRef(const std::string& path) : source(vips_source_new_from_file(path.c_str())) {}
    ~SourceRef()
    {
        if (source != nullptr) {
            g_object_unref(source);
        }
    }
    SourceRef(const SourceRef&) = delete;
    SourceRef& operator=(const SourceRef&) = delete;
    VipsSource* source;
};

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
VipsImage* decodeInMemory(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, maxPictureFileBytes, bytes) || bytes.empty()) {
        return nullptr;
    }
    VipsImage* lazy = vips_image_new_from_buffer(bytes.data(), bytes.size(), "", nullptr);
    if (lazy == nullptr) {
        return nullptr;
    }
    VipsImage* whole = nullptr;
    if (isAcceptablePictureSize(static_cast<std::uint64_t>(vips_image_get_width(lazy)),
                                static_cast<std::uint64_t>(vips_image_get_height(lazy)))) {
        whole = vips_image_copy_memory(lazy);
    }
    g_object_unref(lazy);
    return whole;
}

} // namespace

VipsImage* openVipsFile(const std::string& path)
{
    const base::PictureFormatEntry* format = formatOf(path);
    if (format == nullptr) {
        return nullptr;
    }
    if (format->fullPathSource == base::PictureSource::Memory) {
        return decodeInMemory(path);
    }
    SourceRef ref(path);
    if (ref.source == nullptr) {
        return nullptr;
    }
    return vips_image_new_from_source(ref.source, "", "access", VIPS_ACCESS_SEQUENTIAL, "fail_on",
                                      VIPS_FAIL_ON_TRUNCATED, nullptr);
}

int thumbnailVipsFile(const std::string& path, VipsImage** out, int width, int height)
{
    const base::PictureFormatEntry* format = formatOf(path);
    if (format == nullptr) {
        return -1;
    }
    if (format->fullPathSource == base::PictureSource::Memory) {
        VipsImage* whole = decodeInMemory(path);
        if (whole == nullptr) {
            return -1;
        }
        // The thumbnail keeps its own reference to the picture it shrinks.
        const int status = vips_thumbnail_image(whole, out, width, "height", height, "size", VIPS_SIZE_FORCE, nullptr);
        g_object_unref(whole);
        return status;
    }
    SourceRef ref(path);
    if (ref.source == nullptr) {
        return -1;
    }
    // Like the buffer form, the source form hands options to the loader only
    // through its option string.
    return vips_thumbnail_source(ref.source, out, width, "height", height, "size", VIPS_SIZE_FORCE, "fail_on",
                                 VIPS_FAIL_ON_TRUNCATED, "option_string", "fail_on=truncated", nullptr);
}

} // namespace corvala::render

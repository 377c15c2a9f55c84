#include "engine/render/full/VipsFileSource.h"

#include <vips/vips.h>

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

} // namespace

VipsImage* openVipsFile(const std::string& path)
{
    SourceRef ref(path);
    if (ref.source == nullptr) {
        return nullptr;
    }
    return vips_image_new_from_source(ref.source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr);
}

int thumbnailVipsFile(const std::string& path, VipsImage** out, int width, int height)
{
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
